#include "framecomposer.h"

#include "clockframe.h"
#include "conversions.h"
#include "datetimeformat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

FrameComposer::FrameComposer(std::function<qreal()> devicePixelRatio)
    : m_devicePixelRatio(std::move(devicePixelRatio))
{}

FrameComposer::PanelLine::PanelLine(const DigitalLine &line)
    : drawing(&lineDrawing(line.source))
    , zone(line.zone)
    , label(line.label)
    , text(*drawing, line)
    , display(drawing->cells)
{}

bool FrameComposer::faceShown() const
{
    const ClockKind *kind = clockKindOf(m_tick.clockType);
    return kind && kind->face;
}

bool FrameComposer::digitalShown() const
{
    const ClockKind *kind = clockKindOf(m_tick.clockType);
    return kind && kind->digital;
}

std::vector<DigitalLine> FrameComposer::zoneLinesShown() const
{
    std::vector<DigitalLine> zones;
    if (digitalShown())
        std::ranges::copy_if(
            m_tick.digital.lines, std::back_inserter(zones),
            [](const DigitalLine &line) { return line.source == LineSource::Zone; });
    return zones;
}

void FrameComposer::takeInput()
{
    m_tick.clockType = m_input->clockType();
    if (faceShown()) {
        m_tick.face = m_input->faceInput();
        m_tick.faceWindows = m_input->faceWindows();
    }
    if (digitalShown())
        m_tick.digital = m_input->digitalLooks();
}

bool FrameComposer::needsLayout() const
{
    return NeedsLayout || FirstDraw || layoutKey() != m_layoutKey;
}

FrameComposer::LayoutKey FrameComposer::layoutKey() const
{
    LayoutKey key;
    key.clockType = m_tick.clockType;
    key.alpha = m_alpha;
    // A screen of another scale draws everything anew.
    key.devicePixelRatio = m_devicePixelRatio();
    if (faceShown())
        key.diameter = m_tick.face.diameter;
    if (digitalShown())
        key.digital = m_tick.digital;
    return key;
}

std::optional<NewLayout> FrameComposer::layoutPass()
{
    std::optional<NewLayout> laidOut;
    if (const std::optional<ClockType> clockType = m_tick.clockType) {
        // Drawn at the screen's resolution, or finer; the layout stays in
        // logical pixels.
        const qreal ratio = drawingRatio();
        for (Canvas *canvas : {&FrameBitmap, &m_background, &m_image}) {
            canvas->setSize(0, 0);
            canvas->setDevicePixelRatio(ratio);
        }
        // The digital lines are measured in the style they are drawn in, or
        // a bold line would not fit the box measured before the first face.
        m_lineFont =
            faceShown() && digitalShown() ? m_face.draw(m_tick.face, ratio).Font : CanvasFont();
        if (digitalShown())
            measureDigitalBoxes();
        if (faceShown())
            layFace(m_layout, faceDiameter(m_tick.face.diameter));
        arrange(m_layout, *clockType);

        const QSize clockSize(m_layout.ClockWidth, m_layout.ClockHeight);
        m_image.setSize(clockSize.width(), clockSize.height());
        m_background.setSize(clockSize.width(), clockSize.height());
        m_shown = QImage();
        m_backgroundBlocks = BlockImage();
        m_averagedSeconds.fill(std::nullopt);
        m_handsAveraged = false;
        m_averagedMinute.reset();
        m_minuteBefore.reset();
        m_averagedCells.clear();
        laidOut = NewLayout{clockSize, NeedsLayout};
    }
    NeedsLayout = false;
    FirstDraw = false;
    m_layoutKey = layoutKey();
    m_backgroundKey.reset(); // a new layout draws a new background
    m_secondHands.fill(std::nullopt);
    m_secondShown.reset();
    m_secondBefore.reset();
    return laidOut;
}

void FrameComposer::followLines()
{
    const std::vector<DigitalLine> &lines = m_tick.digital.lines;
    size_t kept = 0;
    const auto same = [](const PanelLine &panel, const DigitalLine &line) {
        return panel.drawing == &lineDrawing(line.source) && panel.zone == line.zone &&
               panel.label == line.label;
    };
    while (kept < std::min(m_lines.size(), lines.size()) && same(m_lines[kept], lines[kept]))
        ++kept;
    while (m_lines.size() > kept)
        m_lines.pop_back();
    for (size_t i = kept; i < lines.size(); ++i)
        m_lines.emplace_back(lines[i]);
}

