#pragma once

#include "canvas.h"
#include "smoothframe.h"

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A stamp set on a background kept block by block, averaged as reduceFrame
// averages the two: the blocks the stamp sets pixels in, row by row of
// blocks. A hand that moves over a still background is averaged once, and
// shown again by copying a few pixels a row.
class AveragedStamp
{
public:
    // Blocks next to each other in a row, and where their pixels are kept.
    struct Span
    {
        int left = 0;
        int right = -1;
        std::uint32_t first = 0;
    };

    AveragedStamp() = default;
    // Only whole blocks of `background` are kept: one that runs past its
    // edge is left out.
    AveragedStamp(const CanvasStamp &stamp, const BlockImage &background);

    // The rows of blocks it keeps, `top` to `bottom`; none when top is past bottom.
    int top() const { return m_top; }
    int bottom() const { return m_top + int(m_rowStarts.size()) - 2; }
    // The blocks it keeps in `row`, left to right; none outside top() to bottom().
    std::span<const Span> spans(int row) const;
    // From the first block it keeps in `row` to the last.
    ColumnSpan hull(int row) const;
    // Sets the pixels of `coarse` (a pixel a block) in `row`, from column
    // `left` to `right`, to those it keeps there; the others stay.
    void copyTo(QImage &coarse, int row, int left, int right) const;
    // What it holds, in bytes.
    std::size_t bytes() const;

private:
    void keepBlocks(const CanvasStamp &stamp, int factor, const QRect &whole);
    void average(const CanvasStamp &stamp, const BlockImage &background);

    int m_top = 0;
    std::vector<std::uint32_t> m_rowStarts; // a row's first span; one more at the end
    std::vector<Span> m_spans;
    std::vector<QRgb> m_pixels;
};
