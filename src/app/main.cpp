#include "horixapplication.h"
#include "singleinstance.h"
#include "u_HorixSettings.h"
#include "u_clockmain.h"
#include "u_lib.h"
#include "workingset.h"

#include <QIcon>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    const bool platformChosen = HorixApplication::preferX11();
    HorixApplication app(argc, argv);
    if (platformChosen)
        HorixApplication::forgetPlatformChoice();
    HorixApplication::setApplicationName(QStringLiteral("velto-horix"));
    HorixApplication::setApplicationDisplayName(QStringLiteral("Velto Horix"));
    HorixApplication::setWindowIcon(QIcon(QStringLiteral(":/velto-horix.svg")));
    // The clock is a tool window; only "Exit" ends the program.
    HorixApplication::setQuitOnLastWindowClosed(false);

    // A second start (autostart and a manual start, say) shows the running
    // clock instead of putting another one on the desktop.
    SingleInstance instance(currentInstanceSocketPath());
    if (!instance.isFirst()) {
        if (instance.activateFirst())
            return 0;
        std::fputs("velto-horix: another clock is running but does not answer\n", stderr);
        return 1;
    }

    // Made before the clock, which keeps the settings window on it.
    SettingsStore settings(settingsFilePath(GetAppDir()), primaryScreenSize, desktopGeometry);
    TfrmHorix clock;
    loadClockSettings(settings, clock);
    clock.setSettings(&settings, [&clock, &settings] {
        auto window = std::make_unique<TfrmHorixSettings>(&clock, settings);
        // Once the user is done with the settings, their pages go too.
        QObject::connect(window.get(), &QDialog::finished, window.get(), trimWorkingSet);
        return window;
    });
    QObject::connect(&instance, &SingleInstance::activationRequested, &clock,
                     &TfrmHorix::bringToFront);

    clock.show();
    // Start-up runs much of the libraries once; ticking needs a small part of
    // them. After the first tick, the clock keeps mapped only what it uses.
    QObject::connect(&clock.tickTimer(), &QTimer::timeout, &clock, trimWorkingSet,
                     Qt::SingleShotConnection);
    return app.exec();
}
