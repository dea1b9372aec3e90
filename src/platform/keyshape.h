#pragma once

#include <QImage>
#include <QRegion>

// The part of `frame` not drawn in `key`: what a colour-keyed window shows and
// where it takes the pointer.
QRegion regionWithoutKeyColor(const QImage &frame, QRgb key);

// Where `after` differs from `before`: one rectangle per band of changed rows,
// from the first to the last changed column of the band. Everything when the
// sizes differ.
QRegion changedRegion(const QImage &before, const QImage &after);

// The same, looking only inside `within`.
QRegion changedRegion(const QImage &before, const QImage &after, const QRect &within);

// Copies the pixels of `area` from `from` to the same place in `into`, an
// image of the same size and format.
void copyArea(QImage &into, const QImage &from, const QRect &area);
