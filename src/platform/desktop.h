#pragma once

#include <QDateTime>
#include <QList>
#include <QRect>
#include <QSize>
#include <functional>

// Whether the window system places top-level windows itself, whatever the
// program asks (Wayland): their places can neither be set nor known, and every
// window is composited, its alpha channel honoured. On X11, XWayland included,
// the program places its windows.
bool compositorPlacesWindows();

// The primary screen's size in device-independent pixels.
using ScreenSizeProvider = std::function<QSize()>;
QSize primaryScreenSize();

// What windows may take of the primary screen, the screen less its panels, in
// device-independent pixels; empty without a screen.
using AreaProvider = std::function<QRect()>;
QRect primaryAvailableGeometry();

// The screens' geometries in device-independent pixels, as far as the window
// system shows them now.
using ScreensProvider = std::function<QList<QRect>()>;
QList<QRect> screenGeometries();

// The wall clock; tests pick the time through their own provider.
using NowProvider = std::function<QDateTime()>;
