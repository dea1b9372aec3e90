/*
 * Draws shapes, lines and text into a 32-bit image that may hold only a window of a larger canvas.
 * Shapes and text go through one QPainter that is begun on demand, while thin lines, copies and
 * stamps write the pixel rows directly. Callers use logical coordinates of the whole canvas;
 * toDevice scales them, and subtracting the window's device origin gives the place in the image.
 * The painter is ended before the image is read, replaced or copied into, and the next shape
 * begins a new one with the same offset and clip. A capture records what a drawing sets as runs of
 * device pixels sorted by row, which the stamp's methods rely on.
 */
#include "canvas.h"

#include "smoothframe.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The box (x1, y1, x2, y2) with exclusive right and bottom edges, in either
// order of corners; empty when it covers no pixel.
QRect exclusiveBox(int x1, int y1, int x2, int y2)
{
    // The corners (5, 2) and (1, 4) give columns 1 to 4 and rows 2 to 3. Equal x or y values give
    // a width or height of 0, so the box is empty.
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                 QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

} // namespace

int CanvasFont::pixelSize() const
{
    // Points to pixels at 96 DPI, rounded to nearest: size * 96 / 72.
    const int points = Size == 0 ? DefaultSize : Size;
    // Adding 36, half the divisor, rounds to nearest: 8 points give (768 + 36) / 72 = 11. A
    // negative size counts by its magnitude, and widening before the absolute value keeps the
    // smallest int from overflowing.
    const long long pixels = (std::llabs(static_cast<long long>(points)) * 96 + 36) / 72;
    return static_cast<int>(std::clamp<long long>(pixels, 1, MaxPixels));
}

QFont CanvasFont::toQFont() const
{
    // The colour is not part of a QFont; TextOut sets it as the painter's pen.
    QFont font(Name);
    font.setPixelSize(pixelSize());
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    font.setStrikeOut(StrikeOut);
    return font;
}

// Constructor and destructor are defined here because the header only declares QPainter and
// QFontMetrics, and a unique_ptr needs the full type to delete its object.
Canvas::Canvas() = default;
Canvas::~Canvas() = default;

const QImage &Canvas::image() const
{
    endPainting();
    return m_image;
}

// Callers check for a null image first, since a QPainter cannot begin on one. The reference lasts
// only until endPainting, so it must not be held across a call that reads or copies the image.
QPainter &Canvas::painter()
{
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(&m_image);
        // The window starts on a whole device pixel, so the shapes fall on
        // the pixels they cover on the whole canvas.
        if (const QPoint at = m_window.topLeft(); !at.isNull())
            m_painter->translate(-at);
        // Set after the translation, so the clip is in the same whole-canvas coordinates as the
        // shapes.
        if (!m_clip.isNull())
            m_painter->setClipRect(m_clip);
    }
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return *m_painter;
}

void Canvas::endPainting() const
{
    m_painter.reset();
}

void Canvas::setSize(int width, int height)
{
    setSize(width, height, QRect(0, 0, std::max(width, 0), std::max(height, 0)));
}

void Canvas::setSize(int width, int height, const QRect &window)
{
    endPainting();
    m_size = QSize(std::max(width, 0), std::max(height, 0));
    // Dropping the image and both windows keeps setWindow from returning early and from carrying
    // old pixels over. The size is set before, as setWindow clips to it.
    m_image = QImage();
    m_window = QRect();
    m_deviceWindow = QRect();
    setWindow(window);
}

// Only the left and top edges move; the right and bottom stay, so the result still covers
// `logical`.
QRect Canvas::alignedWindow(const QRect &logical, int unit) const
{
    // The first logical pixel at or before `v` that starts on a whole device
    // pixel, a multiple of `unit`; the canvas's edge always does.
    const auto aligned = [this, unit](int v) {
        // At ratio 1.25, 7 steps down to 4, since 4 * 1.25 = 5 is the first whole value. With a
        // unit of 2, 5 does not do and the search ends at 0. A start not found within 64 steps
        // also gives 0, and a negative `v` is returned unchanged.
        for (int start = v; start > 0 && start > v - 64; --start) {
            const qreal device = start * m_ratio;
            if (device == std::floor(device) && static_cast<long long>(device) % unit == 0)
                return start;
        }
        return std::min(v, 0);
    };
    QRect result = logical;
    result.setLeft(aligned(logical.left()));
    result.setTop(aligned(logical.top()));
    return result;
}

