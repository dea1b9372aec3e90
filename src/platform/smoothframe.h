#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <cstddef>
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
// The same from a part of the fine frame: `fine` holds the fine pixels whose
// top-left stands at `fineAt`. Coarse pixels whose block `fine` does not hold
// whole are left as they are.
void reduceFrame(const QImage &fine, QPoint fineAt, int factor, QRgb key, QImage &coarse,
                 std::span<const QRect> areas);

// A fine picture (Format_RGB32) kept block by block, `factor` x `factor`
// pixels a block: a block of one colour as that colour, any other as all of
// its pixels. A clock's still picture is mostly of one colour block by block,
// so kept this way it takes little more than the coarse frame, where the
// whole fine picture would take factor squared times as much.
class BlockImage
{
public:
    BlockImage() = default;
    // An empty picture, or a factor outside 1 to 16, keeps nothing.
    BlockImage(const QImage &fine, int factor);

    QSize size() const { return m_size; }
    // Copies the pixels of `area`, in this picture's coordinates and clipped
    // to it and to `target`, into `target`, whose top-left stands at
    // `targetAt` here.
    void copyTo(QImage &target, QPoint targetAt, const QRect &area) const;
    // What it holds, in bytes.
    std::size_t bytes() const;

private:
    QSize m_size;
    int m_factor = 1;
    int m_columns = 0; // blocks a row
    // Per block: its colour, with the top bit set as every Format_RGB32
    // pixel has it; or, the top bit clear, where its pixels start in m_pixels.
    std::vector<quint32> m_blocks;
    std::vector<QRgb> m_pixels;
};

// The coarse areas that cover `fineAreas` (fine pixels) once reduced by
// `factor`: each rounded outwards and clipped to `coarseSize`; empty ones are
// left out.
std::vector<QRect> coarseAreas(std::span<const QRect> fineAreas, int factor, QSize coarseSize);

// The part of `image` (ARGB32 premultiplied) that is not fully transparent:
// where the window takes the pointer.
QRegion visibleRegion(const QImage &image);
