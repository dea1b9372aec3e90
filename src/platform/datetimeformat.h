#pragma once

#include <QDateTime>
#include <QString>

// Formats `moment` by a pattern of the tokens "dd", "mm" (minutes after "hh",
// else the month), "yyyy", "hh" (00-23), "ss" and "AM/PM"; "/" stands for the
// locale's date separator and ":" for its time separator, anything else is
// copied.
QString FormatDateTime(const QString &pattern, const QDateTime &moment);

// The separators of the current locale's short date and time formats.
QString localeDateSeparator();
QString localeTimeSeparator();
