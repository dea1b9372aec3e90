/*
 * Checks DrawFace, which paints a clock face onto a Canvas, and CachedFace, which keeps a painted
 * face, by looking at the pixels they produce. Apart from the default face, the drawing tests
 * start from plainFace, switch on the one thing they look at, and pass the input through render to
 * get a QImage, whose pixels they compare with expected colours or with a second render. Tests of
 * failing input keep a Canvas of their own, so that they can still look at it after the AppError.
 * The tests share constants and helpers but no changing state, so they can run alone or in another
 * order.
 */
#include "analogface.h"
#include "apperror.h"

#include <QGuiApplication>
#include <QTest>

namespace {

// The colour the corners outside the disc keep. These constants are set up before main() has made
// the application, so they suit colours that carry their own bytes, not system colours, which come
// from the palette.
const QColor keyColour = toQColor(Colors::clGray);
// Besides keyColour, the one colour a face may show in equalFaceColoursGiveAFlatDisc without
// belonging to the disc.
const QColor green = toQColor(Colors::clGreen);
constexpr TColor markColour = Colors::clRed;

// A face with nothing on it but a flat white disc; each test adds what it looks at.
FaceInput plainFace(int diameter)
{
    // Starts from the defaults, so the steps stay valid numbers. Equal face colours make the
    // gradient's rings alike, and white differs from markColour, so a red pixel can only come from
    // a mark the test switched on.
    FaceInput input;
    input.diameter = QString::number(diameter);
    input.faceColor1 = input.faceColor2 = Colors::clWhite;
    input.mainHourMarks.shown = input.hourMarks.shown = input.minuteMarks.shown = false;
    input.mainHourNumbers = input.hourNumbers = false;
    return input;
}

// Draws on a new Canvas, so nothing is left over from an earlier render. An AppError from DrawFace
// passes through to the caller, so use this only for input that is expected to draw.
QImage render(const FaceInput &input)
{
    Canvas canvas;
    DrawFace(canvas, input);
    return canvas.image();
}

// Takes red first, while a TColor holds red in its lowest byte: $00FFD98A is rgb(0x8A, 0xD9,
// 0xFF).
QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

// Numbers with the box their ink fills exactly, as measured on rendered faces.
using NumberBoxes = QList<QPair<int, QRect>>;

} // namespace

