#include "averagedstamp.h"

#include <algorithm>

AveragedStamp::AveragedStamp(const CanvasStamp &stamp, const BlockImage &background)
{
    const int f = background.factor();
    const QRect whole(0, 0, background.size().width() / f, background.size().height() / f);
    const QRect fine = stamp.bounds();
    const QRect blocks = QRect(QPoint(fine.left() / f, fine.top() / f),
                               QPoint(fine.right() / f, fine.bottom() / f)) &
                         whole;
    if (fine.isEmpty() || blocks.isEmpty())
        return;
    std::vector<ColumnSpan> fineRows(size_t(blocks.height() * f));
    const QRect fineBlocks(blocks.topLeft() * f, blocks.size() * f);
    stamp.cover(fineBlocks, fineRows);
    m_top = blocks.top();
    m_rows.resize(size_t(blocks.height()));
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        ColumnSpan covered;
        for (int dy = 0; dy < f; ++dy)
            covered.add(fineRows[row * size_t(f) + size_t(dy)]);
        ColumnSpan &kept = m_rows[row].blocks;
        if (!covered.isEmpty()) {
            kept.left = std::max(covered.left / f, whole.left());
            kept.right = std::min(covered.right / f, whole.right());
        }
        m_rows[row].first = m_pixels.size();
        if (!kept.isEmpty())
            m_pixels.resize(m_pixels.size() + size_t(kept.right - kept.left + 1));
    }
    average(stamp, background);
}

void AveragedStamp::average(const CanvasStamp &stamp, const BlockImage &background)
{
    // A band of rows at a time: the background's pixels there, the stamp set
    // on them, and the blocks it keeps averaged.
    const int f = background.factor();
    constexpr int bandRows = 8;
    std::vector<QRect> kept;
    for (int bandTop = top(); bandTop <= bottom(); bandTop += bandRows) {
        kept.clear();
        QRect band;
        for (int row = bandTop; row <= std::min(bandTop + bandRows - 1, bottom()); ++row) {
            const ColumnSpan blocks = span(row);
            if (!blocks.isEmpty()) {
                kept.emplace_back(blocks.left, row, blocks.right - blocks.left + 1, 1);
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
        for (const QRect &rect : kept) {
            const auto *from = reinterpret_cast<const QRgb *>(averaged.constScanLine(rect.top()));
            std::copy(from + rect.left(), from + rect.right() + 1,
                      m_pixels.begin() +
                          std::ptrdiff_t(m_rows[size_t(rect.top() + band.top() - m_top)].first));
        }
    }
}

ColumnSpan AveragedStamp::span(int row) const
{
    if (row < top() || row > bottom())
        return {};
    return m_rows[size_t(row - m_top)].blocks;
}

void AveragedStamp::copyTo(QImage &coarse, int row, int left, int right) const
{
    const ColumnSpan blocks = span(row);
    const int from = std::max({left, blocks.left, 0});
    const int to = std::min({right, blocks.right, coarse.width() - 1});
    if (from > to || row < 0 || row >= coarse.height() || coarse.depth() != 32)
        return;
    const auto first = m_pixels.begin() + std::ptrdiff_t(m_rows[size_t(row - m_top)].first +
                                                         size_t(from - blocks.left));
    std::copy(first, first + (to - from + 1),
              reinterpret_cast<QRgb *>(coarse.scanLine(row)) + from);
}

std::size_t AveragedStamp::bytes() const
{
    return m_rows.size() * sizeof(Row) + m_pixels.size() * sizeof(QRgb);
}