void Canvas::setWindow(const QRect &logical)
{
    const QRect whole(QPoint(0, 0), m_size);
    const QRect window = logical.isEmpty() ? QRect() : alignedWindow(logical).intersected(whole);
    if (window == m_window && !m_image.isNull())
        return;
    endPainting();
    const QRect device = window.isEmpty() ? QRect() : toDevice(window);
    QImage image(device.size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(m_ratio);
    image.fill(toQColor(Colors::clWhite));
    // What both windows cover is kept.
    const QRect kept = device.intersected(m_deviceWindow);
    // origin() still gives the old window's corner here, which is why the members are replaced
    // only after the copy. With nothing in common `kept` is empty and the loop does not run.
    for (int row = kept.top(); row <= kept.bottom(); ++row) {
        std::memcpy(image.scanLine(row - device.top()) + (kept.left() - device.left()) * 4,
                    m_image.constScanLine(row - origin().y()) + (kept.left() - origin().x()) * 4,
                    size_t(kept.width()) * 4);
    }
    m_image = std::move(image);
    m_window = window;
    m_deviceWindow = device;
}

void Canvas::setDevicePixelRatio(qreal ratio)
{
    ratio = std::max<qreal>(ratio, 1);
    if (ratio == m_ratio)
        return;
    m_ratio = ratio;
    // This also puts the window back to the whole canvas, so a caller that wants a smaller one
    // must set it again.
    setSize(m_size.width(), m_size.height());
}

QRect Canvas::toDevice(const QRect &logical) const
{
    // At ratio 1.5 logical column 0 covers device columns 0 to 1 and column 1 covers 1 to 2:
    // neighbours may share a device pixel but never leave a gap.
    if (m_ratio == 1)
        return logical;
    // Outward, so that the device pixels of neighbouring logical ones meet.
    const auto low = [this](int v) { return static_cast<int>(std::floor(v * m_ratio)); };
    const auto high = [this](int v) { return static_cast<int>(std::ceil(v * m_ratio)); };
    return QRect(QPoint(low(logical.left()), low(logical.top())),
                 QPoint(high(logical.right() + 1) - 1, high(logical.bottom() + 1) - 1));
}

QRect Canvas::toLogical(const QRect &device) const
{
    // At ratio 1.5 device column 1 gives logical columns 0 to 1, the two that toDevice maps onto
    // it.
    if (m_ratio == 1)
        return device;
    // Outward: every logical pixel that shares a device pixel with `device`.
    const auto low = [this](int v) { return static_cast<int>(std::floor(v / m_ratio)); };
    const auto high = [this](int v) { return static_cast<int>(std::ceil(v / m_ratio)); };
    return QRect(QPoint(low(device.left()), low(device.top())),
                 QPoint(high(device.right() + 1) - 1, high(device.bottom() + 1) - 1));
}

// Sets pen, brush and antialiasing afresh, because the painter is kept between shapes and would
// otherwise draw with the previous one's settings.
void Canvas::preparePainter(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (Pen.Width <= 1) {
        // A cosmetic pen is one device pixel wide; above ratio 1 the outline
        // keeps its logical pixel.
        painter.setPen(QPen(toQColor(Pen.Color), m_ratio == 1 ? 0 : 1, Qt::SolidLine, Qt::FlatCap,
                            Qt::MiterJoin));
    } else {
        painter.setPen(
            QPen(toQColor(Pen.Color), Pen.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    if (Brush.style() == BrushStyle::Solid)
        painter.setBrush(toQColor(Brush.color()));
    else
        painter.setBrush(Qt::NoBrush);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    const QRect box = exclusiveBox(x1, y1, x2, y2);
    if (box.isEmpty() || m_image.isNull())
        return;
    QPainter &painter = this->painter();
    if (Pen.Width > 1) {
        preparePainter(painter);
        // An outlined QRect covers one more column and row than its size says;
        // above ratio 1 the pen is centred half a logical pixel inside the box.
        if (m_ratio == 1)
            painter.drawRect(box.adjusted(0, 0, -1, -1));
        else
            painter.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
        return;
    }
    if (Brush.style() == BrushStyle::Solid)
        painter.fillRect(box, toQColor(Brush.color()));
    // The outline is the box's own outer ring of pixels.
    const QColor pen = toQColor(Pen.Color);
    // Drawn after the fill, which covers the whole box. For Rectangle(2, 3, 6, 8) the ring is rows
    // 3 and 7 and columns 2 and 5; in a box one pixel wide or high the sides coincide.
    painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), pen);
    painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), pen);
    painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), pen);
    painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), pen);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    const QRect box = exclusiveBox(x1, y1, x2, y2);
    if (box.isEmpty() || m_image.isNull())
        return;
    QPainter &painter = this->painter();
    if (box.width() <= 2 || box.height() <= 2) {
        // So small that its outline is all of it.
        painter.fillRect(box, toQColor(Pen.Color));
        return;
    }
    preparePainter(painter);
    // As in Rectangle, the box shrinks by one because the outline of a QRect reaches one pixel
    // past its size.
    if (m_ratio == 1)
        painter.drawEllipse(box.adjusted(0, 0, -1, -1));
    else
        painter.drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
}

