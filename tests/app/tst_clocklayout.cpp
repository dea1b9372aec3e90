/*
 * Checks the clock's geometry and the drawing that rests on it, using expected pixel values
 * written out by hand. layFace turns a diameter into a centre, radius and hand lengths, and the
 * hand-end functions turn those and a time into points. arrange then stacks the face and line
 * boxes into one clock size, from which centring and panel places follow. The last two tests paint
 * on a Canvas and read pixels back. Each test builds its own layout, so they share no state and
 * may run in any order.
 */
#include "clockframe.h"
#include "clocklayout.h"

#include <QTest>

class TestClockLayout : public QObject
{
    Q_OBJECT

private slots:
    void faceGeometry_data()
    {
        // The centre is half the even part of the diameter, less one: 200 gives 99, and 201 also
        // gives 99. The expected hands fit 0.6, 0.9 and 0.95 of that radius, rounded to nearest:
        // for 150 the radius is 74, so 44.4, 66.6 and 70.3 become 44, 67 and 70.
        QTest::addColumn<int>("diameter");
        QTest::addColumn<int>("centre");
        QTest::addColumn<QList<int>>("hands");
        QTest::newRow("200") << 200 << 99 << QList<int>{59, 89, 94};
        QTest::newRow("150") << 150 << 74 << QList<int>{44, 67, 70};
        QTest::newRow("201 keeps the even centre") << 201 << 99 << QList<int>{59, 89, 94};
    }

    void faceGeometry()
    {
        QFETCH(int, diameter);
        QFETCH(int, centre);
        ClockLayout layout;
        layFace(layout, diameter);
        // arrange takes the clock's size from the face, so it has to come after layFace.
        arrange(layout, ClockType::Analog);
        QCOMPARE(QSize(layout.ClockWidth, layout.ClockHeight), QSize(diameter, diameter));
        QCOMPARE(QPoint(layout.CentreX, layout.CentreY), QPoint(centre, centre));
        QCOMPARE(layout.RadiusX, double(centre));
        QTEST((QList<int>{layout.HourHandLength, layout.MinuteHandLength, layout.SecondHandLength}),
              "hands");
    }

    void nearestRoundsHalvesToEven_data()
    {
        // A half goes to the even neighbour, so 1.5 and 2.5 both give 2. Rounding halves away from
        // zero would fail the rows for 0.5, 2.5 and -2.5.
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("44.4") << 44.4 << 44;
    }

    void nearestRoundsHalvesToEven()
    {
        QFETCH(double, value);
        QTEST(nearest(value), "rounded");
    }

    void handEnds_data()
    {
        // The hour hand moves with the minutes: at 15:30 it stands at 105 degrees, and 59 long
        // from (99, 99) it ends at (156, 114). The minute hand ignores the seconds, so at 00:00:30
        // it still points straight up to (99, 10).
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QPoint>("hour");
        QTest::addColumn<QPoint>("minute");
        QTest::addColumn<QPoint>("second");
        QTest::newRow("03:00:00") << QTime(3, 0, 0) << QPoint(158, 99) << QPoint(99, 10)
                                  << QPoint(99, 5);
        QTest::newRow("12:00:00") << QTime(12, 0, 0) << QPoint(99, 40) << QPoint(99, 10)
                                  << QPoint(99, 5);
        QTest::newRow("15:30:45") << QTime(15, 30, 45) << QPoint(156, 114) << QPoint(99, 188)
                                  << QPoint(5, 99);
        QTest::newRow("09:45:15") << QTime(9, 45, 15) << QPoint(44, 76) << QPoint(10, 99)
                                  << QPoint(193, 99);
        QTest::newRow("00:00:30") << QTime(0, 0, 30) << QPoint(99, 40) << QPoint(99, 10)
                                  << QPoint(99, 193);
    }

    void handEnds()
    {
        QFETCH(QTime, time);
        ClockLayout layout;
        // layFace alone is enough here: the hand ends need the centre and lengths, not the
        // arranged clock size.
        layFace(layout, 200);
        QTEST(hourHandEnd(layout, time.hour(), time.minute()), "hour");
        QTEST(minuteHandEnd(layout, time.minute()), "minute");
        QTEST(secondHandEnd(layout, time.second()), "second");
    }

