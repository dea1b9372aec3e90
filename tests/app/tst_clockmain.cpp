#include "apperror.h"
#include "clockapplication.h"
#include "clocktray.h"
#include "colorbox.h"
#include "conversions.h"
#include "horixapplication.h"
#include "keyshape.h"
#include "oddfiles.h"
#include "openedsettings.h"
#include "radiogroup.h"
#include "recordedreports.h"
#include "screenplacement.h"
#include "startedclock.h"
#include "testfiles.h"
#include "timechangewatch.h"
#include "u_about.h"
#include "u_clockmain.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Whether some pixel of the frame is neither fully shown nor fully
// transparent: an edge averaged from a finer frame. A frame without alpha has none.
// A caption as the menu shows it: an "&" marks the letter after it, "&&" is one "&".
QString readCaption(const QString &text)
{
    static const QRegularExpression mark(QStringLiteral("&(.)"));
    return QString(text).replace(mark, QStringLiteral("\\1"));
}

bool partlyCovered(const QImage &frame)
{
    if (!frame.hasAlphaChannel())
        return false;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const int alpha = qAlpha(frame.pixel(x, y));
            if (alpha > 0 && alpha < 255)
                return true;
        }
    }
    return false;
}

// Throws out of its event handler for a User event, to show that the application object catches
// what escapes a handler and reports it. Other events go on to QObject as usual.
class Raiser : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw AppError(QStringLiteral("raised in an event"));
        return QObject::event(event);
    }
};

} // namespace

class TestClockMain : public QObject
{
    Q_OBJECT

private slots:
    // The order matters: the file is cleared before the settings window loads it, and the clock
    // exists before the settings window that is given a pointer to it. The clock gets its window
    // last, before any test runs a tick.
    void init()
    {
        QVERIFY(m_settingsFile.clear());
        m_clock = std::make_unique<TfrmHorix>();
        m_settings = std::make_unique<OpenedSettings>(m_clock.get(), m_file,
                                                      [] { return QSize(1280, 800); });
        m_clock->setSettingsWindow(m_settings.get());
        setClockType(ClockType::Analog);
    }

    // The settings window was built with a pointer to the clock, so it is destroyed first.
    void cleanup()
    {
        m_settings.reset();
        m_clock.reset();
    }

    // The menu as the user reads it: the captions, the letter underlined in
    // each (Alt and that letter choose it), and the lines between them.
    void menuReadsInOrder()
    {
        QStringList read;
        QList<QKeySequence> keys;
        for (const QAction *action : m_clock->tray()->menu()->actions()) {
            read << (action->isSeparator() ? QStringLiteral("----") : readCaption(action->text()));
            keys << QKeySequence::mnemonic(action->text());
        }
        QCOMPARE(read, QStringList({"Hide Clock", "Show Clock", "Lock in Place", "----", "Settings",
                                    "----", "About Us", "----", "Exit"}));
        const QKeySequence none;
        QCOMPARE(keys, (QList<QKeySequence>{Qt::ALT | Qt::Key_H, Qt::ALT | Qt::Key_S,
                                            Qt::ALT | Qt::Key_L, none, Qt::ALT | Qt::Key_T, none,
                                            none, none, Qt::ALT | Qt::Key_X}));
    }

