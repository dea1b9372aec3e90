// The clock on a real X server: what its window shows, after ticks that send
// their bands straight to it and after windows that lay over it, and where the
// window manager stacks and places the windows it opens.
#include "analogpage.h"
#include "colorbox.h"
#include "errorreport.h"
#include "generalpage.h"
#include "gradienttabwidget.h"
#include "startedclock.h"
#include "testfiles.h"
#include "x11window.h"

#include <QApplication>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The clock started from a settings file on a 1280×800 screen, at a time each
// tick moves on by a second.
struct TickingClock
{
    explicit TickingClock(const QString &file)
        : started(
              file, [] { return QSize(1280, 800); }, [this] { return now; })
    {}

    // Shown, and left a moment for the window manager to settle it.
    bool show()
    {
        started.clock.show();
        if (!QTest::qWaitForWindowExposed(&started.clock))
            return false;
        QTest::qWait(200);
        return true;
    }

    void tick()
    {
        now = now.addSecs(1);
        started.clock.Timer1Timer();
    }

    QDateTime now{QDate(2026, 12, 16), QTime(10, 9, 8)};
    StartedClock started;
};

} // namespace

class TestClockOnX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (tests/e2e/x11_qtest.sh runs this test on one)");
        QVERIFY(m_dir.isValid());
    }

    // Another window over the clock while it ticks, then gone: the window
    // shows the clock's last frame, not the one from before the ticks.
    void uncoveredPartsShowTheLastFrame()
    {
        const QString file = m_dir.filePath(QStringLiteral("Settings.INI"));
        // Not above other windows, so the cover can lie over it.
        QVERIFY(writeAll(file, "[GENERAL]\nvcbxStayOnTop=0\nvLeft=100\nvTop=100\n"));
        TickingClock ticking(file);
        TfrmHorix &clock = ticking.started.clock;
        QVERIFY(ticking.show());

        for (int tick = 0; tick < 20; ++tick)
            ticking.tick();
        QWidget cover(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        cover.setGeometry(clock.geometry());
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        QTest::qWait(200);
        cover.hide();
        QTRY_COMPARE(differingPixels(clock), 0);
    }

    // The ticks put only what they change: over a minute and a half of them,
    // across a minute's turn, the window shows the frame.
    void ticksPutWhatTheFrameShows()
    {
        const QString file = m_dir.filePath(QStringLiteral("Settings.INI"));
        QVERIFY(writeAll(file, "[GENERAL]\nvLeft=100\nvTop=100\n"));
        TickingClock ticking(file);
        TfrmHorix &clock = ticking.started.clock;
        QVERIFY(ticking.show());

        for (int tick = 0; tick < 90; ++tick) {
            ticking.tick();
            if (tick % 30 == 29)
                QCOMPARE(differingPixels(clock), 0);
        }
    }

    // A window the stay-on-top clock opens comes above it with the focus, and
    // stays above when clicked; so does one opened before the clock was put
    // on top.
    void openedWindowsComeAboveTheClock_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("putOnTopAfter");
        QTest::newRow("about window") << "about" << false;
        QTest::newRow("about window, clock put on top after") << "about" << true;
        QTest::newRow("error box") << "error" << false;
    }

    void openedWindowsComeAboveTheClock()
    {
        QFETCH(QString, opened);
        QFETCH(bool, putOnTopAfter);
        const QString file = m_dir.filePath(QStringLiteral("Settings.INI"));
        // Under the middle of the screen, where the about window opens.
        QVERIFY(writeAll(file, QByteArray("[GENERAL]\nvLeft=540\nvTop=250\nvcbxStayOnTop=") +
                                   (putOnTopAfter ? "0" : "1") + "\n"));
        StartedClock started(file, [] { return QSize(1280, 800); });
        TfrmHorix &clock = started.clock;
        clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&clock));

        ErrorReport report;
        QWidget *window = nullptr;
        if (opened == QLatin1String("about")) {
            clock.AboutUs1Click();
            window = findTopLevel([](QWidget *w) { return w->objectName() == "frm_about"; });
        } else {
            report.report(QStringLiteral("'x' is not a valid integer value"));
            window = findTopLevel([](QWidget *w) { return qobject_cast<QMessageBox *>(w); });
        }
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (putOnTopAfter)
            clock.setStayOnTop(true);
        QTRY_VERIFY(isAbove(window, &clock));
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QTRY_COMPARE(coveredPixels(*window, clock), 0);

        // A click on the window, away from its links and buttons.
        const QPoint at = window->mapToGlobal(QPoint(window->width() / 2, 10));
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                                   {QStringLiteral("mousemove"), QString::number(at.x()),
                                    QString::number(at.y()), QStringLiteral("click"),
                                    QStringLiteral("1")}),
                 0);
        QTest::qWait(300);
        QVERIFY(isAbove(window, &clock));
        QCOMPARE(coveredPixels(*window, clock), 0);
        window->hide();
        window->deleteLater();
    }

    // What the settings window opens comes over it, also the first time a
    // window is shown, while the window manager is still settling it: each of
    // several fresh windows opens it once. Dialogs open over the window's
    // middle, drop-down lists at their control.
    void openedOverTheSettingsWindow_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::newRow("font dialog") << "font";
        QTest::newRow("colour dialog") << "colour";
        QTest::newRow("diameter advice") << "advice";
        QTest::newRow("set date refusal") << "refusal";
        QTest::newRow("colour list") << "list";
        QTest::newRow("calendar") << "calendar";
    }

    void openedOverTheSettingsWindow()
    {
        QFETCH(QString, opened);
        const QString file = m_dir.filePath(QStringLiteral("Settings.INI"));
        QVERIFY(writeAll(file, "[GENERAL]\nvLeft=100\nvTop=100\n"));
        for (int start = 0; start < 3; ++start) {
            StartedClock started(file, [] { return QSize(1280, 800); });
            TfrmHorix &clock = started.clock;
            clock.show();
            QVERIFY(QTest::qWaitForWindowExposed(&clock));

            // The settings opened as a double click opens them; once shown,
            // what opens over them, then the settings closed.
            Opened shown;
            bool closed = false;
            QTimer poll;
            connect(&poll, &QTimer::timeout, &clock, [&] {
                TfrmHorixSettings *settings = clock.settingsWindow();
                if (!settings || !settings->windowHandle() ||
                    !settings->windowHandle()->isExposed())
                    return;
                poll.stop();
                open(*settings, opened, shown);
                settings->reject();
                closed = true;
            });
            poll.start(20);
            QTimer::singleShot(0, &clock, &TfrmHorix::Ayarlar1Click);
            QTRY_VERIFY_WITH_TIMEOUT(closed, 30000);
            const QString where = QStringLiteral("start %1: opened at %2,%3 %4x%5 over %6,%7 %8x%9")
                                      .arg(start)
                                      .arg(shown.at.x())
                                      .arg(shown.at.y())
                                      .arg(shown.at.width())
                                      .arg(shown.at.height())
                                      .arg(shown.over.x())
                                      .arg(shown.over.y())
                                      .arg(shown.over.width())
                                      .arg(shown.over.height());
            if (shown.list) {
                // At the control's left edge, over it or beside it.
                QVERIFY2(std::abs(shown.at.left() - shown.over.left()) <= 2 &&
                             shown.at.adjusted(0, -2, 0, 2).intersects(shown.over),
                         qPrintable(where));
            } else {
                // Centred on the window, but for the window manager's frame.
                const QPoint off = shown.at.center() - shown.over.center();
                QVERIFY2(std::abs(off.x()) <= 50 && std::abs(off.y()) <= 50, qPrintable(where));
            }
        }
    }

    // Exit's report of a file that refuses the clock's place: transient for
    // the shown clock, above it as the other windows it opens are, and
    // over it; from the tray, with the clock hidden, above the windows that
    // do not stay on top, and transient for no hidden clock.
    void exitReportStandsOverTheClock_data()
    {
        QTest::addColumn<bool>("clockShown");
        QTest::newRow("from the clock's menu") << true;
        QTest::newRow("from the tray, the clock hidden") << false;
    }

    void exitReportStandsOverTheClock()
    {
        QFETCH(bool, clockShown);
        const QString file = m_dir.filePath(QStringLiteral("Settings.INI"));
        QVERIFY(writeAll(file, "[GENERAL]\nvLeft=540\nvTop=250\n"));
        StartedClock started(file, [] { return QSize(1280, 800); });
        TfrmHorix &clock = started.clock;
        clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&clock));
        // Elsewhere than the file says, so that Exit has a place to store.
        clock.move(560, 270);
        QTRY_COMPARE(*X11Window::placeOnScreen(clock.windowHandle()), QPoint(560, 270));
        const QRect face(QPoint(560, 270), clock.size());
        if (!clockShown)
            clock.Hide1Click();
        QFile::setPermissions(file, QFile::ReadOwner);
        const auto writable =
            qScopeGuard([&] { QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner); });

        QRect at;
        QString properties;
        bool above = false;
        closeNextDialog(&clock, [&](QDialog *report) {
            at = QRect(*X11Window::placeOnScreen(report->windowHandle()), report->size());
            properties = windowProperties(report, {"WM_TRANSIENT_FOR", "_NET_WM_STATE"});
            above = isAbove(report, &clock);
        });
        clock.Exit1Click();
        QVERIFY2(at.isValid(), "Exit told nothing");
        const QString forClock = QStringLiteral("WM_TRANSIENT_FOR(WINDOW): window id # 0x%1")
                                     .arg(clock.windowHandle()->winId(), 0, 16);
        QCOMPARE(properties.contains(forClock), clockShown);
        QVERIFY2(properties.contains(QLatin1String("_NET_WM_STATE_ABOVE")), qPrintable(properties));
        if (!clockShown)
            return;
        QVERIFY(above);
        const QPoint off = at.center() - face.center();
        QVERIFY2(std::abs(off.x()) <= 50 && std::abs(off.y()) <= 50,
                 qPrintable(QStringLiteral("opened at %1,%2 over a clock at %3,%4")
                                .arg(at.x())
                                .arg(at.y())
                                .arg(face.x())
                                .arg(face.y())));
    }

    // On every desktop the clock stays when the user goes to another desktop,
    // and the clock on top stays up when the user shows the desktop; on the
    // current desktop only it stays behind. Turned off from the settings, it
    // leaves the other desktops.
    void everyDesktopAndTheDesktopShown_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("then"); // what the user changes once the clock is shown
        QTest::addColumn<bool>("onOtherDesktop");
        QTest::addColumn<bool>("withDesktopShown");
        const QByteArray below("vcbxStayOnTop=0\n");
        QTest::newRow("every desktop, on top") << QByteArray() << "" << true << true;
        QTest::newRow("every desktop, below the others") << below << "" << true << false;
        QTest::newRow("current desktop only")
            << QByteArray("vcbxAllDesktops=0\n") << "" << false << false;
        QTest::newRow("turned off from the settings")
            << QByteArray() << "every desktop off" << false << false;
        // Made anew while shown, as a change of stacking does.
        QTest::newRow("put on top while shown") << below << "on top" << true << true;
    }

    void everyDesktopAndTheDesktopShown()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, then);
        QFETCH(bool, onOtherDesktop);
        QFETCH(bool, withDesktopShown);
        const QString file = m_dir.filePath(QStringLiteral("Settings.INI"));
        QVERIFY(writeAll(file, "[GENERAL]\nvLeft=100\nvTop=100\n" + settings));
        TickingClock ticking(file);
        TfrmHorix &clock = ticking.started.clock;
        QVERIFY(ticking.show());
        if (then == QLatin1String("every desktop off"))
            clock.setAllDesktops(false);
        if (then == QLatin1String("on top"))
            clock.setStayOnTop(true);
        QVERIFY(QTest::qWaitForWindowExposed(&clock));
        const auto back = qScopeGuard([] {
            wmctrl({QStringLiteral("-k"), QStringLiteral("off")});
            wmctrl({QStringLiteral("-s"), QStringLiteral("0")});
        });
        QVERIFY(wmctrl({QStringLiteral("-s"), QStringLiteral("1")}));
        QTRY_COMPARE(viewable(&clock), onOtherDesktop);
        QVERIFY(wmctrl({QStringLiteral("-s"), QStringLiteral("0")}));
        QTRY_VERIFY(viewable(&clock));
        QVERIFY(wmctrl({QStringLiteral("-k"), QStringLiteral("on")}));
        QTest::qWait(300);
        if (withDesktopShown)
            QVERIFY(viewable(&clock));
        QVERIFY(wmctrl({QStringLiteral("-k"), QStringLiteral("off")}));
        QTRY_VERIFY(viewable(&clock));
    }

    // The opacity saved is the window's for the compositor, also on a new
    // native window (a change of stacking makes one).
    void opacityIsTheWindowsForTheCompositor()
    {
        const QString file = m_dir.filePath(QStringLiteral("Settings.INI"));
        QVERIFY(writeAll(file, "[GENERAL]\nvLeft=100\nvTop=100\nvedtOpacity=60\n"));
        TickingClock ticking(file);
        TfrmHorix &clock = ticking.started.clock;
        QVERIFY(ticking.show());
        // 60 % of the largest cardinal, as Qt rounds it.
        const QString sixty = QStringLiteral("_NET_WM_WINDOW_OPACITY(CARDINAL) = 2576980377");
        QVERIFY2(windowProperties(&clock, {"_NET_WM_WINDOW_OPACITY"}).contains(sixty),
                 qPrintable(windowProperties(&clock, {"_NET_WM_WINDOW_OPACITY"})));
        clock.setStayOnTop(false);
        QVERIFY(QTest::qWaitForWindowExposed(&clock));
        QVERIFY(windowProperties(&clock, {"_NET_WM_WINDOW_OPACITY"}).contains(sixty));
        clock.setOpacity(100);
        QTRY_VERIFY(windowProperties(&clock, {"_NET_WM_WINDOW_OPACITY"}).contains("= 4294967295"));
    }