void FrameComposer::measureDigitalBoxes()
{
    const DigitalLooks &looks = m_tick.digital;
    followLines();
    const QSize margin(10, 8);
    m_layout.LineBoxes.clear();
    for (size_t i = 0; i < looks.lines.size(); ++i) {
        const DigitalLine &line = looks.lines[i];
        QSize size;
        if (looks.style == DisplayStyle::StandardFont) {
            // Only name, size and colour: the style is what the canvas font has.
            FrameBitmap.Font = lineFont(line.font);
            const QString sample = withLabel(line, m_lines[i].drawing->sample);
            size = QSize(FrameBitmap.TextWidth(sample), FrameBitmap.TextHeight(sample));
        } else {
            SegmentedLedDisplay &display = m_lines[i].display;
            display.setLook(displayLook(looks.backColor, line.segments));
            display.DigitSpacing = 0;
            size = display.autoSize();
            // Segments show no letters: a label stands before them in the
            // line's font.
            m_lines[i].labelWidth = 0;
            if (!line.label.isEmpty()) {
                FrameBitmap.Font = lineFont(line.font);
                const QString label = withLabel(line, QString());
                m_lines[i].labelWidth = FrameBitmap.TextWidth(label);
                size = QSize(size.width() + m_lines[i].labelWidth,
                             std::max(size.height(), FrameBitmap.TextHeight(label)));
            }
        }
        m_layout.LineBoxes.emplace_back(QPoint(0, 0), size + margin);
    }
}

FrameComposer::BackgroundKey FrameComposer::backgroundKey(const QDateTime &time) const
{
    BackgroundKey key;
    key.clockType = m_tick.clockType;
    if (faceShown()) {
        const FaceWindows &windows = m_tick.faceWindows;
        key.hourFont = windows.font;
        if (windows.date)
            key.faceDay = time.date().toJulianDay();
        if (windows.amPm)
            key.faceHalf = time.time().hour() / 12;
    }
    // The rest of what the panel is drawn from lays the clock out anew.
    if (digitalShown() && std::any_of(m_lines.begin(), m_lines.end(),
                                      [](const PanelLine &line) { return !line.drawing->ticks; }))
        key.digitalDay = time.date().toJulianDay();
    return key;
}

FrameChange FrameComposer::compose(const QDateTime &time)
{
    clearPass(time);
    if (faceShown())
        facePass(time.time());
    if (digitalShown())
        digitalPass(time);
    return change();
}

void FrameComposer::clearPass(const QDateTime &time)
{
    const qreal ratio = m_image.devicePixelRatio();
    BackgroundKey key = backgroundKey(time);
    m_newBackground = (faceShown() && m_face.changes(m_tick.face, ratio)) || key != m_backgroundKey;
    if (m_newBackground) {
        m_backgroundKey.reset(); // drawn again next tick if this one fails
        // A frame with alpha is drawn whole only with a new background.
        const QRect whole(0, 0, m_image.width(), m_image.height());
        m_background.setWindow(whole);
        m_image.setWindow(whole);
        const Canvas *face = faceShown() ? &m_face.draw(m_tick.face, ratio) : nullptr;
        drawBackground(face, time);
        // The face is kept in the background until the background changes.
        m_face.release();
        m_backgroundKey = std::move(key);
        m_image.Draw(0, 0, m_background);
    } else {
        // What lies under this tick's drawing; the face pass puts the hour
        // and minute hands back over it.
        for (const auto *boxes : {&m_drawn, &m_handDrawn}) {
            for (const QRect &rect : *boxes)
                restore(rect);
        }
    }
    std::swap(m_restored, m_drawn);
    std::swap(m_handRestored, m_handDrawn);
    m_drawn.clear();
    m_handDrawn.clear();
    m_kept.clear();
    m_cellsChanged.clear();
}

