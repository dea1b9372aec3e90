#pragma once

#include "clocksettings.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// Where the parts of the clock lie inside its window: the face on top, the
// boxes of the digital panel's lines stacked below it, each centred
// horizontally.
struct ClockLayout
{
    int ClockWidth = 0;
    int ClockHeight = 0;
    int FaceWidth = 0;
    int FaceHeight = 0;
    int FaceLeft = 0;
    // Top to bottom, as measured; arrange() places them.
    std::vector<QRect> LineBoxes;
    double RadiusX = 0;
    double RadiusY = 0;
    int CentreX = 0;
    int CentreY = 0;
    int HourHandLength = 0;
    int MinuteHandLength = 0;
    int SecondHandLength = 0;
};

// The integer nearest to `value`, halves going to the even neighbour.
int nearest(double value);

// The face of `diameter` pixels: its size, centre and hand lengths.
void layFace(ClockLayout &layout, int diameter);

// The clock's size and the places of its parts for a clock type; what the
// type does not use keeps its value.
void arrange(ClockLayout &layout, ClockType clockType);

// The digital panel: as wide as its widest line's box and as high as its
// boxes together, at the left of the widest; empty without lines.
QRect panelBox(const ClockLayout &layout);

// A line's row of the panel: its box's height across the panel.
QRect lineRow(const ClockLayout &layout, const QRect &box);

// The top-left that centres a clock of `size` on a screen of `screen`.
QPoint centredOn(QSize screen, QSize size);

// The end of a hand of `length` at `degrees` (-90 is 12 o'clock, clockwise).
QPoint handEnd(const ClockLayout &layout, int length, double degrees);

// The hour and minute hands for h:m; the second hand for s.
QPoint hourHandEnd(const ClockLayout &layout, int hour, int minute);
QPoint minuteHandEnd(const ClockLayout &layout, int minute);
QPoint secondHandEnd(const ClockLayout &layout, int second);
