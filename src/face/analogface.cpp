#include "analogface.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The face's arithmetic is done in extended precision, with pi rounded to
// double: the truncations below depend on the last bits (at 270 degrees the
// marks stand one column left of the centre).
using Real = long double;
constexpr Real pi = 3.141592653589793;

constexpr int ringCount = 20;

Real radians(int degrees)
{
    return (2 * pi) * (static_cast<Real>(degrees) / 360);
}

int trunc(Real value)
{
    return static_cast<int>(value);
}

// The marks are drawn in this order, later sets over earlier ones; a set's
// pen widens when the diameter is strictly above its threshold.
struct MarkStyle
{
    const FaceMarks FaceInput::*marks;
    int width;
    int threshold;
};

constexpr std::array<MarkStyle, 3> markStyles{{
    {&FaceInput::minuteMarks, 1, 400},
    {&FaceInput::hourMarks, 2, 550},
    {&FaceInput::mainHourMarks, 3, 350},
}};

// Where an hour number stands: drawn at the angles strictly inside
// (low, high), moved in by `inset` and up and left by (dx, dy), each worked
// out from the text's width W and height H.
struct NumberPlace
{
    int low;
    int high;
    int number;
    int (*inset)(int w, int h);
    int (*dx)(int w, int h);
    int (*dy)(int w, int h);
};

constexpr int zero(int, int)
{
    return 0;
}
constexpr int width(int w, int)
{
    return w;
}
constexpr int height(int, int h)
{
    return h;
}
constexpr int halfWidth(int w, int)
{
    return w / 2;
}
constexpr int halfHeight(int, int h)
{
    return h / 2;
}

constexpr std::array<NumberPlace, 4> mainHourNumberPlaces{{
    {-5, 5, 6, height, halfWidth, zero},
    {85, 95, 3, width, zero, halfHeight},
    {175, 185, 12, zero, halfWidth, zero},
    {265, 275, 9, zero, zero, halfHeight},
}};

// 2 and 8 keep their odd offsets: 2 moves up by a quarter of its width, 8
// left by three half widths.
constexpr std::array<NumberPlace, 8> hourNumberPlaces{{
    {25, 35, 5, width, zero, halfHeight},
    {55, 65, 4, width, zero, halfHeight},
    {115, 125, 2, zero, [](int w, int) { return 2 * (w / 2); }, [](int w, int) { return w / 4; }},
    {145, 155, 1, zero, halfWidth, zero},
    {205, 215, 11, zero, zero, [](int, int h) { return h / 2 - h / 3; }},
    {235, 245, 10, zero, zero, [](int, int h) { return h / 2 - h / 4; }},
    {295, 305, 8, height, [](int w, int) { return 3 * (w / 2); }, zero},
    {325, 335, 7, height, halfWidth, zero},
}};

// The step text, read once for a loop over the angles: the text cannot change
// during the loop, so the error is the one the first angle would raise.
int parseStep(const QString &text)
{
    const int step = StrToInt(text);
    if (step == 0)
        throw AppError(QCoreApplication::translate("AnalogFace", "Division by zero"));
    return step;
}

struct Geometry
{
    Real centre;
    int ringStep;
    Real markInner;
    Real markOuter;
    Real numberRadius;
};

Geometry geometryFor(int diameter)
{
    const Real scale = static_cast<Real>(diameter) / 150;
    const int markLength = trunc(scale * 6);
    const int rimGap = trunc(scale * 4);
    const int numberGap = trunc(scale * 2);
    const Real centre = static_cast<Real>(diameter) / 2;
    return {centre, trunc(centre / ringCount), (centre - markLength) - rimGap, centre - rimGap,
            ((centre - markLength) - rimGap) - numberGap};
}

void drawGradient(Canvas &canvas, int diameter, TColor color1, TColor color2, int ringStep)
{
    canvas.Pen.Color = color1;
    canvas.Brush.setColor(color1);
    canvas.Pen.Width = 1;
    canvas.Ellipse(0, 0, diameter - 1, diameter - 1);

    // The rings run between the colours as drawn, so a system colour blends
    // from this desktop's colour of its role.
    const auto byteOf = [](TColor color, int shift) {
        return static_cast<int>((static_cast<std::uint32_t>(ColorToRGB(color)) >> shift) & 0xFF);
    };
    std::array<Real, 3> increment{};
    std::array<int, 3> rim{};
    for (int channel = 0; channel < 3; ++channel) {
        rim[channel] = byteOf(color2, 8 * channel);
        increment[channel] =
            static_cast<Real>(byteOf(color1, 8 * channel) - rim[channel]) / ringCount;
    }

    canvas.Pen.Width = 1;
    canvas.Pen.Color = Colors::clGreen;
    canvas.Brush.setColor(color1);
    canvas.Ellipse(0, 0, diameter - 1, diameter - 1);

    for (int ring = 0; ring < ringCount; ++ring) {
        TColor color = 0;
        for (int channel = 0; channel < 3; ++channel) {
            const int value = rim[channel] + trunc(increment[channel] * ring);
            color |= (value & 0xFF) << (8 * channel);
        }
        canvas.Pen.Color = color;
        canvas.Brush.setColor(color);
        const int inset = ring * ringStep;
        canvas.Ellipse(inset, inset, diameter - inset, diameter - inset);
    }
}

