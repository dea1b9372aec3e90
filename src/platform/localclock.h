#pragma once

#include <QDateTime>
#include <functional>
#include <limits>

// The local wall clock for a display that reads it every second. Asking the
// C library for local time checks the time zone file each time; this looks up
// the offset from UTC only when the minute turns, which is when daylight
// saving time changes, and takes the time itself from the UTC clock. A new
// time zone set on the system shows once forgetOffsets() is called, or from
// the next minute on.
class LocalClock
{
public:
    using UtcSource = std::function<qint64()>;   // milliseconds since the epoch
    using OffsetAt = std::function<int(qint64)>; // seconds east of UTC at that moment

    LocalClock();
    LocalClock(UtcSource utc, OffsetAt offsetAt);

    QDateTime now();
    // The now() of a clock of its own, as a plain function.
    static std::function<QDateTime()> provider();

    // The time zone changed: every clock looks its offset up again at its
    // next now().
    static void forgetOffsets();

private:
    UtcSource m_utc;
    OffsetAt m_offsetAt;
    qint64 m_minute = std::numeric_limits<qint64>::min(); // of the offset looked up
    int m_offset = 0;
    int m_zone = 0; // the forgetOffsets() count the offset was looked up in
};
