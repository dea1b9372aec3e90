#pragma once

#include "clocksettings.h"
#include "desktop.h"
#include "u_VeltoINIFile.h"

#include <QPoint>

// ClockSettings and the file behind them: single keys read and written
// through the INI value component, one file access each.
class SettingsStore
{
public:
    SettingsStore(QString fileName, ScreenSizeProvider screenSize);

    ClockSettings &settings() { return m_settings; }
    const ClockSettings &settings() const { return m_settings; }
    const QString &fileName() const { return m_fileName; }

    // Loads `key` into `field`, trimmed. A missing or blank key takes
    // `defaultValue`, which is written back to the file.
    void ReadSetting(QString &field, const QString &key, const QString &defaultValue);

    // Writes `field` under `key`; an empty field or "-1" is first replaced by
    // `defaultValue`, in the field too.
    void WriteSetting(QString &field, const QString &key, const QString &defaultValue);

    // Keeps the clock window's top-left in WindowLeft/WindowTop and writes both
    // keys; a coordinate of -1 is replaced by the centred one.
    void StorePosition(QPoint clockTopLeft);

    // The top-left that centres a Diameter-sized clock on the primary screen.
    // Raises AppError when Diameter is not an integer.
    int centredX() const;
    int centredY() const;

    // Reads every key in table order, writing the defaults of missing keys;
    // the position keys default to the centred position.
    void readAll();

    // Resets a stored position outside the primary screen to 0 on that axis,
    // in the file too.
    void checkPosition();

private:
    QString defaultFor(const SettingKey &key) const;

    QString m_fileName;
    ScreenSizeProvider m_screenSize;
    ClockSettings m_settings;
    TVeltoINIFile INIFile1;
};
