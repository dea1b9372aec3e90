/*
 * Answers what Qt knows of the screens, with an empty size or rectangle when there is no primary
 * screen, and cuts the screen list down to what the X11 root window spans.
 */
#include "desktop.h"

#include "x11window.h"

#include <QGuiApplication>
#include <QScreen>

bool compositorPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(u"wayland");
}

QSize primaryScreenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

QRect primaryAvailableGeometry()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QList<QRect> screenGeometries()
{
    const std::optional<QSize> root = X11Window::rootSize();
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens()) {
        QRect geometry = screen->geometry();
        // A screen the X server shrank without telling its monitor keeps its
        // old geometry in Qt: only what the root still shows counts.
        if (root) {
            // The root is measured in device pixels, so the comparison happens there. At ratio 2,
            // a 1920x1080 screen on a 2560x1440 root becomes 3840x2160, is cut to 2560x1440 and
            // returns as 1280x720.
            const qreal ratio = screen->devicePixelRatio();
            const QRect shown = QRect(geometry.topLeft() * ratio, geometry.size() * ratio)
                                    .intersected(QRect(QPoint(0, 0), *root));
            geometry = QRect(shown.topLeft() / ratio, shown.size() / ratio);
        }
        if (!geometry.isEmpty())
            screens.append(geometry);
    }
    return screens;
}
