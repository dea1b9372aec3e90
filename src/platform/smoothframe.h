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
    // An empty picture, or a factor outside 1 to 16, keeps nothing. Pixels
    // of `key` are transparent in the averages, as in reduceFrame.
    BlockImage(const QImage &fine, int factor, QRgb key);

    QSize size() const { return m_size; }
    int factor() const { return m_factor; }
    QRgb key() const { return m_key; }
    // Copies the pixels of `area`, in this picture's coordinates and clipped
    // to it and to `target`, into `target`, whose top-left stands at
    // `targetAt` here.
    void copyTo(QImage &target, QPoint targetAt, const QRect &area) const;
    // Sets the pixels of `area` in `coarse` (Format_ARGB32_Premultiplied, a
    // pixel a block) to the blocks' averages, as reduceFrame gives them from
    // the whole picture; averaged once, when the picture was kept.
    void reduceTo(QImage &coarse, const QRect &area) const;
    // What it holds, in bytes.
    std::size_t bytes() const;

private:
    // Whether block `index` is kept pixel by pixel, and how many such blocks
    // come before it.
    bool isMixed(std::size_t index) const;
    std::size_t mixedBefore(std::size_t index) const;
    QRgb plainColour(std::size_t index) const;
    // Row `dy` of a row of blocks from fine column `left` to `right` into
    // `out`; `Factor` known when compiling unrolls the copy.
    template<typename Factor>
    void copyRow(std::size_t rowStart, Factor factor, int dy, int left, int right, QRgb *out) const;

    QSize m_size;
    int m_factor = 1;
    QRgb m_key = 0;
    int m_columns = 0; // blocks a row
    // Per block, as reduceFrame averages it: the frame a still picture gives,
    // and the colour of a block of one colour.
    std::vector<QRgb> m_averages;
    // A bit per block kept pixel by pixel, and how many such blocks come
    // before each word of bits: where a block's pixels are is counted, not stored.
    std::vector<quint64> m_mixed;
    std::vector<quint32> m_mixedBefore;
    std::vector<QRgb> m_pixels;
};

// The coarse areas that cover `fineAreas` (fine pixels) once reduced by
// `factor`: each rounded outwards and clipped to `coarseSize`; empty ones are
// left out.
std::vector<QRect> coarseAreas(std::span<const QRect> fineAreas, int factor, QSize coarseSize);

// The part of `image` (ARGB32 premultiplied) that is not fully transparent:
// where the window takes the pointer.
QRegion visibleRegion(const QImage &image);
