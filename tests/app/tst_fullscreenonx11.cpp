// The clock on a real X server beside a full-screen window of another
// program, on two RandR monitors: the window made full screen with wmctrl on
// the clock's monitor and on the other, then ended in each way a user ends
// it; what the window manager stacks and what the screen shows.
#include "startedclock.h"
#include "testfiles.h"
#include "x11window.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {

const QRect leftMonitor(0, 0, 640, 800);
const QRect rightMonitor(640, 0, 640, 800);
const QLatin1String aboveState("_NET_WM_STATE_ABOVE");

// Each tick draws the same frame, so the screen is compared with it at any time.
QDateTime stillTime()
{
    return QDateTime(QDate(2026, 12, 16), QTime(10, 9, 8));
}

QString output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished() ? QString::fromLatin1(process.readAllStandardOutput())
                                     : QString();
}

bool run(const QString &program, const QStringList &arguments)
{
    return QProcess::execute(program, arguments) == 0;
}

QString hex(WId id)
{
    return QStringLiteral("0x%1").arg(id, 0, 16);
}

// A window of another program, titled `name`, first at `place`.
class OtherWindow
{
public:
    OtherWindow(const QString &name, QPoint place)
        : m_name(name)
    {
        m_process.start(QStringLiteral("xmessage"),
                        {QStringLiteral("-name"), name, QStringLiteral("-title"), name,
                         QStringLiteral("-geometry"),
                         QStringLiteral("300x200+%1+%2").arg(place.x()).arg(place.y()), name});
    }
    ~OtherWindow() { close(); }

    // Its id once the window manager lists it, 0 until then.
    WId id() const
    {
        static const QRegularExpression line(QStringLiteral("^(0x[0-9a-f]+) .* (\\S+)$"),
                                             QRegularExpression::MultilineOption);
        for (const auto &match : line.globalMatch(output("wmctrl", {QStringLiteral("-l")}))) {
            if (match.captured(2) == m_name)
                return match.captured(1).toULongLong(nullptr, 16);
        }
        return 0;
    }
    // wmctrl's `action` (-r, -a, -c) on the window, with `arguments`.
    bool wmctrl(const QString &action, const QStringList &arguments = {}) const
    {
        return run("wmctrl", QStringList{QStringLiteral("-i"), action, hex(id())} + arguments);
    }
    bool activate() const { return wmctrl(QStringLiteral("-a")); }
    bool setFullScreen(bool on) const
    {
        return wmctrl(QStringLiteral("-r"),
                      {QStringLiteral("-b"), on ? QStringLiteral("add,fullscreen")
                                                : QStringLiteral("remove,fullscreen")});
    }
    bool moveTo(QPoint place) const
    {
        return wmctrl(
            QStringLiteral("-r"),
            {QStringLiteral("-e"), QStringLiteral("0,%1,%2,-1,-1").arg(place.x()).arg(place.y())});
    }
    bool minimise() const
    {
        return run("xdotool", {QStringLiteral("windowminimize"), QString::number(id())});
    }
    QRect geometry() const
    {
        const QString info = output("xwininfo", {QStringLiteral("-id"), hex(id())});
        const auto number = [&info](const char *label) {
            const QRegularExpression line(QLatin1String(label) + QStringLiteral(":\\s+(-?\\d+)"));
            return line.match(info).captured(1).toInt();
        };
        return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"),
                     number("Width"), number("Height"));
    }
    void close()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QString m_name;
    QProcess m_process;
};

WId clockId(const TfrmHorix &clock)
{
    // QWidget::winId() keeps the id of a native window made anew since.
    return clock.windowHandle()->winId();
}

bool staysAbove(const TfrmHorix &clock)
{
    return output("xprop",
                  {QStringLiteral("-id"), hex(clockId(clock)), QStringLiteral("_NET_WM_STATE")})
        .contains(aboveState);
}

