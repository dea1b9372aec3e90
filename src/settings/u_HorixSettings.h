#pragma once

#include "clockinput.h"
#include "clockwindowlink.h"
#include "settingspages.h"
#include "settingsstore.h"

#include <QDialog>
#include <QTimer>

class GradientTabWidget;
class QPushButton;
class QScrollArea;

// Reads the settings file, as the program does once at start-up, and gives the
// clock window what it takes from it: what could not be used is reported, then
// the clock is stacked and placed at its checked position.
void loadClockSettings(SettingsStore &store, ClockWindowLink &clock);

// The settings window, made the first time it is opened. It fills its
// controls from the loaded ClockSettings when it is made, saves them on "Save
// Settings", and shows the clock window again whenever it closes. What the
// running clock draws as edited (the clock type, the analog page) it keeps in
// settings of its own as they are edited, saved or not; the digital page
// stores its values as they are edited. The pages do what their controls do;
// the window's handlers of the same names run theirs.
class TfrmHorixSettings : public QDialog
{
    Q_OBJECT

public:
    // What the window shows the user (advice and refusals); tests record it.
    using MessageShower = std::function<void(const QString &text, QWidget *parent)>;

    // `store` holds the loaded settings and outlives the window.
    TfrmHorixSettings(ClockWindowLink *clock, SettingsStore &store,
                      ScreenSizeProvider screenSize = primaryScreenSize);
    // The pages outlive the window's own part while QWidget deletes them, and
    // leaving them moves the focus: nothing they signal reaches the window then.
    ~TfrmHorixSettings() override;

    SettingsStore &store() { return m_store; }
    ClockSettings &settings() { return m_store.settings(); }
    bool layoutChanged() const { return LayoutChanged; }

    // The settings as edited, kept with the controls the running clock
    // draws from while they are edited; saved or not.
    const EditedSettings &edited() const { return m_edited; }
    // What the clock draws from with these edits, and the face preview too.
    const ClockInput &drawnInput() const { return m_drawnInput; }

    void setFontPicker(const FontPicker &picker);
    // What the window may take of the screen it opens on, the screen less its
    // panels: the window shrinks to fit it, and its pages scroll.
    void setAvailableArea(AreaProvider area) { m_availableArea = std::move(area); }
    void setMessageShower(MessageShower shower) { m_showMessage = std::move(shower); }
    // What "Set Date" and "Set Time" change, and where "now" comes from.
    void setTimeSetter(TimeSetter setter) { m_pcClock.set = std::move(setter); }
    void setNow(NowProvider now) { m_pcClock.now = std::move(now); }

    // Saves; the window closes once the settings file is written.
    void BitBtn2Click(); // "Save Settings"

    // The pages' handlers, also run by tests.
    void BitBtn1Click() { TabSheet1->BitBtn1Click(); } // "Draw Clock Preview"
    void edtRadiusExit() { TabSheet1->edtRadiusExit(); }
    void btnFontSelect1Click() { TabSheet1->btnFontSelect1Click(); }
    void btnFontSelect2Click() { TabSheet1->btnFontSelect2Click(); }
    void digitalChangePreview() { TabSheet3->digitalChangePreview(); }
    void digitalChangePreviewDate() { TabSheet3->digitalChangePreviewDate(); }
    void rgStandard7SegClick() { TabSheet3->rgStandard7SegClick(); }
    void btnFontSelect3Click() { TabSheet3->btnFontSelect3Click(); }
    void btnFontSelect4Click() { TabSheet3->btnFontSelect4Click(); }
    void btnFontSelect3MouseMove() { TabSheet3->btnFontSelect3MouseMove(); }
    void btnFontSelect4MouseMove() { TabSheet3->btnFontSelect4MouseMove(); }
    void Timer1Timer() { TabSheet2->Timer1Timer(); }
    void dtpDateEnter() { TabSheet2->dtpDateEnter(); }
    void dtpDateExit() { TabSheet2->dtpDateExit(); }
    void dtpTimeEnter() { TabSheet2->dtpTimeEnter(); }
    void dtpTimeExit() { TabSheet2->dtpTimeExit(); }
    void BitBtn5Click() { TabSheet2->BitBtn5Click(); } // "Set Date"
    void BitBtn4Click() { TabSheet2->BitBtn4Click(); } // "Set Time"

private:
    // First, as the pages are made from them.
    ClockWindowLink *m_link;
    SettingsStore &m_store;
    ScreenSizeProvider m_screenSize;
    AreaProvider m_availableArea = primaryAvailableGeometry;
    MessageShower m_showMessage;
    PCClock m_pcClock;
    EditedSettings m_edited;
    ClockInput m_drawnInput;
    // What the controls that keep m_edited are connected to: no widget, so
    // assistive technology finds no control of the window in them.
    QObject m_editsFollowed;

public:
    GradientTabWidget *PageControl1; // the tabs of the three pages
    GeneralPage *TabSheet2;          // first on screen
    AnalogPage *TabSheet1;
    DigitalPage *TabSheet3;
    QPushButton *BitBtn2; // "Save Settings"
    QPushButton *BitBtn3; // "Cancel"

    QTimer &Timer1; // the general page's, which refreshes the date and time pickers
    // The fonts of the main hour numbers, the hour numbers, the digital time
    // and the digital date (1 to 4), which the analog and digital pages keep.
    CanvasFont &FontDialog1;
    CanvasFont &FontDialog2;
    CanvasFont &FontDialog3;
    CanvasFont &FontDialog4;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Gives the window its look, then makes its tabs in it, so that the
    // pages measure their texts in the window's font.
    static GradientTabWidget *dressedTabs(QDialog *window);
    void buildWindow();
    // Centred on the screen at its designed size where that fits what it may
    // take of the screen; smaller otherwise, its pages in a scroll area and
    // the bottom bar kept in view.
    void fitOnScreen();
    // Puts the pages into a scroll area.
    void scrollPages();
    void FormCreate();
    // Fills the controls from the settings.
    void LoadSettings();
    // Takes into the edited settings each value the running clock draws as
    // edited, now and whenever its control changes.
    void followEdits();
    void takeEdit(const SettingKey &key);
    void takeNumberFonts();
    void SaveSettings();
    // Refuses a text the save could not convert: tells the user which field,
    // shows it, and returns true. Nothing has been written then.
    bool refuseUnconvertible();
    // Tells why the save refuses `text` in the control of `key`.
    void showRefusal(const SettingKey &key, const QString &text);
    // The control that edits the setting of `key`.
    QWidget *control(const SettingKey &key) const;
    // Stops the program unless every key with a control has exactly one,
    // bound to it, and every bound control its key.
    void checkBindings() const;
    void applyStacking();
    void applySegmentLooks();
    // Turns the pages around the focus by `step`, round from the last to the
    // first: the digital page's sub-pages while the focus is in them, the
    // window's pages otherwise.
    void turnPage(int step);

    bool LayoutChanged = false;
    QWidget *Panel1 = nullptr;              // the bottom bar
    QScrollArea *m_pagesScroller = nullptr; // made the first time the window does not fit
};
