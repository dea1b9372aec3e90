#pragma once

#include "conversions.h"

#include <QPoint>

// The look of one seven-segment display, as the save hands it out.
struct SegmentDisplayLook
{
    TColor Color = Colors::clWhite; // background
    TColor SegmentLitColor = Colors::clNavy;
    TColor SegmentUnlitColor = Colors::clWhite;
    int DotSize = 0;
    int DigitWidth = 0;
    int DigitHeight = 0;
    int SegmentSpacing = 0;
    int SegmentThickness = 0;
    int Slant = 0;

    bool operator==(const SegmentDisplayLook &) const = default;
};

// What the settings window does to the clock window: it places it, stacks it,
// asks it for a new layout, gives its displays their look and shows it again.
class ClockWindowLink
{
public:
    virtual ~ClockWindowLink() = default;

    virtual QPoint clockPosition() const = 0;
    virtual void moveClock(QPoint topLeft) = 0;
    virtual void showClock() = 0;
    // Above all windows when true, below all windows when false.
    virtual void setStayOnTop(bool onTop) = 0;
    virtual void setNeedsLayout() = 0;
    virtual void setSegmentLooks(const SegmentDisplayLook &time,
                                 const SegmentDisplayLook &date) = 0;
};