// Whether the window manager stacks `upper` above `lower`.
bool stackedAbove(WId upper, WId lower)
{
    QList<WId> stacking; // bottom first
    static const QRegularExpression id(QStringLiteral("0x[0-9a-f]+"));
    const QString listed =
        output("xprop", {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    for (const auto &match : id.globalMatch(listed))
        stacking << match.captured().toULongLong(nullptr, 16);
    const qsizetype up = stacking.indexOf(upper);
    const qsizetype low = stacking.indexOf(lower);
    return up >= 0 && low >= 0 && up > low;
}

// The share of the clock's shape, in per cent, where the screen shows the
// clock's frame; -1 where it cannot be told. A compositing window manager may
// shade a few edge pixels.
int seenPercent(const TfrmHorix &clock)
{
    // Where the X server has the window: on a busy machine the toolkit may
    // keep the origin of the window manager's frame for it a while.
    const std::optional<QPoint> place = X11Window::placeOnScreen(clock.windowHandle());
    const QRect onScreen(place.value_or(QPoint()), clock.size());
    // Taken from the root window, at a place on the screen the clock shows
    // on (which the toolkit may not yet take for the window's own).
    QScreen *shownOn = QGuiApplication::screenAt(onScreen.center());
    if (!place || !shownOn)
        return -1;
    const QRect at = onScreen.translated(-shownOn->geometry().topLeft());
    const QImage screen = shownOn->grabWindow(0, at.x(), at.y(), at.width(), at.height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    const QImage frame = clock.frame().convertToFormat(QImage::Format_RGB32);
    int shape = 0;
    int seen = 0;
    for (const QRect &rect : clock.shape()) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                ++shape;
                seen += screen.pixel(x, y) == frame.pixel(x, y);
            }
        }
    }
    return shape ? seen * 100 / shape : 0;
}

// Whether the clock is hidden behind another window: little of it seen, as
// measured (-1 where it could not be).
bool isCovered(int seenPercent)
{
    return seenPercent >= 0 && seenPercent < 10;
}

} // namespace

