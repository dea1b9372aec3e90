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
    layout.RadiusX = layout.FaceWidth / 2 - 1;
    layout.RadiusY = layout.FaceHeight / 2 - 1;
    layout.CentreX = static_cast<int>(layout.RadiusX);
    layout.CentreY = static_cast<int>(layout.RadiusY);
    layout.HourHandLength = nearest(0.6 * layout.RadiusX);
    layout.MinuteHandLength = nearest(0.9 * layout.RadiusX);
    layout.SecondHandLength = nearest(0.95 * layout.RadiusX);
}

void arrange(ClockLayout &l, ClockType clockType)
{
    switch (clockKindOf(clockType)->arrangement) {
    case Arrangement::Face:
        l.ClockWidth = l.FaceWidth;
        l.ClockHeight = l.FaceHeight;
        l.FaceLeft = 0;
        break;
    case Arrangement::Panel:
        l.ClockWidth = std::max(l.TimeBoxWidth, l.DateBoxWidth);
        l.ClockHeight = l.TimeBoxHeight + l.DateBoxHeight;
        l.TimeBoxLeft = (l.ClockWidth - l.TimeBoxWidth) / 2;
        l.TimeBoxTop = 0;
        l.DateBoxLeft = (l.ClockWidth - l.DateBoxWidth) / 2;
        l.DateBoxTop = l.TimeBoxHeight;
        break;
    case Arrangement::FaceOverPanel:
        l.ClockWidth = std::max({l.FaceWidth, l.TimeBoxWidth, l.DateBoxWidth});
        l.ClockHeight = l.FaceHeight + l.TimeBoxHeight + l.DateBoxHeight;
        l.FaceLeft = (l.ClockWidth - l.FaceWidth) / 2;
        l.TimeBoxLeft = (l.ClockWidth - l.TimeBoxWidth) / 2;
        l.TimeBoxTop = l.FaceHeight;
        l.DateBoxLeft = (l.ClockWidth - l.DateBoxWidth) / 2;
        l.DateBoxTop = l.TimeBoxTop + l.TimeBoxHeight;
        break;
    }
}

QPoint centredOn(QSize screen, QSize size)
{
    return QPoint(screen.width() / 2 - size.width() / 2, screen.height() / 2 - size.height() / 2);
}

QPoint handEnd(const ClockLayout &layout, int length, double degrees)
{
    const double radians = degrees * (M_PI / 180);
    return QPoint(nearest(layout.RadiusX + length * std::cos(radians)),
                  nearest(layout.RadiusY + length * std::sin(radians)));
}

QPoint hourHandEnd(const ClockLayout &layout, int hour, int minute)
{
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
