// The time from a double click on the clock to its settings window mapped on
// the screen, as a user would see it.
//
//   settings_latency DISPLAY X Y
//
// Moves the pointer to X,Y (a point of the clock), double-clicks there through
// the XTEST extension and waits for the first top-level window mapped after the
// click: the settings window's frame. Prints the milliseconds from the first
// press to that map.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <poll.h>

namespace {

long long nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: %s DISPLAY X Y\n", argv[0]);
        return 64;
    }
    Display *display = XOpenDisplay(argv[1]);
    if (!display) {
        fprintf(stderr, "cannot open display %s\n", argv[1]);
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XTestFakeMotionEvent(display, -1, atoi(argv[2]), atoi(argv[3]), CurrentTime);
    XSync(display, True);

    const long long start = nowNs();
    for (int click = 0; click < 2; ++click) {
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
    }
    XFlush(display);

    const long long deadline = start + 5000000000LL;
    pollfd connection = {ConnectionNumber(display), POLLIN, 0};
    while (nowNs() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root) {
                printf("%.1f\n", (nowNs() - start) / 1e6);
                return 0;
            }
        }
        poll(&connection, 1, 20);
    }
    fprintf(stderr, "no window mapped within 5 s\n");
    return 2;
}
