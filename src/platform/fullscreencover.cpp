#include "fullscreencover.h"

#include <algorithm>

namespace {

// What a full-screen window covers: itself, and the monitor it stands on,
// which it fills once the window manager has resized it.
QRect fullScreenArea(const ClientWindow &window, const QList<QRect> &monitors)
{
    const QPoint centre = window.geometry.center();
    for (const QRect &monitor : monitors) {
        if (monitor.contains(centre))
            return window.geometry.united(monitor);
    }
    return window.geometry;
}

} // namespace

bool clockStepsBelow(const DesktopWindows &windows, const QList<QRect> &monitors,
                     const QRect &clock)
{
    const auto &clients = windows.clients;
    const auto active = std::find_if(clients.begin(), clients.end(), [&](const ClientWindow &w) {
        return w.id == windows.active && w.shown;
    });
    return std::any_of(clients.begin(), clients.end(), [&](const ClientWindow &window) {
        if (!window.fullScreen || !window.shown)
            return false;
        const QRect area = fullScreenArea(window, monitors);
        return area.intersects(clock) && (active == clients.end() || active->id == window.id ||
                                          !area.contains(active->geometry.center()));
    });
}