void drawMarks(Canvas &canvas, const FaceInput &input, int diameter, const Geometry &g)
{
    for (const MarkStyle &style : markStyles) {
        const FaceMarks &marks = input.*style.marks;
        if (!marks.shown)
            continue;
        canvas.Pen.Color = marks.color;
        canvas.Pen.Width = diameter > style.threshold ? style.width + 1 : style.width;
        const int step = parseStep(marks.step);
        for (int i = 0; i < 360; ++i) {
            if (i % step != 0)
                continue;
            const Real theta = radians(i);
            const Real cosine = std::cos(theta);
            const Real sine = std::sin(theta);
            canvas.MoveTo(trunc(g.centre + cosine * g.markInner),
                          trunc(g.centre + sine * g.markInner));
            canvas.LineTo(trunc(g.centre + cosine * g.markOuter),
                          trunc(g.centre + sine * g.markOuter));
        }
    }
}

template<size_t N>
void drawNumbers(Canvas &canvas, const QString &stepText, const CanvasFont &font,
                 const std::array<NumberPlace, N> &places, const Geometry &g)
{
    const int step = parseStep(stepText);
    for (int i = 0; i < 360; ++i) {
        if (i % step != 0)
            continue;
        const NumberPlace *place = nullptr;
        for (const NumberPlace &candidate : places) {
            if (candidate.low < i && i < candidate.high)
                place = &candidate;
        }
        canvas.Font.Assign(font);
        if (!place)
            continue;
        const QString text = QString::number(place->number);
        const int w = canvas.TextWidth(text);
        const int h = canvas.TextHeight(text);
        const Real radius = g.numberRadius - place->inset(w, h);
        // Numbers run the other way round from the marks: sine for x.
        const Real theta = radians(i);
        canvas.Brush.setStyle(BrushStyle::Clear);
        canvas.TextOut(trunc(g.centre + std::sin(theta) * radius) - place->dx(w, h),
                       trunc(g.centre + std::cos(theta) * radius) - place->dy(w, h), text);
    }
}

} // namespace

int faceDiameter(const QString &text)
{
    const int diameter = StrToInt(text);
    if (diameter > MaxFaceDiameter)
        throw AppError(
            QCoreApplication::translate("AnalogFace",
                                        "A face of %1 pixels is larger than the largest one drawn, "
                                        "%2 pixels")
                .arg(diameter)
                .arg(MaxFaceDiameter));
    return std::max(diameter, 0);
}

void DrawFace(Canvas &canvas, const FaceInput &input)
{
    const int diameter = faceDiameter(input.diameter);
    if (diameter == 0) {
        canvas.setSize(0, 0);
        return;
    }
    const Geometry g = geometryFor(diameter);
    canvas.setSize(diameter, diameter);

    canvas.Pen.Color = Colors::clGray;
    canvas.Brush.setColor(Colors::clGray);
    canvas.Rectangle(0, 0, diameter, diameter);

    drawGradient(canvas, diameter, input.faceColor1, input.faceColor2, g.ringStep);
    drawMarks(canvas, input, diameter, g);
    if (input.hourNumbers)
        drawNumbers(canvas, input.hourMarks.step, input.hourFont, hourNumberPlaces, g);
    if (input.mainHourNumbers)
        drawNumbers(canvas, input.mainHourMarks.step, input.mainHourFont, mainHourNumberPlaces, g);
}

const Canvas &CachedFace::draw(const FaceInput &input, qreal devicePixelRatio)
{
    m_redrawn = changes(input, devicePixelRatio);
    if (m_redrawn || m_released) {
        m_released = false;
        m_input = input;
        m_canvas.setDevicePixelRatio(devicePixelRatio);
        m_error.reset();
        try {
            DrawFace(m_canvas, input);
        } catch (const AppError &error) {
            m_error = error;
        }
    }
    if (m_error)
        throw *m_error;
    return m_canvas;
}

void CachedFace::release()
{
    m_canvas.setSize(0, 0);
    m_released = true;
}
