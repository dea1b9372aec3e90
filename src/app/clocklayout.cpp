/*
 * Works out where the face, the panel's lines and the ends of the hands lie, in whole pixels. The
 * line boxes must be measured, and layFace called for a type with a face, before arrange can size
 * the clock and place the boxes. panelBox and lineRow then read those places, while the hand
 * functions need only what layFace set.
 */
#include "clocklayout.h"

#include <algorithm>
#include <cmath>

int nearest(double value)
{
    // The default rounding mode rounds halves to the even neighbour.
    return static_cast<int>(std::nearbyint(value));
}

void layFace(ClockLayout &layout, int diameter)
{
    layout.FaceWidth = layout.FaceHeight = diameter;
    // The halving is between integers: diameters 200 and 201 both give a radius of 99, and hands
    // of 59, 89 and 94.
    layout.RadiusX = layout.FaceWidth / 2 - 1;
    layout.RadiusY = layout.FaceHeight / 2 - 1;
    layout.CentreX = static_cast<int>(layout.RadiusX);
    layout.CentreY = static_cast<int>(layout.RadiusY);
    layout.HourHandLength = nearest(0.6 * layout.RadiusX);
    layout.MinuteHandLength = nearest(0.9 * layout.RadiusX);
    layout.SecondHandLength = nearest(0.95 * layout.RadiusX);
}

namespace {

// The widest line's box and the boxes' heights together.
QSize linesSize(const ClockLayout &l)
{
    // A default QSize is -1 by -1 and would make the summed height one short.
    QSize size(0, 0);
    for (const QRect &box : l.LineBoxes)
        size = QSize(std::max(size.width(), box.width()), size.height() + box.height());
    return size;
}

// The boxes one under the other from `top`, each centred across the clock.
void stackLines(ClockLayout &l, int top)
{
    for (QRect &box : l.LineBoxes) {
        box.moveTo((l.ClockWidth - box.width()) / 2, top);
        top += box.height();
    }
}

} // namespace

void arrange(ClockLayout &l, ClockType clockType)
{
    const QSize lines = linesSize(l);
    switch (clockKindOf(clockType)->arrangement) {
    case Arrangement::Face:
        l.ClockWidth = l.FaceWidth;
        l.ClockHeight = l.FaceHeight;
        l.FaceLeft = 0;
        break;
    case Arrangement::Panel:
        l.ClockWidth = lines.width();
        l.ClockHeight = lines.height();
        stackLines(l, 0);
        break;
    case Arrangement::FaceOverPanel:
        l.ClockWidth = std::max(l.FaceWidth, lines.width());
        l.ClockHeight = l.FaceHeight + lines.height();
        l.FaceLeft = (l.ClockWidth - l.FaceWidth) / 2;
        stackLines(l, l.FaceHeight);
        break;
    }
}

QRect panelBox(const ClockLayout &l)
{
    if (l.LineBoxes.empty())
        return {};
    // Boxes are centred on one line, so the leftmost is as good as the widest; this holds only
    // after arrange has placed them.
    const auto widest =
        std::min_element(l.LineBoxes.begin(), l.LineBoxes.end(),
                         [](const QRect &a, const QRect &b) { return a.left() < b.left(); });
    return {QPoint(widest->left(), l.LineBoxes.front().top()), linesSize(l)};
}

QRect lineRow(const ClockLayout &layout, const QRect &box)
{
    const QRect panel = panelBox(layout);
    return {panel.left(), box.top(), panel.width(), box.height()};
}

QPoint centredOn(QSize screen, QSize size)
{
    // A clock larger than the screen gets a negative corner: 1000 on 800 gives -100.
    return QPoint(screen.width() / 2 - size.width() / 2, screen.height() / 2 - size.height() / 2);
}

QPoint handEnd(const ClockLayout &layout, int length, double degrees)
{
    const double radians = degrees * (M_PI / 180);
    // y grows downwards, so growing angles turn clockwise, and 0 degrees is 3 o'clock.
    return QPoint(nearest(layout.RadiusX + length * std::cos(radians)),
                  nearest(layout.RadiusY + length * std::sin(radians)));
}

QPoint hourHandEnd(const ClockLayout &layout, int hour, int minute)
{
    // Dividing by 60.0 keeps the fraction: 3:30 gives 15 degrees. Hours from 12 on just go round
    // again, 15:00 giving 360.
    return handEnd(layout, layout.HourHandLength, (hour + minute / 60.0) * 30 - 90);
}

QPoint minuteHandEnd(const ClockLayout &layout, int minute)
{
    return handEnd(layout, layout.MinuteHandLength, minute * 6 - 90);
}

QPoint secondHandEnd(const ClockLayout &layout, int second)
{
    return handEnd(layout, layout.SecondHandLength, second * 6 - 90);
}
