// When the clock steps below a full-screen window: which windows, on which
// monitor, with the focus where.
#include "fullscreencover.h"

#include <QTest>

namespace {

// The monitors meet at x = 960: left covers columns 0 to 959 and right 960 to 1919, so a rectangle
// can touch one without overlapping the other.
const QRect left(0, 0, 960, 1080);
const QRect right(960, 0, 960, 1080);
const QList<QRect> both{left, right};
const QRect clockOnLeft(100, 100, 200, 200);

ClientWindow fullScreen(quint32 id, const QRect &geometry, bool shown = true)
{
    return {id, geometry, true, shown};
}

ClientWindow ordinary(quint32 id, const QRect &geometry)
{
    return {id, geometry, false, true};
}

} // namespace

// Lets the test table and QFETCH carry DesktopWindows in a QVariant. The macro must stand outside
// every namespace.
Q_DECLARE_METATYPE(DesktopWindows)

class TestFullScreenCover : public QObject
{
    Q_OBJECT

private slots:
    void stepsBelow_data()
    {
        QTest::addColumn<DesktopWindows>("windows");
        QTest::addColumn<QList<QRect>>("monitors");
        QTest::addColumn<QRect>("clock");
        QTest::addColumn<bool>("below");

        // The number after the window list in each row is the id of the focused window: 1 is game,
        // 2 is work on the other monitor, 0 means none.
        const ClientWindow game = fullScreen(1, left);
        const ClientWindow work = ordinary(2, QRect(1200, 100, 300, 200));
        const ClientWindow workHere = ordinary(3, QRect(400, 400, 300, 200));
        QTest::newRow("no windows") << DesktopWindows{} << both << clockOnLeft << false;
        QTest::newRow("full screen on the clock's monitor, focused")
            << DesktopWindows{{game, work}, 1} << both << clockOnLeft << true;
        QTest::newRow("full screen on the clock's monitor, the user on the other")
            << DesktopWindows{{game, work}, 2} << both << clockOnLeft << true;
        QTest::newRow("full screen on the clock's monitor, nothing focused")
            << DesktopWindows{{game}, 0} << both << clockOnLeft << true;
        QTest::newRow("full screen on the clock's monitor, the focus on an unknown window")
            << DesktopWindows{{game}, 99} << both << clockOnLeft << true;
        QTest::newRow("full screen, the user in another window on its monitor")
            << DesktopWindows{{game, workHere}, 3} << both << clockOnLeft << false;
        QTest::newRow("full screen on the other monitor, focused")
            << DesktopWindows{{fullScreen(1, right)}, 1} << both << clockOnLeft << false;
        // The clock covers columns 760 to 959, the last one of its monitor. Counting 960 as part
        // of it would turn this row true.
        QTest::newRow("full screen on the other monitor, the clock up to its edge")
            << DesktopWindows{{fullScreen(1, right)}, 1} << both << QRect(760, 0, 200, 200)
            << false;
        // The clock covers columns 860 to 1059, 100 on either side of the border, so overlapping
        // the full-screen window's monitor in part is enough.
        QTest::newRow("full screen on the other monitor, the clock across both")
            << DesktopWindows{{fullScreen(1, right)}, 1} << both << QRect(860, 0, 200, 200) << true;
        QTest::newRow("full screen over both monitors")
            << DesktopWindows{{fullScreen(1, QRect(0, 0, 1920, 1080))}, 1} << both
            << QRect(1500, 100, 200, 200) << true;
        QTest::newRow("full screen minimised or on another desktop")
            << DesktopWindows{{fullScreen(1, left, false)}, 0} << both << clockOnLeft << false;
        // The geometry equals the whole monitor, so only the full-screen flag, not the size, can
        // tell this window from game.
        QTest::newRow("maximised, not full screen")
            << DesktopWindows{{ordinary(1, left)}, 1} << both << clockOnLeft << false;
        // The state comes before the window manager resizes the window.
        QTest::newRow("full screen, not yet resized to its monitor")
            << DesktopWindows{{fullScreen(1, QRect(500, 600, 300, 200))}, 1} << both << clockOnLeft
            << true;
        // Same window and clock as in the row above. With no monitor to stand in for it, the
        // window counts with its own columns 500 to 799, which miss the clock's 100 to 299.
        QTest::newRow("full screen, not yet resized, no monitors known")
            << DesktopWindows{{fullScreen(1, QRect(500, 600, 300, 200))}, 1} << QList<QRect>{}
            << clockOnLeft << false;
        // The focus keeps the clock up only when it is on the covered monitor, as with workHere
        // above. Here it is on the right one, so game still wins.
        QTest::newRow("two full screen, the one on the clock's monitor behind the other's focus")
            << DesktopWindows{{game, fullScreen(4, right)}, 4} << both << clockOnLeft << true;
    }

    void stepsBelow()
    {
        QFETCH(DesktopWindows, windows);
        QFETCH(QList<QRect>, monitors);
        QFETCH(QRect, clock);
        QFETCH(bool, below);
        QCOMPARE(clockStepsBelow(windows, monitors, clock), below);
    }
};

QTEST_GUILESS_MAIN(TestFullScreenCover)
#include "tst_fullscreencover.moc"
