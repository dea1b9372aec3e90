#pragma once

#include "desktop.h"

#include <QDBusConnection>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <functional>

// Sets the computer's clock. `done` is called once the system has answered:
// with an empty text when the clock was set, otherwise with the reason it
// was not. The answer may take a while: the system may first ask the user for
// a password.
using TimeSetter =
    std::function<void(const QDateTime &local, std::function<void(const QString &refusal)> done)>;

// The setter of a desktop with systemd: the time service on `bus`, allowed to
// ask the user for authorisation.
TimeSetter timedateSetter(const QDBusConnection &bus = QDBusConnection::systemBus());

// The moment in microseconds since the epoch (UTC) that a local date and time
// name under the local time zone's rules. A time that a change to daylight
// saving skips counts with the offset in force before the change, so it lands
// as much later as the change skips; a time that occurs twice, when the clocks
// go back, is the first of the two.
qint64 utcMicroseconds(const QDate &date, const QTime &time);

// The computer's clock, as the settings window changes it.
struct PCClock
{
    TimeSetter set;
    NowProvider now = QDateTime::currentDateTime;
    std::function<void(const QString &refusal)> done;
};

// The given date and time.
void SetPCDateTime(const PCClock &clock, const QDateTime &value);
// The given date, keeping the time of day (to the millisecond) of now.
void SetPCDate(const PCClock &clock, const QDate &date);
// The given time of day on today's date.
void SetPCTime(const PCClock &clock, const QTime &time);