void FrameComposer::drawBackground(const Canvas *face, const QDateTime &time)
{
    m_background.Pen.Color = Colors::clGray;
    m_background.Brush.setColor(Colors::clGray);
    m_background.Rectangle(0, 0, m_background.width(), m_background.height());
    if (face)
        drawFaceBackground(*face, time);
    if (digitalShown())
        drawPanelBackground(time);
}

void FrameComposer::drawFaceBackground(const Canvas &face, const QDateTime &time)
{
    FrameBitmap.setSize(face.width(), face.height());
    FrameBitmap.Draw(0, 0, face);
    // The face leaves its pen and font to what is drawn over it.
    FrameBitmap.Pen = face.Pen;
    FrameBitmap.Font = face.Font;
    m_lineFont = face.Font;
    const int diameter = face.width();
    const FaceWindows &windows = m_tick.faceWindows;
    if (windows.date || windows.amPm) {
        const QString fontName = windows.font.Name;
        // Two points below the hour numbers, without overflow at the lowest
        // integer (any size that far off is drawn at the largest).
        const int fontSize =
            std::max(StrToInt(windows.font.Size), std::numeric_limits<int>::min() + 2) - 2;
        StringToColor(windows.font.Color); // an unusable colour still fails the tick
        if (windows.date) {
            const QString date = FormatDateTime(QStringLiteral("dd/mm/yyyy"), time);
            drawFaceWindow(FrameBitmap, diameter, fontName, fontSize, date, date, true);
        }
        if (windows.amPm)
            drawFaceWindow(FrameBitmap, diameter, fontName, fontSize, QStringLiteral("AM"),
                           FormatDateTime(QStringLiteral("AM/PM"), time), false);
    }
    m_background.Draw(m_layout.FaceLeft, 0, FrameBitmap);
    // Its pixels are kept in the background now; its font and pen stay.
    FrameBitmap.setSize(0, 0);
}

void FrameComposer::drawPanelBackground(const QDateTime &time)
{
    const DigitalLooks &looks = m_tick.digital;
    const QRect panelAt = panelBox(m_layout);
    Canvas panel;
    panel.setDevicePixelRatio(m_background.devicePixelRatio());
    panel.setSize(panelAt.width(), panelAt.height());
    drawPanelFrame(panel, StringToColor(looks.backColor));
    m_background.Draw(panelAt.left(), panelAt.top(), panel);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        PanelLine &line = m_lines[i];
        const QRect &box = m_layout.LineBoxes[i];
        // Segments show no letters: a label stands before them, unchanging,
        // level with the digits' middle.
        if (looks.style == DisplayStyle::SevenSegment && line.labelWidth > 0) {
            const QRect row = lineRow(m_layout, box);
            const QString label = withLabel(looks.lines[i], QString());
            m_background.setClipRect(row);
            m_background.Font = lineFont(looks.lines[i].font);
            m_background.Brush.setStyle(BrushStyle::Clear);
            const int digitsMiddle =
                box.top() + line.drawing->segmentsAt.y() + line.display.autoSize().height() / 2;
            m_background.TextOut(box.left() + line.drawing->segmentsAt.x(),
                                 digitsMiddle - m_background.TextHeight(label) / 2, label);
            m_background.setClipRect(QRect());
        }
        if (line.drawing->ticks)
            continue;
        const QString &text = line.text.at(time);
        if (looks.style == DisplayStyle::StandardFont) {
            writeDigitalLine(m_background, looks.lines[i].font, lineRow(m_layout, box),
                             withLabel(looks.lines[i], text));
        } else {
            line.display.Text = text;
            const QPoint at = box.topLeft() + line.drawing->segmentsAt + QPoint(line.labelWidth, 0);
            line.display.paint(m_background, at.x(), at.y());
            // Painted seldom: its cells are not kept till then.
            line.display.releasePictures();
        }
    }
}

CanvasFont FrameComposer::lineFont(const FontSetting &font) const
{
    CanvasFont line = m_lineFont;
    line.Name = font.Name;
    line.Size = StrToInt(font.Size);
    line.Color = StringToColor(font.Color);
    return line;
}

void FrameComposer::writeDigitalLine(Canvas &canvas, const FontSetting &font, const QRect &row,
                                     const QString &text)
{
    canvas.setClipRect(row);
    canvas.Font = lineFont(font);
    canvas.Brush.setStyle(BrushStyle::Clear);
    canvas.TextOut(panelBox(m_layout).left() + panelTextLeft, row.top() + 3, text);
    canvas.setClipRect(QRect());
}

