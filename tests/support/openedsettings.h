#pragma once

#include "u_HorixSettings.h"

// Settings loaded from a file as the program loads them at start-up.
struct LoadedSettings
{
    LoadedSettings(ClockWindowLink *clock, const QString &file, ScreenSizeProvider screenSize,
                   ScreensProvider screens)
        : loadedStore(file, std::move(screenSize), std::move(screens))
    {
        loadClockSettings(loadedStore, *clock);
    }

    SettingsStore loadedStore;
};

// The settings window opened on settings of its own, loaded from `file` just
// before it is made.
class OpenedSettings : private LoadedSettings, public TfrmHorixSettings
{
public:
    OpenedSettings(ClockWindowLink *clock, const QString &file,
                   ScreenSizeProvider screenSize = primaryScreenSize,
                   ScreensProvider screens = screenGeometries)
        : LoadedSettings(clock, file, screenSize, std::move(screens))
        , TfrmHorixSettings(clock, loadedStore, screenSize)
    {}
};