void Canvas::Polygon(const QPolygon &points)
{
    if (points.size() < 3 || m_image.isNull() || Brush.style() == BrushStyle::Clear)
        return;
    QPainter &painter = this->painter();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(Brush.color()));
    painter.drawPolygon(points);
}

void Canvas::MoveTo(int x, int y)
{
    m_penPos = QPoint(x, y);
}

void Canvas::LineTo(int x, int y)
{
    const QPoint from = m_penPos;
    // The pen position moves even when nothing is drawn, so a chain of lines stays connected on a
    // canvas without an image.
    m_penPos = QPoint(x, y);
    if (from == m_penPos || m_image.isNull())
        return;
    if (Pen.Width > 1) {
        QPainter &painter = this->painter();
        preparePainter(painter);
        if (m_ratio == 1) {
            painter.drawLine(from, m_penPos);
        } else {
            // Through the middle of the end pixels, as at ratio 1.
            const QPointF middle(0.5, 0.5);
            painter.drawLine(QPointF(from) + middle, QPointF(m_penPos) + middle);
        }
        return;
    }
    // One pixel wide, every pixel from the start up to but not including the
    // end point, whichever way the line runs.
    const QRgb colour = toQColor(Pen.Color).rgb();
    const int dx = std::abs(x - from.x());
    const int dy = std::abs(y - from.y());
    const int sx = from.x() < x ? 1 : -1;
    const int sy = from.y() < y ? 1 : -1;
    // Bresenham's method, where `error` decides which axis steps. From (0, 0) to (3, 1) it starts
    // at 2 and sets (0, 0), (1, 0) and (2, 1), then stops on reaching (3, 1).
    int error = dx - dy;
    // plot writes to the image without the painter, so the clip and the window have to be applied
    // here.
    const QRect bounds = m_clip.isNull() ? m_window : m_clip.intersected(m_window);
    for (QPoint p = from; p != m_penPos;) {
        if (bounds.contains(p))
            plot(p, colour);
        // Taken once before either test, so that the x step does not influence the y step; both
        // may happen for a diagonal move.
        const int twice = 2 * error;
        if (twice > -dy) {
            error -= dy;
            p.rx() += sx;
        }
        if (twice < dx) {
            error += dx;
            p.ry() += sy;
        }
    }
}

// The pixel must lie in the window: at ratio 1 the address is computed without a check.
void Canvas::plot(QPoint logical, QRgb colour)
{
    if (m_ratio == 1) {
        const QPoint at = logical - origin();
        reinterpret_cast<QRgb *>(m_image.scanLine(at.y()))[at.x()] = colour;
        return;
    }
    const QRect device =
        toDevice(QRect(logical, QSize(1, 1))).translated(-origin()).intersected(m_image.rect());
    for (int y = device.top(); y <= device.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        std::fill(line + device.left(), line + device.right() + 1, colour);
    }
}

