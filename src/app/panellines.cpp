/*
 * Holds a table of how each line source is drawn and keeps a line's text current from tick to
 * tick. lineDrawing hands out an entry of the table, and LineText calls that entry's formatter,
 * reusing the result as far as the entry's flags allow. The formatted texts come without the
 * line's label; withLabel puts it in front.
 */
#include "panellines.h"

#include "datetimeformat.h"

#include <QTimeZone>
#include <array>

namespace {

// Eight cells, each with a decimal point and a colon.
std::vector<SegmentedLedDisplay::Cell> timeCells()
{
    return std::vector<SegmentedLedDisplay::Cell>(8, {true, true});
}

// The first eight cells with point and colon, the last two bare.
std::vector<SegmentedLedDisplay::Cell> dateCells()
{
    std::vector<SegmentedLedDisplay::Cell> cells(8, {true, true});
    cells.resize(10);
    return cells;
}

} // namespace

const LineDrawing &lineDrawing(LineSource source)
{
    // Built on the first call and kept until the program ends, so the reference that LineText
    // stores stays valid.
    static const std::array<LineDrawing, 3> drawings{{
        {
            .source = LineSource::Time,
            .text =
                [](const DigitalLine &, const QDateTime &now) {
                    return FormatDateTime(QStringLiteral("hh:mm:ss"), now);
                },
            .secondsLast = true,
            .ticks = true,
            .characters = QStringLiteral("0123456789:"),
            .sample = QStringLiteral("88:88:88"),
            .cells = timeCells(),
            .segmentsAt = QPoint(4, 4),
        },
        {
            .source = LineSource::Date,
            .text =
                [](const DigitalLine &, const QDateTime &now) {
                    return FormatDateTime(QStringLiteral("dd-mm-yyyy"), now);
                },
            .sample = QStringLiteral("99-99-9999"),
            .cells = dateCells(),
            .segmentsAt = QPoint(4, 3),
        },
        {
            // Once a minute, over the background; its label before it.
            .source = LineSource::Zone,
            .text =
                [](const DigitalLine &line, const QDateTime &now) {
                    return FormatDateTime(QStringLiteral("hh:mm"),
                                          now.toTimeZone(QTimeZone(line.zone.toUtf8())));
                },
            .ticks = true,
            .minutely = true,
            .characters = QStringLiteral("0123456789:"),
            .sample = QStringLiteral("88:88"),
            .cells = std::vector<SegmentedLedDisplay::Cell>(5, {true, true}),
            .segmentsAt = QPoint(4, 3),
        },
    }};
    // The source's number is the index, so the entries must stand in the order of LineSource; the
    // assertion catches a mismatch in debug builds.
    const LineDrawing &drawing = drawings.at(size_t(source));
    Q_ASSERT(drawing.source == source);
    return drawing;
}

QString withLabel(const DigitalLine &line, const QString &text)
{
    return line.label.isEmpty() ? text : line.label + u' ' + text;
}

const QString &LineText::at(const QDateTime &now)
{
    const QTime time = now.time();
    // A zone's time hangs on the instant alone.
    const qint64 minute =
        m_drawing.minutely ? now.toSecsSinceEpoch() / 60 : time.hour() * 60 + time.minute();
    // A line with neither flag, the date, is formatted on each call. The initial -1 matches no
    // minute of the day, so a time line's first call formats too.
    if (!(m_drawing.secondsLast || m_drawing.minutely) || minute != m_minute) {
        m_text = m_drawing.text(m_line, now);
        m_minute = minute;
    } else if (m_drawing.secondsLast) {
        // At 14:05:37 the minute is still 845, as at 14:05:00, so only the last two characters are
        // overwritten, with '3' and '7'.
        const qsizetype last = m_text.size() - 1;
        m_text[last - 1] = QChar(u'0' + time.second() / 10);
        m_text[last] = QChar(u'0' + time.second() % 10);
    }
    return m_text;
}