private:
    static bool wmctrl(const QStringList &arguments)
    {
        QProcess run;
        run.start(QStringLiteral("wmctrl"), arguments);
        return run.waitForFinished() && run.exitCode() == 0;
    }

    // Whether the X server shows the window (mapped, its parents too).
    static bool viewable(const QWidget *window)
    {
        QProcess xwininfo;
        xwininfo.start(QStringLiteral("xwininfo"),
                       {QStringLiteral("-id"), QString::number(window->windowHandle()->winId())});
        return xwininfo.waitForFinished() &&
               xwininfo.readAllStandardOutput().contains("Map State: IsViewable");
    }

    // Where something opened on the screen, and what it opened over.
    struct Opened
    {
        QRect at;
        QRect over;
        bool list = false;
    };

    // Opens `kind` over the settings window; once it is shown, takes where
    // it stands on the screen and closes it.
    static void open(TfrmHorixSettings &settings, const QString &kind, Opened &shown)
    {
        const QPoint window = *X11Window::placeOnScreen(settings.windowHandle());
        shown.over = QRect(window, settings.size());
        const auto took = [&shown](QWidget *opened) {
            shown.at = QRect(*X11Window::placeOnScreen(opened->windowHandle()), opened->size());
        };
        QWidget *list = nullptr;
        std::function<void()> openList;
        if (kind == QLatin1String("list")) {
            settings.PageControl1->setCurrentWidget(settings.TabSheet1);
            list = settings.TabSheet1->clrbBackGround;
            openList = [&settings] { settings.TabSheet1->clrbBackGround->showPopup(); };
        } else if (kind == QLatin1String("calendar")) {
            list = settings.TabSheet2->dtpDate;
            // On the picker's arrow.
            openList = [list] {
                QTest::mouseClick(list, Qt::LeftButton, {},
                                  QPoint(list->width() - 6, list->height() / 2));
            };
        }
        if (list) {
            shown.list = true;
            shown.over = QRect(window + list->mapTo(&settings, QPoint()), list->size());
            // On a busy machine a list opened while the window manager still
            // settles the window may close before it shows: it is opened again.
            openList();
            QDeadlineTimer again(1000);
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    const QWidget *popup = QApplication::activePopupWidget();
                    if (popup && popup->windowHandle() && popup->windowHandle()->isExposed())
                        return true;
                    if (!popup && again.hasExpired()) {
                        openList();
                        again.setRemainingTime(1000);
                    }
                    return false;
                }(),
                20000);
            QTest::qWait(200);
            took(QApplication::activePopupWidget());
            QApplication::activePopupWidget()->close();
            return;
        }
        closeNextDialog(&settings, took);
        if (kind == QLatin1String("font")) {
            settings.btnFontSelect1Click();
        } else if (kind == QLatin1String("colour")) {
            ColorBox *box = settings.TabSheet1->clrbBackGround;
            box->setCurrentIndex(box->count() - 1);
        } else if (kind == QLatin1String("advice")) {
            settings.TabSheet1->edtRadius->setText(QStringLiteral("5000"));
            settings.edtRadiusExit();
        } else {
            settings.setTimeSetter(
                [](const QDateTime &, std::function<void(const QString &)> done) {
                    done(QStringLiteral("Not allowed."));
                });
            settings.BitBtn5Click();
        }
        QTRY_VERIFY_WITH_TIMEOUT(shown.at.isValid(), 20000);
    }

    // Once a modal dialog is shown and settled, passes it to `look` and
    // closes it.
    static void closeNextDialog(QObject *context, std::function<void(QDialog *)> look)
    {
        auto *poll = new QTimer(context);
        QObject::connect(poll, &QTimer::timeout, context, [poll, look] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed())
                return;
            poll->deleteLater();
            QTest::qWait(200);
            look(dialog);
            dialog->reject();
        });
        poll->start(20);
    }

    // What xprop tells of the window's `names`.
    static QString windowProperties(const QWidget *window, const QStringList &names)
    {
        QProcess xprop;
        xprop.start(
            QStringLiteral("xprop"),
            QStringList{QStringLiteral("-id"), QString::number(window->windowHandle()->winId())} +
                names);
        return xprop.waitForFinished() ? QString::fromLatin1(xprop.readAllStandardOutput())
                                       : QString();
    }

    template<typename Test> static QWidget *findTopLevel(Test test)
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && test(widget))
                return widget;
        }
        return nullptr;
    }

    // Whether the window manager stacks `upper` above `lower`.
    static bool isAbove(const QWidget *upper, const QWidget *lower)
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        if (!xprop.waitForFinished())
            return false;
        // Bottom first.
        QList<WId> stacking;
        static const QRegularExpression id(QStringLiteral("0x[0-9a-f]+"));
        for (const auto &match : id.globalMatch(QString::fromLatin1(xprop.readAllStandardOutput())))
            stacking << match.captured().toULongLong(nullptr, 16);
        // QWidget::winId() keeps the id of a native window that a change of
        // the stacking flags replaced.
        const qsizetype up = stacking.indexOf(upper->windowHandle()->winId());
        const qsizetype low = stacking.indexOf(lower->windowHandle()->winId());
        return up >= 0 && low >= 0 && up > low;
    }

    // The pixels where `upper` overlaps the clock's shape and the screen
    // shows other than `upper`'s own picture.
    static int coveredPixels(QWidget &upper, const TfrmHorix &clock)
    {
        const QRect overlap = upper.geometry() & clock.geometry();
        const QImage screen =
            clock.screen()
                ->grabWindow(0, overlap.x(), overlap.y(), overlap.width(), overlap.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        const QImage own = upper.grab(QRect(upper.mapFromGlobal(overlap.topLeft()), overlap.size()))
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
        int covered = 0;
        for (int y = 0; y < overlap.height(); ++y) {
            for (int x = 0; x < overlap.width(); ++x) {
                const QPoint inClock = overlap.topLeft() + QPoint(x, y) - clock.pos();
                if (clock.shape().contains(inClock) && screen.pixel(x, y) != own.pixel(x, y))
                    ++covered;
            }
        }
        return covered;
    }

    // The pixels of the clock's shape where its window shows other than its frame.
    static int differingPixels(const TfrmHorix &clock)
    {
        const QImage shown = clock.screen()
                                 ->grabWindow(clock.winId())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage frame = clock.frame().convertToFormat(QImage::Format_RGB32);
        if (shown.size() != frame.size())
            return -1;
        int differing = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                if (clock.shape().contains(QPoint(x, y)) && shown.pixel(x, y) != frame.pixel(x, y))
                    ++differing;
            }
        }
        return differing;
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestClockOnX11)
#include "tst_clockonx11.moc"
