#pragma once

#include "clocksettings.h"

#include <optional>

// What the settings window edits, as the running clock draws from it.
struct EditedSettings
{
    // The controls' values as texts, as they stand in the controls.
    ClockSettings values;
    // The number fonts as picked, in the style picked too, which the file
    // does not keep.
    CanvasFont mainHourFont;
    CanvasFont hourFont;
};

// What the clock is drawn from, read afresh every tick: the saved settings,
// and once the settings window is made the settings it edits, each value
// from where its key says the running clock reads it.
class ClockInput
{
public:
    // `saved` outlives this.
    explicit ClockInput(const ClockSettings &saved)
        : m_saved(saved)
    {}
    // `edited` outlives this, or the next call.
    void setEdited(const EditedSettings *edited) { m_edited = edited; }

    // None draws nothing.
    std::optional<ClockType> clockType() const;
    // Raises AppError for a text that does not convert.
    FaceInput faceInput() const;
    // The face's windows are shown as saved, in the hour numbers' font as
    // saved, though the numbers themselves are drawn as edited.
    FaceWindows faceWindows() const { return storedFaceWindows(m_saved); }
    DigitalLooks digitalLooks() const { return storedDigitalLooks(m_saved); }

private:
    const ClockSettings &m_saved;
    const EditedSettings *m_edited = nullptr;
};