void FrameComposer::facePass(QTime time)
{
    const QPoint faceAt(m_layout.FaceLeft, 0);
    const QRect face(faceAt, QSize(m_layout.FaceWidth, m_layout.FaceHeight));
    // The minute of the day: a clock set by whole hours moves the hour hand
    // though the minute stays.
    const int minuteOfDay = time.hour() * 60 + time.minute();
    if (m_newBackground || minuteOfDay != LastMinute) {
        m_hourHand = hourHandEnd(m_layout, time.hour(), time.minute());
        m_minuteHand = minuteHandEnd(m_layout, time.minute());
        LastMinute = static_cast<quint16>(minuteOfDay);
        // The hour and minute hands are drawn once a minute and kept as the
        // pixels they set, which every tick of the minute puts back over what
        // it restored from the background.
        const QRect before = m_minuteHandsBox;
        restore(before);
        // With alpha, what the hands left is found from where they lay.
        if (m_alpha && !m_newBackground)
            m_minuteBefore = m_averagedMinute ? std::move(*m_averagedMinute)
                                              : AveragedStamp(m_minuteHands, m_backgroundBlocks);
        m_averagedMinute.reset();
        m_minuteHandsBox =
            face.intersected(minuteHandsBox(m_layout, faceAt, m_hourHand, m_minuteHand));
        Canvas scratch;
        sizeFaceScratch(scratch, m_minuteHandsBox);
        m_minuteHands = scratch.capture(m_minuteHandsBox, [&](Canvas &canvas) {
            canvas.setClipRect(face);
            drawMinuteHands(canvas, m_layout, faceAt, m_hourHand, m_minuteHand);
            canvas.setClipRect(QRect());
        });
        m_handRestored.push_back(before);
        m_handRestored.push_back(m_minuteHandsBox);
    }
    m_image.stamp(m_minuteHands);

    // The second hands are drawn once per layout and copied from then on: the
    // hand costs a few rows of pixels a second. The first frame of a layout
    // draws only its own, so that it shows sooner; the next tick the rest.
    const auto second = size_t(time.second());
    if (!m_secondHands.at(second)) {
        drawSecondHands(faceAt, face,
                        m_newBackground ? std::optional<int>(time.second()) : std::nullopt);
    }
    const CanvasStamp &hand = *m_secondHands.at(second);
    m_image.stamp(hand);
    m_secondBefore = m_secondShown;
    m_secondShown = time.second();
    m_handDrawn.insert(m_handDrawn.end(), hand.area().begin(), hand.area().end());
}

void FrameComposer::sizeFaceScratch(Canvas &scratch, const QRect &box) const
{
    scratch.setDevicePixelRatio(m_image.devicePixelRatio());
    scratch.setSize(m_layout.FaceLeft + m_layout.FaceWidth, m_layout.FaceHeight, box);
}

void FrameComposer::drawSecondHands(QPoint faceAt, const QRect &face, std::optional<int> only)
{
    Canvas scratch;
    sizeFaceScratch(scratch, QRect());
    for (int second = 0; second < 60; ++second) {
        std::optional<CanvasStamp> &hand = m_secondHands.at(size_t(second));
        if (hand || (only && second != *only))
            continue;
        const QPoint end = secondHandEnd(m_layout, second);
        const QRect box = face.intersected(secondHandBox(m_layout, faceAt, end));
        scratch.setWindow(box);
        hand = scratch.capture(box, [&](Canvas &canvas) {
            canvas.setClipRect(face);
            drawSecondHand(canvas, m_layout, faceAt, end);
            canvas.setClipRect(QRect());
        });
    }
}

