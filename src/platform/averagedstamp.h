#pragma once

#include "canvas.h"
#include "smoothframe.h"

#include <QImage>
#include <cstddef>
#include <vector>

// A stamp set on a background kept block by block, averaged as reduceFrame
// averages the two: for each row of blocks the stamp sets pixels in, the
// blocks from the first to the last of them. A hand that moves over a still
// background is averaged once, and shown again by copying a few pixels a row.
class AveragedStamp
{
public:
    AveragedStamp() = default;
    // Only whole blocks of `background` are kept: one that runs past its
    // edge is left out.
    AveragedStamp(const CanvasStamp &stamp, const BlockImage &background);

    // The rows of blocks it keeps, `top` to `bottom`; none when top is past bottom.
    int top() const { return m_top; }
    int bottom() const { return m_top + int(m_rows.size()) - 1; }
    // The blocks it keeps in `row`; none outside top() to bottom().
    ColumnSpan span(int row) const;
    // Sets the pixels of `coarse` (a pixel a block) in `row`, from column
    // `left` to `right`, to those it keeps there; the others stay.
    void copyTo(QImage &coarse, int row, int left, int right) const;
    // What it holds, in bytes.
    std::size_t bytes() const;

private:
    struct Row
    {
        ColumnSpan blocks;
        std::size_t first = 0; // of its pixels
    };
    void average(const CanvasStamp &stamp, const BlockImage &background);

    int m_top = 0;
    std::vector<Row> m_rows;
    std::vector<QRgb> m_pixels;
};
