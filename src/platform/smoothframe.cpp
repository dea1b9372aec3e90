#include "smoothframe.h"

#include <algorithm>
#include <type_traits>

namespace {

// A fine pixel as two pairs of 16-bit lanes, red and blue, alpha and green,
// so a block's sums take two additions a pixel; a lane holds the sum of up to
// 257 pixels. The key gives zero, as transparent black.
struct Lanes
{
    quint32 redBlue = 0;
    quint32 alphaGreen = 0;

    void add(QRgb pixel, QRgb key)
    {
        const quint32 shown = ((pixel ^ key) & 0x00FFFFFFu) != 0 ? 0xFFFFFFFFu : 0u;
        const quint32 opaque = (pixel | 0xFF000000u) & shown;
        redBlue += opaque & 0x00FF00FFu;
        alphaGreen += (opaque >> 8) & 0x00FF00FFu;
    }
};

// `Factor` is an int or a std::integral_constant: with the factors the clock
// uses known when compiling, the loops unroll and the divisions become
// multiplications.
template<typename Factor>
void reduceArea(const QImage &fine, QPoint fineAt, Factor factor, QRgb key, QImage &coarse,
                const QRect &area)
{
    const int count = factor * factor;
    const auto average = [=](quint32 sum) { return (sum + count / 2) / count; };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto *out = reinterpret_cast<QRgb *>(coarse.scanLine(y));
        const int fineTop = y * factor - fineAt.y();
        for (int x = area.left(); x <= area.right(); ++x) {
            Lanes sum;
            for (int dy = 0; dy < factor; ++dy) {
                const auto *in = reinterpret_cast<const QRgb *>(fine.constScanLine(fineTop + dy)) +
                                 (x * factor - fineAt.x());
                for (int dx = 0; dx < factor; ++dx)
                    sum.add(in[dx], key);
            }
            out[x] = average(sum.alphaGreen >> 16) << 24 | average(sum.redBlue >> 16) << 16 |
                     average(sum.alphaGreen & 0xFFFFu) << 8 | average(sum.redBlue & 0xFFFFu);
        }
    }
}

template<int Factor> constexpr std::integral_constant<int, Factor> fixed{};

} // namespace

void reduceFrame(const QImage &fine, int factor, QRgb key, QImage &coarse,
                 std::span<const QRect> areas)
{
    reduceFrame(fine, QPoint(0, 0), factor, key, coarse, areas);
}

void reduceFrame(const QImage &fine, QPoint fineAt, int factor, QRgb key, QImage &coarse,
                 std::span<const QRect> areas)
{
    if (factor < 1 || factor > 16 || fine.depth() != 32 || coarse.depth() != 32)
        return;
    // The coarse pixels whose blocks the fine part holds whole.
    const auto up = [factor](int v) { return v >= 0 ? (v + factor - 1) / factor : -(-v / factor); };
    const auto down = [factor](int v) {
        return v >= 0 ? v / factor : -((-v + factor - 1) / factor);
    };
    const QRect bounds =
        QRect(QPoint(up(fineAt.x()), up(fineAt.y())),
              QPoint(down(fineAt.x() + fine.width()) - 1, down(fineAt.y() + fine.height()) - 1)) &
        coarse.rect();
    for (const QRect &requested : areas) {
        const QRect area = requested & bounds;
        if (area.isEmpty())
            continue;
        switch (factor) {
        case 1:
            reduceArea(fine, fineAt, fixed<1>, key, coarse, area);
            break;
        case 2:
            reduceArea(fine, fineAt, fixed<2>, key, coarse, area);
            break;
        case 3:
            reduceArea(fine, fineAt, fixed<3>, key, coarse, area);
            break;
        case 4:
            reduceArea(fine, fineAt, fixed<4>, key, coarse, area);
            break;
        default:
            reduceArea(fine, fineAt, factor, key, coarse, area);
            break;
        }
    }
}

BlockImage::BlockImage(const QImage &fine, int factor)
{
    if (fine.isNull() || fine.depth() != 32 || factor < 1 || factor > 16)
        return;
    m_size = fine.size();
    m_factor = factor;
    m_columns = (m_size.width() + factor - 1) / factor;
    const int rows = (m_size.height() + factor - 1) / factor;
    m_blocks.resize(std::size_t(m_columns) * std::size_t(rows));
    std::vector<QRgb> block;
    for (int by = 0; by < rows; ++by) {
        const int top = by * factor;
        const int height = std::min(factor, m_size.height() - top);
        for (int bx = 0; bx < m_columns; ++bx) {
            const int left = bx * factor;
            const int width = std::min(factor, m_size.width() - left);
            // A block the picture's edge cuts is kept with the pixels it has.
            block.assign(std::size_t(factor) * std::size_t(factor), 0);
            for (int dy = 0; dy < height; ++dy) {
                const auto *line = reinterpret_cast<const QRgb *>(fine.constScanLine(top + dy));
                std::copy(line + left, line + left + width, block.begin() + dy * factor);
            }
            const QRgb first = block.front() | 0xFF000000u;
            const bool plain = width == factor && height == factor &&
                               std::all_of(block.begin(), block.end(), [first](QRgb pixel) {
                                   return (pixel | 0xFF000000u) == first;
                               });
            quint32 &kept = m_blocks[std::size_t(by) * std::size_t(m_columns) + std::size_t(bx)];
            if (plain) {
                kept = first;
            } else {
                kept = quint32(m_pixels.size());
                m_pixels.insert(m_pixels.end(), block.begin(), block.end());
            }
        }
    }
    m_pixels.shrink_to_fit();
}