const QFontMetrics &Canvas::metrics()
{
    // The metrics are kept until any field of Font differs, the colour included. A reference from
    // an earlier call ends when they are rebuilt.
    if (!m_metrics || !(m_metricsFont == Font)) {
        m_metricsFont = Font;
        m_metrics = std::make_unique<QFontMetrics>(Font.toQFont());
    }
    return *m_metrics;
}

int Canvas::TextWidth(const QString &text)
{
    return metrics().horizontalAdvance(text);
}

int Canvas::TextHeight(const QString &)
{
    return metrics().height();
}

void Canvas::TextOut(int x, int y, const QString &text)
{
    if (m_image.isNull() || text.isEmpty())
        return;
    const QFontMetrics &fm = metrics();
    QPainter &painter = this->painter();
    if (Brush.style() == BrushStyle::Solid)
        painter.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()),
                         toQColor(Brush.color()));
    painter.setFont(Font.toQFont());
    painter.setPen(toQColor(Font.Color));
    // drawText takes the baseline, so the ascent is added to make `y` the top of the text.
    painter.drawText(QPoint(x, y + fm.ascent()), text);
}

void Canvas::Draw(int x, int y, const Canvas &source)
{
    if (m_image.isNull() || source.image().isNull() || source.m_ratio != m_ratio)
        return;
    // Adding the source's origin keeps a windowed source in its place: at ratio 1, a source whose
    // window starts at row 40, drawn at y = 10, lands from row 50 on.
    const QPoint at = toDevice(QRect(x, y, 1, 1)).topLeft() + source.origin();
    copyRows(QRect(at, source.image().size()), source.image(), at);
}

void Canvas::Restore(const QRect &area, const Canvas &source)
{
    if (m_image.isNull() || source.m_size != m_size || source.m_ratio != m_ratio)
        return;
    // Both canvases share one set of device coordinates, so the source's image simply stands at
    // its own origin.
    copyRows(toDevice(area), source.image(), source.origin());
}

void Canvas::Restore(const QRect &area, const BlockImage &source)
{
    const QRect device = toDevice(area).intersected(m_deviceWindow);
    if (device.isEmpty())
        return;
    // The painter must be gone before the image is handed over to be written.
    endPainting();
    source.copyTo(m_image, origin(), device);
}

void Canvas::copyRows(const QRect &target, const QImage &picture, QPoint pictureAt)
{
    // Limiting the area to the target, this window and the picture keeps both row offsets below in
    // range. Row 30, with the picture at 20 and this image at 24, goes from picture row 10 to
    // image row 6.
    const QRect area =
        target.intersected(m_deviceWindow).intersected(QRect(pictureAt, picture.size()));
    if (area.isEmpty())
        return;
    // A plain copy of rows: the source replaces what is there.
    endPainting();
    const qsizetype rowBytes = qsizetype(area.width()) * 4;
    for (int row = area.top(); row <= area.bottom(); ++row) {
        const uchar *from =
            picture.constScanLine(row - pictureAt.y()) + (area.left() - pictureAt.x()) * 4;
        std::memcpy(m_image.scanLine(row - origin().y()) + (area.left() - origin().x()) * 4, from,
                    size_t(rowBytes));
    }
}

void Canvas::setClipRect(const QRect &rect)
{
    // A live painter is changed at once; otherwise painter() applies the stored clip when it
    // begins the next one.
    m_clip = rect;
    if (!m_painter)
        return;
    if (rect.isNull())
        m_painter->setClipping(false);
    else
        m_painter->setClipRect(rect);
}

