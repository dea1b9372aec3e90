#pragma once

#include <QDateTime>
#include <QList>
#include <QRect>
#include <QSize>
#include <functional>

// The primary screen's size in device-independent pixels.
using ScreenSizeProvider = std::function<QSize()>;
QSize primaryScreenSize();

// The screens' geometries in device-independent pixels, as far as the window
// system shows them now.
using ScreensProvider = std::function<QList<QRect>()>;
QList<QRect> screenGeometries();

// The wall clock; tests pick the time through their own provider.
using NowProvider = std::function<QDateTime()>;
