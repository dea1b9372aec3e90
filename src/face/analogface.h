#pragma once

#include "apperror.h"
#include "canvas.h"

#include <QString>
#include <optional>

// Everything the analog face is drawn from. The settings window fills it from
// its analog page; the diameter and the step texts are parsed by DrawFace.
struct FaceMarks
{
    bool shown = true;
    TColor color = Colors::clBlack;
    QString step; // degrees between two marks, as typed

    bool operator==(const FaceMarks &) const = default;
};

struct FaceInput
{
    QString diameter = QStringLiteral("200");
    TColor faceColor1 = Colors::clCream; // centre
    TColor faceColor2 = 0x00FFD98A;      // rim
    FaceMarks mainHourMarks{true, Colors::clNavy, QStringLiteral("90")};
    FaceMarks hourMarks{true, Colors::clBlue, QStringLiteral("30")};
    FaceMarks minuteMarks{true, Colors::clBlack, QStringLiteral("6")};
    bool mainHourNumbers = true;
    bool hourNumbers = true;
    CanvasFont mainHourFont{QStringLiteral("Tahoma"), 20, Colors::clRed, true};
    CanvasFont hourFont{QStringLiteral("Tahoma"), 10, Colors::clNavy, true};

    bool operator==(const FaceInput &) const = default;
};

// Largest diameter drawn, in pixels: the face's image takes 4 bytes a pixel.
inline constexpr int MaxFaceDiameter = 4096;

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
