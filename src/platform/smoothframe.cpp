/*
 * Shrinks a picture drawn at a whole multiple of its final size by averaging square blocks of
 * pixels, with the key colour turning transparent. reduceFrame does this directly from a fine
 * image, while BlockImage works the averages out once and then serves both the fine pixels
 * (copyTo) and the reduced ones (reduceTo). Both go through the same averaging, so their results
 * agree. coarseAreas translates changed fine areas into the coarse pixels they touch, and
 * visibleRegion turns the alpha of an image into a region.
 */
#include "smoothframe.h"

#include <algorithm>
#include <array>
#include <bit>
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
        // A mask of all ones or all zeros instead of a branch. The top byte is left out of the
        // comparison, so a pixel's own alpha does not matter.
        const quint32 shown = ((pixel ^ key) & 0x00FFFFFFu) != 0 ? 0xFFFFFFFFu : 0u;
        // Each shown pixel counts with alpha 255, so the averaged alpha is the share of the block
        // that is shown.
        const quint32 opaque = (pixel | 0xFF000000u) & shown;
        redBlue += opaque & 0x00FF00FFu;
        alphaGreen += (opaque >> 8) & 0x00FF00FFu;
    }
    // The average of `count` pixels added, each channel rounded to nearest.
    QRgb average(int count) const
    {
        // Key pixels add nothing but are still counted, which makes the colours come out
        // premultiplied. With 4 of 9 pixels shown, alpha is (4 * 255 + 4) / 9 = 113.
        const auto channel = [count](quint32 sum) {
            return (sum + quint32(count) / 2) / quint32(count);
        };
        return channel(alphaGreen >> 16) << 24 | channel(redBlue >> 16) << 16 |
               channel(alphaGreen & 0xFFFFu) << 8 | channel(redBlue & 0xFFFFu);
    }
};

// The average of a block all of `colour`.
QRgb plainAverage(QRgb colour, QRgb key)
{
    // Must give what Lanes would for the same block, since reduceArea uses either one depending on
    // the block.
    return ((colour ^ key) & 0x00FFFFFFu) != 0 ? (colour | 0xFF000000u) : 0u;
}

// `Factor` is an int or a std::integral_constant: with the factors the clock
// uses known when compiling, the loops unroll and the divisions become
// multiplications.
template<typename Factor>
void reduceArea(const QImage &fine, QPoint fineAt, Factor factor, QRgb key, QImage &coarse,
                const QRect &area)
{
    const int count = factor * factor;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto *out = reinterpret_cast<QRgb *>(coarse.scanLine(y));
        // Coarse coordinates belong to the whole frame, while `fine` may hold just a part starting
        // at fineAt. With factor 3, row 5 begins at frame row 15, which is row 3 of a part
        // starting at 12.
        const int fineTop = y * factor - fineAt.y();
        std::array<const QRgb *, 16> lines{};
        for (int dy = 0; dy < factor; ++dy)
            lines[size_t(dy)] = reinterpret_cast<const QRgb *>(fine.constScanLine(fineTop + dy));
        for (int x = area.left(); x <= area.right(); ++x) {
            const auto in = [&](int dy) { return lines[size_t(dy)] + (x * factor - fineAt.x()); };
            // Most blocks are of one colour, which is then their average.
            const QRgb first = in(0)[0];
            // Whole pixels are compared here, top byte included. Blocks differing only in that
            // byte take the longer way below and get the same result.
            bool plain = true;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx)
                    plain &= in(dy)[dx] == first;
            }
            if (plain) {
                out[x] = plainAverage(first, key);
                continue;
            }
            Lanes sum;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx)
                    sum.add(in(dy)[dx], key);
            }
            out[x] = sum.average(count);
        }
    }
}

// Carries the factor in its type; it converts to int wherever reduceArea calculates with it.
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
    // A factor of 16 makes 256 pixels a block, whose sum of 256 * 255 = 65280 still fits a 16-bit
    // lane, and it fills the 16 line pointers in reduceArea. Raising the limit means changing
    // both.
    if (factor < 1 || factor > 16 || fine.depth() != 32 || coarse.depth() != 32)
        return;
    // The coarse pixels whose blocks the fine part holds whole.
    const auto up = [factor](int v) { return v >= 0 ? (v + factor - 1) / factor : -(-v / factor); };
    const auto down = [factor](int v) {
        return v >= 0 ? v / factor : -((-v + factor - 1) / factor);
    };
    // Rounds inwards, so no block reads outside `fine`. With factor 3, a part 10 wide starting at
    // 4 holds 4..13; up(4) = 2 and down(14) - 1 = 3, so coarse pixels 2 and 3 are written, from
    // fine 6..11.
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