    void arrangement_data()
    {
        // The widest part sets the clock's width and the others are centred in it, with odd
        // remainders cut: a face of 200 in 215 starts at 7, a line of 120 in 181 at 30. Heights
        // add up, as in 200 + 43 + 43 = 286. Type 1 leaves the face out of the size, type 0 the
        // lines.
        QTest::addColumn<int>("type");
        QTest::addColumn<QSize>("face");
        QTest::addColumn<QList<QSize>>("lines");
        QTest::addColumn<QSize>("clock");
        QTest::addColumn<QPoint>("faceAt");
        QTest::addColumn<QList<QPoint>>("linesAt");
        QTest::newRow("both, face widest")
            << 2 << QSize(200, 200) << QList{QSize(175, 43), QSize(215, 43)} << QSize(215, 286)
            << QPoint(7, 0) << QList{QPoint(20, 200), QPoint(0, 243)};
        QTest::newRow("both, face narrower than a box")
            << 2 << QSize(100, 100) << QList{QSize(181, 43), QSize(120, 40)} << QSize(181, 183)
            << QPoint(40, 0) << QList{QPoint(0, 100), QPoint(30, 143)};
        QTest::newRow("digital, date off: exactly the time box")
            << 1 << QSize(200, 200) << QList{QSize(181, 43)} << QSize(181, 43) << QPoint(0, 0)
            << QList{QPoint(0, 0)};
        QTest::newRow("digital, three lines")
            << 1 << QSize(200, 200) << QList{QSize(181, 43), QSize(215, 43), QSize(120, 30)}
            << QSize(215, 116) << QPoint(0, 0)
            << QList{QPoint(17, 0), QPoint(0, 43), QPoint(47, 86)};
        QTest::newRow("analog: the lines stay as they were")
            << 0 << QSize(150, 150) << QList{QSize(181, 43)} << QSize(150, 150) << QPoint(0, 0)
            << QList{QPoint(0, 0)};
    }

    void arrangement()
    {
        QFETCH(int, type);
        QFETCH(QSize, face);
        QFETCH(QList<QSize>, lines);
        ClockLayout l;
        l.FaceWidth = face.width();
        l.FaceHeight = face.height();
        for (const QSize &line : lines)
            l.LineBoxes.emplace_back(QPoint(0, 0), line);
        arrange(l, ClockType(type));
        QTEST(QSize(l.ClockWidth, l.ClockHeight), "clock");
        // Only the left edge is compared; the y of 0 just fills out the point.
        QTEST(QPoint(l.FaceLeft, 0), "faceAt");
        QList<QPoint> linesAt;
        for (const QRect &box : l.LineBoxes) {
            // The count of places gathered so far is the index of the current box, so this check
            // has to come before the append.
            QCOMPARE(box.size(), lines.at(linesAt.size()));
            linesAt << box.topLeft();
        }
        QTEST(linesAt, "linesAt");
    }

    // A group with nothing selected, or an index past it, is no clock type.
    void clockTypeOfAnItem()
    {
        QCOMPARE(clockTypeAt(-1), std::nullopt);
        QCOMPARE(clockTypeAt(0), ClockType::Analog);
        QCOMPARE(clockTypeAt(2), ClockType::AnalogAndDigital);
        QCOMPARE(clockTypeAt(3), std::nullopt);
    }

    void centring()
    {
        // Screen and clock are halved separately: 683 - 100 = 583 and 384 - 166 = 218. Halving the
        // difference, 1165 / 2, would give 582.
        QCOMPARE(centredOn(QSize(1366, 768), QSize(201, 333)), QPoint(583, 218));
        QCOMPARE(centredOn(QSize(1920, 1080), QSize(200, 200)), QPoint(860, 440));
    }