void FrameComposer::digitalPass(const QDateTime &now)
{
    const DigitalLooks &looks = m_tick.digital;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        PanelLine &line = m_lines[i];
        if (!line.drawing->ticks)
            continue;
        const QRect &box = m_layout.LineBoxes[i];
        const QString &text = line.text.at(now);
        if (looks.style == DisplayStyle::SevenSegment) {
            paintTickingDisplay(line, box, text);
            continue;
        }
        const QRect row = lineRow(m_layout, box);
        if (!line.drawing->minutely) {
            writeDigitalLine(m_image, looks.lines[i].font, row, text);
            m_drawn.push_back(row);
        } else if (m_newBackground || text != line.shown || putBackUnder(row)) {
            // Its last minute's text is taken away first.
            if (!m_newBackground)
                restore(row);
            writeDigitalLine(m_image, looks.lines[i].font, row, withLabel(looks.lines[i], text));
            m_kept.push_back(row);
            line.shown = text;
        }
    }
}

bool FrameComposer::putBackUnder(const QRect &area) const
{
    return std::ranges::any_of(std::array{&m_restored, &m_drawn, &m_handRestored, &m_handDrawn},
                               [&area](const std::vector<QRect> *boxes) {
                                   return std::ranges::any_of(*boxes, [&area](const QRect &rect) {
                                       return rect.intersects(area);
                                   });
                               });
}

void FrameComposer::paintTickingDisplay(PanelLine &line, const QRect &box, const QString &text)
{
    // The display stands over the panel, in its own box, and stays on the
    // frame from tick to tick: only the digits that change are painted,
    // unless what lies under it was put back.
    SegmentedLedDisplay &display = line.display;
    const QPoint at = box.topLeft() + line.drawing->segmentsAt + QPoint(line.labelWidth, 0);
    const QRect shown =
        QRect(at, display.autoSize()).intersected(QRect(0, 0, m_image.width(), m_image.height()));
    display.Text = text;
    if (m_newBackground || line.shown.isNull() || putBackUnder(shown)) {
        display.paint(m_image, at.x(), at.y());
        m_kept.push_back(shown);
    } else {
        // Every character is painted ahead the first tick after a new
        // layout, not as each first shows.
        display.preparePictures(m_image, line.drawing->characters);
        if (showsAveragedCells()) {
            const std::vector<SegmentedLedDisplay::CellChange> cells =
                display.cellChanges(m_image, at.x(), at.y(), line.shown);
            m_cellsChanged.insert(m_cellsChanged.end(), cells.begin(), cells.end());
        } else {
            const std::vector<QRect> painted =
                display.paintChanges(m_image, at.x(), at.y(), line.shown);
            m_kept.insert(m_kept.end(), painted.begin(), painted.end());
        }
    }
    line.shown = text;
}

FrameChange FrameComposer::change()
{
    // Only what this tick drew or put back needs to reach the screen; a new
    // background goes whole.
    m_changed.clear();
    if (m_alpha) {
        m_shownChanged.clear();
        if (m_newBackground) {
            reduceWhole();
        } else {
            for (const auto *boxes : {&m_drawn, &m_restored, &m_kept}) {
                for (const QRect &rect : *boxes)
                    reducePart(rect);
            }
            if (faceShown()) {
                averageSecondHands();
                reduceHands();
            }
            showAveragedCells();
        }
    }
    if (m_newBackground) {
        m_changed.push_back(m_image.image().rect());
    } else {
        for (const auto *boxes : {&m_drawn, &m_restored, &m_handDrawn, &m_handRestored, &m_kept}) {
            for (const QRect &rect : *boxes) {
                const QRect device = m_image.toDevice(rect);
                if (!device.isEmpty())
                    m_changed.push_back(device);
            }
        }
    }
    // The shape follows the background: the displays take new looks only
    // with a new layout.
    return {m_alpha ? m_shownChanged : m_changed, m_newBackground};
}

qreal FrameComposer::drawingRatio() const
{
    return m_devicePixelRatio() * m_alpha.value_or(1);
}

QRect FrameComposer::toDevice(const QRect &logical) const
{
    const QRect drawn = m_image.toDevice(logical);
    if (!m_alpha)
        return drawn;
    const std::vector<QRect> shown = coarseAreas({&drawn, 1}, *m_alpha, m_shown.size());
    return shown.empty() ? QRect() : shown.front();
}

void FrameComposer::restore(const QRect &area)
{
    // Block by block between new backgrounds; a tick that drew one has it whole.
    if (m_alpha && m_background.window().isEmpty())
        m_image.Restore(area, m_backgroundBlocks);
    else
        m_image.Restore(area, m_background);
}

