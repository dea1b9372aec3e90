#pragma once

#include <QList>
#include <QRect>
#include <vector>

// A window the window manager lists, as far as full screen goes.
struct ClientWindow
{
    quint32 id = 0;
    QRect geometry; // on the screen, in device pixels
    bool fullScreen = false;
    bool shown = true; // neither minimised nor on another virtual desktop
};

// The windows the window manager lists, and the one that has the focus (0
// for none).
struct DesktopWindows
{
    std::vector<ClientWindow> clients;
    quint32 active = 0;
};

// Whether the clock at `clock`, staying on top, would cover a full-screen
// window, and so steps below it: a shown one that lies over the clock, or
// whose monitor (the one holding its centre) does, while it has the focus,
// nothing has, or the window that has it stands away from that monitor.
// Over another window the user works in on that monitor, the clock stays on
// top, as the window managers stack the full-screen one then. All in device
// pixels; `monitors` are the screens' rectangles.
bool clockStepsBelow(const DesktopWindows &windows, const QList<QRect> &monitors,
                     const QRect &clock);
