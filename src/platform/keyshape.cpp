#include "keyshape.h"

#include <algorithm>
#include <cstring>
#include <vector>

QRegion regionWithoutKeyColor(const QImage &frame, QRgb key)
{
    const QImage image = frame.format() == QImage::Format_RGB32
                             ? frame
                             : frame.convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = key | 0xFF000000u;
    std::vector<QRect> runs;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int x = 0;
        while (x < image.width()) {
            while (x < image.width() && (line[x] | 0xFF000000u) == wanted)
                ++x;
            const int start = x;
            while (x < image.width() && (line[x] | 0xFF000000u) != wanted)
                ++x;
            if (x > start)
                runs.emplace_back(start, y, x - start, 1);
        }
    }
    QRegion region;
    region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}

QRegion changedRegion(const QImage &before, const QImage &after)
{
    return changedRegion(before, after, after.rect());
}

QRegion changedRegion(const QImage &before, const QImage &after, const QRect &within)
{
    if (before.size() != after.size() || before.format() != after.format() || after.depth() != 32)
        return QRegion(after.rect());
    const QRect area = within.intersected(after.rect());
    if (area.isEmpty())
        return QRegion();
    QRegion changed;
    const int end = area.right() + 1; // one past the last column looked at
    int bandTop = -1;
    int left = end;
    int right = -1;
    const auto closeBand = [&](int bottom) {
        if (bandTop >= 0)
            changed += QRect(QPoint(left, bandTop), QPoint(right, bottom));
        bandTop = -1;
        left = end;
        right = -1;
    };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(before.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(after.constScanLine(y));
        // Most rows are alike; a whole-row compare finds that fastest.
        if (std::memcmp(a + area.left(), b + area.left(), std::size_t(area.width()) * 4) == 0) {
            closeBand(y - 1);
            continue;
        }
        int first = area.left();
        while (a[first] == b[first])
            ++first;
        int last = end - 1;
        while (a[last] == b[last])
            --last;
        if (bandTop < 0)
            bandTop = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    closeBand(area.bottom());
    return changed;
}

void copyArea(QImage &into, const QImage &from, const QRect &area)
{
    const QRect part = area.intersected(into.rect()).intersected(from.rect());
    if (part.isEmpty() || into.depth() != 32 || from.depth() != 32)
        return;
    const auto rowBytes = std::size_t(part.width()) * 4;
    for (int y = part.top(); y <= part.bottom(); ++y)
        std::memcpy(into.scanLine(y) + part.left() * 4, from.constScanLine(y) + part.left() * 4,
                    rowBytes);
}
