#pragma once

#include <QIcon>

// The application's icon for the tray, the settings and about windows and
// task bars: the PNGs rendered from velto-horix.svg at build time, one a size.
QIcon applicationIcon();

// The clock window's icon, only the small sizes. The clock skips the task bar,
// and every size goes into the window's _NET_WM_ICON, which the window manager
// reads before it maps the window.
QIcon clockWindowIcon();
