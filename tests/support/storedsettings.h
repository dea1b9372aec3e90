#pragma once

#include "u_HorixSettings.h"
#include "u_clockmain.h"

// The settings as the program gives them to the clock: loaded from `file` at
// start-up, with the settings window made when first opened. Counts the
// windows made.
struct StoredSettings
{
    StoredSettings(TfrmHorix &clock, const QString &file, ScreenSizeProvider screenSize)
        : store(file, screenSize)
    {
        loadClockSettings(store, clock);
        clock.setSettings(&store, [this, &clock, screenSize] {
            ++made;
            return std::make_unique<TfrmHorixSettings>(&clock, store, screenSize);
        });
    }

    SettingsStore store;
    int made = 0;
};