// Splits the picture into blocks numbered row by row. Each has an average and a bit telling
// whether it is mixed; only mixed blocks keep their pixels, one after another in block order, so a
// block's place in m_pixels is the number of mixed blocks before it.
BlockImage::BlockImage(const QImage &fine, int factor, QRgb key)
{
    if (fine.isNull() || fine.depth() != 32 || factor < 1 || factor > 16)
        return;
    m_size = fine.size();
    m_factor = factor;
    m_key = key;
    // Rounded up so that a cut block at the edge gets a column too: 7 pixels at factor 3 make 3
    // columns.
    m_columns = (m_size.width() + factor - 1) / factor;
    const int rows = (m_size.height() + factor - 1) / factor;
    const std::size_t count = std::size_t(m_columns) * std::size_t(rows);
    m_averages.resize(count);
    m_mixed.resize((count + 63) / 64);
    m_mixedBefore.resize(m_mixed.size());
    std::vector<QRgb> block;
    for (int by = 0; by < rows; ++by) {
        const int top = by * factor;
        const int height = std::min(factor, m_size.height() - top);
        for (int bx = 0; bx < m_columns; ++bx) {
            const int left = bx * factor;
            const int width = std::min(factor, m_size.width() - left);
            // A block the picture's edge cuts is kept with the pixels it has.
            block.assign(std::size_t(factor) * std::size_t(factor), 0);
            // Pixels beyond the picture's edge stay 0. The padding gives every stored block factor
            // * factor entries, which copyRow relies on to find them.
            for (int dy = 0; dy < height; ++dy) {
                const auto *line = reinterpret_cast<const QRgb *>(fine.constScanLine(top + dy));
                std::copy(line + left, line + left + width, block.begin() + dy * factor);
            }
            const QRgb first = block.front() | 0xFF000000u;
            const bool whole = width == factor && height == factor;
            // A cut block is always stored as mixed, even when it has one colour. Its average is
            // set to 0 below and is not read, because reduceTo stops at the whole blocks.
            const bool plain =
                whole && std::all_of(block.begin(), block.end(), [first](QRgb pixel) {
                    return (pixel | 0xFF000000u) == first;
                });
            const std::size_t index = std::size_t(by) * std::size_t(m_columns) + std::size_t(bx);
            Lanes sum;
            for (const QRgb pixel : block)
                sum.add(pixel, key);
            m_averages[index] = whole ? sum.average(factor * factor) : 0u;
            if (!plain) {
                m_mixed[index / 64] |= quint64(1) << (index % 64);
                m_pixels.insert(m_pixels.end(), block.begin(), block.end());
            }
        }
    }
    // Running totals per 64-bit word, so that mixedBefore needs one lookup and one bit count
    // instead of a scan from the start.
    quint32 before = 0;
    for (std::size_t word = 0; word < m_mixed.size(); ++word) {
        m_mixedBefore[word] = before;
        before += quint32(std::popcount(m_mixed[word]));
    }
    m_pixels.shrink_to_fit();
}

bool BlockImage::isMixed(std::size_t index) const
{
    return (m_mixed[index / 64] >> (index % 64)) & 1u;
}

std::size_t BlockImage::mixedBefore(std::size_t index) const
{
    // Keeps the bits below the block's own. Block 70 is bit 6 of word 1, so the mask is 63 and
    // bits 0..5 are added to the total of word 0.
    const quint64 below = (quint64(1) << (index % 64)) - 1;
    return m_mixedBefore[index / 64] + std::size_t(std::popcount(m_mixed[index / 64] & below));
}

QRgb BlockImage::plainColour(std::size_t index) const
{
    // A block of the key colour averages to transparent; any other is opaque.
    const QRgb average = m_averages[index];
    // Valid for plain blocks only: there 0 can mean nothing but the key, since other averages have
    // alpha 255. The colour comes back opaque whatever top byte the source had.
    return average != 0 ? average : (m_key | 0xFF000000u);
}

