/*
 * Averages the blocks that a stamp's runs touch once, so that they can later be copied into a
 * picture with one pixel per block. The constructor first lays out the storage in keepBlocks,
 * which merges runs into spans and gives each span its place in one flat pixel array; average then
 * fills that array. The order matters, since average finds its blocks through the spans and row
 * index that keepBlocks builds. The other methods only read, with spans as the lookup behind hull
 * and copyTo.
 */
#include "averagedstamp.h"

#include <algorithm>
#include <numeric>
#include <tuple>

AveragedStamp::AveragedStamp(const CanvasStamp &stamp, const BlockImage &background)
{
    const int f = background.factor();
    // Integer division drops a partial block at the right or bottom: a width of 103 at factor 4
    // gives 25 blocks, columns 0 to 24.
    const QRect whole(0, 0, background.size().width() / f, background.size().height() / f);
    keepBlocks(stamp, f, whole);
    average(stamp, background);
}

void AveragedStamp::keepBlocks(const CanvasStamp &stamp, int factor, const QRect &whole)
{
    // The runs' blocks, row by row of blocks; those next to each other or
    // overlapping are one span.
    struct Blocks
    {
        int row;
        int left;
        int right;
    };
    std::vector<Blocks> blocks;
    stamp.forEachRun([&](int row, int left, int right) {
        const Blocks run{row / factor, std::max(left / factor, whole.left()),
                         std::min(right / factor, whole.right())};
        if (run.row <= whole.bottom() && run.left <= run.right)
            blocks.push_back(run);
    });
    if (blocks.empty())
        return;
    // Several device rows fall into one row of blocks, so the runs' left ends are out of order
    // until sorted. The merge below looks at the last span only, which is enough only in this
    // order.
    std::sort(blocks.begin(), blocks.end(), [](const Blocks &a, const Blocks &b) {
        return std::tie(a.row, a.left) < std::tie(b.row, b.left);
    });
    std::vector<int> spanRows;
    for (const Blocks &run : blocks) {
        // With a last span of 1 to 3, a run of 4 to 6 extends it to 1 to 6, while one of 5 to 6
        // opens a new span.
        if (!spanRows.empty() && spanRows.back() == run.row &&
            run.left <= m_spans.back().right + 1) {
            m_spans.back().right = std::max(m_spans.back().right, run.right);
        } else {
            m_spans.push_back({run.left, run.right, 0});
            spanRows.push_back(run.row);
        }
    }
    // A row's spans start where those of the rows above it end.
    m_top = spanRows.front();
    // Spans in rows 3, 3 and 5 give the counts 0, 2, 0, 1, summed to 0, 2, 2, 3: row 3 has spans 0
    // and 1, row 4 none, row 5 span 2.
    m_rowStarts.assign(size_t(spanRows.back() - m_top + 2), 0);
    for (const int row : spanRows)
        ++m_rowStarts[size_t(row - m_top + 1)];
    std::partial_sum(m_rowStarts.begin(), m_rowStarts.end(), m_rowStarts.begin());
    for (Span &span : m_spans) {
        span.first = std::uint32_t(m_pixels.size());
        m_pixels.resize(m_pixels.size() + size_t(span.right - span.left + 1));
    }
}

void AveragedStamp::average(const CanvasStamp &stamp, const BlockImage &background)
{
    // A band of rows at a time: the background's pixels there, the stamp set
    // on them, and the blocks it keeps averaged.
    const int f = background.factor();
    constexpr int bandRows = 8;
    std::vector<QRect> kept;
    // Parallel to `kept`; the pointers stay valid because m_spans no longer changes.
    std::vector<const Span *> spansKept;
    for (int bandTop = top(); bandTop <= bottom(); bandTop += bandRows) {
        kept.clear();
        spansKept.clear();
        QRect band;
        for (int row = bandTop; row <= std::min(bandTop + bandRows - 1, bottom()); ++row) {
            for (const Span &span : spans(row)) {
                kept.emplace_back(span.left, row, span.right - span.left + 1, 1);
                spansKept.push_back(&span);
                band |= kept.back();
            }
        }
        if (band.isEmpty())
            continue;
        const QPoint fineAt = band.topLeft() * f;
        QImage part(band.size() * f, QImage::Format_RGB32);
        background.copyTo(part, fineAt, QRect(fineAt, part.size()));
        stamp.setOn(part, fineAt);
        QImage averaged(band.size(), QImage::Format_ARGB32_Premultiplied);
        for (QRect &rect : kept)
            rect.translate(-band.topLeft());
        reduceFrame(part, QPoint(0, 0), f, background.key(), averaged, kept);
        // Only the kept blocks are read back; `averaged` starts out uninitialised, so its other
        // pixels mean nothing here.
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const QRect &rect = kept[i];
            const auto *from = reinterpret_cast<const QRgb *>(averaged.constScanLine(rect.top()));
            std::copy(from + rect.left(), from + rect.right() + 1,
                      m_pixels.begin() + std::ptrdiff_t(spansKept[i]->first));
        }
    }
}

std::span<const AveragedStamp::Span> AveragedStamp::spans(int row) const
{
    if (row < top() || row > bottom())
        return {};
    // The extra last entry of m_rowStarts makes `index + 1` valid for the bottom row too.
    const auto index = size_t(row - m_top);
    return std::span(m_spans).subspan(m_rowStarts[index],
                                      m_rowStarts[index + 1] - m_rowStarts[index]);
}

ColumnSpan AveragedStamp::hull(int row) const
{
    const std::span<const Span> kept = spans(row);
    ColumnSpan result;
    if (!kept.empty())
        result.add(kept.front().left, kept.back().right);
    return result;
}

void AveragedStamp::copyTo(QImage &coarse, int row, int left, int right) const
{
    if (row < 0 || row >= coarse.height() || coarse.depth() != 32)
        return;
    auto *line = reinterpret_cast<QRgb *>(coarse.scanLine(row));
    for (const Span &span : spans(row)) {
        const int from = std::max({left, span.left, 0});
        const int to = std::min({right, span.right, coarse.width() - 1});
        if (from > to)
            continue;
        // A span of 4 to 9 whose pixels start at 20, copied from column 6, starts at pixel 22.
        const auto first = m_pixels.begin() + std::ptrdiff_t(span.first + size_t(from - span.left));
        std::copy(first, first + (to - from + 1), line + from);
    }
}

std::size_t AveragedStamp::bytes() const
{
    return m_rowStarts.size() * sizeof(std::uint32_t) + m_spans.size() * sizeof(Span) +
           m_pixels.size() * sizeof(QRgb);
}
