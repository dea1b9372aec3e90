/*
 * Checks the LED display by painting it to images and reading the pixels back. Background, lit and
 * unlit segments have colours of their own, and the display must paint in exactly these, so a
 * pixel's colour tells what was drawn there and counting a colour measures an area. Displays built
 * by display() or bigDisplay() are painted on a canvas of their own size or a larger one, then
 * sampled at the middles of segments or counted within rectangles. The sizes come from autoSize(),
 * which has to agree with what paint() covers.
 */
#include "segmentedleddisplay.h"

#include <QSet>
#include <QTest>
#include <climits>
#include <cmath>
#include <numbers>

using Cell = SegmentedLedDisplay::Cell;
using Cells = std::vector<Cell>;
// addColumn() and QFETCH carry the cells as a metatype, which this declares. It has to stand
// outside the namespace below.
Q_DECLARE_METATYPE(Cells)

namespace {

// These must match the colours set in display(), and all four must differ: pixels are compared for
// equality, so two alike could not be told apart.
const QColor background = toQColor(Colors::clYellow);
const QColor lit = toQColor(Colors::clRed);
const QColor unlit = toQColor(Colors::clSilver);
const QColor outside = toQColor(Colors::clAqua);

// A cell with neither colon nor point, and below it one with both.
const Cell plain{};
const Cell dotted{true, true};

// A display with colours that tell background, lit and unlit apart.
SegmentedLedDisplay display(Cells cells, const QString &text)
{
    SegmentedLedDisplay d(std::move(cells));
    d.Color = Colors::clYellow;
    d.SegmentLitColor = Colors::clRed;
    d.SegmentUnlitColor = Colors::clSilver;
    d.Text = text;
    return d;
}

// A large upright cell, 40 x 70 with 6 px segments.
SegmentedLedDisplay bigDisplay(Cells cells, const QString &text)
{
    SegmentedLedDisplay d = display(std::move(cells), text);
    // With these lengths the middles of the segments fall on whole pixels: a at (20, 3), b at (37,
    // 19), c at (37, 51), d at (20, 67) and g at (20, 35). Other lengths may need rounding that
    // lands beside a thin segment.
    d.DigitWidth = 40;
    d.DigitHeight = 70;
    d.SegmentThickness = 6;
    d.DotSize = 6;
    return d;
}

// The display painted on a canvas of its own size.
QImage painted(const SegmentedLedDisplay &d)
{
    Canvas canvas;
    canvas.setSize(d.autoSize().width(), d.autoSize().height());
    d.paint(canvas, 0, 0);
    return canvas.image();
}

// The middle of each segment a..g of an upright width x height digit.
QList<QPointF> segmentMiddles(double width, double height, double thickness)
{
    // An upright stroke runs from the middle line of a to that of g, or from g to d. The upper one
    // is centred at (half + height / 2) / 2, which is height / 4 + half / 2: for 70 and 6, 17.5 +
    // 1.5 = 19.
    const double half = thickness / 2;
    return {{width / 2, half},
            {width - half, height / 4 + half / 2},
            {width - half, height * 3 / 4 - half / 2},
            {width / 2, height - half},
            {half, height * 3 / 4 - half / 2},
            {half, height / 4 + half / 2},
            {width / 2, height / 2}};
}

int countIn(const QImage &image, const QRect &area, const QColor &colour)
{
    // An area reaching past the image is cut to it. An empty one has its bottom above its top, so
    // the loops do not run and the count is 0.
    const QRect inside = area & image.rect();
    // Opaque whatever the alpha of the colour. The rows are read as 32-bit pixels and compared
    // whole, so the image must be in such a format and its counted pixels opaque.
    const QRgb rgb = colour.rgb();
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += line[x] == rgb;
    }
    return count;
}

Cells timeCells()
{
    return Cells(8, dotted);
}

Cells dateCells()
{
    // The eight cells of the time followed by two plain ones: resize() appends copies of plain and
    // leaves the first eight as they are.
    Cells cells(8, dotted);
    cells.resize(10, plain);
    return cells;
}

} // namespace