class TestFullScreenOnX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (tests/e2e/x11_qtest.sh runs this test on one)");
        QVERIFY(m_dir.isValid());
        // This test is a client of the server, which keeps the monitors.
        QVERIFY(run("xrandr", {QStringLiteral("--setmonitor"), QStringLiteral("L"),
                               QStringLiteral("640/169x800/211+0+0"), QStringLiteral("screen")}));
        QVERIFY(run("xrandr", {QStringLiteral("--setmonitor"), QStringLiteral("R"),
                               QStringLiteral("640/169x800/211+640+0"), QStringLiteral("none")}));
        const auto split = [] {
            QList<QRect> rects;
            for (const QScreen *screen : QGuiApplication::screens())
                rects << screen->geometry();
            return rects.contains(leftMonitor) && rects.contains(rightMonitor);
        };
        QTRY_VERIFY(split());
    }

    // A full-screen window in front on the clock's monitor has the clock
    // below it, while it has the focus and while the user works on the other
    // monitor; the clock is back on top once it ends, and the settings stay
    // as they were.
    void stepsBelowAFullScreenWindowOnItsMonitor_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("the window leaves full screen") << "leaves";
        QTest::newRow("the window is minimised") << "minimised";
        QTest::newRow("the window closes") << "closes";
        QTest::newRow("the window moves to the other monitor") << "moves";
        QTest::newRow("the clock moves to the other monitor") << "clock moves";
        QTest::newRow("the user turns to another window on the clock's monitor") << "turns";
    }

    void stepsBelowAFullScreenWindowOnItsMonitor()
    {
        QFETCH(QString, end);
        const QString file = settingsFile("[GENERAL]\nvLeft=100\nvTop=100\n");
        StartedClock started(
            file, [] { return QSize(1280, 800); }, stillTime);
        TfrmHorix &clock = started.clock;
        QVERIFY(show(clock));
        const QByteArray stored = readAll(file);

        OtherWindow game(QStringLiteral("game"), QPoint(250, 300));
        QTRY_VERIFY(game.id());
        QVERIFY(game.setFullScreen(true));
        QVERIFY(game.activate());
        QTRY_VERIFY(!staysAbove(clock));
        QTRY_VERIFY(stackedAbove(game.id(), clockId(clock)));
        QTRY_VERIFY(isCovered(seenPercent(clock)));

        // The window manager may make the window cover both monitors.
        const bool overBoth = game.geometry().contains(rightMonitor.center());
        // Each other window is opened only where it is used: a window manager
        // may give a new window the focus.
        std::optional<OtherWindow> elsewhere;
        if (!overBoth) {
            elsewhere.emplace(QStringLiteral("elsewhere"), QPoint(900, 300));
            QTRY_VERIFY(elsewhere->id());
            QVERIFY(elsewhere->activate());
            QTest::qWait(300);
            QVERIFY(!staysAbove(clock));
            QVERIFY(isCovered(seenPercent(clock)));
        } else if (end == QLatin1String("moves") || end == QLatin1String("clock moves")) {
            QSKIP("the window manager keeps a full-screen window over both monitors");
        }

        std::optional<OtherWindow> other;
        if (end == QLatin1String("leaves")) {
            QVERIFY(game.setFullScreen(false));
        } else if (end == QLatin1String("minimised")) {
            QVERIFY(game.minimise());
        } else if (end == QLatin1String("closes")) {
            game.close();
        } else if (end == QLatin1String("moves")) {
            QVERIFY(game.moveTo(QPoint(900, 100)));
        } else if (end == QLatin1String("clock moves")) {
            clock.moveClock(QPoint(800, 100));
        } else {
            other.emplace(QStringLiteral("other"), QPoint(300, 500));
            QTRY_VERIFY(other->id());
            QVERIFY(other->activate());
        }
        QTRY_VERIFY(staysAbove(clock));
        // mutter keeps a dock, which the clock on every desktop is, under a
        // full-screen window on its monitor while that window stays full
        // screen, as it keeps its own panels.
        const bool dockUnderFullScreen = other && qgetenv("VH_WINDOW_MANAGER") == "mutter";
        // Over the window it stepped below, or over the one the user turned to.
        if (end == QLatin1String("leaves"))
            QTRY_VERIFY(stackedAbove(clockId(clock), game.id()));
        else if (other && !dockUnderFullScreen)
            QTRY_VERIFY(stackedAbove(clockId(clock), other->id()));
        if (!dockUnderFullScreen)
            QTRY_VERIFY(seenPercent(clock) >= 95);
        QCOMPARE(readAll(file), stored);
        QCOMPARE(started.store.settings().StayOnTop, QStringLiteral("1"));
    }

    // Full screen on the other monitor, with the focus: the clock stays on
    // top, seen whole.
    void fullScreenElsewhereChangesNothing()
    {
        StartedClock started(
            settingsFile("[GENERAL]\nvLeft=100\nvTop=100\n"), [] { return QSize(1280, 800); },
            stillTime);
        TfrmHorix &clock = started.clock;
        QVERIFY(show(clock));
        OtherWindow game(QStringLiteral("game"), QPoint(900, 300));
        QTRY_VERIFY(game.id());
        QVERIFY(game.setFullScreen(true));
        QVERIFY(game.activate());
        QTRY_VERIFY(game.geometry().width() >= rightMonitor.width());
        if (game.geometry().contains(leftMonitor.center()))
            QSKIP("the window manager keeps a full-screen window over both monitors");
        QTest::qWait(300);
        QVERIFY(staysAbove(clock));
        QVERIFY(seenPercent(clock) >= 95);
    }

    // The user asked to stay above full-screen windows: the clock keeps its
    // state with one on its monitor; one that does not stay on top stays
    // below the others.
    void keepsItsStateWhenAsked_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("above");
        QTest::newRow("stay above full-screen windows")
            << QByteArray("vcbxAboveFullScreen=1\n") << true;
        QTest::newRow("not on top") << QByteArray("vcbxStayOnTop=0\n") << false;
    }

    void keepsItsStateWhenAsked()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, above);
        StartedClock started(
            settingsFile("[GENERAL]\nvLeft=100\nvTop=100\n" + settings),
            [] { return QSize(1280, 800); }, stillTime);
        TfrmHorix &clock = started.clock;
        QVERIFY(show(clock));
        QTRY_COMPARE(staysAbove(clock), above);
        OtherWindow game(QStringLiteral("game"), QPoint(250, 300));
        QTRY_VERIFY(game.id());
        QVERIFY(game.setFullScreen(true));
        QVERIFY(game.activate());
        QTRY_VERIFY(game.geometry().width() >= leftMonitor.width());
        QTest::qWait(300);
        QCOMPARE(staysAbove(clock), above);
        QCOMPARE(clock.windowFlags().testFlag(Qt::WindowStaysOnBottomHint), !above);
    }

private:
    QString settingsFile(const QByteArray &content) const
    {
        const QString file = m_dir.filePath(QStringLiteral("Settings.INI"));
        return writeAll(file, content) ? file : QString();
    }

    static bool show(TfrmHorix &clock)
    {
        clock.show();
        if (!QTest::qWaitForWindowExposed(&clock))
            return false;
        QTest::qWait(200);
        return true;
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestFullScreenOnX11)
#include "tst_fullscreenonx11.moc"
