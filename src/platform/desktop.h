#pragma once

#include <QDateTime>
#include <QRect>
#include <QSize>
#include <functional>

// The primary screen's size in device-independent pixels.
using ScreenSizeProvider = std::function<QSize()>;
QSize primaryScreenSize();

// The whole desktop: the union of all screens' geometries.
using DesktopProvider = std::function<QRect()>;
QRect desktopGeometry();

// The wall clock; tests pick the time through their own provider.
using NowProvider = std::function<QDateTime()>;
