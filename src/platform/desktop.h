#pragma once

#include <QDateTime>
#include <QSize>
#include <functional>

// The primary screen's size in device-independent pixels.
using ScreenSizeProvider = std::function<QSize()>;
QSize primaryScreenSize();

// The wall clock; tests pick the time through their own provider.
using NowProvider = std::function<QDateTime()>;
