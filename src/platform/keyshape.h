#pragma once

#include <QImage>
#include <QRegion>

// The part of `frame` not drawn in `key`: what a colour-keyed window shows and
// where it takes the pointer.
QRegion regionWithoutKeyColor(const QImage &frame, QRgb key);