    // "Lock in Place", a check mark: the shown clock lets every click
    // through, on the window it has (neither made anew nor moved) and on each
    // one made anew for smooth edges or stacking; unlocked, it takes clicks
    // again. The file keeps each choice. Without a tray, as here, locking
    // says how to unlock.
    void lockInPlaceLetsClicksThrough()
    {
        m_clock->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_clock.get()));
        m_clock->move(70, 80);
        QAction *lock = m_clock->tray()->lockInPlace();
        QVERIFY(lock->isCheckable());
        QVERIFY(!lock->isChecked());
        QVERIFY(!letsClicksThrough());
        const QWindow *window = m_clock->windowHandle();

        lock->trigger();
        QVERIFY(m_clock->locked());
        QVERIFY(letsClicksThrough());
        QCOMPARE(m_clock->windowHandle(), window);
        QCOMPARE(m_clock->pos(), QPoint(70, 80));
        QVERIFY(readAll(m_file).contains("\nvcbxLocked=1"));
        QCOMPARE(takeNotes(), QStringList{noTrayNote});
        m_clock->compositingChanged(true);
        QVERIFY(letsClicksThrough());
        m_clock->setStayOnTop(false);
        QVERIFY(letsClicksThrough());

        lock->trigger();
        QVERIFY(!letsClicksThrough());
        QVERIFY(readAll(m_file).contains("\nvcbxLocked=0"));
        QCOMPARE(takeNotes(), QStringList());
    }

    // Where the window system places the clock (Wayland) the lock is the
    // window's mask, the input region there: not empty, which would be the
    // whole window, and nowhere on it; unlocked, the face's shape again.
    void lockWhereTheCompositorPlacesTheClock()
    {
        TfrmHorix clock(LocalClock::provider(), screenGeometries, true);
        OpenedSettings settings(&clock, m_file, [] { return QSize(1280, 800); });
        clock.setSettingsWindow(&settings);
        clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&clock));
        const QRegion face = clock.windowHandle()->mask();
        QVERIFY(face.intersects(clock.rect()));

        clock.tray()->lockInPlace()->trigger();
        QVERIFY(!clock.windowHandle()->mask().isEmpty());
        QVERIFY(!clock.windowHandle()->mask().intersects(clock.rect()));
        clock.tray()->lockInPlace()->trigger();
        QCOMPARE(clock.windowHandle()->mask(), face);
        takeNotes();
    }

    // A start keeps the lock the file holds, and writes nothing for it.
    void startTakesTheStoredLock_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("locked");
        QTest::newRow("locked") << QByteArray("vcbxLocked=1\n") << true;
        QTest::newRow("unlocked") << QByteArray("vcbxLocked=0\n") << false;
        QTest::newRow("never set") << QByteArray() << false;
    }

    void startTakesTheStoredLock()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, locked);
        // A file of its own: the test's other clock ticks on the usual one.
        const QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Settings.INI"));
        QVERIFY(writeAll(file, "[GENERAL]\nvLeft=100\nvTop=100\n" + line));
        StartedClock started(file, [] { return QSize(1280, 800); });
        const QByteArray loaded = readAll(file);
        started.clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&started.clock));
        QCOMPARE(started.clock.tray()->lockInPlace()->isChecked(), locked);
        QCOMPARE(started.clock.windowHandle()->flags().testFlag(Qt::WindowTransparentForInput),
                 locked);
        QCOMPARE(readAll(file), loaded);
        QCOMPARE(loaded.contains("vcbxLocked"), !line.isEmpty());
    }

    // A file that refuses the lock: told once, as the place's refusal is, and
    // the clock is locked and unlocked all the same for this run.
    void refusedLockIsToldAndStillTakes()
    {
        ScopedReport scoped;
        m_clock->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_clock.get()));
        const QByteArray stored = readAll(m_file);
        {
            const FileSizeLimit disk(0);
            QVERIFY(disk.isSet());
            m_clock->tray()->lockInPlace()->trigger();
            QVERIFY(letsClicksThrough());
            m_clock->tray()->lockInPlace()->trigger();
            QVERIFY(!letsClicksThrough());
        }
        QCOMPARE(scoped.reports.shown, QStringList{QStringLiteral("Unable to write to ") + m_file});
        QCOMPARE(readAll(m_file), stored);
        takeNotes();
    }

    // A second start brings the clock to the front, unlocked: the way back
    // where no tray shows the menu. The user is told only when it was locked.
    void secondStartUnlocks_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("locked") << true;
        QTest::newRow("not locked") << false;
    }

    void secondStartUnlocks()
    {
        QFETCH(bool, locked);
        m_clock->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_clock.get()));
        if (locked)
            m_clock->tray()->lockInPlace()->trigger();
        takeNotes();
        m_clock->hide();

        m_clock->bringToFront();
        QVERIFY(m_clock->isVisible());
        QVERIFY(!m_clock->tray()->lockInPlace()->isChecked());
        QVERIFY(!letsClicksThrough());
        QCOMPARE(readAll(m_file).contains("\nvcbxLocked=0"), locked);
        QCOMPARE(takeNotes(), locked ? QStringList{unlockedNote} : QStringList());
    }

    void menuItemsDoWhatTheySay_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<bool>("shownAfter");
        QTest::addColumn<QString>("opens"); // the window the item opens, if any
        QTest::addColumn<bool>("storesPlace");
        QTest::newRow("hide") << "Hide Clock" << true << false << "" << false;
        QTest::newRow("show") << "Show Clock" << false << true << "" << false;
        QTest::newRow("settings, over the hidden clock")
            << "Settings" << true << true << "settings" << false;
        QTest::newRow("about") << "About Us" << true << true << "about" << false;
        QTest::newRow("exit keeps the place") << "Exit" << true << true << "" << true;
    }

    void menuItemsDoWhatTheySay()
    {
        QFETCH(QString, item);
        QFETCH(bool, shownBefore);
        m_clock->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_clock.get()));
        m_clock->move(123, 45);
        m_clock->setVisible(shownBefore);
        QAction *chosen = nullptr;
        for (QAction *action : m_clock->tray()->menu()->actions()) {
            if (readCaption(action->text()) == item)
                chosen = action;
        }
        QVERIFY(chosen);

        QString opened;
        QTimer::singleShot(0, m_settings.get(), [&] {
            if (m_settings->isVisible() && !m_clock->isVisible())
                opened = QStringLiteral("settings");
            m_settings->reject();
        });
        chosen->trigger();
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<Tfrm_about *>(widget) && widget->isVisible()) {
                opened = QStringLiteral("about");
                widget->close();
            }
        }
        QTEST(m_clock->isVisible(), "shownAfter");
        QTEST(opened, "opens");
        QTEST(readAll(m_file).contains("\nvLeft=123\nvTop=45\n"), "storesPlace");
    }

    // A left click on the tray icon shows or hides the clock; a right click
    // opens the menu.
    void trayIconClicks_data()
    {
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<QSystemTrayIcon::ActivationReason>("click");
        QTest::addColumn<bool>("shownAfter");
        QTest::addColumn<bool>("menuOpen");
        QTest::newRow("left on the shown clock")
            << true << QSystemTrayIcon::Trigger << false << false;
        QTest::newRow("left on the hidden clock")
            << false << QSystemTrayIcon::Trigger << true << false;
        QTest::newRow("right") << true << QSystemTrayIcon::Context << true << true;
        QTest::newRow("right, the clock hidden")
            << false << QSystemTrayIcon::Context << false << true;
        QTest::newRow("middle") << true << QSystemTrayIcon::MiddleClick << true << false;
    }

    void trayIconClicks()
    {
        QFETCH(bool, shownBefore);
        QFETCH(QSystemTrayIcon::ActivationReason, click);
        m_clock->setVisible(shownBefore);
        ClockTray *tray = m_clock->tray();
        // Opening, whether it is shown at once or faded in.
        const QSignalSpy opening(tray->menu(), &QMenu::aboutToShow);
        tray->iconActivated(click);
        QTEST(m_clock->isVisible(), "shownAfter");
        QTEST(opening.size() == 1, "menuOpen");
        tray->menu()->hide();
    }

    // The clock stands centred on the 1280 by 800 screen given in init(): 640 - 100 = 540 and 400
    // - 100 = 300.
    void loadPlacesTheClock() { QCOMPARE(m_clock->pos(), QPoint(540, 300)); }

    // Its own small icon rather than the application's, which the test's
    // application sets to one of 16 px.
    void clockWindowCarriesOnlySmallIcons()
    {
        QCOMPARE(m_clock->windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
    }

    // A device pixel for each of the screen's; the window and its layout stay
    // in logical pixels. Also run with QT_SCALE_FACTOR=2 (tst_clockmain_2x).
    void frameAtTheScreensResolution()
    {
        m_clock->Timer1Timer();
        const qreal ratio = m_clock->devicePixelRatio();
        const QImage &frame = m_clock->frame();
        QCOMPARE(m_clock->size(), QSize(200, 200));
        QCOMPARE(frame.size(), QSize(200, 200) * ratio);
        QCOMPARE(frame.devicePixelRatio(), ratio);
        const QPoint lastPixel(frame.width() - 1, frame.height() - 1);
        // QImage::pixel() counts device pixels, so at a ratio of 2 the last one is (399, 399). The
        // corner lies outside the round face and keeps the key colour, while half that point falls
        // on the face.
        QCOMPARE(QColor(frame.pixel(lastPixel)), toQColor(Colors::clGray));
        QVERIFY(QColor(frame.pixel(lastPixel / 2)) != toQColor(Colors::clGray));
    }

    // No tick is run by hand here: a frame of full size tells that the clock has drawn itself by
    // the time it is on the screen.
    void showingRunsATick()
    {
        m_clock->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_clock.get()));
        QCOMPARE(m_clock->frame().size(), QSize(200, 200));
    }

    void tickTimerFiresJustAfterTheSecond()
    {
        QDateTime now = QDateTime::currentDateTime();
        now.setTime(QTime(10, 0, 0, 250));
        TfrmHorix clock([now] { return now; });
        QVERIFY(clock.controller().tickTimer().isActive());
        QVERIFY(clock.controller().tickTimer().isSingleShot());
        QVERIFY(clock.controller().tickTimer().interval() > 750 &&
                clock.controller().tickTimer().interval() <= 760);
    }

    // A tick on its mark leaves a repeating timer; one off it (the system time
    // was set) aims the timer at the next second again.
    void tickTimerRepeatsWhileOnTheSecond()
    {
        QDateTime now = QDateTime::currentDateTime();
        now.setTime(QTime(10, 0, 0, 990));
        TfrmHorix clock([&now] { return now; });
        QVERIFY(clock.controller().tickTimer().isSingleShot());
        now.setTime(QTime(10, 0, 1, 6));
        QTRY_VERIFY_WITH_TIMEOUT(!clock.controller().tickTimer().isSingleShot(), 2000);
        QCOMPARE(clock.controller().tickTimer().interval(), 1000);

        now.setTime(QTime(10, 0, 2, 400));
        QTRY_VERIFY_WITH_TIMEOUT(clock.controller().tickTimer().isSingleShot(), 2000);
        QVERIFY(clock.controller().tickTimer().interval() > 500 &&
                clock.controller().tickTimer().interval() <= 605);
    }

    void failingTickIsReportedOnce()
    {
        ScopedReport scoped;
        RecordedReports &reports = scoped.reports;

        // Settings are held as text and converted when the clock is drawn, so a bad value fails in
        // the tick and not in this assignment.
        m_settings->settings().Diameter = QStringLiteral("abc");
        m_clock->Timer1Timer();
        m_clock->Timer1Timer();
        QCOMPARE(reports.shown, QStringList{"'abc' is not a valid integer value"});

        // Closing the message does not make the clock forget it: the same failure on the next tick
        // stays untold, or the user would face a new box every second.
        reports.close();
        m_clock->Timer1Timer();
        QCOMPARE(reports.shown.size(), 1);

        // A tick that succeeds ends the failure. When the same bad value comes back afterwards it
        // is a new problem and is told again, which makes the count 2.
        m_settings->settings().Diameter = QStringLiteral("150");
        m_clock->Timer1Timer();
        QCOMPARE(m_clock->frame().size(), QSize(150, 150));
        m_settings->settings().Diameter = QStringLiteral("abc");
        m_clock->Timer1Timer();
        QCOMPARE(reports.shown.size(), 2);
    }

    // Zero and negative sizes convert well and are taken as a face that is not drawn, without a
    // message. A size past the largest face is a failure of the tick and is reported.
    void unusableDiameters_data()
    {
        QTest::addColumn<QString>("diameter");
        QTest::addColumn<int>("reports");
        QTest::newRow("zero draws nothing") << "0" << 0;
        QTest::newRow("negative draws nothing") << "-1" << 0;
        QTest::newRow("beyond the largest face is an error") << "20000" << 1;
    }

    void unusableDiameters()
    {
        QFETCH(QString, diameter);
        ScopedReport scoped;
        m_settings->settings().Diameter = diameter;
        m_clock->Timer1Timer();
        QTEST(int(scoped.reports.shown.size()), "reports");
        // Either no frame was ever made or an earlier one of the default size is left: an unusable
        // diameter must not leave a frame of some other size.
        QVERIFY(m_clock->frame().isNull() || m_clock->frame().size() == QSize(200, 200));
    }

    void settingsHideTheClockWhileOpen()
    {
        m_clock->show();
        bool clockHiddenMeanwhile = false;
        // Queued before the call below because Ayarlar1Click() does not return until the settings
        // window is closed. The lambda runs in the event loop of that call, looks at both windows
        // and then closes the settings to let the call end.
        QTimer::singleShot(0, m_settings.get(), [&] {
            clockHiddenMeanwhile = !m_clock->isVisible() && m_settings->isVisible();
            m_settings->reject();
        });
        m_clock->Ayarlar1Click();
        QVERIFY(clockHiddenMeanwhile);
        QVERIFY(m_clock->isVisible());
    }

    // With the window already open the command must return at once and leave the clock visible. No
    // closing is queued here, so a call that waited for the window would hang the test.
    void settingsAlreadyOpenAreOnlyRaised()
    {
        m_settings->show();
        m_clock->show();
        m_clock->Ayarlar1Click();
        QVERIFY(m_clock->isVisible());
        QVERIFY(m_settings->isVisible());
        m_settings->hide();
    }

    void drawsFromStoredSettingsUntilTheWindowIsMade_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("defaults") << QByteArray();
        QTest::newRow("analog, a face of its own")
            << QByteArray("[GENERAL]\nvrgAnalogDigital=0\nvedtRadius=180\n"
                          "vclrbBackGround=clYellow\nvclrbBackGround2=$00123456\n"
                          "vcbxInUse2=0\nvclrbColor1=clGreen\nvedtAngleStep3=12\n"
                          "vcbxPrintNumber2=0\nvFontName1=DejaVu Sans\nvFontSize1=16\n"
                          "vFontColor1=clPurple\nvFontColor2=clTeal\nvcbxShowAMPM=0\n");
        QTest::newRow("digital, standard font")
            << QByteArray("[GENERAL]\nvrgAnalogDigital=1\nvrgStandard7Seg=1\n"
                          "vFontSize3=18\nvFontColor4=clMaroon\n");
        // "+1" and "01" are numbers equal to 1 but not the text "1". The clock that reads the
        // store must take them for the same choices as the settings window's controls do.
        QTest::newRow("choices written as other numbers")
            << QByteArray("[GENERAL]\nvrgAnalogDigital=+1\nvrgStandard7Seg=01\n");
        QTest::newRow("a style written in hex") << QByteArray("[GENERAL]\nvrgStandard7Seg=$1\n");
        // Most of these texts are no value of their kind. The style 7 is a number but lies past
        // the two styles, 0 and 1, so both ways must fall back alike here too.
        QTest::newRow("values that do not convert")
            << QByteArray("[GENERAL]\nvedtRadius=abc\nvclrbColor1=blu\nvFontSize1=big\n"
                          "vSlant=x\nvrgStandard7Seg=7\n");
        QTest::newRow("both, a small face with no numbers")
            << QByteArray("[GENERAL]\nvedtRadius=90\nvcbxPrintNumber1=0\nvcbxPrintNumber2=0\n"
                          "vcbxShowDate2=0\nvSegmentLitColor=clRed\nvSlant=0\n");
    }

    // The program makes the settings window when it is first opened; until
    // then the clock draws what it would draw with the window made at start.
    void drawsFromStoredSettingsUntilTheWindowIsMade()
    {
        QFETCH(QByteArray, file);
        QVERIFY(writeAll(m_file, file));
        const ScreenSizeProvider screen = [] { return QSize(1280, 800); };
        QDateTime now(QDate(2026, 12, 16), QTime(10, 9, 8));
        // The values that do not convert are told; no box stays open.
        ScopedReport scoped;

        // This clock draws from the store and has no settings window yet; the one called opened
        // has its window from the start. Both read the same file and the same time, so their
        // frames may be compared pixel for pixel.
        StartedClock started(m_file, screen, [&now] { return now; });
        TfrmHorix &clock = started.clock;
        TfrmHorix opened([&now] { return now; });
        OpenedSettings settings(&opened, m_file, screen);
        opened.setSettingsWindow(&settings);

        // Steps of 59 seconds give 10:09:08, 10:10:07 and 10:11:06, so each tick brings a new
        // minute as well as a new second.
        for (int tick = 0; tick < 3; ++tick, now = now.addSecs(59)) {
            clock.Timer1Timer();
            opened.Timer1Timer();
            QVERIFY(!clock.frame().isNull());
            QVERIFY(clock.frame() == opened.frame());
            QCOMPARE(clock.shape(), opened.shape());
        }
        // Had a tick made the settings window, the loop would have compared two clocks that both
        // draw from one. The count of 0 shows that it did not.
        QCOMPARE(started.made, 0);
        QVERIFY(!clock.settingsWindow());
    }

    void settingsWindowIsMadeOnceAndThenDrawnFrom()
    {
        const ScreenSizeProvider screen = [] { return QSize(1280, 800); };
        const QDateTime now(QDate(2026, 12, 16), QTime(10, 9, 8));
        StartedClock started(m_file, screen, [now] { return now; });
        TfrmHorix &clock = started.clock;
        clock.show();
        for (int opening = 0; opening < 2; ++opening) {
            // The window is looked up when the lambda runs, inside the opening that follows. On
            // the first round it does not exist yet at this line.
            QTimer::singleShot(0, &clock, [&clock] { clock.settingsWindow()->reject(); });
            clock.Ayarlar1Click();
            QVERIFY(clock.isVisible());
        }
        // The second opening must reuse the window of the first.
        QCOMPARE(started.made, 1);

        // A control edited and left unsaved shows on the clock, as it always has.
        clock.settingsWindow()->TabSheet2->rgAnalogDigital->setItemIndex(int(ClockType::Analog));
        clock.settingsWindow()->TabSheet1->clrbBackGround->setSelected(Colors::clLime);
        clock.Timer1Timer();
        // The expected frame comes from a clock without a window. The edits above were not saved,
        // so the same two values are put into its store by hand, as the text a settings file would
        // hold.
        StartedClock stored(m_file, screen, [now] { return now; });
        stored.store.settings().ClockType = QStringLiteral("0");
        stored.store.settings().FaceColor1 = QStringLiteral("clLime");
        stored.clock.Timer1Timer();
        QCOMPARE(clock.frame().size(), QSize(200, 200));
        QVERIFY(clock.frame() == stored.clock.frame());
    }

    void hideAndShow()
    {
        m_clock->show();
        m_clock->Hide1Click();
        QVERIFY(!m_clock->isVisible());
        m_clock->ShowClock1Click();
        QVERIFY(m_clock->isVisible());
    }

    void stackingKeepsPlaceAndVisibility_data()
    {
        QTest::addColumn<bool>("onTop");
        QTest::newRow("on top") << true;
        QTest::newRow("at the bottom") << false;
    }

    // Qt hides a widget when its window flags change, so setStayOnTop() has to show the clock
    // again and keep its place. The opposite state is set first to make the second call a real
    // change.
    void stackingKeepsPlaceAndVisibility()
    {
        QFETCH(bool, onTop);
        m_clock->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_clock.get()));
        m_clock->move(70, 80);
        m_clock->setStayOnTop(!onTop);
        m_clock->setStayOnTop(onTop);
        // One of the two hints is set and the other cleared; both at once would contradict each
        // other.
        QCOMPARE(m_clock->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        QCOMPARE(m_clock->windowFlags().testFlag(Qt::WindowStaysOnBottomHint), !onTop);
        QVERIFY(m_clock->isVisible());
        QCOMPARE(m_clock->pos(), QPoint(70, 80));
    }

    void newLayoutCentresAndStores()
    {
        m_clock->move(5, 5);
        m_clock->setNeedsLayout();
        m_clock->Timer1Timer();
        // A requested layout centres on the real primary screen, not on the 1280 by 800 given to
        // the settings window. Half the 200 pixel clock is taken off each middle.
        const QSize screen = primaryScreenSize();
        const QPoint centred(screen.width() / 2 - 100, screen.height() / 2 - 100);
        QCOMPARE(m_clock->pos(), centred);
        // The line breaks on both sides make this match the whole entry, so neither a longer key
        // nor a longer number can pass for it.
        QVERIFY(readAll(m_file).contains("\nvLeft=" + QByteArray::number(centred.x()) + '\n'));
        // The request is used up by one layout: the next tick leaves the clock where it has been
        // moved.
        m_clock->move(9, 9);
        m_clock->Timer1Timer();
        QCOMPARE(m_clock->pos(), QPoint(9, 9));
    }

    void exitStoresThePosition()
    {
        // Where the user dragged the shown clock.
        m_clock->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_clock.get()));
        m_clock->move(123, 45);
        m_clock->Exit1Click();
        const QByteArray content = readAll(m_file);
        QVERIFY(content.contains("\nvLeft=123\n"));
        QVERIFY(content.contains("\nvTop=45\n"));
    }

    void exitOnAFullDiskSaysSo()
    {
        m_clock->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_clock.get()));
        m_clock->move(123, 45);
        const QByteArray stored = readAll(m_file);
        // The message boxes shown meanwhile, read and closed.
        QStringList shown;
        QTimer boxes;
        QObject::connect(&boxes, &QTimer::timeout, [&shown] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible()) {
                    shown << box->text();
                    box->done(QMessageBox::Ok);
                }
            }
        });
        boxes.start(10);
        {
            const FileSizeLimit disk(0);
            m_clock->Exit1Click();
        }
        QTRY_VERIFY(!shown.isEmpty());
        QCOMPARE(shown, QStringList{QStringLiteral("The clock's place could not be stored: Unable "
                                                   "to write to ") +
                                    m_file});
        QCOMPARE(readAll(m_file), stored);
    }

    // Where the window system places the clock (Wayland), the key colour is
    // seen through by the alpha channel, with smooth edges or without, and no
    // place is stored, neither by a layout nor by Exit: the program cannot
    // know where the clock stands.
    void compositorPlacesTheClock()
    {
        // The last argument says that the window system places the clock.
        TfrmHorix clock(LocalClock::provider(), screenGeometries, true);
        OpenedSettings settings(&clock, m_file, [] { return QSize(1280, 800); });
        clock.setSettingsWindow(&settings);
        settings.TabSheet2->rgAnalogDigital->setItemIndex(int(ClockType::Analog));
        settings.settings().SmoothEdges = QStringLiteral("0");
        // Read after the settings window is set up, so whatever that writes is not mistaken for a
        // stored place.
        const QByteArray stored = readAll(m_file);

        clock.setNeedsLayout();
        clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&clock));
        QVERIFY(clock.translucent());
        QVERIFY(!clock.smooth());
        // What the window's paint puts over an opaque white surface.
        QImage shown(clock.size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::white);
        clock.render(&shown);
        // Alpha 0 over white means that the paint replaces pixels: blending a clear pixel over
        // white would leave 255. The middle of the face must stay opaque.
        QCOMPARE(qAlpha(shown.pixel(2, 2)), 0);
        QCOMPARE(qAlpha(shown.pixel(100, 100)), 255);

        clock.move(123, 45);
        clock.Exit1Click();
        // The file must be the same byte for byte after a requested layout, a move and Exit, each
        // of which could have stored a place.
        QCOMPARE(readAll(m_file), stored);
    }

    void applicationReportsEscapedErrors()
    {
        RecordedReports reports;
        // The cast is not checked at run time, so this relies on the test's main making a
        // HorixApplication.
        auto &report = static_cast<HorixApplication *>(qApp)->errorReport();
        const ErrorReport saved = report;
        report = ErrorReport(reports.presenter());
        Raiser raiser;
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&raiser, &event);
        // Put back before the comparison, because a failing QCOMPARE returns at once. The
        // presenter belongs to the local reports and must not stay in the application after them.
        report = saved;
        QCOMPARE(reports.shown, QStringList{"raised in an event"});
    }

    void digitalClockIsLaidOutOnce()
    {
        setClockType(ClockType::Digital);
        m_clock->Timer1Timer();
        const QSize size = m_clock->frame().size();
        QVERIFY(size.width() > 100 && size.height() > 40);
        // A layout stores the position; a plain tick leaves the file alone.
        QVERIFY(writeAll(m_file, readAll(m_file).replace("\nvLeft=540\n", "\nvLeft=999\n")));
        m_clock->Timer1Timer();
        // A second layout would have written the clock's own position over the 999, so finding it
        // untouched proves that the tick only drew.
        QVERIFY(readAll(m_file).contains("\nvLeft=999\n"));
        QCOMPARE(m_clock->frame().size(), size);
    }

    // The digital page stores its edits at once; Cancel keeps them. Whatever
    // the last layout measured from, the clock is laid out again for it, in
    // its place, and draws what a clock started on those settings draws.
    void changedDigitalValuesLayOutAgain_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("display type") << "style"
                                      << "1";
        QTest::newRow("panel background") << "back"
                                          << "clLime";
        QTest::newRow("digit width") << "width"
                                     << "30";
        QTest::newRow("date line off") << "date"
                                       << "0";
        QTest::newRow("time font size") << "font"
                                        << "20";
    }

    void changedDigitalValuesLayOutAgain()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        // Applies the row's one change by its short name. Both clocks get it through here, the
        // first after a layout and the fresh one before its first, so they end with the same
        // settings.
        const auto change = [&](ClockSettings &s) {
            if (field == QLatin1String("style"))
                s.DigitalStyle = value;
            else if (field == QLatin1String("back"))
                s.DigitalBackColor = value;
            else if (field == QLatin1String("width"))
                s.TimeSegments.DigitWidth = value;
            else if (field == QLatin1String("date"))
                s.ShowDigitalDate = value;
            else
                s.DigitalTimeFont.Size = value;
        };
        const QDateTime now(QDate(2026, 12, 16), QTime(16, 23, 27));
        TfrmHorix clock([&now] { return now; });
        OpenedSettings settings(&clock, m_file, [] { return QSize(1280, 800); });
        clock.setSettingsWindow(&settings);
        settings.TabSheet2->rgAnalogDigital->setItemIndex(int(ClockType::Digital));
        // The font of the time counts in display style 1, so that row starts there; otherwise its
        // change would not alter what is drawn.
        if (field == QLatin1String("font"))
            settings.settings().DigitalStyle = QStringLiteral("1");
        // Moved away from the centred start, so that a new layout which centred the clock again
        // would be noticed in the positions below.
        clock.moveClock(QPoint(300, 200));
        clock.Timer1Timer();
        change(settings.settings());
        clock.Timer1Timer();

        // The fresh clock lays itself out once, with the change already made. An equal frame means
        // that the first clock kept nothing measured from its old values.
        TfrmHorix fresh([&now] { return now; });
        OpenedSettings freshSettings(&fresh, m_file, [] { return QSize(1280, 800); });
        fresh.setSettingsWindow(&freshSettings);
        freshSettings.TabSheet2->rgAnalogDigital->setItemIndex(int(ClockType::Digital));
        if (field == QLatin1String("font"))
            freshSettings.settings().DigitalStyle = QStringLiteral("1");
        change(freshSettings.settings());
        fresh.Timer1Timer();
        QVERIFY(clock.frame() == fresh.frame());
        QCOMPARE(clock.pos(), QPoint(300, 200));
        QCOMPARE(clock.clockPosition(), QPoint(300, 200));
    }

    // While the settings window is open the clock is hidden, and the window
    // system may report the unmapped window anywhere (at its frame's origin
    // under some window managers). A new layout then keeps the place the
    // clock was put at, and that place is what is stored and shown again.
    void hiddenRelayoutKeepsThePlace()
    {
        // moveClock() sets the place the clock is meant to have, while the plain move() below
        // stands for what the window system does to it.
        m_clock->moveClock(QPoint(100, 100));
        m_clock->show();
        QCOMPARE(m_clock->pos(), QPoint(100, 100));
        m_clock->hide();
        m_clock->move(0, 0); // as the window system reported it
        // The other clock type is enough to make the next tick lay out again; no layout is
        // requested here, so the clock is not centred.
        setClockType(ClockType::Digital);
        m_clock->Timer1Timer();
        const QByteArray content = readAll(m_file);
        QVERIFY(content.contains("\nvLeft=100\n"));
        QVERIFY(content.contains("\nvTop=100\n"));
        QCOMPARE(m_clock->clockPosition(), QPoint(100, 100));
        m_clock->show();
        QCOMPARE(m_clock->pos(), QPoint(100, 100));
    }

    void screensThatChangeMoveOnlyTheShownClock_data()
    {
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QList<QRect>>("changed");
        QTest::addColumn<QPoint>("shown");
        const QRect full(0, 0, 1920, 1080);
        // The gaps to the right and bottom edges are kept: 1920 - 1800 = 120 and 1080 - 900 = 180.
        // On 1280 by 800 that gives 1280 - 120 - 200 = 960 and 800 - 180 - 200 = 420.
        QTest::newRow("a lower resolution and back")
            << QList{full} << QPoint(1600, 700) << QList{QRect(0, 0, 1280, 800)}
            << QPoint(960, 420);
        // The clock moves to the remaining monitor at the same spot within it: 3500 - 1920 = 1580
        // across, with y unchanged.
        QTest::newRow("its monitor unplugged and back")
            << QList{full, QRect(1920, 0, 1920, 1080)} << QPoint(3500, 100) << QList{full}
            << QPoint(1580, 100);
    }

    // The clock is never lost off the screens, and the place the user chose,
    // stored as well, comes back with the screen.
    void screensThatChangeMoveOnlyTheShownClock()
    {
        QFETCH(QList<QRect>, screens);
        QFETCH(QPoint, place);
        QFETCH(QList<QRect>, changed);
        QFETCH(QPoint, shown);
        // The fixture's clock ticks on the same file and would store its own place.
        m_settings.reset();
        m_clock.reset();
        QList<QRect> current = screens;
        // Holds the list by reference, so assigning to current below changes the screens for both
        // the clock and its settings window.
        const ScreensProvider provider = [&current] { return current; };
        const QDateTime now(QDate(2026, 12, 16), QTime(10, 9, 8));
        TfrmHorix clock([now] { return now; }, provider);
        OpenedSettings settings(
            &clock, m_file, [] { return QSize(1920, 1080); }, provider);
        clock.setSettingsWindow(&settings);
        settings.TabSheet2->rgAnalogDigital->setItemIndex(int(ClockType::Analog));
        clock.moveClock(place);
        clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&clock));
        // The chosen place is already in the file. This copy is what the file must still equal
        // after every screen change and layout below.
        const QByteArray stored = readAll(m_file);
        QVERIFY(stored.contains("\nvLeft=" + QByteArray::number(place.x()) + '\n'));

        current = changed;
        // A new list alone moves nothing; this call tells the clock to look at it. Then pos() is
        // where the window stands and clockPosition() the place to return to, and the two differ
        // while the screen is too small or gone.
        clock.screensChanged();
        QCOMPARE(clock.pos(), shown);
        QCOMPARE(clock.clockPosition(), place);
        // The window manager's own rescue does not become the place.
        clock.move(shown + QPoint(7, 7));
        QCOMPARE(clock.clockPosition(), place);
        // A layout meanwhile keeps the clock on the screens and stores its place.
        settings.settings().Diameter = QStringLiteral("150");
        clock.Timer1Timer();
        QCOMPARE(clock.size(), QSize(150, 150));
        QVERIFY(coveredBy(clock.geometry(), current));
        QCOMPARE(readAll(m_file), stored);

        current = screens;
        clock.screensChanged();
        // The clock is 150 wide by now, yet it returns to the chosen corner exactly, as that place
        // was kept throughout and not worked out from the shifted one.
        QCOMPARE(clock.pos(), place);
        QCOMPARE(readAll(m_file), stored);
    }

    // A compositing manager brings smooth edges: the frame is composed three
    // times finer; the user's choice against them, saved, takes effect as the
    // clock comes back from the settings.
    void smoothEdgesFollowTheDesktopAndTheChoice()
    {
        m_clock->show();
        QVERIFY(!m_clock->smooth());
        QCOMPARE(m_clock->frame().size(), QSize(200, 200) * m_clock->devicePixelRatio());
        QVERIFY(!partlyCovered(m_clock->frame()));
        m_clock->compositingChanged(true);
        QVERIFY(m_clock->smooth());
        QVERIFY(m_clock->isVisible());
        // Shown at the window's size, with alpha, averaged from a finer frame.
        QCOMPARE(m_clock->frame().size(), QSize(200, 200) * m_clock->devicePixelRatio());
        QVERIFY(partlyCovered(m_clock->frame()));
        QCOMPARE(m_clock->size(), QSize(200, 200));

        m_settings->settings().SmoothEdges = QStringLiteral("0");
        m_clock->hide();
        m_clock->ShowClock1Click();
        QVERIFY(!m_clock->smooth());
        QCOMPARE(m_clock->frame().size(), QSize(200, 200) * m_clock->devicePixelRatio());
        QVERIFY(!partlyCovered(m_clock->frame()));

        m_settings->settings().SmoothEdges = QStringLiteral("1");
        m_clock->compositingChanged(false);
        m_clock->hide();
        m_clock->ShowClock1Click();
        QVERIFY(!m_clock->smooth());
    }

    void timeJumpsShowAtOnce_data()
    {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<qint64>("jump"); // milliseconds added to the wall clock
        QTest::addColumn<int>("offset");  // seconds east of UTC after it
        QTest::addColumn<QTime>("shown");
        // The test starts at 10:09:08.400 UTC, shown as 11:09:08 one hour east. Adding 3601.5
        // seconds gives 11:09:09.900 UTC, so 12:09:09 is shown with 100 ms left in the second.
        QTest::newRow("clock set forwards") << "set" << qint64(3601500) << 3600 << QTime(12, 9, 9);
        QTest::newRow("clock set backwards") << "set" << qint64(-7200000) << 3600 << QTime(9, 9, 8);
        QTest::newRow("resumed half an hour later")
            << "resumed" << qint64(1800000) << 3600 << QTime(11, 39, 8);
        QTest::newRow("another time zone") << "zone" << qint64(0) << 3 * 3600 << QTime(13, 9, 8);
    }

    // Whatever moved the time, the clock shows it at the notice, and its next
    // tick comes just after the next second of the new time.
    void timeJumpsShowAtOnce()
    {
        QFETCH(QString, notice);
        QFETCH(qint64, jump);
        QFETCH(int, offset);
        qint64 utc =
            QDateTime(QDate(2026, 12, 16), QTime(10, 9, 8, 400), Qt::UTC).toMSecsSinceEpoch();
        int zone = 3600;
        LocalClock local([&utc] { return utc; }, [&zone](qint64) { return zone; });
        TfrmHorix clock([&local] { return local.now(); });
        OpenedSettings settings(&clock, m_file, [] { return QSize(1920, 1080); });
        clock.setSettingsWindow(&settings);

        int ends[2];
        QCOMPARE(pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
        const auto closeWriter = qScopeGuard([&ends] { close(ends[1]); });
        QTemporaryDir zones;
        const QString zoneFile = zones.filePath(QStringLiteral("localtime"));
        QVERIFY(writeAll(zoneFile, "Europe/London"));
        TimeChangeWatch watch({ends[0], {}}, zoneFile, QDBusConnection(QString()));
        clock.controller().followTimeChanges(&watch);
        clock.Timer1Timer();

        utc += jump;
        zone = offset;
        if (notice == QLatin1String("set")) {
            QCOMPARE(write(ends[1], "x", 1), 1);
        } else if (notice == QLatin1String("resumed")) {
            emit watch.resumed();
        } else {
            const QString next = zoneFile + QStringLiteral(".new");
            QVERIFY(writeAll(next, "Europe/Istanbul"));
            QCOMPARE(::rename(QFile::encodeName(next).constData(),
                              QFile::encodeName(zoneFile).constData()),
                     0);
        }

        QFETCH(QTime, shown);
        const QDateTime expected(QDate(2026, 12, 16), shown, Qt::OffsetFromUTC, offset);
        TfrmHorix reference([expected] { return expected; });
        OpenedSettings referenceSettings(&reference, m_file, [] { return QSize(1920, 1080); });
        reference.setSettingsWindow(&referenceSettings);
        reference.Timer1Timer();
        QTRY_VERIFY(clock.frame() == reference.frame());
        QVERIFY(clock.controller().tickTimer().isSingleShot());
        const int toNextSecond = 1000 - int(local.now().time().msec()) + 5;
        QVERIFY(clock.controller().tickTimer().remainingTime() <= toNextSecond);
    }

    // Lit segments saved in the key colour vanish from the shape at the next
    // tick, within the minute.
    void shapeFollowsTheDisplaysLooks()
    {
        QDateTime now(QDate(2026, 12, 16), QTime(9, 41, 7));
        TfrmHorix clock([&now] { return now; });
        OpenedSettings settings(&clock, m_file, [] { return QSize(1280, 800); });
        clock.setSettingsWindow(&settings);
        settings.TabSheet2->rgAnalogDigital->setItemIndex(int(ClockType::Digital));
        settings.settings().DigitalStyle = QStringLiteral("0");
        // No date line: the background stays as it is.
        settings.settings().ShowDigitalDate = QStringLiteral("0");
        const QRgb key = toQColor(Colors::clGray).rgb();

        clock.Timer1Timer();
        const QRegion before = clock.shape();
        QCOMPARE(before, regionWithoutKeyColor(clock.frame(), key));

        settings.settings().TimeSegments.LitColor = QStringLiteral("clGray");
        now = now.addSecs(1);
        clock.Timer1Timer();
        QVERIFY(clock.shape() != before);
        QCOMPARE(clock.shape(), regionWithoutKeyColor(clock.frame(), key));
    }

    // Assistive technology hears the minute, not the second: the name and
    // the description stay the same through a minute and change as it turns.
    void accessibleNameCarriesTheTime()
    {
        QDateTime now(QDate(2026, 12, 16), QTime(14, 5, 0));
        TfrmHorix clock([&now] { return now; });
        OpenedSettings settings(&clock, m_file, [] { return QSize(1280, 800); });
        clock.setSettingsWindow(&settings);
        const QLocale locale;
        // The expected texts are formatted with the same default locale, so the test does not
        // depend on one language or a 24-hour clock.
        const QString at1405 = locale.toString(QTime(14, 5), QLocale::ShortFormat);

        clock.Timer1Timer();
        const QString name = clock.accessibleName();
        const QString description = clock.accessibleDescription();
        QCOMPARE(name, QStringLiteral("Velto Horix, ") + at1405);
        QVERIFY2(description.startsWith(locale.toString(QDate(2026, 12, 16), QLocale::LongFormat) +
                                        QStringLiteral(", ") + at1405),
                 qPrintable(description));
        // Checks the seconds 1, 30 and 59: just after the minute began, in its middle and right
        // before it turns.
        for (int second = 1; second < 60; second += 29) {
            now.setTime(QTime(14, 5, second));
            clock.Timer1Timer();
            QCOMPARE(clock.accessibleName(), name);
            QCOMPARE(clock.accessibleDescription(), description);
        }
        now.setTime(QTime(14, 6, 0));
        clock.Timer1Timer();
        QCOMPARE(clock.accessibleName(), QStringLiteral("Velto Horix, ") +
                                             locale.toString(QTime(14, 6), QLocale::ShortFormat));
        QVERIFY(clock.accessibleDescription() != description);
    }

    // The description names every line: the local date and time, then each
    // zone's label (or city) and its time, on the zone's own daylight saving.
    void accessibleDescriptionNamesTheZones_data()
    {
        QTest::addColumn<QString>("clockType");
        QTest::addColumn<QDateTime>("utc");
        QTest::addColumn<QTime>("newYork");
        QTest::addColumn<QTime>("tokyo");
        const auto at = [](int month, int day, int hour, int minute) {
            return QDateTime(QDate(2027, month, day), QTime(hour, minute), Qt::UTC);
        };
        QTest::newRow("New York before spring forward")
            << "1" << at(3, 14, 6, 59) << QTime(1, 59) << QTime(15, 59);
        QTest::newRow("New York after spring forward")
            << "1" << at(3, 14, 7, 0) << QTime(3, 0) << QTime(16, 0);
        QTest::newRow("New York's first 01:30 in November")
            << "2" << at(11, 7, 5, 30) << QTime(1, 30) << QTime(14, 30);
        QTest::newRow("New York's second 01:30")
            << "2" << at(11, 7, 6, 30) << QTime(1, 30) << QTime(15, 30);
        QTest::newRow("no panel, no zones") << "0" << at(3, 14, 7, 0) << QTime() << QTime();
    }

    void accessibleDescriptionNamesTheZones()
    {
        QFETCH(QString, clockType);
        QFETCH(QDateTime, utc);
        QFETCH(QTime, newYork);
        QFETCH(QTime, tokyo);
        QVERIFY(writeAll(m_file, "[GENERAL]\nvrgAnalogDigital=" + clockType.toLatin1() +
                                     "\nvZone1=America/New_York\nvZoneLabel1=New York\n"
                                     "vZone2=Asia/Tokyo\nvZone4=Mars/Olympus_Mons\n"));
        TfrmHorix clock([&utc] { return utc; });
        OpenedSettings settings(&clock, m_file, [] { return QSize(1280, 800); });
        clock.setSettingsWindow(&settings);
        clock.Timer1Timer();
        const QLocale locale;
        const auto spoken = [&locale](QTime time) {
            return locale.toString(time, QLocale::ShortFormat);
        };
        QString expected = locale.toString(utc.date(), QLocale::LongFormat) + QStringLiteral(", ") +
                           spoken(utc.time()) + QStringLiteral(". ");
        if (newYork.isValid())
            expected +=
                QStringLiteral("New York %1. Tokyo %2. ").arg(spoken(newYork), spoken(tokyo));
        QCOMPARE(clock.accessibleDescription(), expected + clock.toolTip());
    }

private:
    static constexpr const char *noTrayNote =
        "The clock now lets every click through to the windows below it. No tray shows its icon "
        "here: to unlock the clock, start Velto Horix again.";
    static constexpr const char *unlockedNote =
        "The clock was locked in place. Starting Velto Horix again has unlocked it: it takes "
        "clicks again.";

    bool letsClicksThrough() const
    {
        return m_clock->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput);
    }

    // The notes the clock shows, read and closed.
    static QStringList takeNotes()
    {
        QStringList notes;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible()) {
                notes << box->text();
                box->close();
            }
        }
        return notes;
    }

    // Sets the type on the settings window's own control, since a clock that has such a window
    // draws from its controls, saved or not.
    void setClockType(ClockType type)
    {
        m_settings->TabSheet2->rgAnalogDigital->setItemIndex(int(type));
    }

    // One file serves all the tests, which is why init() clears it each time.
    TemporarySettingsFile m_settingsFile;
    const QString &m_file = m_settingsFile.path;
    // Declared before the settings window, so that if cleanup() has not run, the members are still
    // destroyed in the right order, the settings window first.
    std::unique_ptr<TfrmHorix> m_clock;
    std::unique_ptr<TfrmHorixSettings> m_settings;
};

// This main has to provide a HorixApplication: applicationReportsEscapedErrors() casts qApp to it.
VH_CLOCK_TEST_MAIN(TestClockMain)

#include "tst_clockmain.moc"
