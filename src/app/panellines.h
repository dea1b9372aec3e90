#pragma once

#include "clocksettings.h"
#include "segmentedleddisplay.h"

#include <QDateTime>
#include <QPoint>
#include <QString>
#include <vector>

// How the digital panel draws a line of each source.
struct LineDrawing
{
    LineSource source;
    QString (*text)(const DigitalLine &line, const QDateTime &now);
    // Its last two characters are the seconds: within a minute the text is
    // not formatted again.
    bool secondsLast = false;
    // A line that changes every second is drawn over the background each
    // tick, its display painted ahead for each of `characters`; any other is
    // drawn with the background.
    bool ticks = false;
    // A line over the background that changes once a minute: drawn as its
    // text changes, it stays on the frame till then, and its text is
    // formatted once a minute.
    bool minutely = false;
    QString characters{};
    QString sample; // what the line is measured with: as wide as any text it shows
    std::vector<SegmentedLedDisplay::Cell> cells; // of its seven-segment display
    QPoint segmentsAt;                            // where the display stands in the line's box
};

const LineDrawing &lineDrawing(LineSource source);

// The text a standard-font line shows: its label, if any, before `text`.
QString withLabel(const DigitalLine &line, const QString &text);

// What a line shows, formatted anew only when more than its seconds change.
class LineText
{
public:
    LineText(const LineDrawing &drawing, const DigitalLine &line)
        : m_drawing(drawing)
        , m_line(line)
    {}

    const QString &at(const QDateTime &now);

private:
    const LineDrawing &m_drawing;
    DigitalLine m_line;
    QString m_text;
    qint64 m_minute = -1; // of the text formatted last
};
