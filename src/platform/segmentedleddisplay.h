#pragma once

#include "canvas.h"
#include "conversions.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// How a seven-segment display looks: its colours and sizes.
struct SegmentDisplayLook
{
    TColor Color = Colors::clWhite; // background
    TColor SegmentLitColor = Colors::clNavy;
    TColor SegmentUnlitColor = Colors::clWhite;
    int DigitWidth = 20;
    int DigitHeight = 35;
    int SegmentSpacing = 4;
    int SegmentThickness = 4;
    int DotSize = 5;
    std::uint8_t Slant = 0; // degrees the digits lean to the right

    bool operator==(const SegmentDisplayLook &) const = default;
};

// A row of seven-segment digit cells, each of which may carry a decimal point
// and a two-dot colon. Each character of the text takes the next cell from the
// left: digits, '-' and ' ' light their segment patterns, ':' lights its own
// cell's colon, '.' its decimal point; cells beyond the text stay unlit. Unlit
// segments are drawn in the unlit colour. Any property values are accepted:
// sizes of zero or less draw nothing, and no value makes the display huge.
class SegmentedLedDisplay : public SegmentDisplayLook
{
public:
    struct Cell
    {
        bool decimalPoint = false;
        bool colon = false;
    };

    explicit SegmentedLedDisplay(std::vector<Cell> cells = {});

    int DigitSpacing = 0;
    QString Text;

    void setLook(const SegmentDisplayLook &look) { SegmentDisplayLook::operator=(look); }

    const std::vector<Cell> &cells() const { return m_cells; }

    // The size the display needs for all its cells side by side: DigitHeight
    // high, and per cell DigitWidth plus the slant's overhang plus room for a
    // decimal point or colon where the cell has one, with DigitSpacing between
    // cells.
    QSize autoSize() const;

    // Paints the display with its top-left at (x, y), in its autoSize().
    void paint(Canvas &canvas, int x, int y) const;
    // Over the display as painted at (x, y) with the text `before`, paints
    // what differs with Text, and returns the boxes it painted.
    std::vector<QRect> paintChanges(Canvas &canvas, int x, int y, const QString &before) const;
    // A cell that differs, and its picture for `canvas`.
    struct CellChange
    {
        QRect box; // on the canvas
        const Canvas *picture;
    };
    // What paintChanges would copy onto `canvas`; none when it would not copy
    // cells (see copiesCells) but paint the whole display.
    std::vector<CellChange> cellChanges(const Canvas &canvas, int x, int y,
                                        const QString &before) const;
    // Whether paintChanges copies cells onto `canvas`.
    static bool copiesCells(const Canvas &canvas);
    // Paints ahead what every cell shows for each of `characters` on `canvas`,
    // so that a text of them later costs a copy a cell; again only for a new
    // look or ratio.
    void preparePictures(const Canvas &canvas, const QString &characters) const;
    // Lets the cells' pictures go, for a display painted seldom.
    void releasePictures() const;

private:
    // A cell as painted for the look and ratio of the pictures kept.
    const Canvas &cellPicture(const Cell &cell, QChar character, qreal ratio) const;
    // Lets the pictures go when the look or ratio is not theirs.
    void followLook(qreal ratio) const;

    std::vector<Cell> m_cells;
    // Each cell is painted once for each character it shows, and copied after.
    mutable std::map<std::uint32_t, std::shared_ptr<const Canvas>> m_pictures;
    mutable SegmentDisplayLook m_pictureLook;
    mutable qreal m_pictureRatio = 0;
    mutable QString m_prepared; // the characters all cells have pictures of
};

// The display as a widget, sized to its cells.
class SegmentedLedDisplayWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SegmentedLedDisplayWidget(std::vector<SegmentedLedDisplay::Cell> cells,
                                       QWidget *parent = nullptr);

    SegmentedLedDisplay &display() { return m_display; }
    // Takes the display's size after its properties changed, and repaints.
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SegmentedLedDisplay m_display;
    Canvas m_canvas;
};
