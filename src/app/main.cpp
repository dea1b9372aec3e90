#include "appicon.h"
#include "clocktray.h"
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

int main(int argc, char *argv[])
{
    // The few threads share one heap: a heap per thread would keep its own
    // free pages for a thread that wakes once in a while, if ever again.
    mallopt(M_ARENA_MAX, 1);
    // A frame drawn finer is let go once averaged down: large blocks are
    // given back to the system when freed, rather than kept in the heap
    // because one as large was freed before.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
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
    // Before any window is made, in the languages the user asks for
    // (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); one without a translation stays
    // in English.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        HorixApplication::installTranslator(&qtTexts);
    QTranslator texts;
    if (texts.load(QLocale(), QStringLiteral("velto-horix"), QStringLiteral("_"),
                   QStringLiteral(":/i18n")))
        HorixApplication::installTranslator(&texts);
    HorixApplication::setApplicationName(QStringLiteral("velto-horix"));
    HorixApplication::setApplicationDisplayName(QStringLiteral("Velto Horix"));
    HorixApplication::setWindowIcon(applicationIcon());
    // The clock is a tool window; only "Exit" ends the program.
    HorixApplication::setQuitOnLastWindowClosed(false);

    // A second start (autostart and a manual start, say) shows the running
    // clock instead of putting another one on the desktop.
    SingleInstance instance(currentInstanceSocketPath());
    if (!instance.isFirst()) {
        if (instance.activateFirst())
            return 0;
        std::fprintf(stderr, "velto-horix: %s\n",
                     qPrintable(QCoreApplication::translate(
                         "main", "another clock is running but does not answer")));
        return 1;
    }

    // Made before the clock, which keeps the settings window on it.
    SettingsStore settings(settingsFilePath(GetAppDir()), primaryScreenSize, screenGeometries);
    fontConfiguration.join();
    TfrmHorix clock;
    loadClockSettings(settings, clock);
    // Start-up runs much of the libraries once, and so do the menu and the
    // settings window; ticking needs a small part of them. After the first
    // tick, and once the user is done with the menu or the settings, the clock
    // keeps mapped only what it goes on using.
    const auto trimSoon = [] { QTimer::singleShot(0, trimWorkingSet); };
    clock.setSettings(&settings, [&clock, &settings, trimSoon] {
        auto window = std::make_unique<TfrmHorixSettings>(&clock, settings);
        QObject::connect(window.get(), &QDialog::finished, window.get(), trimSoon);
        return window;
    });
    QObject::connect(&instance, &SingleInstance::activationRequested, &clock,
                     &TfrmHorix::bringToFront);

    clock.show();
    // Once the clock shows, while the window manager maps it: the menu, the
    // tray icon and the system bus are not worth their start-up time.
    std::unique_ptr<TimeChangeWatch> timeChanges;
    QTimer::singleShot(0, &clock, [&clock, &timeChanges, trimSoon] {
        // Soon rather than at once, so that the item chosen runs first; one
        // that opens a window runs on past it.
        QObject::connect(clock.tray()->menu(), &QMenu::aboutToHide, &clock, trimSoon);
        clock.tray()->showIcon();
        timeChanges = TimeChangeWatch::forThisMachine();
        clock.controller().followTimeChanges(timeChanges.get());
    });
    QObject::connect(&clock.controller().tickTimer(), &QTimer::timeout, &clock, trimWorkingSet,
                     Qt::SingleShotConnection);
    return app.exec();
}
