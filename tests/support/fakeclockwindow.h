#pragma once

#include "clockwindowlink.h"

#include <QList>

// The clock window as the settings window sees it, recording what it is told.
struct FakeClock : ClockWindowLink
{
    QPoint position;
    QList<bool> stacking;
    QList<bool> allDesktops;
    int opacity = 0;
    bool needsLayout = false;
    int shown = 0;
    QList<int> chimes; // the volume of each chime played

    QPoint clockPosition() const override { return position; }
    void moveClock(QPoint topLeft) override { position = topLeft; }
    void showClock() override { ++shown; }
    void setStayOnTop(bool onTop) override { stacking << onTop; }
    void setAllDesktops(bool all) override { allDesktops << all; }
    void setOpacity(int percent) override { opacity = percent; }
    void setNeedsLayout() override { needsLayout = true; }
    void playChime(int volumePercent) override { chimes << volumePercent; }
};