class TestSegmentedLedDisplay : public QObject
{
    Q_OBJECT

private slots:
    // The letters name the segments that must light; those not named must be painted unlit, so an
    // empty string demands seven unlit segments. The 6 has its top stroke, the 9 its bottom one,
    // and the 7 has no f.
    void charactersLightTheirSegments_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("segments");
        QTest::newRow("0") << "0"
                           << "abcdef";
        QTest::newRow("1") << "1"
                           << "bc";
        QTest::newRow("2") << "2"
                           << "abdeg";
        QTest::newRow("3") << "3"
                           << "abcdg";
        QTest::newRow("4") << "4"
                           << "bcfg";
        QTest::newRow("5") << "5"
                           << "acdfg";
        QTest::newRow("6") << "6"
                           << "acdefg";
        QTest::newRow("7") << "7"
                           << "abc";
        QTest::newRow("8") << "8"
                           << "abcdefg";
        QTest::newRow("9") << "9"
                           << "abcdfg";
        QTest::newRow("minus") << "-"
                               << "g";
        QTest::newRow("blank") << " "
                               << "";
        QTest::newRow("letter") << "A"
                                << "";
        QTest::newRow("colon in a cell without one") << ":"
                                                     << "";
        QTest::newRow("point in a cell without one") << "."
                                                     << "";
        QTest::newRow("beyond the text") << ""
                                         << "";
    }

    void charactersLightTheirSegments()
    {
        QFETCH(QString, character);
        QFETCH(QString, segments);
        // One plain upright cell is the digit alone, with no room added for dots, hence exactly 40
        // x 70 and no offset to add to the middles.
        const QImage image = painted(bigDisplay({plain}, character));
        QCOMPARE(image.size(), QSize(40, 70));
        const QList<QPointF> middles = segmentMiddles(40, 70, 6);
        for (int i = 0; i < 7; ++i) {
            const QChar name(u'a' + i);
            const QColor expected = segments.contains(name) ? lit : unlit;
            QVERIFY2(image.pixelColor(middles[i].toPoint()) == expected,
                     qPrintable(QStringLiteral("segment %1").arg(name)));
        }
    }

    // Painted at an offset on a larger canvas: everything stays inside the
    // display's size, in exactly its three colours, and each row of the digit
    // moves right by its height above the bottom times tan(slant).
    void leaningDigitsStayInsideInExactColours_data()
    {
        QTest::addColumn<int>("slant");
        // The angle the digits must show for the slant given: it follows the slant up to 45
        // degrees and stays there up to 255, the most a byte holds.
        QTest::addColumn<int>("leansAs");
        QTest::newRow("upright") << 0 << 0;
        QTest::newRow("15 degrees") << 15 << 15;
        QTest::newRow("33 degrees") << 33 << 33;
        QTest::newRow("45 degrees") << 45 << 45;
        QTest::newRow("a right angle leans as far as 45") << 90 << 45;
        QTest::newRow("255 leans as far as 45") << 255 << 45;
    }

    void leaningDigitsStayInsideInExactColours()
    {
        QFETCH(int, slant);
        QFETCH(int, leansAs);
        // An 8 in the first and last cells lights all their segments, so each middle can be
        // expected lit. The ':' between them lights dots but no segment.
        SegmentedLedDisplay d = bigDisplay({dotted, dotted, plain}, QStringLiteral("8:8"));
        d.Slant = static_cast<std::uint8_t>(slant);
        const QSize size = d.autoSize();
        // The canvas is 20 px wider and 10 px higher than the display, so this leaves 7 px on the
        // left, 13 on the right and 5 above and below where a stray pixel would show.
        const QPoint at(7, 5);

        Canvas canvas;
        canvas.setSize(size.width() + 20, size.height() + 10);
        // Pen and brush have the same colour, so that the rectangle's outline does not differ from
        // its inside and every pixel starts as the outside colour.
        canvas.Brush.setColor(Colors::clAqua);
        canvas.Pen.Color = Colors::clAqua;
        canvas.Rectangle(0, 0, canvas.width(), canvas.height());
        d.paint(canvas, at.x(), at.y());

        const QRect area(at, size);
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const QColor c = canvas.image().pixelColor(x, y);
                if (area.contains(x, y)) {
                    QVERIFY2(c == background || c == lit || c == unlit,
                             qPrintable(QStringLiteral("blend at %1,%2").arg(x).arg(y)));
                } else {
                    QVERIFY2(c == outside,
                             qPrintable(QStringLiteral("outside at %1,%2").arg(x).arg(y)));
                }
            }
        }

        const double lean = std::tan(leansAs * std::numbers::pi / 180);
        // The last cell is plain: the digit's 40 px and the lean of its full height, 40 + 70 = 110
        // px at 45 degrees. Taking that from the whole width gives its left edge.
        const int lastCellLeft = size.width() - (40 + static_cast<int>(std::lround(70 * lean)));
        for (const QPointF &middle : segmentMiddles(40, 70, 6)) {
            // At 45 degrees the middle of a, 67 px above the bottom, moves from (20, 3) to (87,
            // 3), while that of d moves only from (20, 67) to (23, 67).
            const QPointF leaning(middle.x() + (70 - middle.y()) * lean, middle.y());
            QCOMPARE(canvas.image().pixelColor((leaning + at).toPoint()), lit);
            QCOMPARE(canvas.image().pixelColor((leaning + at + QPoint(lastCellLeft, 0)).toPoint()),
                     lit);
        }
        // The ':' cell's own digit stays unlit while its colon lights.
        const int secondCellLeft = lastCellLeft / 2;
        QCOMPARE(countIn(canvas.image(), QRect(at.x() + secondCellLeft, at.y(), 40, 70), lit), 0);
        // The two digits light equally many pixels, so the whole is twice the first cell's count
        // plus the colon's two dots of 6 x 6 px, 72 in all. A lit point, or a segment cut short at
        // a cell's edge, would upset the sum.
        QCOMPARE(countIn(canvas.image(), area, lit),
                 2 * countIn(canvas.image(), QRect(at, QSize(secondCellLeft, 70)), lit) +
                     2 * 6 * 6);
    }

    // Cells painted once are copied after; whatever the texts shown before
    // and the look changed between them, the display is what painting every
    // segment (as under a clip) gives.
    void copiedCellsAreThePaintedCells_data()
    {
        QTest::addColumn<int>("slant");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("upright") << 0 << 0 << qreal(1);
        QTest::newRow("leaning, with spacing") << 15 << 3 << qreal(1);
        QTest::newRow("leaning, ratio 2") << 15 << 0 << qreal(2);
        QTest::newRow("ratio 1.5") << 0 << 0 << qreal(1.5);
    }

    void copiedCellsAreThePaintedCells()
    {
        QFETCH(int, slant);
        QFETCH(int, spacing);
        QFETCH(qreal, ratio);
        Cells cells = timeCells();
        cells.push_back(plain);
        SegmentedLedDisplay d = display(cells, QString());
        d.Slant = static_cast<std::uint8_t>(slant);
        d.DigitSpacing = spacing;
        // Painted at (4, 3), this leaves a margin of 5 px on the right and 3 px below, so that
        // copying beyond the display would show as well.
        const QSize size = d.autoSize() + QSize(9, 6);
        // The clip covers the whole canvas and cuts nothing off, so both ways must give the same
        // pixels. It serves only to have the segments painted rather than copied.
        const auto paintedOn = [&](bool clipped) {
            Canvas canvas;
            canvas.setDevicePixelRatio(ratio);
            canvas.setSize(size.width(), size.height());
            canvas.Brush.setColor(Colors::clAqua);
            canvas.Rectangle(0, 0, size.width(), size.height());
            if (clipped)
                canvas.setClipRect(QRect(QPoint(0, 0), size));
            d.paint(canvas, 4, 3);
            QImage image = canvas.image();
            image.setDevicePixelRatio(1);
            return image;
        };
        // Ten characters for nine cells: the last has no cell, and the '.' falls in the plain
        // cell, which has no point to light.
        QString before = QStringLiteral("88:88:88.8");
        // The second text differs from the first in one character, the third is a character
        // shorter than the display, and the last is empty, so that everything lit has to go out.
        for (const QString &text : {QStringLiteral("12:34:56 "), QStringLiteral("12:34:57 "),
                                    QStringLiteral("-8.8 : 9"), QString()}) {
            d.Text = text;
            const QImage whole = paintedOn(false);
            QCOMPARE(whole, paintedOn(true));

            // Only what changed, over the text before.
            Canvas canvas;
            canvas.setDevicePixelRatio(ratio);
            canvas.setSize(size.width(), size.height());
            canvas.Brush.setColor(Colors::clAqua);
            canvas.Rectangle(0, 0, size.width(), size.height());
            // The canvas must really show the earlier text, at the same place and with the same
            // look: paintChanges() is told only what that text was and repaints where the new one
            // differs.
            d.Text = before;
            d.paint(canvas, 4, 3);
            d.Text = text;
            const std::vector<QRect> changed = d.paintChanges(canvas, 4, 3, before);
            QImage image = canvas.image();
            image.setDevicePixelRatio(1);
            QCOMPARE(image, whole);
            // Each text differs from the one before it in what it lights, so at least one box has
            // to be reported, and each box must lie where the display was painted, not at the
            // canvas's origin.
            QVERIFY(!changed.empty());
            for (const QRect &box : changed)
                QVERIFY(QRect(QPoint(4, 3), d.autoSize()).contains(box));
            before = text;
        }
        // A text painted before, now with another lit colour and smaller dots. Cells kept from the
        // old look must not be used again: one of them would bring back red pixels.
        d.Text = QStringLiteral("12:34:56 ");
        d.SegmentLitColor = Colors::clBlue;
        d.DotSize = 3;
        QCOMPARE(paintedOn(false), paintedOn(true));
        const QImage after = paintedOn(false);
        QCOMPARE(countIn(after, after.rect(), lit), 0);
        QVERIFY(countIn(after, after.rect(), toQColor(Colors::clBlue)) > 0);
    }

    void colonsAndPointsLightInTheirOwnCells_data()
    {
        // One entry a cell in each list: whether the digit, the colon or the point of that cell
        // lights. A ':' or '.' takes a cell of its own and is not added to the digit before it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<bool>>("digits");
        QTest::addColumn<QList<bool>>("colons");
        QTest::addColumn<QList<bool>>("points");
        QTest::newRow("1:") << "1:" << QList<bool>{true, false, false}
                            << QList<bool>{false, true, false} << QList<bool>{false, false, false};
        QTest::newRow("8.") << "8." << QList<bool>{true, false, false}
                            << QList<bool>{false, false, false} << QList<bool>{false, true, false};
        QTest::newRow(".:-") << ".:-" << QList<bool>{false, false, true}
                             << QList<bool>{false, true, false} << QList<bool>{true, false, false};
        QTest::newRow("empty") << "" << QList<bool>{false, false, false}
                               << QList<bool>{false, false, false}
                               << QList<bool>{false, false, false};
    }

    void colonsAndPointsLightInTheirOwnCells()
    {
        QFETCH(QString, text);
        QFETCH(QList<bool>, digits);
        QFETCH(QList<bool>, colons);
        QFETCH(QList<bool>, points);
        const SegmentedLedDisplay d = bigDisplay({dotted, dotted, dotted}, text);
        const QImage image = painted(d);
        // The three cells are alike, so each has a third of the width.
        const int cellWidth = d.autoSize().width() / 3;
        const int dot = d.DotSize;
        for (int i = 0; i < 3; ++i) {
            const int left = i * cellWidth;
            // What is right of the digit in its cell: the gap and the column of dots.
            const QRect strip(left + 40, 0, cellWidth - 40, 70);
            // The colon's dots sit above the point, each a DotSize square.
            const QRect colonRows = strip.adjusted(0, 0, 0, -dot);
            // The last 6 rows, 64 to 69, hold the point; colonRows ends just above them, so no dot
            // is counted twice.
            const QRect pointRows = strip.adjusted(0, 70 - dot, 0, 0);
            QCOMPARE(countIn(image, QRect(left, 0, 40, 70), lit) > 0, digits[i]);
            // Two dots of 6 x 6 px make 72 pixels, lit or unlit but never missing: where the lit
            // count is 0, the unlit one must be 72. The point does the same with 36.
            QCOMPARE(countIn(image, colonRows, lit), colons[i] ? 2 * dot * dot : 0);
            QCOMPARE(countIn(image, colonRows, unlit), colons[i] ? 0 : 2 * dot * dot);
            QCOMPARE(countIn(image, pointRows, lit), points[i] ? dot * dot : 0);
            QCOMPARE(countIn(image, pointRows, unlit), points[i] ? 0 : dot * dot);
        }
    }

    // The sizes the clock lays its window out by, at the default lengths.
    void clockDisplaysAreSizedByTheirCells_data()
    {
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<int>("slant");
        QTest::addColumn<int>("digitSpacing");
        QTest::addColumn<int>("width");
        // A dotted cell is 20 + 2 + 5 wide; the lean adds round(35 tan slant).
        QTest::newRow("time upright") << timeCells() << 0 << 0 << 8 * 27;
        QTest::newRow("time at 15") << timeCells() << 15 << 0 << 8 * (27 + 9);
        QTest::newRow("time at 255") << timeCells() << 255 << 0 << 8 * (27 + 35);
        // Spacing goes between cells only, so eight cells have seven gaps.
        QTest::newRow("time spaced") << timeCells() << 0 << 3 << 8 * 27 + 7 * 3;
        QTest::newRow("date upright") << dateCells() << 0 << 0 << 8 * 27 + 2 * 20;
        // Each cell makes room for its own lean: 27 + 9 = 36 for a dotted one and 20 + 9 = 29 for
        // a plain one, as 35 tan 15 is 9.38.
        QTest::newRow("date at 15") << dateCells() << 15 << 0 << 8 * 36 + 2 * 29;
        QTest::newRow("date at 255") << dateCells() << 255 << 0 << 8 * 62 + 2 * 55;
        QTest::newRow("negative spacing counts as none")
            << dateCells() << 0 << -4 << 8 * 27 + 2 * 20;
    }

    void clockDisplaysAreSizedByTheirCells()
    {
        QFETCH(Cells, cells);
        QFETCH(int, slant);
        QFETCH(int, digitSpacing);
        SegmentedLedDisplay d(cells);
        d.Slant = static_cast<std::uint8_t>(slant);
        d.DigitSpacing = digitSpacing;
        // Eight characters, also for the ten cells of the date: the width follows from the cells
        // and not from the text.
        d.Text = QStringLiteral("88:88:88");
        QFETCH(int, width);
        QCOMPARE(d.autoSize(), QSize(width, 35));
    }

    void oddLengthsStayBoundedAndSafe_data()
    {
        QTest::addColumn<int>("digitWidth");
        QTest::addColumn<int>("digitHeight");
        QTest::addColumn<int>("thickness");
        QTest::addColumn<int>("dotSize");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<bool>("segmentsShow");
        QTest::newRow("defaults") << 20 << 35 << 4 << 5 << 4 << true;
        QTest::newRow("zero width") << 0 << 35 << 4 << 5 << 4 << false;
        QTest::newRow("zero height") << 20 << 0 << 4 << 5 << 4 << false;
        QTest::newRow("zero thickness") << 20 << 35 << 0 << 5 << 4 << false;
        QTest::newRow("zero dots") << 20 << 35 << 4 << 0 << 4 << true;
        QTest::newRow("negative") << -20 << -35 << -4 << -5 << -4 << false;
        // The least int has no positive counterpart, and sums of such lengths overflow, so they
        // have to be limited before any arithmetic.
        QTest::newRow("smallest") << INT_MIN << INT_MIN << INT_MIN << INT_MIN << INT_MIN << false;
        QTest::newRow("largest") << INT_MAX << INT_MAX << INT_MAX << INT_MAX << INT_MAX << false;
        // The digit is cut down to the size allowed, but its segments keep their 4 px and still
        // show.
        QTest::newRow("a billion") << 1000000000 << 1000000000 << 4 << 1000000000 << 0 << true;
        QTest::newRow("thicker than the digit") << 10 << 12 << 50 << 5 << 0 << true;
        // Gaps of 100 px use up a digit of 20 x 35, so no segment is left to draw.
        QTest::newRow("gaps longer than the segments") << 20 << 35 << 4 << 5 << 100 << false;
        QTest::newRow("one pixel") << 1 << 1 << 1 << 1 << 1 << false;
    }

    void oddLengthsStayBoundedAndSafe()
    {
        QFETCH(int, digitWidth);
        QFETCH(int, digitHeight);
        QFETCH(int, thickness);
        QFETCH(int, dotSize);
        QFETCH(int, spacing);
        QFETCH(bool, segmentsShow);
        SegmentedLedDisplay d = display(dateCells(), QStringLiteral("8888888888"));
        d.DigitWidth = digitWidth;
        d.DigitHeight = digitHeight;
        d.SegmentThickness = thickness;
        d.DotSize = dotSize;
        d.SegmentSpacing = spacing;
        // The one column sets the gaps between segments and those between digits.
        d.DigitSpacing = spacing;
        // The furthest lean, which widens each cell by the digit's height and so puts the most
        // strain on the limit for the row.
        d.Slant = 255;

        const QSize size = d.autoSize();
        QVERIFY(size.width() >= 0 && size.height() >= 0);
        // No more than a thousand pixels a digit, nor a row wider than 16384.
        QVERIFY(size.width() <= 16384 && size.height() <= 1000);
        if (digitHeight <= 0)
            QCOMPARE(size.height(), 0);

        // Smaller than the default display, so that painting runs over its edges. The places
        // further out leave nothing to see, and at INT_MAX adding any width or height to the
        // position would overflow. No pixels are checked here, only that painting returns and the
        // canvas keeps its size.
        Canvas small;
        small.setSize(30, 20);
        for (const QPoint at : {QPoint(0, 0), QPoint(-7, -3), QPoint(25, 15), QPoint(INT_MAX, 0),
                                QPoint(INT_MIN, INT_MIN), QPoint(0, INT_MAX)})
            d.paint(small, at.x(), at.y());
        QCOMPARE(small.image().size(), QSize(30, 20));

        // Only the digits light, so lit pixels show whether segments are drawn.
        QCOMPARE(countIn(painted(d), QRect(QPoint(), size), lit) > 0, segmentsShow);
    }

    void paintingLeavesThePenAndBrushAlone()
    {
        Canvas canvas;
        canvas.setSize(60, 40);
        // Values that painting has no use for itself: a wide green pen and a brush that fills
        // nothing. The display must fill its segments all the same and then leave both as they
        // were.
        canvas.Pen = CanvasPen{Colors::clGreen, 3};
        canvas.Brush.setStyle(BrushStyle::Clear);
        display({dotted}, QStringLiteral("8")).paint(canvas, 0, 0);
        QCOMPARE(canvas.Pen.Color, Colors::clGreen);
        QCOMPARE(canvas.Pen.Width, 3);
        QCOMPARE(canvas.Brush.style(), BrushStyle::Clear);
    }

    void widgetTakesTheDisplaysSizeOnRefresh()
    {
        SegmentedLedDisplayWidget widget({dotted, plain});
        QCOMPARE(widget.size(), widget.display().autoSize());

        // A reference to the widget's own display, so assigning to it changes the widget. The
        // cells are passed by value, hence copied before they are overwritten.
        SegmentedLedDisplay &d = widget.display();
        d = bigDisplay(d.cells(), QStringLiteral("-"));
        widget.refresh();
        QCOMPARE(widget.size(), d.autoSize());
        const QImage image = widget.grab().toImage();
        // The '-' lights only g, whose middle is (20, 35). The top stroke stays unlit, and the
        // corner lies outside all segments.
        QCOMPARE(image.pixelColor(20, 35), lit);
        QCOMPARE(image.pixelColor(20, 3), unlit);
        QCOMPARE(image.pixelColor(0, 0), background);
    }
};

// Unlike the other tests here this one makes a widget, which needs the full application object.
QTEST_MAIN(TestSegmentedLedDisplay)
#include "tst_segmentedleddisplay.moc"