QRect FrameComposer::timeArea() const
{
    QRect area;
    if (!digitalShown())
        return area;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].drawing->ticks)
            area |= lineRow(m_layout, m_layout.LineBoxes[i]);
    }
    return area;
}

void FrameComposer::reduceWhole()
{
    // The fine frame and background are let go once averaged down: between
    // new backgrounds a tick composes only the parts it changes, from the
    // background kept block by block.
    const int fineness = *m_alpha;
    const QImage &fine = m_image.image();
    m_shown =
        QImage((fine.width() + fineness - 1) / fineness, (fine.height() + fineness - 1) / fineness,
               QImage::Format_ARGB32_Premultiplied);
    m_shown.setDevicePixelRatio(m_devicePixelRatio());
    // A last row or column the finer frame does not fill stays transparent.
    m_shown.fill(Qt::transparent);
    const QRect all = m_shown.rect();
    reduceFrame(fine, fineness, toQColor(Colors::clGray).rgb(), m_shown, {&all, 1});
    m_backgroundBlocks = BlockImage(m_background.image(), fineness, toQColor(Colors::clGray).rgb());
    m_averagedSeconds.fill(std::nullopt);
    m_handsAveraged = false;
    m_averagedMinute.reset();
    m_background.setWindow(QRect());
    m_image.setWindow(timeArea());
    m_shownChanged.assign(1, all);
}

void FrameComposer::reducePart(const QRect &area)
{
    const int fineness = *m_alpha;
    const QRect drawn = m_image.toDevice(area);
    const std::vector<QRect> shown = coarseAreas({&drawn, 1}, fineness, m_shown.size());
    // A last row or column the fine frame does not fill stays as it is.
    const QSize fineSize = m_image.toDevice(QRect(0, 0, m_image.width(), m_image.height())).size();
    const QRect coarse = shown.empty() ? QRect()
                                       : shown.front() & QRect(0, 0, fineSize.width() / fineness,
                                                               fineSize.height() / fineness);
    if (coarse.isEmpty())
        return;
    const QRgb key = toQColor(Colors::clGray).rgb();
    m_shownChanged.push_back(coarse);
    const QRect fine(coarse.topLeft() * fineness, coarse.size() * fineness);
    m_rowsCovered.assign(size_t(fine.height()), ColumnSpan{});
    for (const CanvasStamp *hand : handsShown()) {
        if (hand)
            hand->cover(fine, m_rowsCovered);
    }
    const QImage &live = m_image.image();
    const QRect time = liveTime() & fine;
    const bool handsOver = std::any_of(m_rowsCovered.begin(), m_rowsCovered.end(),
                                       [](const ColumnSpan &row) { return !row.isEmpty(); });
    if (!handsOver && time == fine) {
        // The time alone: averaged from where it is drawn.
        reduceFrame(live, m_image.imageAt(), fineness, key, m_shown, {&coarse, 1});
        return;
    }
    // The background is averaged block by block; only the blocks that the
    // hands or the time lie on are composed finer and averaged.
    m_backgroundBlocks.reduceTo(m_shown, coarse);
    for (int y = time.top(); y <= time.bottom(); ++y)
        m_rowsCovered[size_t(y - fine.top())].add(time.left(), time.right());
    m_blocksCovered.clear();
    for (int row = 0; row < coarse.height(); ++row) {
        ColumnSpan covered;
        for (int dy = 0; dy < fineness; ++dy)
            covered.add(m_rowsCovered[size_t(row * fineness + dy)]);
        if (covered.isEmpty())
            continue;
        const int left = covered.left / fineness;
        m_blocksCovered.emplace_back(left, coarse.top() + row, covered.right / fineness - left + 1,
                                     1);
    }
    reduceCovered(m_blocksCovered);
}

