#include "panellines.h"

#include "datetimeformat.h"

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
    static const LineDrawing time{QStringLiteral("88:88:88"), timeCells(), QPoint(4, 4), true,
                                  QStringLiteral("0123456789:")};
    static const LineDrawing date{QStringLiteral("99-99-9999"), dateCells(), QPoint(4, 3), false,
                                  QString()};
    return source == LineSource::Time ? time : date;
}

const QString &LineText::at(const QDateTime &now)
{
    if (m_source == LineSource::Date) {
        m_text = FormatDateTime(QStringLiteral("dd-mm-yyyy"), now);
        return m_text;
    }
    // Formatted once a minute: within it only the seconds, the last two
    // digits, change.
    const QTime time = now.time();
    const int minute = time.hour() * 60 + time.minute();
    if (minute != m_minute) {
        m_text = FormatDateTime(QStringLiteral("hh:mm:ss"), now);
        m_minute = minute;
    } else {
        const qsizetype last = m_text.size() - 1;
        m_text[last - 1] = QChar(u'0' + time.second() / 10);
        m_text[last] = QChar(u'0' + time.second() % 10);
    }
    return m_text;
}
