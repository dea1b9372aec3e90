#pragma once

#include "apperror.h"
#include "canvas.h"
#include "clocksettings.h"

#include <QString>
#include <optional>

// The diameter a face is drawn at: the integer value of `text`, 0 for a
// negative one. Raises AppError when it is not an integer or above
// MaxFaceDiameter.
int faceDiameter(const QString &text);

// Draws the still part of the analog face into `canvas`, resized to D x D:
// the key colour outside the disc, the gradient from the rim to the centre,
// the three mark sets and the hour numbers.
//
// A diameter that is not an integer raises before the canvas is touched; one
// of 0 or less leaves an empty canvas; one above MaxFaceDiameter raises. A
// step that is not an integer, or 0, raises when its loop begins, leaving what
// was drawn before. The canvas's pen and font are left as the drawing left them.
void DrawFace(Canvas &canvas, const FaceInput &input);

// The face for the clock's tick: drawn anew only when its input or the device
// pixel ratio changed since the last call. An input that failed fails again
// with the same error, and leaves the same partly drawn face.
class CachedFace
{
public:
    // The face for `input` at `devicePixelRatio`; raises as DrawFace does.
    const Canvas &draw(const FaceInput &input, qreal devicePixelRatio = 1);

    // Whether the last draw() drew the face anew.
    bool redrawn() const { return m_redrawn; }
    // Whether draw() would draw another face than the last.
    bool changes(const FaceInput &input, qreal devicePixelRatio) const
    {
        return m_input != input || m_canvas.devicePixelRatio() != devicePixelRatio;
    }
    // Lets the pixels go, keeping what they were drawn for: the next draw()
    // for the same input paints them again and counts as no change.
    void release();

private:
    std::optional<FaceInput> m_input;
    Canvas m_canvas;
    std::optional<AppError> m_error;
    bool m_redrawn = false;
    bool m_released = false;
};
