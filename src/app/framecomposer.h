#pragma once

#include "analogface.h"
#include "averagedstamp.h"
#include "clockinput.h"
#include "clocklayout.h"
#include "panellines.h"
#include "segmentedleddisplay.h"
#include "smoothframe.h"

#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QSize>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>

// What a layout asks of the window that shows the frame.
struct NewLayout
{
    QSize clockSize;        // in logical pixels
    bool requested = false; // asked for by the settings, so the clock is centred
};

// What a tick changed on the frame. Valid until the next tick.
struct FrameChange
{
    // In the device pixels of frame(): what this tick drew or put back, or
    // the whole frame over a new background.
    std::span<const QRect> areas;
    // The part of the frame outside the key colour must be found again.
    bool newShape = false;
};

// The clock's frame, composed tick by tick without a window: the face, the
// digital panel and the hands over a background kept between ticks. A tick
// takes its input, runs the layout when needed, then composes the frame and
// hands the window what changed.
class FrameComposer
{
public:
    // `devicePixelRatio` is that of the screen the frame is shown on.
    explicit FrameComposer(std::function<qreal()> devicePixelRatio);

    // What the frame is drawn from; it outlives the composer, or the next call.
    void setInput(const ClockInput *input) { m_input = input; }

    // The frame with an alpha channel (Format_ARGB32_Premultiplied) where the
    // key colour is transparent, composed `fineness` times finer than the
    // screen and averaged down so that edges are smooth; or, with none, the
    // frame as drawn (Format_RGB32, the key colour in it). A change lays the
    // clock out again.
    void setAlpha(std::optional<int> fineness) { m_alpha = fineness; }

    const QImage &frame() const { return m_alpha ? m_shown : m_image.image(); }
    qreal devicePixelRatio() const { return frame().devicePixelRatio(); }
    // The device pixels of frame() that cover `logical`.
    QRect toDevice(const QRect &logical) const;
    const ClockLayout &layout() const { return m_layout; }

    void setNeedsLayout() { NeedsLayout = true; }
    // After a tick that failed: the next one draws the whole frame again.
    void discardBackground() { m_backgroundKey.reset(); }

    // The passes of a tick, in this order. The input is read once a tick:
    // what the clock type does not show is not read.
    void takeInput();
    bool needsLayout() const;
    // None for a clock type that draws nothing.
    std::optional<NewLayout> layoutPass();
    // The clear, face and digital passes.
    FrameChange compose(const QDateTime &time);
    // The zones' lines the last tick drew, top to bottom.
    std::vector<DigitalLine> zoneLinesShown() const;

private:
    // What this tick draws.
    struct TickInput
    {
        std::optional<ClockType> clockType;
        FaceInput face;
        FaceWindows faceWindows;
        DigitalLooks digital;
    };
    bool faceShown() const;
    bool digitalShown() const;
    void clearPass(const QDateTime &time);
    void facePass(QTime time);
    void digitalPass(const QDateTime &now);
    FrameChange change();
    // The ratio drawn at: the screen's, times the fineness of a frame with alpha.
    qreal drawingRatio() const;
    // Puts back `area` of the frame drawn from the background.
    void restore(const QRect &area);
    // With alpha: the part of the frame the digital lines that tick are
    // drawn on, the only part kept as drawn; the rest is composed from the
    // background and the hands wherever a tick changes it.
    QRect timeArea() const;
    // With alpha, after a new background: the frame shown, all of it.
    void reduceWhole();
    // With alpha: `area` of the frame shown composed anew.
    void reducePart(const QRect &area);
    // With alpha: the blocks the hands left and those they lie on now, from
    // the hands averaged over the background once.
    void reduceHands();
    void averageSecondHands();
    // Null for a hand not drawn.
    const AveragedStamp *averagedSecond(std::optional<int> second);
    const AveragedStamp &averagedMinute();
    // With alpha: the pixels of the frame shown that the time drawn touches.
    QRect timeBlocks() const;
    // The fine pixels of the time as drawn, where they stand in the frame.
    QRect liveTime() const;
    // With alpha: whether the seven-segment time's changed cells are shown
    // from their pictures averaged, without painting them finer.
    bool showsAveragedCells() const;
    void showAveragedCells();
    // With alpha: `rows` (pixels of the frame shown, in rows of one pixel,
    // top to bottom) composed from fine pixels and averaged, a band at a time.
    void reduceCovered(std::span<const QRect> rows);
    // With alpha: the fine pixels under `blocks` (pixels of the frame shown)
    // composed, and those under `reduced`, within them, averaged.
    void reduceComposed(const QRect &blocks, std::span<const QRect> reduced);
    // The hands drawn over the background, or null: none without a face.
    std::array<const CanvasStamp *, 2> handsShown() const;

    // What a layout is computed from besides the clock type: a change of any
    // of it lays the clock out again, keeping its place.
    struct LayoutKey
    {
        std::optional<ClockType> clockType;
        std::optional<int> alpha;
        qreal devicePixelRatio = 0;
        QString diameter;
        std::optional<DigitalLooks> digital;

        bool operator==(const LayoutKey &) const = default;
    };
    LayoutKey layoutKey() const;
    // A line of the digital panel as drawn, kept from layout to layout while
    // its source stays, and with it its display's pictures.
    struct PanelLine
    {
        explicit PanelLine(const DigitalLine &line);

