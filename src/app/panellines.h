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
    QString sample; // what the line is measured with: as wide as any text it shows
    std::vector<SegmentedLedDisplay::Cell> cells; // of its seven-segment display
    QPoint segmentsAt;                            // where the display stands in the line's box
    // A line that changes every second is drawn over the background each
    // tick, its display painted ahead for each of `characters`; any other is
    // drawn with the background.
    bool ticks = false;
    QString characters;
};

const LineDrawing &lineDrawing(LineSource source);

// What a line shows, formatted anew only when more than its seconds change.
class LineText
{
public:
    explicit LineText(LineSource source)
        : m_source(source)
    {}

    const QString &at(const QDateTime &now);

private:
    LineSource m_source;
    QString m_text;
    int m_minute = -1; // of the day, of the text formatted last
};
