#include "clockinput.h"

#include "conversions.h"

std::optional<ClockType> storedClockType(const ClockSettings &s)
{
    return clockTypeAt(StrToInt(s.ClockType));
}

FaceInput storedFaceInput(const ClockSettings &s)
{
    FaceInput input;
    input.diameter = s.Diameter;
    input.faceColor1 = StringToColor(s.FaceColor1);
    input.faceColor2 = StringToColor(s.FaceColor2);
    const auto marks = [](const MarkSet &stored) {
        return FaceMarks{isOn(stored.Visible), StringToColor(stored.Color), stored.Step};
    };
    input.mainHourMarks = marks(s.MainHourMarks);
    input.hourMarks = marks(s.HourMarks);
    input.minuteMarks = marks(s.MinuteMarks);
    input.mainHourNumbers = isOn(s.MainHourMarks.Numbers);
    input.hourNumbers = isOn(s.HourMarks.Numbers);
    input.mainHourFont = storedFont(s.MainHourMarks.Font, input.mainHourFont);
    input.hourFont = storedFont(s.HourMarks.Font, input.hourFont);
    return input;
}

FaceWindows storedFaceWindows(const ClockSettings &s)
{
    return {isOn(s.ShowFaceDate), isOn(s.ShowAmPm), s.HourMarks.Font};
}

DigitalLooks storedDigitalLooks(const ClockSettings &s)
{
    // The stored style is the item of its group, "0" or "1", once loaded.
    const DisplayStyle style = s.DigitalStyle == QLatin1String("1") ? DisplayStyle::StandardFont
                                                                    : DisplayStyle::SevenSegment;
    return {style,          isOn(s.ShowDigitalDate), s.DigitalBackColor, s.TimeSegments,
            s.DateSegments, s.DigitalTimeFont,       s.DigitalDateFont};
}

std::optional<ClockType> ClockInput::clockType() const
{
    return storedClockType(m_edited ? drawnSettings(m_edited->values, m_saved) : m_saved);
}

FaceInput ClockInput::faceInput() const
{
    if (!m_edited)
        return storedFaceInput(m_saved);
    FaceInput input = storedFaceInput(drawnSettings(m_edited->values, m_saved));
    input.mainHourFont = m_edited->mainHourFont;
    input.hourFont = m_edited->hourFont;
    return input;
}
