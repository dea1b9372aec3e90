#include "segmentedleddisplay.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Layout of one cell, upright, in pixels (W DigitWidth, H DigitHeight, T
// SegmentThickness, S SegmentSpacing, D DotSize):
// - the digit fills W x H; segments a, g and d run along y = T/2, H/2 and
//   H - T/2, the side segments along x = T/2 and W - T/2, between those lines;
// - each segment is a T thick hexagon with 45-degree pointed ends, stopping
//   S/2 short of where it meets its neighbours;
// - a cell with a point or colon is DotGap + D wider (when D > 0); the D x D
//   colon dots are centred on H/3 and 2H/3 and the point sits on the
//   bottom, all at x = W + DotGap;
// - leaning moves a point at height y right by (H - y) tan(slant), rounded;
//   the cell grows by that at the top, round(H tan(slant)). A dot moves by
//   the lean at its own top row.
// Every length is clamped to 0..MaxLength before use and the lean to
// MaxSlant degrees (an overhang of at most DigitHeight), so no property value
// makes a cell larger than a few thousand pixels; the whole row is cut at
// MaxRowWidth, which also keeps the widget within what an X11 window may be.
constexpr int MaxLength = 1000;
constexpr int MaxSlant = 45;
constexpr int MaxRowWidth = 16384;
// Room between a digit and its point or colon.
constexpr int DotGap = 2;

// Segments a..g are bits 0..6: a top, b top right, c bottom right, d bottom,
// e bottom left, f top left, g middle.
struct Pattern
{
    char character;
    std::uint8_t segments;
};
constexpr std::array<Pattern, 12> Patterns{{
    {'0', 0b0111111},
    {'1', 0b0000110},
    {'2', 0b1011011},
    {'3', 0b1001111},
    {'4', 0b1100110},
    {'5', 0b1101101},
    {'6', 0b1111101},
    {'7', 0b0000111},
    {'8', 0b1111111},
    {'9', 0b1101111},
    {'-', 0b1000000},
    {' ', 0b0000000},
}};

std::uint8_t segmentsOf(QChar character)
{
    for (const Pattern &pattern : Patterns) {
        if (character == QLatin1Char(pattern.character))
            return pattern.segments;
    }
    return 0;
}

// The display's lengths after clamping, in pixels.
struct Metrics
{
    int width = 0;     // of the digit, without overhang
    int height = 0;    // of the whole display
    int thickness = 0; // at most a third of the height and half the width, so
                       // segments stay apart and inside the digit
    int spacing = 0;   // gap where two segments meet
    int dot = 0;       // at most the height
    int digitSpacing = 0;
    double lean = 0;  // x shift per pixel above the bottom
    int overhang = 0; // the lean at the top, rounded
    int strip = 0;    // room for a point or colon right of the digit

    int cellWidth(const SegmentedLedDisplay::Cell &cell) const
    {
        return width + overhang + (cell.decimalPoint || cell.colon ? strip : 0);
    }
};

Metrics metricsOf(const SegmentedLedDisplay &display)
{
    Metrics m;
    m.width = std::clamp(display.DigitWidth, 0, MaxLength);
    m.height = std::clamp(display.DigitHeight, 0, MaxLength);
    m.thickness = std::clamp(display.SegmentThickness, 0, std::min(m.width / 2, m.height / 3));
    m.spacing = std::clamp(display.SegmentSpacing, 0, MaxLength);
    m.dot = std::clamp(display.DotSize, 0, m.height);
    m.digitSpacing = std::clamp(display.DigitSpacing, 0, MaxLength);
    const int slant = std::min<int>(display.Slant, MaxSlant);
    m.lean = std::tan(slant * std::numbers::pi / 180.0);
    m.overhang = static_cast<int>(std::lround(m.height * m.lean));
    m.strip = m.dot > 0 ? DotGap + m.dot : 0;
    return m;
}

// Maps a point of an upright cell whose top-left is `origin` to the canvas,
// leaning it by its height above the bottom.
QPoint place(const Metrics &m, QPoint origin, QPointF p)
{
    return origin + QPoint(static_cast<int>(std::lround(p.x() + (m.height - p.y()) * m.lean)),
                           static_cast<int>(std::lround(p.y())));
}

// A segment along the axis-parallel centre line from `from` to `to`, as a
// hexagon with pointed ends, each end half the segment spacing short.
QPolygon segment(const Metrics &m, QPoint origin, QPointF from, QPointF to)
{
    const QPointF line = to - from;
    const double length = std::abs(line.x()) + std::abs(line.y());
    const double half = m.thickness / 2.0;
    const double inset = m.spacing / 2.0;
    if (length <= 2 * inset || half <= 0)
        return {};
    const QPointF along = line / length;
    const QPointF across(-along.y(), along.x());
    const QPointF start = from + along * inset;
    const QPointF end = to - along * inset;
    const double bevel = std::min(half, (length - 2 * inset) / 2);
    return QPolygon({place(m, origin, start),
                     place(m, origin, start + along * bevel - across * half),
                     place(m, origin, end - along * bevel - across * half), place(m, origin, end),
                     place(m, origin, end - along * bevel + across * half),
                     place(m, origin, start + along * bevel + across * half)});
}

