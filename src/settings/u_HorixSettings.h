#pragma once

#include "analogface.h"
#include "clockwindowlink.h"
#include "fontpicker.h"
#include "settingspages.h"
#include "settingsstore.h"
#include "u_datetime.h"

#include <QDialog>
#include <QTimer>

class GradientTabWidget;
class QLineEdit;
class QPushButton;

// Reads the settings file, as the program does once at start-up, and gives the
// clock window what it takes from it: what could not be used is reported, then
// the clock is stacked and placed at its checked position.
void loadClockSettings(SettingsStore &store, ClockWindowLink &clock);

// What the analog face is drawn from and the clock type (-1 for none), as the
// settings window's controls hold them once filled from `s`: the clock draws
// from these until the window is first opened. Raise AppError for a text that
// does not convert.
FaceInput storedFaceInput(const ClockSettings &s);
int storedClockType(const ClockSettings &s);

// The settings window, made the first time it is opened. It edits the loaded
// ClockSettings, fills its controls from them when it is made, saves them on
// "Save Settings", and shows the clock window again whenever it closes. The
// analog page's controls are the face's input at once, saved or not.
class TfrmHorixSettings : public QDialog
{
    Q_OBJECT

public:
    // What the window shows the user (advice and refusals); tests record it.
    using MessageShower = std::function<void(const QString &text, QWidget *parent)>;

    // `store` holds the loaded settings and outlives the window.
    TfrmHorixSettings(ClockWindowLink *clock, SettingsStore &store,
                      ScreenSizeProvider screenSize = primaryScreenSize);

    SettingsStore &store() { return m_store; }
    ClockSettings &settings() { return m_store.settings(); }
    bool layoutChanged() const { return LayoutChanged; }

    // What the analog face is drawn from: the analog page's controls, and the
    // stored diameter.
    FaceInput faceInput() const;

    // The clock type chosen on the general page: 0 analog, 1 digital, 2 both,
    // -1 none.
    int clockType() const;

    void setFontPicker(FontPicker picker) { m_pickFont = std::move(picker); }
    void setMessageShower(MessageShower shower) { m_showMessage = std::move(shower); }
    // What "Set Date" and "Set Time" change, and where "now" comes from.
    void setTimeSetter(TimeSetter setter) { m_pcClock.set = std::move(setter); }
    void setNow(NowProvider now) { m_pcClock.now = std::move(now); }

    // Handlers, also run by tests.
    void BitBtn1Click(); // "Draw Clock Preview"
    // Saves; the window closes once the settings file is written.
    void BitBtn2Click(); // "Save Settings"
    void edtRadiusExit();
    void btnFontSelect1Click();
    void btnFontSelect2Click();
    // Copy the digital page into ClockSettings, then apply the time (date)
    // column to its preview. Raise AppError for a number that does not convert,
    // after storing its text.
    void digitalChangePreview();
    void digitalChangePreviewDate();
    void rgStandard7SegClick();
    void btnFontSelect3Click();
    void btnFontSelect4Click();
    void btnFontSelect3MouseMove();
    void btnFontSelect4MouseMove();
    // While the window is shown, the pickers follow the clock every 2 seconds,
    // except one being worked in.
    void Timer1Timer();
    void dtpDateEnter() { DateFollowsNow = false; }
    void dtpDateExit() { DateFollowsNow = true; }
    void dtpTimeEnter() { TimeFollowsNow = false; }
    void dtpTimeExit() { TimeFollowsNow = true; }
    void BitBtn5Click(); // "Set Date"
    void BitBtn4Click(); // "Set Time"

    QTimer Timer1; // refreshes the date and time pickers
    bool DateFollowsNow = true;
    bool TimeFollowsNow = true;

    GradientTabWidget *PageControl1; // the tabs of the three pages
    GeneralPage *TabSheet2;          // first on screen
    AnalogPage *TabSheet1;
    DigitalPage *TabSheet3;
    QPushButton *BitBtn2; // "Save Settings"
    QPushButton *BitBtn3; // "Cancel"

    // The fonts of the main hour numbers, the hour numbers, the digital time
    // and the digital date (1 to 4), bold until another style is picked; only
    // name, size and colour are stored.
    CanvasFont FontDialog1{QStringLiteral("Tahoma"), 20, Colors::clRed, true};
    CanvasFont FontDialog2{QStringLiteral("Tahoma"), 10, Colors::clBlue, true};
    CanvasFont FontDialog3{QStringLiteral("Tahoma"), 10, Colors::clBlue, true};
    CanvasFont FontDialog4{QStringLiteral("Tahoma"), 10, Colors::clBlue, true};

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void FormCreate();
    // Fills the controls from the settings.
    void LoadSettings();
    void SaveSettings();
    // Refuses a text the save could not convert: tells the user which field,
    // shows it, and returns true. Nothing has been written then.
    bool refuseUnconvertible();
    // Tells the user a diameter larger than the screen, unless the window
    // was closed or the user is back in the field.
    void adviseDiameter();
    // The control that edits the setting of `key`.
    QWidget *control(const SettingKey &key) const;
    void applyStacking();
    void applySegmentLooks();
    void pickFont(CanvasFont &font, QLabel *name, QLabel *size, QLabel *colour);
    void showFontLabels(const CanvasFont &font, QLabel *name, QLabel *size, QLabel *colour);
    void previewFont(const CanvasFont &font);
    void pickDigitalFont(CanvasFont &font, QLabel *preview);
    // Runs a handler for a control's event: what it raises goes to the user.
    void reportFailure(void (TfrmHorixSettings::*handler)());
    // Whether leaving a control by this focus change counts as leaving it,
    // rather than the window losing the focus or a popup opening.
    static bool leavesControl(QEvent *event);

    ClockWindowLink *m_link;
    SettingsStore &m_store;
    ScreenSizeProvider m_screenSize;
    bool LayoutChanged = false;
    FontPicker m_pickFont = ::pickFont;
    MessageShower m_showMessage;
    PCClock m_pcClock;
    bool m_loading = false;
    QString m_advisedDiameter; // the diameter text the user was last told about
};
