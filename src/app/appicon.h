#pragma once

#include <QIcon>

// The application's icon for the tray, the settings and about windows and
// task bars: the PNGs rendered from velto-horix.svg at build time, one a size.
QIcon applicationIcon();

