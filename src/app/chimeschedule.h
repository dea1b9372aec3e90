#pragma once

#include <QDateTime>
#include <QTime>

#include <optional>

struct ClockSettings;

// What a chime marks: a quarter (:15, :45), the half hour (:30) or the hour.
enum class ChimeKind
{
    Quarter,
    Half,
    Hour
};

// The chime settings, read from their texts.
struct ChimeSettings
{
    bool hour = false; // no chime at all without it
    bool half = false;
    bool quarter = false;
    // Quiet from `quietFrom` up to `quietTo`, past midnight when it is the
    // earlier; none unless both are set and differ.
    std::optional<QTime> quietFrom;
    std::optional<QTime> quietTo;
    int volumePercent = 100;
};

ChimeSettings chimeSettings(const ClockSettings &s);

// Whether a boundary at `boundary`, a time of day, falls in the quiet hours.
bool isQuiet(const ChimeSettings &settings, QTime boundary);

// The chime that rings at the tick `now`, after the tick `previous` (invalid
// for none: the first tick after the start or a jump). It rings for the
// local wall clock's boundary crossed since `previous`, which must be about a
// second before in real time: after a longer gap, or a step back, the
// machine slept or the clock was set, and a missed chime is not rung late.
std::optional<ChimeKind> chimeDue(const ChimeSettings &settings, const QDateTime &previous,
                                  const QDateTime &now);

// The longest real time between two ticks that still rings: a tick may land
// late on a busy machine, and a clock set or woken jumps further.
inline constexpr qint64 MaxTickGapMs = 3000;
