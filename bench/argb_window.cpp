// A window of its own depth that changes a 10 x 10 square once a second:
// what a compositor spends on a window with an alpha channel (depth 32)
// against one without (24), whatever the program in it draws.
// Usage: argb_window WIDTH HEIGHT DEPTH ALPHA
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

xcb_visualid_t visualOfDepth(xcb_screen_t *screen, int depth)
{
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        if (d.data->depth == depth && xcb_depth_visuals_length(d.data) > 0)
            return xcb_depth_visuals_iterator(d.data).data->visual_id;
    }
    return screen->root_visual;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 5)
        return 2;
    const auto width = static_cast<uint16_t>(std::atoi(argv[1]));
    const auto height = static_cast<uint16_t>(std::atoi(argv[2]));
    const auto depth = static_cast<uint8_t>(std::atoi(argv[3]));
    const auto alpha = static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 0)) & 0xFFu;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_visualid_t visual = visualOfDepth(screen, depth);
    const xcb_colormap_t colormap = xcb_generate_id(c);
    xcb_create_colormap(c, XCB_COLORMAP_ALLOC_NONE, colormap, screen->root, visual);
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[] = {0, 0, colormap};
    xcb_create_window(c, depth, window, screen->root, 100, 100, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_COLORMAP, values);
    xcb_map_window(c, window);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, window, 0, nullptr);
    // Premultiplied grey of the given alpha, then a square a second.
    const uint32_t grey = (alpha * 0x80u / 0xFFu) * 0x010101u;
    std::vector<uint32_t> pixels(size_t(width) * height, alpha << 24 | grey);
    const auto put = [&](uint16_t w, uint16_t h, int16_t at, const std::vector<uint32_t> &data) {
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, w, h, at, at, 0, depth,
                      uint32_t(data.size() * 4), reinterpret_cast<const uint8_t *>(data.data()));
        xcb_flush(c);
    };
    std::this_thread::sleep_for(std::chrono::seconds(1));
    put(width, height, 0, pixels);
    for (unsigned tick = 0; !xcb_connection_has_error(c); ++tick) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        put(10, 10, 20, std::vector<uint32_t>(100, tick % 2 ? 0xFFFF0000u : 0xFF0000FFu));
    }
    return 0;
}
