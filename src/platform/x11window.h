#pragma once

#include <QRect>
#include <QSize>
#include <functional>
#include <optional>
#include <span>

class QImage;
class QObject;
class QRect;
class QRegion;
class QWindow;

// What the clock window needs from the X11 desktop that Qt does not offer.
// Each call does nothing on other platforms (offscreen tests, Wayland without
// XWayland).
namespace X11Window {

// Keeps the window out of task bars and pagers (_NET_WM_STATE_SKIP_TASKBAR and
// _SKIP_PAGER). Call after every map: the state belongs to the native window,
// which Qt recreates when the stacking flags change.
void skipTaskbar(QWindow *window);

// For a window about to be mapped: on every virtual desktop
// (_NET_WM_DESKTOP 0xFFFFFFFF and _NET_WM_STATE_STICKY) or on the current one
// only, and a dock for the window manager while `dock`: window managers keep
// docks up when the user shows the desktop. Window managers read these as the
// window is mapped: call before every map; Qt keeps the dock type through
// later changes of the window's flags.
void showOnAllDesktops(QWindow *window, bool all, bool dock);

// For a window the window manager has mapped: asks it to show the window on
// every desktop, unless it does, and says whether it asked; a window manager
// may raise the window as it moves it. Some window managers take a transient
// window's desktop from the window it belongs to as they map it, and a window
// made anew while shown is mapped without the desktop it asks for.
bool askForAllDesktops(QWindow *window);

// Shows only `region` of the window, in device pixels, and lets pointer input
// elsewhere through to the windows below (the bounding and input shapes); a
// window transparent for input takes none anywhere. Set directly on the
// native window, so Qt's painting never sees a mask; set again whenever the
// native window is recreated.
void setShape(QWindow *window, const QRegion &region);

// Puts the `parts` of `image` (Format_RGB32, or Format_ARGB32_Premultiplied
// for a window with an alpha channel; in device pixels, as is `parts`)
// straight onto the window, without a round trip through the toolkit's paint
// and flush. Returns false, drawing nothing, where that is not possible (not
// X11, another format, a window without alpha for an image with it).
bool putImage(QWindow *window, const QImage &image, std::span<const QRect> parts);

// Whether a compositing manager runs (it owns the _NET_WM_CM_S0 selection).
// Calls `changed` with the new answer whenever one starts or stops, for as
// long as `context` lives (XFixes' selection notices). False off X11.
bool watchCompositor(QObject *context, std::function<void(bool)> changed);

// Calls `changed` whenever the X server tells of a new screen size (RandR's
// screen change notice), for as long as `context` lives: Qt's screens do not
// follow a resize without a new mode. Does nothing off X11.
void onScreenChange(QObject *context, std::function<void()> changed);

// Where the window's top-left stands on the screen, in device pixels, as the
// X server has it now (a round trip): where the window manager put it, which
// the toolkit learns only when the window manager tells. None off X11, or
// for a window not created yet.
std::optional<QPoint> placeOnScreen(QWindow *window);

// The root window's size in device pixels: what the X server shows now, which
// a screen's geometry may not follow when the screen is resized without a new
// mode (Xvfb, some virtual machines). None off X11.
std::optional<QSize> rootSize();

// The socket of the connection to the X server, whose far end tells which
// server the connection reached, however the display was named. -1 off X11.
int connectionSocket();

} // namespace X11Window
