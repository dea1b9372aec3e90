#pragma once

#include "conversions.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <vector>

class BlockImage;
class QFontMetrics;
class QPainter;
class QPolygon;

struct CanvasPen
{
    TColor Color = Colors::clBlack;
    int Width = 1;
};

enum class BrushStyle
{
    Solid,
    Clear
};

class CanvasBrush
{
public:
    TColor color() const { return m_color; }
    BrushStyle style() const { return m_style; }
    // Setting a colour also makes the brush solid.
    void setColor(TColor color)
    {
        m_color = color;
        m_style = BrushStyle::Solid;
    }
    void setStyle(BrushStyle style) { m_style = style; }

private:
    TColor m_color = Colors::clWhite;
    BrushStyle m_style = BrushStyle::Solid;
};

struct CanvasFont
{
    QString Name = QStringLiteral("Tahoma");
    int Size = DefaultSize; // points, at 96 dots per inch; 0 for the default
    TColor Color = Colors::clBlack;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    // Copies name, size, colour and style.
    void Assign(const CanvasFont &other) { *this = other; }
    bool operator==(const CanvasFont &) const = default;

    // The font's height in pixels: points at 96 DPI, rounded, at least 1 and
    // at most MaxPixels (an absurd size is drawn at that size). Size 0 asks
    // for no particular size and gets the default one.
    int pixelSize() const;
    QFont toQFont() const;

    static constexpr int DefaultSize = 8;
    static constexpr int MaxPixels = 2048;
};

// The columns from `left` to `right` of a row that something covers; none
// while `left` is past `right`.
struct ColumnSpan
{
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();

    bool isEmpty() const { return left > right; }
    void add(int from, int to)
    {
        left = std::min(left, from);
        right = std::max(right, to);
    }
    void add(const ColumnSpan &other) { add(other.left, other.right); }
};

// What a drawing set on a canvas, in device pixels, kept to be set again on a
// canvas of the same size and ratio by copying pixels, without drawing.
class CanvasStamp
{
public:
    bool isEmpty() const { return m_runs.empty(); }
    // The logical pixels it sets, in a few boxes of rows: a thin slanted line
    // covers much less than its bounding box.
    const std::vector<QRect> &area() const { return m_area; }
    // The device pixels its pixels lie in.
    QRect bounds() const;
    // Sets its pixels on `image`, whose top-left stands at `imageAt` in the
    // device pixels of the canvas it was captured on: what falls outside is left out.
    void setOn(QImage &image, QPoint imageAt) const;
    // Calls `each(row, left, right)` for each run of pixels it sets, row by
    // row, in device pixels.
    template<typename Each> void forEachRun(Each each) const
    {
        for (const Run &run : m_runs)
            each(run.row, run.left, run.left + run.count - 1);
    }
    // Widens `rows[i]` by the columns it sets on row `bounds.top() + i`
    // within `bounds`, in the same device pixels.
    void cover(const QRect &bounds, std::span<ColumnSpan> rows) const;

private:
    friend class Canvas;
    // Pixels of one colour in a row: drawn shapes are of a few colours, so a
    // hand a few device pixels wide keeps one run a row.
    struct Run
    {
        int row;
        int left;
        int count;
        QRgb colour;
    };
    // Calls `each(run, left, end)` for the runs of `bounds`' rows, with the
    // columns left..end-1 of each that `bounds` holds.
    template<typename Each> void forRunsIn(const QRect &bounds, Each each) const;

    std::vector<Run> m_runs;
    std::vector<QRect> m_area;
};

// A drawing surface with the conventions the clock's drawing code is written
// for: a box (x1, y1, x2, y2) covers columns x1..x2-1 and rows y1..y2-1, a
// line leaves out its end point, text is placed by its top-left corner, a
// clear brush leaves what lies behind shapes and text, and setting a brush
// colour makes the brush solid. Shapes are drawn without antialiasing, so a
// colour drawn is the colour in the image.
//
// Coordinates and sizes are in logical pixels. With a device pixel ratio
// above 1 the image holds that many device pixels per logical one, and shapes
// and text are drawn at the device resolution; a one-pixel line or outline is
// one logical pixel wide. At ratio 1 the two are the same.
class Canvas
{
public:
    Canvas();
    ~Canvas();

    int width() const { return m_size.width(); }
    int height() const { return m_size.height(); }
    qreal devicePixelRatio() const { return m_ratio; }
    // The image as drawn so far, in device pixels: those of the window, its
    // top-left at the window's. Drawing goes on through one painter, which is
    // ended here so the image can be read and shared safely.
    const QImage &image() const;

