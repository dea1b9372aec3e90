/*
 * Answers what to draw from the saved settings alone, or from a blend with the edited ones once
 * those are set.
 */
#include "clockinput.h"

#include "conversions.h"

std::optional<ClockType> ClockInput::clockType() const
{
    return storedClockType(m_edited ? drawnSettings(m_edited->values, m_saved) : m_saved);
}

FaceInput ClockInput::faceInput() const
{
    if (!m_edited)
        return storedFaceInput(m_saved);
    FaceInput input = storedFaceInput(drawnSettings(m_edited->values, m_saved));
    // The stored form rebuilds a font from name, size and colour only, so the picked fonts replace
    // it and keep their style.
    input.mainHourFont = m_edited->mainHourFont;
    input.hourFont = m_edited->hourFont;
    return input;
}