        const LineDrawing *drawing;
        QString zone; // of a zone's line
        QString label;
        int labelWidth = 0; // with seven segments: the label before the display, and a space
        LineText text;
        SegmentedLedDisplay display;
        QString shown; // what a line over the background shows on the frame, if kept there
    };
    // The panel's lines for the lines of this tick's input.
    void followLines();
    void measureDigitalBoxes();
    // What the frame without what moves is drawn from, besides the layout.
    // Compared every tick: it holds shared copies of the setting texts, so
    // taking it allocates nothing.
    struct BackgroundKey
    {
        std::optional<ClockType> clockType;
        FontSetting hourFont;
        // The day and the half of it stand for the texts drawn from them.
        qint64 faceDay = -1;
        int faceHalf = -1;
        qint64 digitalDay = -1; // for the panel's lines that change once a day

        bool operator==(const BackgroundKey &) const = default;
    };
    // The frame without what moves: drawn again only when its key changes.
    BackgroundKey backgroundKey(const QDateTime &time) const;
    void drawBackground(const Canvas *face, const QDateTime &time);
    // The face with its date and AM/PM windows, and the digital panel with
    // its date line, on the background.
    void drawFaceBackground(const Canvas &face, const QDateTime &time);
    void drawPanelBackground(const QDateTime &time);
    // A line of the digital panel in `font`, in the style of m_lineFont.
    CanvasFont lineFont(const FontSetting &font) const;
    // A standard-font line of the digital panel, inside its row.
    void writeDigitalLine(Canvas &canvas, const FontSetting &font, const QRect &row,
                          const QString &text);
    // The seven-segment display of a line that ticks, over the frame.
    void paintTickingDisplay(PanelLine &line, const QRect &box, const QString &text);
    // Whether this tick put back or drew anything over `area` of the frame:
    // what was kept there must be drawn again.
    bool putBackUnder(const QRect &area) const;
    // The hands not drawn yet for this layout, or only the one for `second`.
    void drawSecondHands(QPoint faceAt, const QRect &face, std::optional<int> second);
    // Sizes a canvas to capture what is drawn on the face inside `box`: a
    // canvas as large as the frame down to the face's bottom, keeping the
    // pixels of `box` only.
    void sizeFaceScratch(Canvas &scratch, const QRect &box) const;

    std::function<qreal()> m_devicePixelRatio;
    const ClockInput *m_input = nullptr;
    TickInput m_tick;

    ClockLayout m_layout;
    bool NeedsLayout = false;
    bool FirstDraw = true;
    std::optional<LayoutKey> m_layoutKey; // what the last layout was computed from
    quint16 LastMinute = 0;               // of the day, when the hour and minute hands were drawn
    QPoint m_hourHand;
    QPoint m_minuteHand;
    // By the second they show; none until drawn for this layout.
    std::array<std::optional<CanvasStamp>, 60> m_secondHands;
    std::optional<int> m_secondShown;  // the hand on the frame
    std::optional<int> m_secondBefore; // and the one the last tick showed

    CachedFace m_face;
    Canvas FrameBitmap; // scratch for the face and for measuring the digital lines
    // The digital lines take their style (bold, italic) from the font the
    // face was last drawn with, where a face is drawn; their name, size and
    // colour are their own.
    CanvasFont m_lineFont;
    Canvas m_background;
    std::optional<BackgroundKey> m_backgroundKey; // what the background was drawn for
    bool m_newBackground = false;                 // drawn in this tick
    CanvasStamp m_minuteHands;                    // the hour and minute hands, drawn once a minute
    QRect m_minuteHandsBox;
    Canvas m_image; // the composed frame: with alpha, the time area only between new backgrounds
    std::optional<int> m_alpha;
    // With alpha, between new backgrounds: the background kept block by
    // block, and the frame shown, averaged down from the composed one.
    BlockImage m_backgroundBlocks;
    QImage m_shown;
    // With alpha, between new backgrounds: the hands averaged over the
    // background, each when first shown.
    std::array<std::optional<AveragedStamp>, 60> m_averagedSeconds;
    bool m_handsAveraged = false; // all sixty
    std::optional<AveragedStamp> m_averagedMinute;
    std::optional<AveragedStamp> m_minuteBefore; // in the tick the minute changes
    std::vector<QRect> m_shownChanged;
    std::vector<QRgb> m_partPixels;        // a part of the composed frame, composed anew
    std::vector<ColumnSpan> m_rowsCovered; // by the hands and the time, fine row by row
    std::vector<QRect> m_blocksCovered;    // the same in pixels of the frame shown
    // Boxes, overlapping or not: lists are cheaper than regions every second.
    // Each keeps its storage from tick to tick.
    std::vector<QRect> m_drawn;     // drawn over what lies under in this tick
    std::vector<QRect> m_restored;  // put back from what lies under in this tick
    std::vector<QRect> m_handDrawn; // the same for the second hand alone
    std::vector<QRect> m_handRestored;
    std::vector<QRect> m_kept;      // drawn in this tick to stay over later ticks
    std::vector<QRect> m_changed;   // all of them, in device pixels
    std::vector<PanelLine> m_lines; // by the layout's line boxes
    std::vector<SegmentedLedDisplay::CellChange> m_cellsChanged; // shown averaged this tick
    // The ticking lines' cell pictures averaged, while their displays keep them.
    std::map<const Canvas *, QImage> m_averagedCells;
};

// The digital panel alone as the clock would show it from `settings` at
// `now`, at `devicePixelRatio`. Raises AppError for a text that does not
// convert.
QImage panelPicture(const ClockSettings &settings, const QDateTime &now, qreal devicePixelRatio);