namespace {

// One row of blocks into `out`, from column `left` to `right`: `Factor` as
// in reduceArea, so the copy of a block's row unrolls.
template<typename Factor>
void copyBlockRow(const quint32 *blocks, const QRgb *pixels, Factor factor, int dy, int left,
                  int right, QRgb *out)
{
    for (int x = left; x <= right;) {
        const int bx = x / factor;
        const int end = std::min((bx + 1) * factor, right + 1);
        const quint32 kept = blocks[bx];
        if (end - x == factor) {
            if (kept & 0x80000000u) {
                for (int i = 0; i < factor; ++i)
                    out[i] = QRgb(kept);
            } else {
                const QRgb *from = pixels + kept + std::size_t(dy * factor);
                for (int i = 0; i < factor; ++i)
                    out[i] = from[i];
            }
        } else if (kept & 0x80000000u) {
            std::fill(out, out + (end - x), QRgb(kept));
        } else {
            const QRgb *from = pixels + kept + std::size_t(dy * factor + (x - bx * factor));
            std::copy(from, from + (end - x), out);
        }
        out += end - x;
        x = end;
    }
}

} // namespace

void BlockImage::copyTo(QImage &target, QPoint targetAt, const QRect &area) const
{
    const QRect copied = area & QRect(QPoint(0, 0), m_size) & QRect(targetAt, target.size());
    if (copied.isEmpty() || target.depth() != 32)
        return;
    const int f = m_factor;
    for (int y = copied.top(); y <= copied.bottom(); ++y) {
        QRgb *out = reinterpret_cast<QRgb *>(target.scanLine(y - targetAt.y())) +
                    (copied.left() - targetAt.x());
        const quint32 *blocks = m_blocks.data() + std::size_t(y / f) * std::size_t(m_columns);
        const int dy = y % f;
        if (f == 3)
            copyBlockRow(blocks, m_pixels.data(), fixed<3>, dy, copied.left(), copied.right(), out);
        else
            copyBlockRow(blocks, m_pixels.data(), f, dy, copied.left(), copied.right(), out);
    }
}

std::size_t BlockImage::bytes() const
{
    return m_blocks.size() * sizeof(quint32) + m_pixels.size() * sizeof(QRgb);
}

std::vector<QRect> coarseAreas(std::span<const QRect> fineAreas, int factor, QSize coarseSize)
{
    std::vector<QRect> result;
    if (factor < 1)
        return result;
    // Division rounding towards minus infinity, so areas left of or above the
    // origin round outwards too.
    const auto down = [factor](int v) {
        return v >= 0 ? v / factor : -((-v + factor - 1) / factor);
    };
    const QRect bounds(QPoint(0, 0), coarseSize);
    result.reserve(fineAreas.size());
    for (const QRect &area : fineAreas) {
        if (area.isEmpty())
            continue;
        const QRect coarse = QRect(QPoint(down(area.left()), down(area.top())),
                                   QPoint(down(area.right()), down(area.bottom()))) &
                             bounds;
        if (!coarse.isEmpty())
            result.push_back(coarse);
    }
    return result;
}

QRegion visibleRegion(const QImage &image)
{
    const QImage argb = image.format() == QImage::Format_ARGB32_Premultiplied
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Rows of the same runs make one band of taller boxes: a face's straight
    // sides and the panel's rows repeat.
    std::vector<QRect> rects;
    std::size_t bandStart = 0;
    std::vector<QRect> row;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        row.clear();
        int x = 0;
        while (x < argb.width()) {
            while (x < argb.width() && qAlpha(line[x]) == 0)
                ++x;
            const int start = x;
            while (x < argb.width() && qAlpha(line[x]) != 0)
                ++x;
            if (x > start)
                row.emplace_back(start, y, x - start, 1);
        }
        const bool sameAsBand =
            bandStart < rects.size() && rects.size() - bandStart == row.size() &&
            std::equal(row.begin(), row.end(),
                       rects.begin() + static_cast<std::ptrdiff_t>(bandStart),
                       [](const QRect &a, const QRect &b) {
                           return a.left() == b.left() && a.right() == b.right();
                       });
        if (sameAsBand) {
            for (auto it = rects.begin() + static_cast<std::ptrdiff_t>(bandStart);
                 it != rects.end(); ++it)
                it->setBottom(y);
        } else {
            bandStart = rects.size();
            rects.insert(rects.end(), row.begin(), row.end());
        }
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}