// Qt Test calls the private slots as tests. One named X_data is not a test itself: it runs before
// X and fills the table, and X then runs once for each row, reading its values with QFETCH or
// QTEST.
class TestAnalogFace : public QObject
{
    Q_OBJECT

private slots:
    void defaultFace()
    {
        const QImage face = render(FaceInput());
        // Leaves the picture in the working directory for a look by eye; the test fails if it
        // cannot be written there.
        QVERIFY(face.save(QStringLiteral("face-default-200.png")));
        QCOMPARE(face.size(), QSize(200, 200));
        for (const QPoint corner : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 199), QPoint(199, 199)})
            QCOMPARE(face.pixelColor(corner), keyColour);
        // The centre shows the last ring: 19 twentieths of the way from the
        // rim's $00FFD98A to the centre's cream.
        QCOMPARE(face.pixelColor(100, 100), rgb(249, 249, 241));
        // The rim shows the first ring, the rim colour itself.
        QCOMPARE(face.pixelColor(2, 100), rgb(0x8A, 0xD9, 0xFF));
    }

    // Mark angles start at 3 o'clock and grow clockwise on the screen, so 90 degrees is at the
    // bottom. `from` is the mark's innermost pixel and `to` the first one past its outer end. At
    // 200 the outer end lies 100 - 2 * 200 / 75 = 95 from the centre, hence 195; at 150 it is 75 -
    // 4 = 71, hence 146.
    void markEnds_data()
    {
        QTest::addColumn<int>("diameter");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("200, 0 degrees") << 200 << QPoint(187, 100) << QPoint(195, 100);
        QTest::newRow("200, 90 degrees") << 200 << QPoint(100, 187) << QPoint(100, 195);
        QTest::newRow("200, 180 degrees") << 200 << QPoint(13, 100) << QPoint(5, 100);
        // cos 270 degrees is a tiny negative number: one column left of the centre.
        QTest::newRow("200, 270 degrees") << 200 << QPoint(99, 13) << QPoint(99, 5);
        QTest::newRow("150, 0 degrees") << 150 << QPoint(140, 75) << QPoint(146, 75);
    }

    void markEnds()
    {
        QFETCH(int, diameter);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        FaceInput input = plainFace(diameter);
        input.minuteMarks = {true, markColour, QStringLiteral("90")};
        const QImage face = render(input);

        // One pixel outward along the mark: the sign of each difference. From (99, 13) to (99, 5)
        // it is (0, -1).
        const QPoint step((to.x() > from.x()) - (to.x() < from.x()),
                          (to.y() > from.y()) - (to.y() < from.y()));
        for (QPoint p = from; p != to; p += step)
            QCOMPARE(face.pixelColor(p), toQColor(markColour));
        // The pixels just past both ends must be free of the mark, otherwise a mark that is too
        // long would pass the loop above.
        QVERIFY(face.pixelColor(to) != toQColor(markColour));
        QVERIFY(face.pixelColor(from - step) != toQColor(markColour));
    }

    // The rows come in pairs around each threshold: at 400 the minute pen is still 1 wide, at 401
    // it is 2.
    void markPensWidenStrictlyAboveTheirThreshold_data()
    {
        QTest::addColumn<int>("set"); // 0 minute, 1 hour, 2 main hour
        QTest::addColumn<int>("diameter");
        QTest::addColumn<int>("width");
        QTest::newRow("minute marks at 400") << 0 << 400 << 1;
        QTest::newRow("minute marks at 401") << 0 << 401 << 2;
        QTest::newRow("hour marks at 550") << 1 << 550 << 2;
        QTest::newRow("hour marks at 551") << 1 << 551 << 3;
        QTest::newRow("main hour marks at 350") << 2 << 350 << 3;
        QTest::newRow("main hour marks at 351") << 2 << 351 << 4;
    }

    void markPensWidenStrictlyAboveTheirThreshold()
    {
        QFETCH(int, set);
        QFETCH(int, diameter);
        FaceInput input = plainFace(diameter);
        // Pointers into `input`, so that the row's number picks which set of marks is switched on;
        // the order must match the numbers in the data.
        FaceMarks *sets[] = {&input.minuteMarks, &input.hourMarks, &input.mainHourMarks};
        *sets[set] = {true, markColour, QStringLiteral("90")};
        const QImage face = render(input);

        // A column through the middle of the mark at 3 o'clock.
        const int outer = diameter / 2 - (2 * diameter) / 75;
        // Lies between the mark's two ends: at 400 the outer end is 200 - 10 = 190 from the
        // centre, so x = 200 + 190 - 8 = 382. With a step of 90 no other mark crosses this column,
        // so the red pixels counted in it are the pen's width.
        const int x = diameter / 2 + outer - diameter / 50;
        int width = 0;
        for (int y = 0; y < diameter; ++y)
            width += face.pixelColor(x, y) == toQColor(markColour);
        QTEST(width, "width");
    }

    // The gradient has 20 rings. From a grey 200 rim to a black centre each ring is 10 darker than
    // the one outside it: ring 0 is 200, ring 18 is 200 - 180 = 20, and ring 19, the last, is 10,
    // so the centre colour itself is never reached.
    void gradientRings_data()
    {
        QTest::addColumn<int>("diameter");
        QTest::addColumn<TColor>("centre");
        QTest::addColumn<TColor>("rim");
        QTest::addColumn<QPoint>("where");
        QTest::addColumn<QColor>("expected");
        const TColor grey200 = 0x00C8C8C8;
        QTest::newRow("first ring is the rim colour")
            << 200 << Colors::clBlack << grey200 << QPoint(2, 100) << rgb(200, 200, 200);
        QTest::newRow("between the last two rings")
            << 200 << Colors::clBlack << grey200 << QPoint(107, 100) << rgb(20, 20, 20);
        QTest::newRow("the centre shows the last ring")
            << 200 << Colors::clBlack << grey200 << QPoint(100, 100) << rgb(10, 10, 10);
        // At this size the rings no longer shrink, so even a point by the rim shows the last
        // ring's colour instead of the first's.
        QTest::newRow("below 40 every ring covers the disc")
            << 39 << Colors::clBlack << grey200 << QPoint(2, 19) << rgb(10, 10, 10);
        // Red goes from 0 at the rim to 3 at the centre, and 3 * 19 / 20 = 2.85 must give 2;
        // rounding would give 3.
        QTest::newRow("increments truncate toward zero")
            << 200 << TColor(0x00000003) << TColor(0x00000000) << QPoint(100, 100) << rgb(2, 0, 0);
        // clBtnFace: this desktop's button colour, not the low bytes 15, 0, 0.
        QTest::newRow("a system colour is the desktop's colour of its role")
            << 200 << Colors::clBlack << TColor(0xFF00000F) << QPoint(2, 100)
            << QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    }

    void gradientRings()
    {
        QFETCH(int, diameter);
        QFETCH(TColor, centre);
        QFETCH(TColor, rim);
        QFETCH(QPoint, where);
        FaceInput input = plainFace(diameter);
        // faceColor1 is the centre and faceColor2 the rim; swapping them turns the gradient inside
        // out.
        input.faceColor1 = centre;
        input.faceColor2 = rim;
        QTEST(render(input).pixelColor(where), "expected");
    }

    void equalFaceColoursGiveAFlatDisc()
    {
        FaceInput input = plainFace(200);
        input.faceColor1 = input.faceColor2 = Colors::clTeal;
        const QImage face = render(input);
        // Collects each distinct colour on the image. Comparing the whole set catches a gradient
        // that drifts although both ends are equal, and also any blended pixels along the disc's
        // edge.
        QSet<QRgb> colours;
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x)
                colours.insert(face.pixel(x, y));
        }
        // Removing a colour that is not in the set does nothing, so neither of these two is
        // required to appear.
        colours.remove(keyColour.rgb());
        colours.remove(green.rgb());
        QCOMPARE(colours, QSet<QRgb>{toQColor(Colors::clTeal).rgb()});
    }

    // The boxes were measured on faces rendered in the designed fonts (bold
    // Tahoma 20 for the main hours, 10 for the hours, as this system's fonts
    // stand in for it): 0 degrees is at the bottom, the numbers run clockwise
    // from there, and each moves in or aside by its own offsets. Numbers at
    // angles a few degrees apart share one box.
    void numbersStandInTheirWindows_data()
    {
        QTest::addColumn<int>("diameter");
        QTest::addColumn<bool>("mainHour");
        QTest::addColumn<QString>("step");
        QTest::addColumn<NumberBoxes>("numbers");
        // Listed by growing angle: 6 at 0 (bottom), 3 at 90 (right), 12 at 180 (top), 9 at 270
        // (left). The rows below pick by index, so keep this order: a step of 60 meets only 0 and
        // 180, which are entries 0 and 2.
        const NumberBoxes quarters{{6, QRect(92, 159, 17, 20)},
                                   {3, QRect(167, 90, 16, 20)},
                                   {12, QRect(84, 20, 33, 20)},
                                   {9, QRect(16, 89, 17, 20)}};
        QTest::newRow("main hours every 90") << 200 << true << "90" << quarters;
        QTest::newRow("main hours every 45: numbers only at the quarters")
            << 200 << true << "45" << quarters;
        QTest::newRow("main hours every 60: only 6 and 12")
            << 200 << true << "60" << NumberBoxes{quarters[0], quarters[2]};
        QTest::newRow("main hours every 360 or more: only at 0")
            << 200 << true << "400" << NumberBoxes{quarters[0]};
        QTest::newRow("main hours every 90 at 300") << 300 << true << "90"
                                                    << NumberBoxes{{6, QRect(142, 250, 17, 20)},
                                                                   {3, QRect(258, 140, 16, 20)},
                                                                   {12, QRect(134, 29, 33, 20)},
                                                                   {9, QRect(25, 139, 17, 20)}};
        QTest::newRow("main hours every 90 at 120") << 120 << true << "90"
                                                    << NumberBoxes{{6, QRect(52, 86, 17, 20)},
                                                                   {3, QRect(94, 50, 16, 20)},
                                                                   {12, QRect(44, 13, 33, 20)},
                                                                   {9, QRect(9, 49, 17, 20)}};
        // Also by growing angle. The number at angle a is 6 - a / 30, plus 12 when that is not
        // positive: 60 gives 4, and 210 gives -1, so 11. The quarters are missing because they
        // belong to the main hours.
        const NumberBoxes hours{{5, QRect(138, 161, 8, 9)}, {4, QRect(165, 134, 9, 9)},
                                {2, QRect(166, 58, 7, 9)},  {1, QRect(139, 29, 8, 9)},
                                {11, QRect(58, 27, 17, 9)}, {10, QRect(27, 56, 17, 9)},
                                {8, QRect(27, 137, 9, 9)},  {7, QRect(60, 163, 9, 9)}};
        QTest::newRow("hours every 30") << 200 << false << "30" << hours;
        // A window's edges lie outside it: every 5 degrees, each hour number
        // stands only at its window's middle.
        QTest::newRow("hours every 5") << 200 << false << "5" << hours;
        QTest::newRow("main hours every 5") << 200 << true << "5" << quarters;
        // Steps of 60 meet 60, 120, 240 and 300, the angles of 4, 2, 10 and 8; 0 and 180 are main
        // hours and stay empty here.
        QTest::newRow("a negative step works as its size")
            << 200 << false << "-60" << NumberBoxes{hours[1], hours[2], hours[5], hours[6]};
        QTest::newRow("hours every 30 at 150")
            << 150 << false << "30"
            << NumberBoxes{{5, QRect(102, 117, 8, 9)}, {4, QRect(121, 98, 9, 9)},
                           {2, QRect(122, 44, 7, 9)},  {1, QRect(103, 23, 8, 9)},
                           {11, QRect(44, 21, 17, 9)}, {10, QRect(21, 42, 17, 9)},
                           {8, QRect(21, 101, 9, 9)},  {7, QRect(46, 119, 9, 9)}};
        QTest::newRow("hours every 30 at 300")
            << 300 << false << "30"
            << NumberBoxes{{5, QRect(209, 247, 8, 9)}, {4, QRect(251, 204, 9, 9)},
                           {2, QRect(252, 88, 7, 9)},  {1, QRect(210, 43, 8, 9)},
                           {11, QRect(88, 41, 17, 9)}, {10, QRect(41, 85, 17, 9)},
                           {8, QRect(41, 208, 9, 9)},  {7, QRect(90, 249, 9, 9)}};
        // 5 at 28 and 32, 4 at 56, 60 and 64, and so on.
        QTest::newRow("hours every 4: each at its own angle")
            << 200 << false << "4"
            << NumberBoxes{{5, QRect(136, 160, 13, 12)}, {4, QRect(163, 129, 14, 18)},
                           {2, QRect(163, 53, 13, 19)},  {1, QRect(136, 27, 14, 12)},
                           {11, QRect(55, 25, 23, 12)},  {10, QRect(24, 51, 23, 19)},
                           {8, QRect(25, 133, 13, 18)},  {7, QRect(58, 162, 14, 11)}};
        // 5 at 28, 4 at 56 and 63, 2 at 119, 1 at 147 and 154, 11 at 210, 10
        // at 238, 8 at 301, 7 at 329.
        QTest::newRow("hours every 7")
            << 200 << false << "7"
            << NumberBoxes{{5, QRect(136, 163, 8, 9)}, {4, QRect(163, 130, 13, 17)},
                           {2, QRect(167, 59, 7, 9)},  {1, QRect(134, 26, 17, 14)},
                           {11, QRect(58, 27, 17, 9)}, {10, QRect(28, 53, 17, 9)},
                           {8, QRect(27, 139, 9, 9)},  {7, QRect(59, 163, 9, 9)}};
        // 45, 135, 225 and 315 fall between the windows, which reach less than 5 degrees either
        // side of 30, 60 and so on. A step of 90 meets only the quarters.
        QTest::newRow("hours every 45: none") << 200 << false << "45" << NumberBoxes{};
        QTest::newRow("hours every 90: none") << 200 << false << "90" << NumberBoxes{};
    }

    // Numbers are drawn whether or not their set's marks are shown; each
    // fills its measured box exactly and nothing is drawn outside the boxes.
    void numbersStandInTheirWindows()
    {
        QFETCH(int, diameter);
        QFETCH(bool, mainHour);
        QFETCH(QString, step);
        QFETCH(NumberBoxes, numbers);
        FaceInput input = plainFace(diameter);
        // The same face without numbers. Only the numbers and the step of hidden marks change
        // after this, so a pixel that differs between the two images is a number's ink.
        const QImage blank = render(input);
        (mainHour ? input.mainHourNumbers : input.hourNumbers) = true;
        (mainHour ? input.mainHourMarks : input.hourMarks).step = step;
        const QImage face = render(input);
        const auto inked = [&](int x, int y) { return face.pixel(x, y) != blank.pixel(x, y); };

        // A region rather than one bounding rectangle, so that ink between two boxes still counts
        // as outside.
        QRegion boxes;
        for (const auto &[number, box] : numbers) {
            boxes += box;
            // Starts null, and uniting a null QRect with a pixel gives that pixel's rectangle. It
            // grows to the smallest rectangle around the ink, so it equals `box` only if the ink
            // touches all four sides; with no ink it stays null and the check fails.
            QRect ink;
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x) {
                    if (inked(x, y))
                        ink |= QRect(x, y, 1, 1);
                }
            }
            QVERIFY2(ink == box, qPrintable(QStringLiteral("%1 fills %2,%3 %4x%5")
                                                .arg(number)
                                                .arg(ink.x())
                                                .arg(ink.y())
                                                .arg(ink.width())
                                                .arg(ink.height())));
        }
        // The loop above looks only inside the boxes; this one finds stray or unexpected numbers.
        // For a row with no boxes it is the whole test: any ink fails.
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x) {
                if (inked(x, y) && !boxes.contains(QPoint(x, y)))
                    QFAIL(qPrintable(
                        QStringLiteral("ink outside the numbers at %1,%2").arg(x).arg(y)));
            }
        }
    }

    void stepsNegativeOrFromAFullTurn_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("sameAs");
        QTest::newRow("-90 is 90") << "-90"
                                   << "90";
        // Both steps pass the full turn at once, so only the mark at 0 is left.
        QTest::newRow("360 leaves only 0") << "360"
                                           << "400";
        // The lowest 32-bit integer, whose size, 2147483648, does not fit in the same type, so
        // simply negating it would overflow.
        QTest::newRow("a large negative step") << "-2147483648"
                                               << "360";
    }

    void stepsNegativeOrFromAFullTurn()
    {
        QFETCH(QString, step);
        QFETCH(QString, sameAs);
        FaceInput input = plainFace(200);
        input.minuteMarks = {true, markColour, step};
        const QImage face = render(input);
        input.minuteMarks.step = sameAs;
        QCOMPARE(face, render(input));
    }

    // Pins down what the comparisons above leave open, since two faces without any mark would be
    // equal too. At 200, (190, 100) lies on the mark at 0 degrees and (100, 190) where one at 90
    // degrees would be.
    void fullTurnStepDrawsOneMark()
    {
        FaceInput input = plainFace(200);
        input.minuteMarks = {true, markColour, QStringLiteral("360")};
        const QImage face = render(input);
        QCOMPARE(face.pixelColor(190, 100), toQColor(markColour));
        QVERIFY(face.pixelColor(100, 190) != toQColor(markColour));
    }

    // The rows show the order of drawing: the disc, then the minute marks, then whatever reads the
    // hour step. A bad minute step therefore leaves no marks at all, while a bad hour step leaves
    // the minute marks standing.
    void failuresLeaveWhatWasDrawn_data()
    {
        QTest::addColumn<QString>("minuteStep");
        QTest::addColumn<QString>("hourStep");
        QTest::addColumn<bool>("hourMarksShown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("minuteMarksDrawn");
        QTest::newRow("minute step not a number")
            << "abc"
            << "30" << true << "'abc' is not a valid integer value" << false;
        QTest::newRow("minute step 0") << "0"
                                       << "30" << true << "Division by zero" << false;
        QTest::newRow("hour step with a blank after it")
            << "6"
            << "30 " << true << "'30 ' is not a valid integer value" << true;
        // The hour marks are hidden, but the test switches the hour numbers on, and they take
        // their angles from the same step.
        QTest::newRow("the hour numbers read the step of hidden hour marks")
            << "6"
            << "x" << false << "'x' is not a valid integer value" << true;
    }

    void failuresLeaveWhatWasDrawn()
    {
        QFETCH(QString, minuteStep);
        QFETCH(QString, hourStep);
        QFETCH(bool, hourMarksShown);
        QFETCH(QString, message);
        QFETCH(bool, minuteMarksDrawn);
        FaceInput input = plainFace(200);
        input.minuteMarks = {true, markColour, minuteStep};
        input.hourMarks = {hourMarksShown, Colors::clBlue, hourStep};
        input.hourNumbers = true;

        // Declared outside the try block, so that what was drawn before the error can be examined
        // afterwards.
        Canvas canvas;
        try {
            DrawFace(canvas, input);
            // QFAIL records the failure and returns from the test; it throws nothing, so the
            // handler below does not see it.
            QFAIL("no error");
        } catch (const AppError &error) {
            QCOMPARE(error.message(), message);
        }
        const QImage &face = canvas.image();
        QCOMPARE(face.pixelColor(100, 100), toQColor(Colors::clWhite));
        QCOMPARE(face.pixelColor(190, 100) == toQColor(markColour), minuteMarksDrawn);
        // An hour mark would be blue here. In the rows with a bad minute step the hour step is
        // valid and its marks are shown, so this proves that drawing stopped at the first error.
        QVERIFY(face.pixelColor(100, 190) != toQColor(Colors::clBlue));
    }

    // Both steps would raise an error if they were read. That also needs the main hour numbers to
    // be off, as plainFace leaves them, since numbers read the step of hidden marks.
    void hiddenSetsAreNotRead()
    {
        FaceInput input = plainFace(200);
        input.minuteMarks = {false, markColour, QStringLiteral("abc")};
        input.mainHourMarks = {false, markColour, QStringLiteral("0")};
        QCOMPARE(render(input).size(), QSize(200, 200));
    }

    // Where a message is given, the size is the 5 by 5 the test sets beforehand. Zero and negative
    // diameters are no error and give an empty image.
    void diameters_data()
    {
        QTest::addColumn<QString>("diameter");
        QTest::addColumn<QString>("message"); // empty: no error
        QTest::addColumn<QSize>("size");
        QTest::newRow("not a number") << "20x"
                                      << "'20x' is not a valid integer value" << QSize(5, 5);
        QTest::newRow("above the largest face")
            << "20000"
            << "A face of 20000 pixels is larger than the largest one drawn, 4096 pixels"
            << QSize(5, 5);
        QTest::newRow("zero") << "0"
                              << "" << QSize(0, 0);
        QTest::newRow("negative") << "-5"
                                  << "" << QSize(0, 0);
        QTest::newRow("one pixel") << "1"
                                   << "" << QSize(1, 1);
    }

    // A diameter that fails leaves the caller's canvas as it was.
    void diameters()
    {
        QFETCH(QString, diameter);
        QFETCH(QString, message);
        Canvas canvas;
        // A size that no successful row expects, so a canvas left alone can be told from one that
        // was resized.
        canvas.setSize(5, 5);
        FaceInput input;
        input.diameter = diameter;
        try {
            DrawFace(canvas, input);
            // Reached only when DrawFace returned, so a row that expects a message fails here. In
            // a row that expects none, an unexpected error fails the message comparison below.
            QVERIFY(message.isEmpty());
        } catch (const AppError &error) {
            QCOMPARE(error.message(), message);
            QCOMPARE(canvas.image().pixelColor(2, 2), toQColor(Colors::clWhite));
        }
        QTEST(canvas.image().size(), "size");
    }

    void cachedFaceDrawsOnlyWhatChanged()
    {
        CachedFace cache;
        FaceInput input;
        const QImage first = cache.draw(input).image();
        QVERIFY(cache.redrawn());
        // The same input again gives the same picture without counting as a redraw; redrawn()
        // speaks of the latest draw().
        QCOMPARE(cache.draw(input).image(), first);
        QVERIFY(!cache.redrawn());

        input.faceColor1 = Colors::clWhite;
        // Asking does not record the new input: the draw() that follows still sees a change.
        // Afterwards the same input is unchanged with 1 but changed with 2, so the second argument
        // is part of what is compared.
        QVERIFY(cache.changes(input, 1));
        QVERIFY(cache.draw(input).image() != first);
        QVERIFY(cache.redrawn());
        QVERIFY(!cache.changes(input, 1));
        QVERIFY(cache.changes(input, 2));
    }

    // Let go once drawn elsewhere, the face comes back as it was, and that
    // is no change.
    void releasedFaceIsPaintedAgain()
    {
        CachedFace cache;
        const FaceInput input;
        const QImage drawn = cache.draw(input).image();
        // Gives up the picture but not the memory of the input it was drawn from, which is why
        // changes() stays false. redrawn() thus tells whether the face changed, not whether it was
        // painted.
        cache.release();
        QVERIFY(!cache.changes(input, 1));
        QCOMPARE(cache.draw(input).image(), drawn);
        QVERIFY(!cache.redrawn());
    }

    void cachedFaceFailsAgainTheSameWay()
    {
        CachedFace cache;
        FaceInput input;
        input.minuteMarks.step = QStringLiteral("6x");
        for (int call = 0; call < 2; ++call) {
            try {
                cache.draw(input);
                QFAIL("no error");
            } catch (const AppError &error) {
                QCOMPARE(error.message(), QStringLiteral("'6x' is not a valid integer value"));
            }
            // The failed input is remembered as well: the second call raises the same message but
            // does not count as a redraw.
            QCOMPARE(cache.redrawn(), call == 0);
        }
    }
};

// Makes the application object before the slots run; the system colour row needs its palette.
QTEST_MAIN(TestAnalogFace)
#include "tst_analogface.moc"
