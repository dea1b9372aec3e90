#pragma once

#include "errorreport.h"

#include <QApplication>

// The application with the central error report: an error that escapes any
// event handler ends that event and is shown to the user, and the program
// goes on.
class HorixApplication : public QApplication
{
    Q_OBJECT

public:
    HorixApplication(int &argc, char **argv);
    ~HorixApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // Call before the application is made. The clock places and shapes its
    // window through X11, so in a Wayland session it runs through XWayland,
    // unless the user chose a platform in QT_QPA_PLATFORM. Returns whether it
    // chose the platform, to be undone once the application is made.
    static bool preferX11();
    // Takes the choice back out of the environment, so that programs started
    // from the clock (a browser for a link) run on the session's own platform.
    static void forgetPlatformChoice();

    ErrorReport &errorReport() { return m_errorReport; }

private:
    ErrorReport m_errorReport;
};
