#pragma once

#include <QByteArray>
#include <QString>

// What the start of the program knows of the desktop it runs on, before the
// toolkit connects to it.
struct StartEnvironment
{
    QByteArray chosenPlatform; // QT_QPA_PLATFORM, or the -platform argument
    QByteArray x11Display;     // DISPLAY, or the -display argument
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    bool waylandPlatformInstalled = false;

    // This process's environment and arguments, and Qt's plugin folders.
    static StartEnvironment current(int argc, char **argv);
};

// The platform the clock starts on, or why it cannot start.
struct PlatformChoice
{
    // Set in QT_QPA_PLATFORM for the toolkit's start; empty when the user
    // chose one, which is kept.
    QByteArray platform;
    // What the toolkit connects to, as the user knows it: "the X display :0".
    QString where;
    // Not empty when there is nothing the clock could show on: one line for
    // the user, and the program ends with status 1. In English: it is told
    // before the translations can be loaded.
    QString error;
};

// The clock places and shapes its window through X11, so it runs on X11, in
// a Wayland session through XWayland. A Wayland session without XWayland gets
// Qt's Wayland platform, where the compositor places the window; without
// that either, the user is told what to install.
PlatformChoice choosePlatform(const StartEnvironment &environment);

// While the toolkit connects to the display, a failure it would end the
// program on with an abort and a core dump (the display cannot be reached)
// ends it with one line naming `where` (PlatformChoice::where) and status 1.
class FailedStartExit
{
public:
    explicit FailedStartExit(const QString &where);
    ~FailedStartExit();
    FailedStartExit(const FailedStartExit &) = delete;
    FailedStartExit &operator=(const FailedStartExit &) = delete;
};
