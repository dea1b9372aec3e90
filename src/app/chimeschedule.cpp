#include "chimeschedule.h"

#include "clocksettings.h"
#include "conversions.h"

ChimeSettings chimeSettings(const ClockSettings &s)
{
    ChimeSettings settings;
    settings.hour = isOn(s.Chime);
    settings.half = isOn(s.ChimeHalf);
    settings.quarter = isOn(s.ChimeQuarter);
    settings.quietFrom = timeOfDay(s.QuietFrom);
    settings.quietTo = timeOfDay(s.QuietTo);
    if (isValidSetting(SettingKind::Volume, s.ChimeVolume))
        settings.volumePercent = StrToInt(s.ChimeVolume);
    return settings;
}

bool isQuiet(const ChimeSettings &settings, QTime boundary)
{
    if (!settings.quietFrom || !settings.quietTo)
        return false;
    const QTime from = *settings.quietFrom;
    const QTime to = *settings.quietTo;
    if (from < to)
        return from <= boundary && boundary < to;
    // Past midnight, or none when both are the same.
    return from > to && (boundary >= from || boundary < to);
}

std::optional<ChimeKind> chimeDue(const ChimeSettings &settings, const QDateTime &previous,
                                  const QDateTime &now)
{
    if (!settings.hour || !previous.isValid())
        return std::nullopt;
    const qint64 gap = now.toMSecsSinceEpoch() - previous.toMSecsSinceEpoch();
    if (gap <= 0 || gap > MaxTickGapMs)
        return std::nullopt;
    // The wall clock went through the last quarter boundary before `now`
    // within the real time since the previous tick. Measured back from `now`
    // rather than from the previous tick's wall time, a change of daylight
    // saving time rings the hour the wall clock shows: 03:00 when it springs
    // past 02:00, and 02:00 a second time when it falls back to it.
    constexpr int quarterMs = 15 * 60 * 1000;
    const int sinceMidnight = now.time().msecsSinceStartOfDay();
    const int boundaryMs = sinceMidnight / quarterMs * quarterMs;
    if (sinceMidnight - boundaryMs >= gap)
        return std::nullopt;
    const QTime boundary = QTime::fromMSecsSinceStartOfDay(boundaryMs);
    if (isQuiet(settings, boundary))
        return std::nullopt;
    switch (boundary.minute()) {
    case 0:
        return ChimeKind::Hour;
    case 30:
        return settings.half ? std::optional(ChimeKind::Half) : std::nullopt;
    default:
        return settings.quarter ? std::optional(ChimeKind::Quarter) : std::nullopt;
    }
}
