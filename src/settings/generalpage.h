#pragma once

#include "u_datetime.h"

#include <QTimer>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class RadioGroup;

// The settings window's general page: the clock type, starting at login,
// stacking, smooth edges, every desktop, full-screen windows, opacity, the
// chimes, and the date and time pickers that set the computer's clock.
class GeneralPage : public QWidget
{
    Q_OBJECT

public:
    // "Set Date" and "Set Time" set `clock`, which outlives the page.
    explicit GeneralPage(const PCClock &clock, QWidget *parent = nullptr);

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

    RadioGroup *rgAnalogDigital;
    QCheckBox *cbxAutoStart;
    QCheckBox *cbxStayOnTop;
    QCheckBox *cbxSmoothEdges;
    QCheckBox *cbxAllDesktops;
    QCheckBox *cbxAboveFullScreen;
    QLineEdit *edtOpacity;
    QCheckBox *cbxChime;
    QCheckBox *cbxChimeHalf;    // enabled only while cbxChime is checked
    QCheckBox *cbxChimeQuarter; // so is this
    QLineEdit *edtQuietFrom;
    QLineEdit *edtQuietTo;
    QLineEdit *edtChimeVolume;
    QPushButton *btnPlayChime; // plays the hour's chime at the volume typed
    QGroupBox *GroupBox1;
    QDateEdit *dtpDate;
    QPushButton *BitBtn5; // "Set Date"
    QTimeEdit *dtpTime;
    QPushButton *BitBtn4; // "Set Time"

signals:
    void layoutChanged();
    // The focus left a picker, whose own Set button Enter ran meanwhile.
    void pickerLeft();
    // "Play" was clicked: the chime is to be heard at `volumePercent`.
    void chimePlayRequested(int volumePercent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The chimes' controls, under the opacity, in reading order.
    void makeChimeControls();

    const PCClock &m_pcClock;
};
