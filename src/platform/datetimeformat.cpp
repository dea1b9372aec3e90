/*
 * Builds date and time texts from a pattern, scanning it once from left to right and replacing
 * tokens as they are met. The separators come from the default locale's short formats and are held
 * in one static cache, which both separator functions and the formatter share.
 */
#include "datetimeformat.h"

#include <QLocale>
#include <array>

namespace {

// The first character of a short format that is not a field letter.
QString separatorOf(const QString &format, const QString &fallback)
{
    // Letters, spaces and quotes are passed over, so "dd.MM.yyyy" gives "." and "HH:mm" gives ":".
    // The fallback keeps the result from being empty.
    for (const QChar c : format) {
        if (!c.isLetter() && !c.isSpace() && c != u'\'')
            return QString(c);
    }
    return fallback;
}

// The locale's separators, worked out again only when the locale changes: the
// clock formats its texts every second.
struct Separators
{
    QLocale locale;
    QString date;
    QString time;
};

const Separators &separators()
{
    static Separators cached{QLocale(QLocale::C), {}, {}};
    const QLocale locale;
    // An empty date separator means the cache was never filled. Comparing locales alone would miss
    // that when the current locale is C, the one the cache starts with.
    if (cached.date.isEmpty() || cached.locale != locale) {
        cached.locale = locale;
        cached.date = separatorOf(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
        cached.time = separatorOf(locale.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
    }
    return cached;
}

} // namespace

QString localeDateSeparator()
{
    return separators().date;
}

QString localeTimeSeparator()
{
    return separators().time;
}

QString FormatDateTime(const QString &pattern, const QDateTime &moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Day, month, hour, minute and second: two digits, written straight in,
    // for this runs every second.
    const auto two = [](int value) {
        // Keeps the last two digits: 7 gives "07".
        return std::array<QChar, 2>{QChar(u'0' + value / 10 % 10), QChar(u'0' + value % 10)};
    };
    QString result;
    result.reserve(pattern.size() + 4);
    // Set by the first "hh" and never cleared, so a month has to stand before the hour: "dd/mm
    // hh:mm" gives the month, then the minutes.
    bool afterHour = false;
    // Each branch moves i on by the length of what it consumed, at least one character, so the
    // loop ends.
    for (qsizetype i = 0; i < pattern.size();) {
        const QStringView rest = QStringView(pattern).mid(i);
        // Matched as a whole before the single characters, or its "/" would become the date
        // separator. It does not alter "hh": 14:07 under "hh:mm AM/PM" reads "14:07 PM".
        if (rest.startsWith(QLatin1String("AM/PM"), Qt::CaseInsensitive)) {
            result += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 5;
        } else if (rest.startsWith(QLatin1String("yyyy"), Qt::CaseInsensitive)) {
            result += QStringLiteral("%1").arg(date.year(), 4, 10, QChar(u'0'));
            i += 4;
        } else if (rest.startsWith(QLatin1String("dd"), Qt::CaseInsensitive)) {
            result.append(two(date.day()).data(), 2);
            i += 2;
        } else if (rest.startsWith(QLatin1String("hh"), Qt::CaseInsensitive)) {
            result.append(two(time.hour()).data(), 2);
            afterHour = true;
            i += 2;
        } else if (rest.startsWith(QLatin1String("mm"), Qt::CaseInsensitive)) {
            result.append((afterHour ? two(time.minute()) : two(date.month())).data(), 2);
            i += 2;
        } else if (rest.startsWith(QLatin1String("ss"), Qt::CaseInsensitive)) {
            result.append(two(time.second()).data(), 2);
            i += 2;
        } else if (rest.front() == u'/') {
            result += localeDateSeparator();
            ++i;
        } else if (rest.front() == u':') {
            result += localeTimeSeparator();
            ++i;
        } else {
            // A lone "d" or "m" also lands here and is copied, so "ddd" gives the day followed by
            // "d".
            result += rest.front();
            ++i;
        }
    }
    return result;
}
