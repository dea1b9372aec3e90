// clickprobe X Y WIDTH HEIGHT LOGFILE
//
// Opens an undecorated desktop window at the given place and appends one line
// "press BUTTON ROOT_X ROOT_Y" to LOGFILE for every button press it receives.
// The end-to-end test puts it under the clock to see which clicks go through.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s X Y WIDTH HEIGHT LOGFILE\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]);
    const int height = std::atoi(argv[4]);
    const char *logPath = argv[5];

    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "clickprobe: cannot open the display\n");
        return 1;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;

    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[] = {screen->white_pixel,
                               XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, static_cast<int16_t>(x),
                      static_cast<int16_t>(y), static_cast<uint16_t>(width),
                      static_cast<uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);

    const char title[] = "clickprobe";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof title - 1, title);

    // WM_NORMAL_HINTS with a program-given position and size, so the window
    // manager puts the window where asked instead of placing it itself.
    uint32_t sizeHints[18] = {};
    sizeHints[0] = (1u << 2) | (1u << 3); // PPosition | PSize
    sizeHints[1] = static_cast<uint32_t>(x);
    sizeHints[2] = static_cast<uint32_t>(y);
    sizeHints[3] = static_cast<uint32_t>(width);
    sizeHints[4] = static_cast<uint32_t>(height);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, sizeHints);

    // No frame: the window's own origin is then exactly where it was asked to be.
    const xcb_atom_t motif = atom(c, "_MOTIF_WM_HINTS");
    const uint32_t motifHints[5] = {2 /* decorations given */, 0, 0 /* none */, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, motif, motif, 32, 5, motifHints);

    // A desktop window: the window manager keeps it below every other window,
    // as the desktop under the clock would be, whichever one was mapped first.
    const xcb_atom_t desktopType = atom(c, "_NET_WM_WINDOW_TYPE_DESKTOP");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &desktopType);

    xcb_map_window(c, window);
    xcb_flush(c);

    while (xcb_generic_event_t *event = xcb_wait_for_event(c)) {
        if ((event->response_type & 0x7f) == XCB_BUTTON_PRESS) {
            const auto *press = reinterpret_cast<xcb_button_press_event_t *>(event);
            if (std::FILE *log = std::fopen(logPath, "a")) {
                std::fprintf(log, "press %u %d %d\n", press->detail, press->root_x, press->root_y);
                std::fclose(log);
            }
        }
        std::free(event);
    }
    xcb_disconnect(c);
    return 0;
}
