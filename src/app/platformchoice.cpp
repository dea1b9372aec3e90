/*
 * Decides, before the toolkit starts, which platform it should start on. The arguments and the
 * environment are first gathered into a StartEnvironment, and choosePlatform() then picks from
 * that record alone, without looking at the system again. FailedStartExit covers the toolkit's
 * start that follows: while it exists, its message handler turns a fatal message into one line and
 * an exit, using the two file-level variables below as its state.
 */
#include "platformchoice.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The value of `-name value` or `-name=value` among the arguments, as Qt reads
// them; null when the option is not there.
QByteArray argumentValue(int argc, char **argv, const char *name)
{
    const size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        // Qt takes "-platform" and "--platform" alike.
        if (argument[0] == '-' && argument[1] == '-')
            ++argument;
        if (argument[0] != '-' || std::strncmp(argument + 1, name, length) != 0)
            continue;
        // What follows the name tells the option from a longer one: for "platform",
        // "-platform=xcb" leaves "=xcb" and gives "xcb", while "-platformtheme" leaves "theme" and
        // is passed over.
        const char *rest = argument + 1 + length;
        if (*rest == '=')
            return QByteArray(rest + 1);
        if (*rest == '\0' && i + 1 < argc)
            return QByteArray(argv[i + 1]);
    }
    return {};
}

// The handler that was installed before FailedStartExit; it still gets the messages that are not
// fatal.
QtMessageHandler toolkitHandler = nullptr;
QByteArray startingOn; // what FailedStartExit names

void exitOnFatal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        toolkitHandler(type, context, message);
        return;
    }
    // The toolkit's own message would have the user reinstall the program.
    std::fprintf(stderr, "velto-horix: cannot start on %s\n", startingOn.constData());
    // Returning from here would let Qt go on to abort. _Exit also skips static destructors and
    // exit handlers.
    std::_Exit(1);
}

bool waylandPluginFound()
{
    // Before the application is made these are Qt's own plugin folder and
    // those in QT_PLUGIN_PATH, where the toolkit looks for platforms.
    for (const QString &folder : QCoreApplication::libraryPaths()) {
        const QDir platforms(folder + QStringLiteral("/platforms"));
        if (!platforms.entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}

} // namespace

StartEnvironment StartEnvironment::current(int argc, char **argv)
{
    StartEnvironment environment;
    environment.chosenPlatform = argumentValue(argc, argv, "platform");
    if (environment.chosenPlatform.isEmpty())
        environment.chosenPlatform = qgetenv("QT_QPA_PLATFORM");
    environment.x11Display = argumentValue(argc, argv, "display");
    if (environment.x11Display.isEmpty())
        environment.x11Display = qgetenv("DISPLAY");
    environment.waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    // The plugin folders are searched only when the answer can matter, so false may also mean that
    // they were not looked at.
    environment.waylandPlatformInstalled =
        environment.chosenPlatform.isEmpty() && environment.x11Display.isEmpty() &&
        !environment.waylandDisplay.isEmpty() && waylandPluginFound();
    return environment;
}

PlatformChoice choosePlatform(const StartEnvironment &environment)
{
    const auto startOn = [](QByteArray platform, const char *where, const QByteArray &name) {
        return PlatformChoice{
            std::move(platform), QString::fromLatin1(where).arg(QString::fromLocal8Bit(name)), {}};
    };
    const auto cannotStart = [](const char *why) {
        return PlatformChoice{{}, {}, QString::fromLatin1(why)};
    };
    if (!environment.chosenPlatform.isEmpty())
        return startOn({}, "the platform \"%1\" the user chose", environment.chosenPlatform);
    // X11 goes before Wayland: with DISPLAY ":0" and WAYLAND_DISPLAY "wayland-0" both set, the
    // result is "xcb" on "the X display :0".
    if (!environment.x11Display.isEmpty())
        return startOn("xcb", "the X display %1", environment.x11Display);
    if (environment.waylandDisplay.isEmpty())
        return cannotStart("no display to show the clock on: neither DISPLAY nor "
                           "WAYLAND_DISPLAY is set");
    if (environment.waylandPlatformInstalled)
        return startOn("wayland", "the Wayland display %1", environment.waylandDisplay);
    return cannotStart("this Wayland session offers no X11 (XWayland), and Qt's Wayland "
                       "platform is not installed (Debian package qt6-wayland)");
}

FailedStartExit::FailedStartExit(const QString &where)
{
    // Set before the handler is installed, as the handler prints it.
    startingOn = where.toLocal8Bit();
    toolkitHandler = qInstallMessageHandler(exitOnFatal);
}

FailedStartExit::~FailedStartExit()
{
    qInstallMessageHandler(toolkitHandler);
}