void paintDigit(Canvas &canvas, const Metrics &m, QPoint origin, std::uint8_t lit, TColor litColor,
                TColor unlitColor)
{
    if (m.thickness <= 0)
        return;
    const double w = m.width, h = m.height, half = m.thickness / 2.0;
    const std::array<std::pair<QPointF, QPointF>, 7> lines{{
        {{half, half}, {w - half, half}},          // a
        {{w - half, half}, {w - half, h / 2}},     // b
        {{w - half, h / 2}, {w - half, h - half}}, // c
        {{half, h - half}, {w - half, h - half}},  // d
        {{half, h / 2}, {half, h - half}},         // e
        {{half, half}, {half, h / 2}},             // f
        {{half, h / 2}, {w - half, h / 2}},        // g
    }};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        canvas.Brush.setColor(lit & (1u << i) ? litColor : unlitColor);
        canvas.Polygon(segment(m, origin, lines[i].first, lines[i].second));
    }
}

// A square dot in the strip right of the digit with its top at `top`. It is
// moved right by the lean at its top row, where the leaning digit reaches
// furthest, so the gap to the digit holds on every row.
void paintDot(Canvas &canvas, const Metrics &m, QPoint origin, int top, TColor color)
{
    const int shift = static_cast<int>(std::lround((m.height - top) * m.lean));
    const QPoint topLeft = origin + QPoint(m.width + DotGap + shift, top);
    canvas.Pen.Color = color;
    canvas.Brush.setColor(color);
    canvas.Rectangle(topLeft.x(), topLeft.y(), topLeft.x() + m.dot, topLeft.y() + m.dot);
}

// One cell with its top-left at `origin`, over the display's background,
// which is already there; it paints only inside the cell's own columns.
void paintCell(Canvas &canvas, const Metrics &m, QPoint origin, const SegmentedLedDisplay &display,
               const SegmentedLedDisplay::Cell &cell, QChar character)
{
    const TColor lit = display.SegmentLitColor;
    const TColor unlit = display.SegmentUnlitColor;
    paintDigit(canvas, m, origin, segmentsOf(character), lit, unlit);
    if (m.dot <= 0)
        return;
    if (cell.colon) {
        const TColor color = character == u':' ? lit : unlit;
        for (int third = 1; third <= 2; ++third) {
            const int top = static_cast<int>(std::lround(m.height * third / 3.0 - m.dot / 2.0));
            paintDot(canvas, m, origin, std::clamp(top, 0, m.height - m.dot), color);
        }
    }
    if (cell.decimalPoint)
        paintDot(canvas, m, origin, m.height - m.dot, character == u'.' ? lit : unlit);
}

// The character a cell shows: the text's at its place, blank past its end.
QChar characterAt(const QString &text, std::size_t i)
{
    return i < static_cast<std::size_t>(text.size()) ? text.at(i) : QChar(u' ');
}

// Whether painted cells can be copied onto `canvas`: a copy lands on the very
// pixels only at a whole device pixel ratio, and is not limited by a clip.
} // namespace

bool SegmentedLedDisplay::copiesCells(const Canvas &canvas)
{
    const qreal ratio = canvas.devicePixelRatio();
    return canvas.clipRect().isNull() && ratio == std::floor(ratio);
}

namespace {

void fillBox(Canvas &canvas, int x, int y, QSize size, TColor color)
{
    canvas.Pen = CanvasPen{color, 1};
    canvas.Brush.setColor(color);
    canvas.Rectangle(x, y, x + size.width(), y + size.height());
}

} // namespace

SegmentedLedDisplay::SegmentedLedDisplay(std::vector<Cell> cells)
    : m_cells(std::move(cells))
{}

QSize SegmentedLedDisplay::autoSize() const
{
    const Metrics m = metricsOf(*this);
    long long width = 0;
    for (std::size_t i = 0; i < m_cells.size() && width < MaxRowWidth; ++i)
        width += (i > 0 ? m.digitSpacing : 0) + m.cellWidth(m_cells[i]);
    return QSize(static_cast<int>(std::min<long long>(width, MaxRowWidth)), m.height);
}