    // A new white image of the given size; the former contents are gone. A
    // negative size counts as 0.
    void setSize(int width, int height);
    // The same, keeping only the pixels of `window` (see setWindow): the
    // whole image is never made.
    void setSize(int width, int height, const QRect &window);
    // Keeps the pixels of `logical` only, from now on and clipped to the
    // canvas: what it covered before stays, the rest of it is white, and
    // drawing elsewhere sets nothing. Coordinates stay those of the whole
    // canvas, so a large frame can be drawn part by part in little memory. An
    // empty window keeps no pixel. Its top-left is moved up and left, if
    // need be, to where a logical pixel starts on a whole device pixel
    // (alignedWindow), so that what is drawn is what the whole canvas shows.
    void setWindow(const QRect &logical);
    // The logical pixels kept: all of the canvas unless a window was set.
    QRect window() const { return m_window; }
    // Where image()'s top-left stands, in the device pixels of the whole canvas.
    QPoint imageAt() const { return m_deviceWindow.topLeft(); }
    // `logical`, its top-left moved to where a logical pixel starts on a whole
    // device pixel, and on a whole multiple of `unit` device pixels.
    QRect alignedWindow(const QRect &logical, int unit = 1) const;
    // Draws from now on at this many device pixels per logical pixel (at
    // least 1). A change of ratio makes a new white image of the same size.
    void setDevicePixelRatio(qreal ratio);
    // The device pixels that cover `logical`.
    QRect toDevice(const QRect &logical) const;
    // The logical pixels that cover `device`.
    QRect toLogical(const QRect &device) const;

    CanvasPen Pen;
    CanvasBrush Brush;
    CanvasFont Font;

    // Outlined with the pen, filled with the brush unless it is clear.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    // The area inside the points, filled with the brush and not outlined: it
    // covers the pixels whose centres lie inside, so the corners of a box
    // cover what a filled Rectangle of that box covers. A clear brush draws
    // nothing.
    void Polygon(const QPolygon &points);
    void MoveTo(int x, int y);
    // A line from the pen position in the pen's colour and width, without its
    // end point, which becomes the pen position.
    void LineTo(int x, int y);
    // The text in the canvas font with its top-left at (x, y); a solid brush
    // fills the text's box first.
    void TextOut(int x, int y, const QString &text);
    int TextWidth(const QString &text);
    // The font's full line height.
    int TextHeight(const QString &text);

    // Copies all of `source`, of the same device pixel ratio, with its top-left
    // at (x, y), clipped to this image.
    void Draw(int x, int y, const Canvas &source);
    // Copies the pixels of `area` from `source`, a canvas of the same size and
    // ratio, to the same place here: puts back part of a saved picture. Only
    // what both canvases keep is copied.
    void Restore(const QRect &area, const Canvas &source);
    // The same from the device pixels of a picture kept block by block.
    void Restore(const QRect &area, const BlockImage &source);

    // Shapes, lines and text draw only inside `rect` until a null QRect lifts
    // the limit; the copies above and stamps are not limited.
    void setClipRect(const QRect &rect);
    QRect clipRect() const { return m_clip; }

    // Records the pixels that `draw` sets inside `area`, which it leaves drawn
    // over. Meant for opaque shapes, which set the same colour whatever lies
    // below; smoothed text does not, and is not recorded where it blends.
    CanvasStamp capture(const QRect &area, const std::function<void(Canvas &)> &draw);
    // Sets the pixels a capture on a canvas of this size and ratio recorded.
    void stamp(const CanvasStamp &stamp);

private:
    // The painter for this image, begun on first use and kept until the image
    // is read or resized: one painter serves a whole pass.
    QPainter &painter();
    void endPainting() const;
    void preparePainter(QPainter &painter) const;
    // Sets the device pixels of one logical pixel.
    void plot(QPoint logical, QRgb colour);
    const QFontMetrics &metrics();
    // Copies the part of `picture` standing over `target` when its top-left
    // is at `pictureAt`, clipped to this image; all in the device pixels of
    // the whole canvas.
    void copyRows(const QRect &target, const QImage &picture, QPoint pictureAt);
    QPoint origin() const { return imageAt(); }

    QImage m_image; // the device pixels of the window
    QSize m_size{0, 0};
    QRect m_window;       // logical
    QRect m_deviceWindow; // the device pixels m_image holds
    qreal m_ratio = 1;
    mutable std::unique_ptr<QPainter> m_painter; // ends before m_image goes
    QPoint m_penPos;
    QRect m_clip;
    CanvasFont m_metricsFont;
    std::unique_ptr<QFontMetrics> m_metrics;
};
