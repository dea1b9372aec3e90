#include "x11window.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QScopeGuard>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace {

bool connectionKnown = false;
xcb_connection_t *cachedConnection = nullptr;
// One default graphics context serves every window of the root's depth, and
// one every window with an alpha channel.
xcb_gcontext_t frameGc = 0;
xcb_gcontext_t alphaGc = 0;

xcb_connection_t *connection()
{
    // Looked up once per application: the lookup goes through the platform
    // plugin's interfaces, and a frame is put every second.
    if (!connectionKnown) {
        // Not qGuiApp, which takes any application for a QGuiApplication.
        auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
        if (!app)
            return nullptr;
        const auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>();
        cachedConnection = x11 ? x11->connection() : nullptr;
        connectionKnown = true;
        qAddPostRoutine([] {
            connectionKnown = false;
            cachedConnection = nullptr;
            frameGc = 0;
            alphaGc = 0;
        });
    }
    return cachedConnection;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}

// Sends `parts` of `image` through the connection, in strips that fit one
// request.
void putThroughSocket(xcb_connection_t *c, xcb_window_t id, xcb_gcontext_t gc, uint8_t depth,
                      const QImage &image, const std::vector<QRect> &parts)
{
    const size_t maxBytes = static_cast<size_t>(xcb_get_maximum_request_length(c)) * 4 - 64;
    std::vector<uint8_t> strip;
    for (const QRect &area : parts) {
        const size_t rowBytes = static_cast<size_t>(area.width()) * 4;
        const int rowsPerStrip = std::max<int>(1, static_cast<int>(maxBytes / rowBytes));
        for (int top = area.top(); top <= area.bottom(); top += rowsPerStrip) {
            const int rows = std::min(rowsPerStrip, area.bottom() - top + 1);
            strip.resize(rowBytes * static_cast<size_t>(rows));
            for (int row = 0; row < rows; ++row) {
                const uchar *line = image.constScanLine(top + row) + area.left() * 4;
                std::copy(line, line + rowBytes, strip.begin() + static_cast<long>(rowBytes) * row);
            }
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, id, gc, static_cast<uint16_t>(area.width()),
                          static_cast<uint16_t>(rows), static_cast<int16_t>(area.left()),
                          static_cast<int16_t>(top), 0, depth, static_cast<uint32_t>(strip.size()),
                          strip.data());
        }
    }
}

} // namespace

namespace {

// Calls `seen` with each X event of `type` (an extension's first event plus
// its number) for as long as `context` lives.
class EventWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    EventWatch(QObject *context, uint8_t type,
               std::function<void(const xcb_generic_event_t *)> seen)
        : QObject(context)
        , m_type(type)
        , m_seen(std::move(seen))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~EventWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if (type == "xcb_generic_event_t" && (event->response_type & 0x7f) == m_type)
            m_seen(event);
        return false;
    }

private:
    uint8_t m_type;
    std::function<void(const xcb_generic_event_t *)> m_seen;
};

// The number of the first event of extension `name`, or none without it.
std::optional<uint8_t> firstEvent(xcb_connection_t *c, const char *name)
{
    xcb_query_extension_reply_t *reply = xcb_query_extension_reply(
        c, xcb_query_extension(c, static_cast<uint16_t>(qstrlen(name)), name), nullptr);
    const auto freed = qScopeGuard([reply] { free(reply); });
    if (!reply || !reply->present)
        return std::nullopt;
    return reply->first_event;
}

xcb_window_t rootWindow(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

} // namespace

void X11Window::onScreenChange(QObject *context, std::function<void()> changed)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    // Qt asks for RandR's notices on the root window itself; the first of
    // the extension's events is the screen change.
    if (const std::optional<uint8_t> randr = firstEvent(c, "RANDR"))
        new EventWatch(context, *randr,
                       [changed = std::move(changed)](const xcb_generic_event_t *) { changed(); });
}

