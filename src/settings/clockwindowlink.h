#pragma once

#include <QPoint>

// What the settings window does to the clock window: it places it, stacks it,
// asks it for a new layout, shows it again and lets the user hear its chime.
class ClockWindowLink
{
public:
    virtual ~ClockWindowLink() = default;

    virtual QPoint clockPosition() const = 0;
    virtual void moveClock(QPoint topLeft) = 0;
    virtual void showClock() = 0;
    // Above all windows when true, below all windows when false.
    virtual void setStayOnTop(bool onTop) = 0;
    // On every virtual desktop, or on the current one only.
    virtual void setAllDesktops(bool all) = 0;
    // In per cent, on a compositing desktop; opaque without one.
    virtual void setOpacity(int percent) = 0;
    virtual void setNeedsLayout() = 0;
    // Plays the hour's chime now, whether chimes are on or not.
    virtual void playChime(int volumePercent) = 0;
};
