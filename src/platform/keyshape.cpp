/*
 * Scans an image row by row, gathers each stretch of pixels that differ from one colour as a
 * one-pixel-high box, and joins the boxes into a region.
 */
#include "keyshape.h"

#include <vector>

QRegion regionWithoutKeyColor(const QImage &frame, QRgb key)
{
    const QImage image = frame.format() == QImage::Format_RGB32
                             ? frame
                             : frame.convertToFormat(QImage::Format_RGB32);
    // The top byte is set on both sides of each comparison, so only red, green and blue decide.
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
    // setRects() wants boxes sorted by row, then column, without overlap or touching neighbours in
    // a row; the scan order yields just that.
    region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}
