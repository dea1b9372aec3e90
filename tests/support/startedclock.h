#pragma once

#include "u_HorixSettings.h"
#include "u_clockmain.h"

// The clock as the program starts it: its settings loaded from `file`, and
// the settings window made when first opened. Counts the windows made. The
// store is made first and goes last, as in the program.
struct StartedClock
{
    StartedClock(const QString &file, ScreenSizeProvider screenSize,
                 NowProvider now = LocalClock::provider())
        : store(file, screenSize)
        , clock(std::move(now))
    {
        loadClockSettings(store, clock);
        clock.setSettings(&store, [this, screenSize] {
            ++made;
            return std::make_unique<TfrmHorixSettings>(&clock, store, screenSize);
        });
    }

    SettingsStore store;
    TfrmHorix clock;
    int made = 0;
};
