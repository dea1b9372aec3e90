#pragma once

#include "analogface.h"
#include "settingsstore.h"

#include <QDialog>

// The settings window. It owns ClockSettings and their file, loads them when
// it is created, and shows the clock window again whenever it closes.
class TfrmHorixSettings : public QDialog
{
    Q_OBJECT

public:
    TfrmHorixSettings(QWidget *clockWindow, const QString &settingsFile,
                      ScreenSizeProvider screenSize = primaryScreenSize);

    ClockSettings &settings() { return m_store.settings(); }
    SettingsStore &store() { return m_store; }

    // Writes the clock window's current position to the file.
    void StorePosition();

    // What the analog face is drawn from. Raises AppError when a colour does
    // not convert.
    FaceInput faceInput() const;

private:
    void FormCreate();
    void LoadSettings();

    QWidget *m_clockWindow;
    SettingsStore m_store;
};
