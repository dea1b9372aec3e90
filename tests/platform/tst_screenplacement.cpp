/*
 * Checks, with tables of rectangles, where something on screen goes when the set of screens
 * changes, which screen is nearest to it, and how a window is fitted to one screen. Each test runs
 * once for every row its _data function adds, and reads the row's values by column name. The
 * tables share the screen constants, so altering one shifts the expected positions in several
 * rows.
 */
#include "screenplacement.h"

#include <QTest>

namespace {

// Coordinates of one desktop: right starts at x 1920 and below at y 1080, exactly where full ends,
// so a rectangle can straddle two screens without a gap.
const QRect full(0, 0, 1920, 1080);
const QRect small(0, 0, 1280, 800);
const QRect right(1920, 0, 1920, 1080);
const QRect below(0, 1080, 1920, 1080);

} // namespace

class TestScreenPlacement : public QObject
{
    Q_OBJECT

private slots:
    void afterAChange_data()
    {
        // Rows stream their values in this column order, and each type must match the one fetched
        // in the test.
        QTest::addColumn<QRect>("chosen");
        QTest::addColumn<QPoint>("shownAt");
        QTest::addColumn<bool>("shownMoved");
        QTest::addColumn<QList<QRect>>("before");
        QTest::addColumn<QList<QRect>>("after");
        QTest::addColumn<QPoint>("placed");
        QTest::addColumn<bool>("moved");

        const QRect nearCorner(1600, 700, 200, 200);
        // The gaps kept are 120 to the right and 180 to the bottom: 1280 - 120 - 200 = 960 and 800
        // - 180 - 200 = 420.
        QTest::newRow("a smaller screen keeps the distance from the nearer edges")
            << nearCorner << QPoint(1600, 700) << false << QList{full} << QList{small}
            << QPoint(960, 420) << true;
        // Starts from the result of the row above; the way back comes from chosen, not from
        // shownAt.
        QTest::newRow("the screen back: the clock is back at its place")
            << nearCorner << QPoint(960, 420) << true << QList{small} << QList{full}
            << QPoint(1600, 700) << false;
        const QRect onRight(3500, 100, 200, 200);
        // The right gap is 3840 - 3700 = 140, so x is 1920 - 140 - 200 = 1580; the top is nearer,
        // so y stays 100.
        QTest::newRow("its monitor gone: onto the other, as far from the edge")
            << onRight << QPoint(3500, 100) << false << QList{full, right} << QList{full}
            << QPoint(1580, 100) << true;
        QTest::newRow("its monitor back") << onRight << QPoint(1580, 100) << true << QList{full}
                                          << QList{full, right} << QPoint(3500, 100) << false;
        // The screen added does not reach the chosen place, so the flag must stay set for a later
        // return.
        QTest::newRow("moved, it stays moved while its monitor is away")
            << onRight << QPoint(1580, 100) << true << QList{full} << QList{full, below}
            << QPoint(1580, 100) << true;
        QTest::newRow("across two monitors it stays")
            << QRect(1820, 100, 200, 200) << QPoint(1820, 100) << false << QList{full}
            << QList{full, right} << QPoint(1820, 100) << false;
        const QRect hanging(1800, 100, 200, 200);
        QTest::newRow("left hanging off an edge, it stays while it shows")
            << hanging << QPoint(1800, 100) << false << QList{full}
            << QList{QRect(-1280, 0, 1280, 1024), full} << QPoint(1800, 100) << false;
        // The overhang of 80 is not carried over: x is 1280 - 200 = 1080, flush with the edge.
        QTest::newRow("left hanging off an edge, it is brought back once it would not show")
            << hanging << QPoint(1800, 100) << false << QList{full} << QList{small}
            << QPoint(1080, 100) << true;
        QTest::newRow("larger than the screen left: at its top-left")
            << QRect(100, 100, 1500, 900) << QPoint(100, 100) << false << QList{full}
            << QList{small} << QPoint(0, 0) << true;
        QTest::newRow("no screens: where it is")
            << nearCorner << QPoint(1600, 700) << false << QList{full} << QList<QRect>{}
            << QPoint(1600, 700) << false;
    }

    // The width test at the end leaves out the row 1500 wide, which cannot fit on the 1280 wide
    // screen.
    void afterAChange()
    {
        QFETCH(QRect, chosen);
        QFETCH(QPoint, shownAt);
        QFETCH(bool, shownMoved);
        QFETCH(QList<QRect>, before);
        QFETCH(QList<QRect>, after);
        const Placement placed = placeAfterChange(chosen, {shownAt, shownMoved}, before, after);
        QTEST(placed.topLeft, "placed");
        QTEST(placed.moved, "moved");
        // Wherever it is moved to, it shows whole where it can.
        if (placed.moved && chosen.width() <= 1280)
            QVERIFY(coveredBy(QRect(placed.topLeft, chosen.size()), after));
    }

    void nearestScreen_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("nearest");
        // Of its 200 columns, 70 lie on full and 130 on right.
        QTest::newRow("most of it on the right") << QRect(1850, 0, 200, 200) << right;
        QTest::newRow("on neither: the closer") << QRect(2100, 1200, 50, 50) << right;
        QTest::newRow("below the left one") << QRect(100, 1150, 50, 50) << full;
    }

    void nearestScreen()
    {
        QFETCH(QRect, rect);
        const QList<QRect> screens{full, right};
        // The leading :: is needed, as the test method of the same name hides the function under
        // test.
        QTEST(*::nearestScreen(rect, screens), "nearest");
    }

    // The settings window, designed at 663 x 588, on screens of every size.
    void fitWindow_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("shown");
        // Halves round up: (1920 - 663) / 2 = 628.5 gives 629.
        QTest::newRow("room to spare: centred as designed")
            << QSize(1920, 1080) << full << QRect(629, 246, 663, 588);
        QTest::newRow("a panel clear of the centred window changes nothing")
            << QSize(1366, 768) << QRect(0, 30, 1366, 738) << QRect(352, 90, 663, 588);
        QTest::newRow("1920 x 1080 at twice the density: as high as the screen")
            << QSize(960, 540) << QRect(0, 0, 960, 540) << QRect(149, 0, 663, 540);
        QTest::newRow("1366 x 768 at 1.5 times")
            << QSize(910, 512) << QRect(0, 0, 910, 512) << QRect(124, 0, 663, 512);
        // Centring the full height would give y 6, under the panel, so the top moves to 30 and the
        // height is cut to 570.
        QTest::newRow("a top panel on a small screen: below it")
            << QSize(1024, 600) << QRect(0, 30, 1024, 570) << QRect(181, 30, 663, 570);
        QTest::newRow("a bottom panel: above it")
            << QSize(1024, 600) << QRect(0, 0, 1024, 560) << QRect(181, 0, 663, 560);
        QTest::newRow("narrower than the window")
            << QSize(600, 800) << QRect(0, 0, 600, 800) << QRect(0, 106, 600, 588);
        // With an empty available area nothing is clamped: centring on a zero size gives -331.5,
        // rounded up to -331, and -294.
        QTest::newRow("no screen known: as designed")
            << QSize(0, 0) << QRect() << QRect(-331, -294, 663, 588);
    }

    void fitWindow()
    {
        QFETCH(QSize, screen);
        QFETCH(QRect, available);
        QTEST(::fitWindow(QSize(663, 588), screen, available), "shown");
    }
};

// An application without a GUI is enough, since the screens here are plain QRect values.
QTEST_GUILESS_MAIN(TestScreenPlacement)
#include "tst_screenplacement.moc"