bool X11Window::watchCompositor(QObject *context, std::function<void(bool)> changed)
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    // The compositing manager of screen 0 owns this selection while it runs.
    const xcb_atom_t selection = atom(c, "_NET_WM_CM_S0");
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool running = owner && owner->owner != XCB_NONE;
    free(owner);

    const std::optional<uint8_t> xfixes = firstEvent(c, "XFIXES");
    if (!xfixes)
        return running;
    free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
    xcb_xfixes_select_selection_input(c, rootWindow(c), selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(c);
    new EventWatch(context, *xfixes + XCB_XFIXES_SELECTION_NOTIFY,
                   [selection, changed = std::move(changed)](const xcb_generic_event_t *event) {
                       const auto *notice =
                           reinterpret_cast<const xcb_xfixes_selection_notify_event_t *>(event);
                       if (notice->selection == selection)
                           changed(notice->owner != XCB_NONE);
                   });
    return running;
}

std::optional<QSize> X11Window::rootSize()
{
    xcb_connection_t *c = connection();
    if (!c)
        return std::nullopt;
    const xcb_window_t root = rootWindow(c);
    xcb_get_geometry_reply_t *reply = xcb_get_geometry_reply(c, xcb_get_geometry(c, root), nullptr);
    if (!reply)
        return std::nullopt;
    const QSize size(reply->width, reply->height);
    free(reply);
    return size;
}

std::optional<QPoint> X11Window::placeOnScreen(QWindow *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window || !window->handle())
        return std::nullopt;
    const xcb_window_t root = rootWindow(c);
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_translate_coordinates_reply_t *reply =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
    if (!reply)
        return std::nullopt;
    const QPoint place(reply->dst_x, reply->dst_y);
    free(reply);
    return place;
}

void X11Window::skipTaskbar(QWindow *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window || !window->handle())
        return;
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = atom(c, "_NET_WM_STATE_SKIP_PAGER");
    const auto id = static_cast<xcb_window_t>(window->winId());

    // A window that is not mapped yet takes the property; a mapped one asks the
    // window manager with the standard client message.
    if (!window->isVisible()) {
        const xcb_atom_t atoms[] = {skipTaskbar, skipPager};
        xcb_change_property(c, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 2, atoms);
    } else {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = state;
        event.data.data32[0] = 1; // _NET_WM_STATE_ADD
        event.data.data32[1] = skipTaskbar;
        event.data.data32[2] = skipPager;
        event.data.data32[3] = 1; // sent by a normal application
        const xcb_window_t root = rootWindow(c);
        xcb_send_event(c, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
    }
    xcb_flush(c);
}