    void panelPlaces_data()
    {
        // The panel is the box around the lines. A row takes its left and width from the panel,
        // but its top and height from its own line.
        QTest::addColumn<QList<QRect>>("lines");
        QTest::addColumn<QRect>("panel");
        QTest::addColumn<QRect>("lastRow");
        QTest::newRow("no lines") << QList<QRect>{} << QRect() << QRect();
        QTest::newRow("one line: its box")
            << QList{QRect(17, 200, 181, 43)} << QRect(17, 200, 181, 43) << QRect(17, 200, 181, 43);
        QTest::newRow("wider second line: its left")
            << QList{QRect(17, 200, 181, 43), QRect(0, 243, 215, 40)} << QRect(0, 200, 215, 83)
            << QRect(0, 243, 215, 40);
        QTest::newRow("narrower second line: the row across the panel")
            << QList{QRect(0, 200, 215, 43), QRect(30, 243, 155, 40)} << QRect(0, 200, 215, 83)
            << QRect(0, 243, 215, 40);
    }

    void panelPlaces()
    {
        QFETCH(QList<QRect>, lines);
        ClockLayout l;
        l.LineBoxes.assign(lines.begin(), lines.end());
        QTEST(panelBox(l), "panel");
        // last() must not be called on an empty list, so the row without lines checks the panel
        // alone.
        if (!lines.isEmpty())
            QTEST(lineRow(l, lines.last()), "lastRow");
    }

    void faceWindowsStandAboveAndBelowTheMiddle()
    {
        // Whatever the font, the date window ends at 84 and the AM/PM window
        // starts at 116 on a face of 200.
        for (const int size : {6, 8, 14}) {
            Canvas face;
            face.setSize(200, 200);
            drawFaceWindow(face, 200, QStringLiteral("Tahoma"), size, QStringLiteral("16/12/2026"),
                           QStringLiteral("16/12/2026"), true);
            drawFaceWindow(face, 200, QStringLiteral("Tahoma"), size, QStringLiteral("AM"),
                           QStringLiteral("pm"), false);
            // Both windows are read down one column, x = 100. The date window's last black row is
            // 83 and the AM/PM window's first is 116, so the neighbours 84 and 115 must not be
            // black.
            QList<int> blackRows;
            for (int y = 0; y < 200; ++y) {
                if (face.image().pixelColor(100, y) == QColor(Qt::black))
                    blackRows << y;
            }
            QVERIFY(blackRows.contains(83));
            QVERIFY(!blackRows.contains(84));
            QVERIFY(blackRows.contains(116));
            QVERIFY(!blackRows.contains(115));
        }
    }

    void handsAndCentreDot()
    {
        Canvas face;
        face.setSize(200, 200);
        ClockLayout layout;
        layFace(layout, 200);
        drawHands(face, layout, QPoint(0, 0), QPoint(158, 99), QPoint(99, 10), QPoint(5, 99));
        // Each sample lies on one hand, well clear of the centre dot, so it shows that hand's own
        // colour.
        QCOMPARE(face.image().pixelColor(140, 99), QColor(Qt::black));
        QCOMPARE(face.image().pixelColor(99, 30), toQColor(Colors::clNavy));
        QCOMPARE(face.image().pixelColor(30, 99), toQColor(Colors::clRed));

        // With no second hand, the red is the dot alone: its box reaches 2
        // left, 4 right, 4 up and 4 down of the centre, right and bottom out.
        Canvas dot;
        dot.setSize(200, 200);
        // A second hand ending on the centre has no length.
        drawHands(dot, layout, QPoint(0, 0), QPoint(158, 99), QPoint(99, 10), QPoint(99, 99));
        // Starts as a null rectangle, which united() ignores, so the first red pixel alone sets
        // the box.
        QRect red;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (dot.image().pixelColor(x, y) == toQColor(Colors::clRed))
                    red = red.united(QRect(x, y, 1, 1));
            }
        }
        // The corners are inclusive: from the centre 99, right and bottom stop at 102, one short
        // of 103.
        QCOMPARE(red, QRect(QPoint(97, 95), QPoint(102, 102)));
    }
};

QTEST_MAIN(TestClockLayout)
#include "tst_clocklayout.moc"
