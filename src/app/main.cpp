#include "appicon.h"
#include "clocktray.h"
#include "framecomposer.h"
#include "horixapplication.h"
#include "platformchoice.h"
#include "singleinstance.h"
#include "timechangewatch.h"
#include "u_HorixSettings.h"
#include "u_clockmain.h"
#include "u_lib.h"
#include "workingset.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <optional>
#include <thread>

namespace {

void tuneHeap()
{
    // The few threads share one heap: a heap per thread would keep its own
    // free pages for a thread that wakes once in a while, if ever again.
    mallopt(M_ARENA_MAX, 1);
    // A frame drawn finer is let go once averaged down: large blocks are
    // given back to the system when freed, rather than kept in the heap
    // because one as large was freed before.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

// Before any window is made, in the languages the user asks for (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG); one without a translation stays in English.
void installTranslations(QTranslator &qtTexts, QTranslator &texts)
{
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        HorixApplication::installTranslator(&qtTexts);
    if (texts.load(QLocale(), QStringLiteral("velto-horix"), QStringLiteral("_"),
                   QStringLiteral(":/i18n")))
        HorixApplication::installTranslator(&texts);
}

void nameApplication()
{
    HorixApplication::setApplicationName(QStringLiteral("velto-horix"));
    HorixApplication::setApplicationDisplayName(QStringLiteral("Velto Horix"));
    HorixApplication::setWindowIcon(applicationIcon());
    // The clock is a tool window; only "Exit" ends the program.
    HorixApplication::setQuitOnLastWindowClosed(false);
}

// A second start (autostart and a manual start, say) shows the running clock
// instead of putting another one on the desktop. The exit status of a second
// start; none for the first.
std::optional<int> handOverToRunningClock(SingleInstance &instance)
{
    if (instance.isFirst())
        return std::nullopt;
    if (instance.activateFirst())
        return 0;
    std::fprintf(stderr, "velto-horix: %s\n",
                 qPrintable(QCoreApplication::translate(
                     "main", "another clock is running but does not answer")));
    return 1;
}

// Start-up runs much of the libraries once, and so do the menu and the
// settings window; ticking needs a small part of them. After the first tick,
// and once the user is done with the menu or the settings, the clock keeps
// mapped only what it goes on using.
void trimSoon()
{
    QTimer::singleShot(0, trimWorkingSet);
}

void giveSettings(TfrmHorix &clock, SettingsStore &settings)
{
    clock.setSettings(&settings, [&clock, &settings] {
        auto window = std::make_unique<TfrmHorixSettings>(&clock, settings);
        window->setPanelPicture(panelPicture);
        QObject::connect(window.get(), &QDialog::finished, window.get(), trimSoon);
        return window;
    });
}

// Once the clock shows, while the window manager maps it: the menu, the tray
// icon and the system bus are not worth their start-up time.
void startTheRestSoon(TfrmHorix &clock, std::unique_ptr<TimeChangeWatch> &timeChanges)
{
    QTimer::singleShot(0, &clock, [&clock, &timeChanges] {
        // Soon rather than at once, so that the item chosen runs first; one
        // that opens a window runs on past it.
        QObject::connect(clock.tray()->menu(), &QMenu::aboutToHide, &clock, trimSoon);
        clock.tray()->showIcon();
        timeChanges = TimeChangeWatch::forThisMachine();
        clock.controller().followTimeChanges(timeChanges.get());
    });
    QObject::connect(&clock.controller().tickTimer(), &QTimer::timeout, &clock, trimWorkingSet,
                     Qt::SingleShotConnection);
}

} // namespace

int main(int argc, char *argv[])
{
    tuneHeap();
    const PlatformChoice platform = choosePlatform(StartEnvironment::current(argc, argv));
    if (!platform.error.isEmpty()) {
        std::fprintf(stderr, "velto-horix: %s\n", qPrintable(platform.error));
        return 1;
    }
    // Reading the font configuration takes longer than anything else before
    // the first frame, and the face needs it; it goes on beside the start of
    // the toolkit, which waits on the X server much of the time. The library
    // sets itself up once, however many threads ask.
    std::jthread fontConfiguration([] { FcInit(); });
    if (!platform.platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform.platform);
    std::optional<FailedStartExit> failedStart(std::in_place, platform.where);
    HorixApplication app(argc, argv);
    failedStart.reset();
    // Programs started from the clock (a browser for a link) run on the
    // session's own platform.
    if (!platform.platform.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    QTranslator qtTexts;
    QTranslator texts;
    installTranslations(qtTexts, texts);
    nameApplication();

    SingleInstance instance(currentInstanceSocketPath());
    if (const std::optional<int> status = handOverToRunningClock(instance))
        return *status;

    // Made before the clock, which keeps the settings window on it.
    SettingsStore settings(settingsFilePath(GetAppDir()), primaryScreenSize, screenGeometries);
    fontConfiguration.join();
    TfrmHorix clock;
    loadClockSettings(settings, clock);
    giveSettings(clock, settings);
    QObject::connect(&instance, &SingleInstance::activationRequested, &clock,
                     &TfrmHorix::bringToFront);
    clock.show();
    std::unique_ptr<TimeChangeWatch> timeChanges;
    startTheRestSoon(clock, timeChanges);
    return app.exec();
}