namespace {

// Asks the window manager to change a mapped window's property with the
// standard client message, as sent by a normal application.
void askWindowManager(xcb_connection_t *c, xcb_window_t id, xcb_atom_t type,
                      std::array<uint32_t, 3> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = type;
    std::copy(data.begin(), data.end(), event.data.data32);
    event.data.data32[3] = 1;
    xcb_send_event(c, 0, rootWindow(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

constexpr uint32_t everyDesktop = 0xFFFFFFFF;

// The desktop a window is on, as the window manager keeps it; none before it
// says.
std::optional<uint32_t> windowDesktop(xcb_connection_t *c, xcb_window_t id)
{
    const auto cookie =
        xcb_get_property(c, 0, id, atom(c, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 0, 1);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr);
    const auto freed = qScopeGuard([reply] { free(reply); });
    if (!reply || xcb_get_property_value_length(reply) != 4)
        return std::nullopt;
    return *static_cast<const uint32_t *>(xcb_get_property_value(reply));
}

// Puts the dock type first among the window's types, or takes it out.
void setDockType(xcb_connection_t *c, QWindow *window, bool dock)
{
    // The value of Qt's dock type for the property its X11 platform reads
    // whenever it writes the window's type.
    constexpr int qtDockType = 0x4;
    window->setProperty("_q_xcb_wm_window_type", dock ? qtDockType : 0);
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t type = atom(c, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t dockType = atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    const auto cookie = xcb_get_property(c, 0, id, type, XCB_ATOM_ATOM, 0, 32);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr);
    const auto freed = qScopeGuard([reply] { free(reply); });
    std::vector<xcb_atom_t> types;
    if (dock)
        types.push_back(dockType);
    if (reply && reply->format == 32) {
        const auto *held = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        std::copy_if(held, held + xcb_get_property_value_length(reply) / 4,
                     std::back_inserter(types), [dockType](xcb_atom_t t) { return t != dockType; });
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, type, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(types.size()), types.data());
}

} // namespace

void X11Window::showOnAllDesktops(QWindow *window, bool all, bool dock)
{
    xcb_connection_t *c = connection();
    if (!c || !window || !window->handle() || window->isVisible())
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t desktop = atom(c, "_NET_WM_DESKTOP");
    setDockType(c, window, dock);
    if (all) {
        const xcb_atom_t sticky = atom(c, "_NET_WM_STATE_STICKY");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1,
                            &everyDesktop);
        xcb_change_property(c, XCB_PROP_MODE_APPEND, id, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM,
                            32, 1, &sticky);
    } else {
        // Without it the window manager puts the window on the desktop shown.
        xcb_delete_property(c, id, desktop);
    }
    xcb_flush(c);
}

bool X11Window::askForAllDesktops(QWindow *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window || !window->handle() || !window->isVisible())
        return false;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Asked when it is there already, a window manager may raise the window
    // over those it opened.
    if (windowDesktop(c, id) == everyDesktop)
        return false;
    askWindowManager(c, id, atom(c, "_NET_WM_DESKTOP"), {everyDesktop, 1, 0});
    const uint32_t add = 1; // _NET_WM_STATE_ADD
    askWindowManager(c, id, atom(c, "_NET_WM_STATE"), {add, atom(c, "_NET_WM_STATE_STICKY"), 0});
    xcb_flush(c);
    return true;
}

void X11Window::setShape(QWindow *window, const QRegion &region)
{
    xcb_connection_t *c = connection();
    if (!c || !window || !window->handle())
        return;
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(static_cast<size_t>(region.rectCount()));
    for (const QRect &r : region) {
        rects.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()),
                         static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height())});
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    // A window that lets input through keeps the empty input shape Qt gave it.
    const bool takesInput = !window->flags().testFlag(Qt::WindowTransparentForInput);
    for (const auto kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT}) {
        const uint32_t count =
            kind == XCB_SHAPE_SK_BOUNDING || takesInput ? static_cast<uint32_t>(rects.size()) : 0;
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, id, 0, 0, count,
                             rects.data());
    }
    xcb_flush(c);
}

bool X11Window::putImage(QWindow *window, const QImage &image, std::span<const QRect> parts)
{
    xcb_connection_t *c = connection();
    // An image with alpha goes to a window with an alpha channel (depth 32),
    // any other to one of the root's depth.
    const bool alpha = image.format() == QImage::Format_ARGB32_Premultiplied;
    if (!c || !window || !window->handle() || (image.format() != QImage::Format_RGB32 && !alpha) ||
        alpha != window->format().hasAlpha())
        return false;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!alpha && screen->root_depth != 24)
        return false;
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_gcontext_t &gc = alpha ? alphaGc : frameGc;
    if (!gc) {
        gc = xcb_generate_id(c);
        // A context serves drawables of the depth of the one it was made for.
        xcb_create_gc(c, gc, alpha ? id : screen->root, 0, nullptr);
    }
    const uint8_t depth = alpha ? 32 : 24;
    // Through the connection: a tick changes a few kilobytes, and memory
    // shared with the server would have to be as large as the frame, or wait
    // on the server before it is written again. Overlapping parts are simply
    // put twice.
    std::vector<QRect> shown;
    shown.reserve(parts.size());
    for (const QRect &part : parts) {
        const QRect inside = part.intersected(image.rect());
        if (!inside.isEmpty())
            shown.push_back(inside);
    }
    putThroughSocket(c, id, gc, depth, image, shown);
    xcb_flush(c);
    return true;
}

int X11Window::connectionSocket()
{
    xcb_connection_t *c = connection();
    return c ? xcb_get_file_descriptor(c) : -1;
}
