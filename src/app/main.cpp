#include "horixapplication.h"
#include "u_HorixSettings.h"
#include "u_about.h"
#include "u_clockmain.h"
#include "u_lib.h"

#include <QIcon>

int main(int argc, char *argv[])
{
    HorixApplication app(argc, argv);
    HorixApplication::setApplicationName(QStringLiteral("velto-horix"));
    HorixApplication::setApplicationDisplayName(QStringLiteral("Velto Horix"));
    HorixApplication::setWindowIcon(QIcon(QStringLiteral(":/velto-horix.svg")));
    // The clock is a tool window; only "Exit" ends the program.
    HorixApplication::setQuitOnLastWindowClosed(false);

    TfrmHorix clock;
    TfrmHorixSettings settings(&clock, settingsFilePath(GetAppDir()));
    clock.setSettingsWindow(&settings);
    Tfrm_about about;
    clock.setAboutWindow(&about);

    clock.show();
    return app.exec();
}
