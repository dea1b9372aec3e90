#include "keyshape.h"

#include <algorithm>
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
    if (before.size() != after.size() || before.format() != after.format() || after.depth() != 32)
        return QRegion(after.rect());
    QRegion changed;
    const int width = after.width();
    int bandTop = -1;
    int left = width;
    int right = -1;
    const auto closeBand = [&](int bottom) {
        if (bandTop >= 0)
            changed += QRect(QPoint(left, bandTop), QPoint(right, bottom));
        bandTop = -1;
        left = width;
        right = -1;
    };
    for (int y = 0; y < after.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(before.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(after.constScanLine(y));
        int first = 0;
        while (first < width && a[first] == b[first])
            ++first;
        if (first == width) {
            closeBand(y - 1);
            continue;
        }
        int last = width - 1;
        while (a[last] == b[last])
            --last;
        if (bandTop < 0)
            bandTop = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    closeBand(after.height() - 1);
    return changed;
}