// `draw` runs twice and must draw the same both times, so it should not depend on state it changes
// itself. It is not clipped to `area`: what it draws outside still lands on the canvas but is not
// recorded.
CanvasStamp Canvas::capture(const QRect &area, const std::function<void(Canvas &)> &draw)
{
    CanvasStamp result;
    const QRect device = toDevice(area).intersected(m_deviceWindow);
    if (device.isEmpty())
        return result;
    const QRect inImage = device.translated(-origin());
    // Drawn over black and then over white: a pixel that comes out the same
    // on both was set by the drawing.
    QImage overBlack;
    for (const QRgb background : {qRgb(0, 0, 0), qRgb(255, 255, 255)}) {
        endPainting();
        for (int row = inImage.top(); row <= inImage.bottom(); ++row) {
            auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(row));
            std::fill(line + inImage.left(), line + inImage.right() + 1, background);
        }
        draw(*this);
        endPainting();
        if (overBlack.isNull())
            overBlack = m_image.copy(inImage);
    }
    for (int row = 0; row < inImage.height(); ++row) {
        const auto *black = reinterpret_cast<const QRgb *>(overBlack.constScanLine(row));
        const auto *white =
            reinterpret_cast<const QRgb *>(m_image.constScanLine(inImage.top() + row)) +
            inImage.left();
        for (int x = 0; x < device.width();) {
            // An untouched pixel is black in one and white in the other, and a blended one differs
            // too, so both are skipped.
            if (black[x] != white[x]) {
                ++x;
                continue;
            }
            const int start = x;
            const QRgb colour = white[x];
            // A run also ends where the colour changes: two red pixels followed by a blue one make
            // two runs.
            while (x < device.width() && black[x] == white[x] && white[x] == colour)
                ++x;
            result.m_runs.push_back({device.top() + row, device.left() + start, x - start, colour});
        }
    }
    // The runs' columns, in bands of a few logical rows.
    constexpr int bandRows = 8;
    QRect band;
    int bandTop = 0;
    for (const CanvasStamp::Run &run : result.m_runs) {
        const QRect logical = toLogical(QRect(run.left, run.row, run.count, 1));
        // Runs come in row order, so a band can be closed for good once a run starts 8 rows below
        // its top: with a top of 10, rows 10 to 17 share a box and 18 starts the next.
        if (!band.isNull() && logical.top() >= bandTop + bandRows) {
            result.m_area.push_back(band);
            band = QRect();
        }
        if (band.isNull())
            bandTop = logical.top();
        band |= logical;
    }
    if (!band.isNull())
        result.m_area.push_back(band);
    return result;
}

void Canvas::stamp(const CanvasStamp &stamp)
{
    if (stamp.isEmpty() || m_image.isNull())
        return;
    // Pixels are written directly, so the painter is ended first.
    endPainting();
    stamp.setOn(m_image, origin());
}

template<typename Each> void CanvasStamp::forRunsIn(const QRect &bounds, Each each) const
{
    // The runs go row by row, so those of the rows asked for are found
    // without looking at the others.
    const auto first = std::lower_bound(m_runs.begin(), m_runs.end(), bounds.top(),
                                        [](const Run &run, int row) { return run.row < row; });
    for (auto run = first; run != m_runs.end() && run->row <= bounds.bottom(); ++run) {
        // `end` is exclusive: a run of columns 10 to 14 within bounds 12 to 20 is passed on as 12
        // and 15.
        const int left = std::max(run->left, bounds.left());
        const int end = std::min(run->left + run->count, bounds.right() + 1);
        if (left < end)
            each(*run, left, end);
    }
}

void CanvasStamp::setOn(QImage &image, QPoint imageAt) const
{
    forRunsIn(QRect(imageAt, image.size()), [&](const Run &run, int left, int end) {
        // Each pixel is written as 32 bits, so the image must be in a 32-bit format.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(run.row - imageAt.y()));
        std::fill(line + (left - imageAt.x()), line + (end - imageAt.x()), run.colour);
    });
}

QRect CanvasStamp::bounds() const
{
    if (m_runs.empty())
        return {};
    // Rows are sorted, so the first and last run give top and bottom, but the columns need a look
    // at every run.
    ColumnSpan columns;
    for (const Run &run : m_runs)
        columns.add(run.left, run.left + run.count - 1);
    return QRect(QPoint(columns.left, m_runs.front().row),
                 QPoint(columns.right, m_runs.back().row));
}

// `rows` is widened and not reset, so several stamps can be gathered in the same spans.
void CanvasStamp::cover(const QRect &bounds, std::span<ColumnSpan> rows) const
{
    forRunsIn(bounds, [&](const Run &run, int left, int end) {
        const auto row = std::size_t(run.row - bounds.top());
        // `rows` may be shorter than the bounds are high; rows past its end are ignored.
        if (row < rows.size())
            rows[row].add(left, end - 1);
    });
}
