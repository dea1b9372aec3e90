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
void reduceArea(const QImage &fine, Factor factor, QRgb key, QImage &coarse, const QRect &area)
{
    const int count = factor * factor;
    const auto average = [=](quint32 sum) { return (sum + count / 2) / count; };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto *out = reinterpret_cast<QRgb *>(coarse.scanLine(y));
        const int fineTop = y * factor;
        for (int x = area.left(); x <= area.right(); ++x) {
            Lanes sum;
            for (int dy = 0; dy < factor; ++dy) {
                const auto *in =
                    reinterpret_cast<const QRgb *>(fine.constScanLine(fineTop + dy)) + x * factor;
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
    if (factor < 1 || factor > 16 || fine.depth() != 32 || coarse.depth() != 32)
        return;
    const QRect bounds = QRect(0, 0, fine.width() / factor, fine.height() / factor) & coarse.rect();
    for (const QRect &requested : areas) {
        const QRect area = requested & bounds;
        if (area.isEmpty())
            continue;
        switch (factor) {
        case 1:
            reduceArea(fine, fixed<1>, key, coarse, area);
            break;
        case 2:
            reduceArea(fine, fixed<2>, key, coarse, area);
            break;
        case 3:
            reduceArea(fine, fixed<3>, key, coarse, area);
            break;
        case 4:
            reduceArea(fine, fixed<4>, key, coarse, area);
            break;
        default:
            reduceArea(fine, factor, key, coarse, area);
            break;
        }
    }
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