void FrameComposer::reduceHands()
{
    const AveragedStamp *now = averagedSecond(m_secondShown);
    if (!now)
        return;
    const AveragedStamp &minute = averagedMinute();
    // Where the hands were and are; the hour and minute hands only when they moved.
    std::array<const AveragedStamp *, 4> moved{now, averagedSecond(m_secondBefore)};
    if (m_minuteBefore)
        moved = {now, moved[1], &*m_minuteBefore, &minute};
    int top = now->top();
    int bottom = now->bottom();
    for (const AveragedStamp *hands : moved) {
        if (hands && hands->top() <= hands->bottom()) {
            top = std::min(top, hands->top());
            bottom = std::max(bottom, hands->bottom());
        }
    }
    const QRect time = timeBlocks();
    // What the window is sent: the rows changed, a few at a time.
    constexpr int bandRows = 8;
    QRect band;
    m_blocksCovered.clear();
    for (int row = top; row <= bottom; ++row) {
        if (!band.isEmpty() && row - band.top() >= bandRows) {
            m_shownChanged.push_back(band);
            band = QRect();
        }
        ColumnSpan changed;
        for (const AveragedStamp *hands : moved) {
            if (hands)
                changed.add(hands->hull(row));
        }
        if (changed.isEmpty())
            continue;
        const QRect blocks(changed.left, row, changed.right - changed.left + 1, 1);
        band |= blocks;
        m_backgroundBlocks.reduceTo(m_shown, blocks);
        minute.copyTo(m_shown, row, changed.left, changed.right);
        now->copyTo(m_shown, row, changed.left, changed.right);
        // Where the hands cross, or lie on the time, the blocks are composed
        // from fine pixels.
        for (const AveragedStamp::Span &hand : now->spans(row)) {
            for (const AveragedStamp::Span &under : minute.spans(row)) {
                const int crossFrom = std::max(hand.left, under.left);
                const int crossTo = std::min(hand.right, under.right);
                if (crossFrom <= crossTo)
                    m_blocksCovered.emplace_back(crossFrom, row, crossTo - crossFrom + 1, 1);
            }
        }
        if (const QRect onTime = blocks & time; !onTime.isEmpty())
            m_blocksCovered.push_back(onTime);
    }
    if (!band.isEmpty())
        m_shownChanged.push_back(band);
    reduceCovered(m_blocksCovered);
    m_minuteBefore.reset();
}

void FrameComposer::averageSecondHands()
{
    // All at once, the tick after a new background or the one that draws
    // the hands: the ticks after only copy them, without looking at the
    // sixty again.
    if (m_handsAveraged)
        return;
    m_handsAveraged = true;
    for (int second = 0; second < 60; ++second)
        m_handsAveraged = averagedSecond(second) && m_handsAveraged;
}

const AveragedStamp *FrameComposer::averagedSecond(std::optional<int> second)
{
    if (!second || !m_secondHands.at(size_t(*second)))
        return nullptr;
    std::optional<AveragedStamp> &averaged = m_averagedSeconds.at(size_t(*second));
    if (!averaged)
        averaged.emplace(*m_secondHands.at(size_t(*second)), m_backgroundBlocks);
    return &*averaged;
}

const AveragedStamp &FrameComposer::averagedMinute()
{
    if (!m_averagedMinute)
        m_averagedMinute.emplace(m_minuteHands, m_backgroundBlocks);
    return *m_averagedMinute;
}

QRect FrameComposer::liveTime() const
{
    return {m_image.imageAt(), m_image.image().size()};
}

bool FrameComposer::showsAveragedCells() const
{
    // A cell's blocks are whole at a whole pixel ratio; the hands, kept to
    // the face, never lie over a time outside it. The time's fine pixels are
    // then left as they were until the display is painted whole: nothing is
    // composed over them.
    const qreal screenRatio = m_image.devicePixelRatio() / m_alpha.value_or(1);
    const QRect face(m_layout.FaceLeft, 0, m_layout.FaceWidth, m_layout.FaceHeight);
    return m_alpha && screenRatio == std::floor(screenRatio) &&
           !(faceShown() && timeArea().intersects(face));
}