// Copies the fine columns left..right, both included, of row `dy` within one row of blocks; `out`
// points at the target pixel for `left`.
template<typename Factor>
void BlockImage::copyRow(std::size_t rowStart, Factor factor, int dy, int left, int right,
                         QRgb *out) const
{
    // The mixed blocks are counted once for the row's first block, then one
    // by one along it.
    std::size_t mixed = mixedBefore(rowStart + std::size_t(left / factor));
    for (int x = left; x <= right;) {
        const int bx = x / factor;
        // Stops at the block's end or the area's, whichever comes first. With factor 3, columns
        // 4..10 are done as 4..5, 6..8 and 9..10.
        const int end = std::min((bx + 1) * factor, right + 1);
        const std::size_t index = rowStart + std::size_t(bx);
        const int count = end - x;
        const bool whole = count == factor;
        // A whole block's row by a loop of known length: a few pixels, less
        // than a call to copy them would cost.
        if (isMixed(index)) {
            // Skips the mixed blocks before this one, then the rows above `dy`, then the columns
            // left of x, which are nonzero only when the area starts inside a block.
            const QRgb *from = m_pixels.data() + mixed * std::size_t(factor * factor) +
                               std::size_t(dy * factor + (x - bx * factor));
            if (whole) {
                for (int i = 0; i < factor; ++i)
                    out[i] = from[i];
            } else {
                std::copy(from, from + count, out);
            }
            // Also needed after a block copied in part, as the next mixed block's pixels follow
            // this whole block in m_pixels.
            ++mixed;
        } else if (whole) {
            const QRgb colour = plainColour(index);
            for (int i = 0; i < factor; ++i)
                out[i] = colour;
        } else {
            std::fill(out, out + count, plainColour(index));
        }
        out += end - x;
        x = end;
    }
}

void BlockImage::copyTo(QImage &target, QPoint targetAt, const QRect &area) const
{
    // `area` and `targetAt` are in the picture's fine pixels, with targetAt the picture position
    // of the target's top left pixel. Clipping to both keeps the reads and writes below in range.
    const QRect copied = area & QRect(QPoint(0, 0), m_size) & QRect(targetAt, target.size());
    if (copied.isEmpty() || target.depth() != 32)
        return;
    const int f = m_factor;
    for (int y = copied.top(); y <= copied.bottom(); ++y) {
        QRgb *out = reinterpret_cast<QRgb *>(target.scanLine(y - targetAt.y())) +
                    (copied.left() - targetAt.x());
        const std::size_t rowStart = std::size_t(y / f) * std::size_t(m_columns);
        if (f == 3)
            copyRow(rowStart, fixed<3>, y % f, copied.left(), copied.right(), out);
        else
            copyRow(rowStart, f, y % f, copied.left(), copied.right(), out);
    }
}

void BlockImage::reduceTo(QImage &coarse, const QRect &area) const
{
    if (coarse.depth() != 32)
        return;
    const int f = m_factor;
    // Here `area` is in coarse pixels, one for each block. Dividing rounds down and so leaves out
    // the blocks cut by the picture's edge.
    const QRect whole = area & QRect(0, 0, m_size.width() / f, m_size.height() / f) & coarse.rect();
    for (int y = whole.top(); y <= whole.bottom(); ++y) {
        const QRgb *from = m_averages.data() + std::size_t(y) * std::size_t(m_columns);
        std::copy(from + whole.left(), from + whole.right() + 1,
                  reinterpret_cast<QRgb *>(coarse.scanLine(y)) + whole.left());
    }
}

std::size_t BlockImage::bytes() const
{
    // Counts the elements held, not spare capacity or the object itself.
    return m_averages.size() * sizeof(QRgb) + m_mixed.size() * sizeof(quint64) +
           m_mixedBefore.size() * sizeof(quint32) + m_pixels.size() * sizeof(QRgb);
}

// Rounds outwards, unlike the bounds in reduceFrame, so that a coarse pixel touched by any part of
// an area is included. Results may overlap: at factor 3, fine columns 0..3 and 4..5 both touch
// coarse column 1.
std::vector<QRect> coarseAreas(std::span<const QRect> fineAreas, int factor, QSize coarseSize)
{
    std::vector<QRect> result;
    if (factor < 1)
        return result;
    // Division rounding towards minus infinity, so areas left of or above the
    // origin round outwards too.
    const auto down = [factor](int v) {
        // For -1 at factor 3 this gives -1, where plain division would give 0.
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
    // The scan below reads 32-bit pixels with alpha in the top byte, so other formats are
    // converted first.
    const QImage argb = image.format() == QImage::Format_ARGB32_Premultiplied
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Rows of the same runs make one band of taller boxes: a face's straight
    // sides and the panel's rows repeat.
    std::vector<QRect> rects;
    // Index in `rects` of the current band's first box; the band runs from there to the end.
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
        // A blank row moves bandStart to the end of `rects`, so the next row with runs starts a
        // new band and no box is stretched across the gap.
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
    // setRects takes the boxes as they are and needs them sorted by row, then column, without
    // overlap or touching sides, and of equal height within a band. The scan order, the clear
    // pixel between two runs and extending all boxes of a band together ensure this.
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}
