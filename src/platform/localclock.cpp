/*
 * Turns UTC milliseconds into local time with a cached offset, looked up again once the minute or
 * the shared change count differs from the cached one.
 */
#include "localclock.h"

#include <atomic>
#include <memory>

namespace {

// A count rather than a flag: each clock compares it with its own copy, so one clock noticing a
// change doesn't hide it from the others.
std::atomic<int> zoneChanges = 0;

} // namespace

LocalClock::LocalClock()
    : LocalClock(QDateTime::currentMSecsSinceEpoch,
                 [](qint64 msecs) { return QDateTime::fromMSecsSinceEpoch(msecs).offsetFromUtc(); })
{}

LocalClock::LocalClock(UtcSource utc, OffsetAt offsetAt)
    : m_utc(std::move(utc))
    , m_offsetAt(std::move(offsetAt))
{}

QDateTime LocalClock::now()
{
    const qint64 msecs = m_utc();
    // Whole minutes since the epoch, rounded down before it as well.
    const qint64 minute = msecs / 60000 - (msecs % 60000 < 0 ? 1 : 0);
    const int zone = zoneChanges.load(std::memory_order_relaxed);
    if (minute != m_minute || zone != m_zone) {
        m_offset = m_offsetAt(msecs);
        m_minute = minute;
        m_zone = zone;
    }
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::OffsetFromUTC, m_offset);
}

std::function<QDateTime()> LocalClock::provider()
{
    // Copies of the returned function share this one clock, and with it the cached offset.
    return [clock = std::make_shared<LocalClock>()] { return clock->now(); };
}

void LocalClock::forgetOffsets()
{
    zoneChanges.fetch_add(1, std::memory_order_relaxed);
}
