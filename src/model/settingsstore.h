#pragma once

#include "clocksettings.h"
#include "desktop.h"
#include "u_VeltoINIFile.h"

#include <QList>
#include <QPoint>
#include <QStringList>

#include <array>

// ClockSettings and the file behind them, reached only through the INI value
// component, one file access each: single keys, and the save and the position
// with their keys together in one access.
class SettingsStore
{
public:
    // A stored value that did not convert, and the default used instead.
    struct Problem
    {
        QString key;
        QString text;
        QString defaultValue;
    };

    // The position check uses `screens`, or the primary screen when none are given.
    SettingsStore(QString fileName, ScreenSizeProvider screenSize, ScreensProvider screens = {});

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
    // keys in one write; a coordinate of -1 is replaced by the centred one.
    // When the file refuses the write, the position is kept in memory, the
    // refusal remembered (saveRefusal) and the AppError raised.
    void StorePosition(QPoint clockTopLeft);

    // Keeps `value` under `key` and writes it at once, as the menu's settings
    // are; raises AppError as StorePosition does.
    void storeNow(const SettingKey &key, const QString &value);

    // The top-left that centres a Diameter-sized clock on the primary screen.
    // Raises AppError when Diameter is not an integer.
    int centredX() const;
    int centredY() const;

    // Reads every key in table order, writing the defaults of missing keys;
    // the position keys default to the centred position. A value that does not
    // convert as its kind must takes the default in memory only (the file
    // keeps its text until the next save) and is returned as a problem. A
    // choice is kept as the plain number of the item it picks. A missing key
    // the file refuses to take keeps its default in memory only; it is listed
    // in unwrittenKeys and the refusal in saveRefusal. The added keys are
    // read last and never written: a missing or blank one takes its default,
    // one that does not convert takes it too and is returned as a problem.
    QList<Problem> readAll();

    // Resets a stored position outside the box around the screens to 0 on that
    // axis, in the file too when it takes the write (a refusal is kept in
    // saveRefusal). A position on the box's right or bottom edge passes. A
    // position inside the box but on no screen goes onto the nearest one.
    // Without a screen of some size the position is left as it is.
    void checkPosition();

    // Writes every key in the save's order and spelling, in one replacement of
    // the file; empty values and "-1" take their defaults, the position keys
    // the centred position. An added key follows the 52 when its value
    // differs from the one loaded or the file held it. A refusal is
    // remembered and raised.
    void writeAll();

    // The error of the last write that failed in this run, or empty. A write
    // that succeeds later does not clear it: one with nothing to change
    // succeeds on a file that cannot be written too.
    const QString &saveRefusal() const { return m_saveRefusal; }

    // The keys readAll found missing and could not write back.
    const QStringList &unwrittenKeys() const { return m_unwrittenKeys; }

private:
    QString defaultFor(const SettingKey &key) const;
    // Reads `key` into its field, writing a missing key's default back.
    void readKey(const SettingKey &key, QList<Problem> &problems);
    // Reads an added key, which is never written back.
    void readAddedKey(const SettingKey &key, QList<Problem> &problems);
    // The INI value component aimed at the file's section, and at `key` in it.
    TVeltoINIFile &generalSection();
    TVeltoINIFile &fileKey(const QString &key);
    // Runs one write of the file; false, and the error kept in saveRefusal,
    // when it fails.
    template<typename Write> bool tryWrite(Write write);

    QString m_fileName;
    ScreenSizeProvider m_screenSize;
    ScreensProvider m_screens;
    ClockSettings m_settings;
    TVeltoINIFile INIFile1;
    QString m_saveRefusal;
    QStringList m_unwrittenKeys;

    // What the load found of each added key, by its index in the key table:
    // the value it took, and whether the file held the key, so that the save
    // writes it again.
    struct AddedKey
    {
        QString loaded;
        bool inFile = false;
    };
    std::array<AddedKey, std::tuple_size_v<decltype(settingKeys)>> m_addedKeys;
};