void SegmentedLedDisplay::paint(Canvas &canvas, int x, int y) const
{
    const QSize size = autoSize();
    // Far off the canvas, leave it be before any coordinate could overflow.
    if (size.isEmpty() || x >= canvas.width() || y >= canvas.height() ||
        static_cast<long long>(x) + size.width() <= 0 ||
        static_cast<long long>(y) + size.height() <= 0)
        return;

    const CanvasPen pen = canvas.Pen;
    const CanvasBrush brush = canvas.Brush;
    const Metrics m = metricsOf(*this);
    // A cell paints only inside its own columns, so a cell painted once is
    // copied wherever it shows again.
    const qreal ratio = canvas.devicePixelRatio();
    const bool copies = copiesCells(canvas);
    if (!copies || m.digitSpacing > 0)
        fillBox(canvas, x, y, size, Color);
    int left = 0;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const Cell &cell = m_cells[i];
        const int width = m.cellWidth(cell);
        const QChar character = characterAt(Text, i);
        if (left + width > size.width()) {
            // The row is cut: what is left of it is background.
            if (copies && m.digitSpacing == 0)
                fillBox(canvas, x + left, y, QSize(size.width() - left, size.height()), Color);
            break;
        }
        if (copies)
            canvas.Draw(x + left, y, cellPicture(cell, character, ratio));
        else
            paintCell(canvas, m, QPoint(x + left, y), *this, cell, character);
        left += width + m.digitSpacing;
    }
    canvas.Pen = pen;
    canvas.Brush = brush;
}

std::vector<QRect> SegmentedLedDisplay::paintChanges(Canvas &canvas, int x, int y,
                                                     const QString &before) const
{
    if (!copiesCells(canvas)) {
        paint(canvas, x, y);
        return {QRect(QPoint(x, y), autoSize())};
    }
    std::vector<QRect> changed;
    for (const CellChange &cell : cellChanges(canvas, x, y, before)) {
        canvas.Draw(cell.box.x(), cell.box.y(), *cell.picture);
        changed.push_back(cell.box);
    }
    return changed;
}

std::vector<SegmentedLedDisplay::CellChange>
SegmentedLedDisplay::cellChanges(const Canvas &canvas, int x, int y, const QString &before) const
{
    std::vector<CellChange> changed;
    if (!copiesCells(canvas))
        return changed;
    const QSize size = autoSize();
    const qreal ratio = canvas.devicePixelRatio();
    const Metrics m = metricsOf(*this);
    int left = 0;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const int width = m.cellWidth(m_cells[i]);
        if (left + width > size.width())
            break;
        const QChar character = characterAt(Text, i);
        if (character != characterAt(before, i)) {
            changed.push_back({QRect(x + left, y, width, size.height()),
                               &cellPicture(m_cells[i], character, ratio)});
        }
        left += width + m.digitSpacing;
    }
    return changed;
}

void SegmentedLedDisplay::preparePictures(const Canvas &canvas, const QString &characters) const
{
    const qreal ratio = canvas.devicePixelRatio();
    followLook(ratio);
    if (!copiesCells(canvas) || characters == m_prepared)
        return;
    for (const Cell &cell : m_cells) {
        for (const QChar character : characters)
            cellPicture(cell, character, ratio);
    }
    m_prepared = characters;
}

void SegmentedLedDisplay::releasePictures() const
{
    m_pictures.clear();
    m_prepared.clear();
}

void SegmentedLedDisplay::followLook(qreal ratio) const
{
    const SegmentDisplayLook &look = *this;
    if (!(look == m_pictureLook) || ratio != m_pictureRatio) {
        m_pictures.clear();
        m_prepared.clear();
        m_pictureLook = look;
        m_pictureRatio = ratio;
    }
}

const Canvas &SegmentedLedDisplay::cellPicture(const Cell &cell, QChar character, qreal ratio) const
{
    followLook(ratio);
    const std::uint32_t key = segmentsOf(character) | (character == u':' ? 1u << 7 : 0u) |
                              (character == u'.' ? 1u << 8 : 0u) | (cell.colon ? 1u << 9 : 0u) |
                              (cell.decimalPoint ? 1u << 10 : 0u);
    std::shared_ptr<const Canvas> &picture = m_pictures[key];
    if (!picture) {
        const Metrics m = metricsOf(*this);
        auto painted = std::make_shared<Canvas>();
        painted->setDevicePixelRatio(ratio);
        painted->setSize(m.cellWidth(cell), m.height);
        fillBox(*painted, 0, 0, QSize(painted->width(), painted->height()), Color);
        paintCell(*painted, m, QPoint(0, 0), *this, cell, character);
        picture = std::move(painted);
    }
    return *picture;
}

SegmentedLedDisplayWidget::SegmentedLedDisplayWidget(std::vector<SegmentedLedDisplay::Cell> cells,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_display(std::move(cells))
{
    refresh();
}

void SegmentedLedDisplayWidget::refresh()
{
    resize(m_display.autoSize());
    update();
}

void SegmentedLedDisplayWidget::paintEvent(QPaintEvent *)
{
    const QSize size = m_display.autoSize();
    m_canvas.setDevicePixelRatio(devicePixelRatio());
    if (m_canvas.width() != size.width() || m_canvas.height() != size.height())
        m_canvas.setSize(size.width(), size.height());
    m_display.paint(m_canvas, 0, 0);
    QPainter painter(this);
    painter.drawImage(0, 0, m_canvas.image());
}