void FrameComposer::showAveragedCells()
{
    const int f = *m_alpha;
    const QRgb key = toQColor(Colors::clGray).rgb();
    // A last row or column the fine frame does not fill stays as it is.
    const QSize fineSize = m_image.toDevice(QRect(0, 0, m_image.width(), m_image.height())).size();
    const QRect whole(0, 0, fineSize.width() / f, fineSize.height() / f);
    for (const SegmentedLedDisplay::CellChange &cell : m_cellsChanged) {
        QImage &averaged = m_averagedCells[cell.picture];
        if (averaged.isNull()) {
            const QImage &fine = cell.picture->image();
            averaged = QImage(fine.size() / f, QImage::Format_ARGB32_Premultiplied);
            const QRect all = averaged.rect();
            reduceFrame(fine, f, key, averaged, {&all, 1});
        }
        const QPoint at = m_image.toDevice(cell.box).topLeft() / f;
        const QRect shown = QRect(at, averaged.size()) & whole;
        for (int y = shown.top(); y <= shown.bottom(); ++y) {
            const auto *from = reinterpret_cast<const QRgb *>(averaged.constScanLine(y - at.y()));
            std::copy(from + (shown.left() - at.x()), from + (shown.right() - at.x() + 1),
                      reinterpret_cast<QRgb *>(m_shown.scanLine(y)) + shown.left());
        }
        if (!shown.isEmpty())
            m_shownChanged.push_back(shown);
    }
}

QRect FrameComposer::timeBlocks() const
{
    const QRect live = liveTime();
    if (live.isEmpty())
        return {};
    const int f = *m_alpha;
    return QRect(QPoint(live.left() / f, live.top() / f),
                 QPoint(live.right() / f, live.bottom() / f));
}

void FrameComposer::reduceCovered(std::span<const QRect> rows)
{
    // Composed a band of rows at a time, so that the buffer stays small
    // however large the area: the hour and minute hands' box is most of the
    // face.
    constexpr int bandRows = 8;
    for (auto first = rows.begin(); first != rows.end();) {
        QRect composed;
        auto last = first;
        for (; last != rows.end() && last->top() < first->top() + bandRows; ++last)
            composed |= *last;
        reduceComposed(composed, {first, last});
        first = last;
    }
}

std::array<const CanvasStamp *, 2> FrameComposer::handsShown() const
{
    if (!faceShown())
        return {};
    const CanvasStamp *second = nullptr;
    if (m_secondShown && m_secondHands.at(size_t(*m_secondShown)))
        second = &*m_secondHands.at(size_t(*m_secondShown));
    return {&m_minuteHands, second};
}

void FrameComposer::reduceComposed(const QRect &blocks, std::span<const QRect> reduced)
{
    // Every fine pixel of the blocks, composed in a buffer kept from part to
    // part: the background, the hands, and the time as drawn.
    const int fineness = *m_alpha;
    const QRect fine(blocks.topLeft() * fineness, blocks.size() * fineness);
    m_partPixels.resize(size_t(fine.width()) * size_t(fine.height()));
    QImage part(reinterpret_cast<uchar *>(m_partPixels.data()), fine.width(), fine.height(),
                fine.width() * 4, QImage::Format_RGB32);
    m_backgroundBlocks.copyTo(part, fine.topLeft(), fine);
    for (const CanvasStamp *hand : handsShown()) {
        if (hand)
            hand->setOn(part, fine.topLeft());
    }
    const QImage &live = m_image.image();
    const QRect both = liveTime() & fine;
    for (int y = both.top(); y <= both.bottom(); ++y) {
        std::memcpy(part.scanLine(y - fine.top()) + (both.left() - fine.left()) * 4,
                    live.constScanLine(y - m_image.imageAt().y()) +
                        (both.left() - m_image.imageAt().x()) * 4,
                    size_t(both.width()) * 4);
    }
    reduceFrame(part, fine.topLeft(), fineness, toQColor(Colors::clGray).rgb(), m_shown, reduced);
}

QImage panelPicture(const ClockSettings &settings, const QDateTime &now, qreal devicePixelRatio)
{
    // Drawn with the face where the clock shows one, as the face leaves the
    // lines its style; then the panel is cut out.
    ClockSettings drawn = settings;
    if (drawn.ClockType != QString::number(int(ClockType::AnalogAndDigital)))
        drawn.ClockType = QString::number(int(ClockType::Digital));
    const ClockInput input(drawn);
    FrameComposer composer([devicePixelRatio] { return devicePixelRatio; });
    composer.setInput(&input);
    composer.setAlpha(1);
    composer.takeInput();
    composer.layoutPass();
    composer.compose(now);
    return composer.frame().copy(composer.toDevice(panelBox(composer.layout())));
}
