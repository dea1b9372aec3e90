#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <span>
#include <vector>

// Reduces `fine` (Format_RGB32, `factor` times the size of `coarse` in each
// direction) into `coarse` (Format_ARGB32_Premultiplied) over `areas`, given
// in coarse pixels: each coarse pixel is the average of its factor x factor
// block, in premultiplied colour, with pixels of `key` counting as fully
// transparent. Pixels of `coarse` outside `areas` are left as they are.
//
// Each channel is rounded to nearest, halves up: a 2 x 2 block with two
// opaque white pixels gives alpha 128 and colour 128. `factor` runs from 1 to
// 16; for others, or images of other depths, it does nothing. Only whole
// blocks are read: a coarse pixel whose block runs past `fine` (a fractional
// pixel ratio rounds both sizes up) is left as it is too.
void reduceFrame(const QImage &fine, int factor, QRgb key, QImage &coarse,
                 std::span<const QRect> areas);

// The coarse areas that cover `fineAreas` (fine pixels) once reduced by
// `factor`: each rounded outwards and clipped to `coarseSize`; empty ones are
// left out.
std::vector<QRect> coarseAreas(std::span<const QRect> fineAreas, int factor, QSize coarseSize);

// The part of `image` (ARGB32 premultiplied) that is not fully transparent:
// where the window takes the pointer.
QRegion visibleRegion(const QImage &image);
