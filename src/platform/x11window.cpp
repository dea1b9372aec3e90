#include "x11window.h"

#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace {

xcb_connection_t *connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}

} // namespace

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
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_send_event(c, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
    }
    xcb_flush(c);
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
    for (const auto kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT}) {
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, id, 0, 0,
                             static_cast<uint32_t>(rects.size()), rects.data());
    }
    xcb_flush(c);
}

bool X11Window::putImage(QWindow *window, const QImage &image, const QRegion &parts)
{
    xcb_connection_t *c = connection();
    if (!c || !window || !window->handle() || image.format() != QImage::Format_RGB32)
        return false;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (screen->root_depth != 24)
        return false;
    const QRegion shown = parts.intersected(image.rect());
    if (shown.isEmpty())
        return true;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, id, 0, nullptr);

    // Rows are sent in strips that fit one request.
    const size_t maxBytes = static_cast<size_t>(xcb_get_maximum_request_length(c)) * 4 - 64;
    std::vector<uint8_t> strip;
    for (const QRect &area : shown) {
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
                          static_cast<int16_t>(top), 0, 24, static_cast<uint32_t>(strip.size()),
                          strip.data());
        }
    }
    xcb_free_gc(c, gc);
    xcb_flush(c);
    return true;
}
