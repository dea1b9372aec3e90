#pragma once

#include "analogface.h"
#include "clocksettings.h"

#include <optional>

// The date and AM/PM windows on the face, written two points below the hour
// numbers in their stored font.
struct FaceWindows
{
    bool date = false;
    bool amPm = false;
    FontSetting font;

    bool operator==(const FaceWindows &) const = default;
};

// The digital panel's looks, as the settings file keeps them: the texts are
// converted where they are drawn.
struct DigitalLooks
{
    DisplayStyle style = DisplayStyle::SevenSegment;
    bool showDate = true;
    QString backColor;
    SegmentLook timeSegments;
    SegmentLook dateSegments;
    FontSetting timeFont;
    FontSetting dateFont;

    bool operator==(const DigitalLooks &) const = default;
};

// What the clock is drawn from, read afresh every tick: the stored settings,
// or the settings window while the user edits them there.
class ClockInput
{
public:
    virtual ~ClockInput() = default;

    // None draws nothing.
    virtual std::optional<ClockType> clockType() const = 0;
    // Raises AppError for a stored text that does not convert.
    virtual FaceInput faceInput() const = 0;
    virtual FaceWindows faceWindows() const = 0;
    virtual DigitalLooks digitalLooks() const = 0;
};

// The clock's input as `s` stores it. Raise AppError for a text that does not
// convert.
std::optional<ClockType> storedClockType(const ClockSettings &s);
FaceInput storedFaceInput(const ClockSettings &s);
FaceWindows storedFaceWindows(const ClockSettings &s);
DigitalLooks storedDigitalLooks(const ClockSettings &s);

// The input the clock draws from until the settings window is first made.
class StoredClockInput : public ClockInput
{
public:
    // `settings` outlives this.
    explicit StoredClockInput(const ClockSettings &settings)
        : m_settings(settings)
    {}

    std::optional<ClockType> clockType() const override { return storedClockType(m_settings); }
    FaceInput faceInput() const override { return storedFaceInput(m_settings); }
    FaceWindows faceWindows() const override { return storedFaceWindows(m_settings); }
    DigitalLooks digitalLooks() const override { return storedDigitalLooks(m_settings); }

private:
    const ClockSettings &m_settings;
};
