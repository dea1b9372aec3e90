#pragma once

#include "analogface.h"
#include "canvas.h"
#include "clocksettings.h"
#include "clockwindowlink.h"
#include "desktop.h"
#include "fontpicker.h"
#include "u_datetime.h"

#include <QTimer>
#include <QWidget>

#include <array>

class ColorBox;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTimeEdit;
class RadioGroup;

// The pages of the settings window. Each holds its controls at their places
// and names them: the controls that edit a setting carry the object name and
// the caption of its row in settingKeys, through which the window loads and
// saves them. Each page does what its controls do, and signals an edit that
// changes the clock's layout.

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
    QGroupBox *GroupBox1;
    QDateEdit *dtpDate;
    QPushButton *BitBtn5; // "Set Date"
    QTimeEdit *dtpTime;
    QPushButton *BitBtn4; // "Set Time"

signals:
    void layoutChanged();
    // The focus left a picker, whose own Set button Enter ran meanwhile.
    void pickerLeft();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const PCClock &m_pcClock;
};

// One row of the analog page's marks: its controls, and for the main hour and
// hour rows those of their numbers (the minute marks have none).
struct MarkRow
{
    QCheckBox *visible = nullptr;
    ColorBox *color = nullptr;
    QLineEdit *step = nullptr;
    QCheckBox *numbers = nullptr;
    QPushButton *fontSelect = nullptr;
    QLabel *fontName = nullptr;
    QLabel *fontSize = nullptr;
    QLabel *fontColor = nullptr;
};

class AnalogPage : public QWidget
{
    Q_OBJECT

public:
    // `settings` hold the stored diameter and outlive the page. A diameter
    // larger than `screenSize` is advised against.
    AnalogPage(const ClockSettings &settings, ScreenSizeProvider screenSize,
               QWidget *parent = nullptr);

    void setFontPicker(FontPicker picker) { m_pickFont = std::move(picker); }

    // What the analog face is drawn from: the page's controls, and the stored
    // diameter.
    FaceInput faceInput() const;
    // Shows the stored fonts of the numbers, which no control of the table
    // holds.
    void showStoredFonts();

    // Handlers.
    void BitBtn1Click(); // "Draw Clock Preview"
    void edtRadiusExit();
    void btnFontSelect1Click();
    void btnFontSelect2Click();

    // The fonts of the main hour numbers and of the hour numbers, bold until
    // another style is picked; only name, size and colour are stored.
    CanvasFont FontDialog1{QStringLiteral("Tahoma"), 20, Colors::clRed, true};
    CanvasFont FontDialog2{QStringLiteral("Tahoma"), 10, Colors::clBlue, true};

    // The main hour, hour and minute marks, which the controls below name
    // one by one.
    std::array<MarkRow, 3> markRows;

    QLineEdit *edtRadius; // holds the diameter
    ColorBox *clrbBackGround;
    ColorBox *clrbBackGround2;
    QCheckBox *&cbxInUse1 = markRows[0].visible;
    QCheckBox *&cbxInUse2 = markRows[1].visible;
    QCheckBox *&cbxInUse3 = markRows[2].visible;
    ColorBox *&clrbColor1 = markRows[0].color;
    ColorBox *&clrbColor2 = markRows[1].color;
    ColorBox *&clrbColor3 = markRows[2].color;
    QLineEdit *&edtAngleStep1 = markRows[0].step;
    QLineEdit *&edtAngleStep2 = markRows[1].step;
    QLineEdit *&edtAngleStep3 = markRows[2].step;
    QCheckBox *&cbxPrintNumber1 = markRows[0].numbers;
    QCheckBox *&cbxPrintNumber2 = markRows[1].numbers;
    QPushButton *&btnFontSelect1 = markRows[0].fontSelect;
    QPushButton *&btnFontSelect2 = markRows[1].fontSelect;
    QLabel *&lblFontName1 = markRows[0].fontName;
    QLabel *&lblFontName2 = markRows[1].fontName;
    QLabel *&lblFontColor1 = markRows[0].fontColor;
    QLabel *&lblFontColor2 = markRows[1].fontColor;
    QLabel *&lblFontSize1 = markRows[0].fontSize;
    QLabel *&lblFontSize2 = markRows[1].fontSize;
    QCheckBox *cbxShowDate;
    QCheckBox *cbxShowAMPM;
    QLabel *lblPreView;   // the "12" of the number preview
    QPushButton *BitBtn1; // "Draw Clock Preview"
    QScrollArea *ScrollBox1;
    QLabel *imgPreView; // the face preview

signals:
    void layoutChanged();
    // What the user is told about an entry, in the window's own way.
    void advice(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Tells the user a diameter larger than the screen, unless the window
    // was closed or the user is back in the field.
    void adviseDiameter();
    void pickFont(CanvasFont &font, const MarkRow &row);
    void previewFont(const CanvasFont &font);

    const ClockSettings &m_settings;
    ScreenSizeProvider m_screenSize;
    FontPicker m_pickFont = ::pickFont;
    Canvas m_preview;
    QString m_advisedDiameter; // the diameter text the user was last told about
};

// One column of the seven-segment sub-page: the look of one display.
struct SegmentColumn
{
    ColorBox *lit = nullptr;
    ColorBox *unlit = nullptr;
    QLineEdit *dotSize = nullptr;
    QLineEdit *digitWidth = nullptr;
    QLineEdit *digitHeight = nullptr;
    QLineEdit *segmentSpacing = nullptr;
    QLineEdit *segmentThickness = nullptr;
    QLineEdit *slant = nullptr;

    // The column's values as the settings file keeps them (numbers trimmed).
    SegmentLook values() const;
    QList<QLineEdit *> edits() const;
};

class DigitalPage : public QWidget
{
    Q_OBJECT

public:
    // The page stores its shared values and a column in `settings`, which
    // outlive it, whenever it previews the column.
    explicit DigitalPage(ClockSettings &settings, QWidget *parent = nullptr);

    void setFontPicker(FontPicker picker) { m_pickFont = std::move(picker); }

    // Shows the stored fonts, which no control of the table holds, and the
    // stored looks in the previews.
    void showStoredFontsAndLooks();
    // Shows the looks the clock was given on a save.
    void showSegmentLooks(const SegmentDisplayLook &time, const SegmentDisplayLook &date);

    // Handlers.
    // Copy the page into ClockSettings, then apply the time (date) column to
    // its preview. Raise AppError for a number that does not convert, after
    // storing its text.
    void digitalChangePreview();
    void digitalChangePreviewDate();
    void rgStandard7SegClick();
    void btnFontSelect3Click();
    void btnFontSelect4Click();
    void btnFontSelect3MouseMove();
    void btnFontSelect4MouseMove();

    // The fonts of the digital time and the digital date, bold until another
    // style is picked; only name, size and colour are stored.
    CanvasFont FontDialog3{QStringLiteral("Tahoma"), 10, Colors::clBlue, true};
    CanvasFont FontDialog4{QStringLiteral("Tahoma"), 10, Colors::clBlue, true};
    // While the window fills the controls, a colour set in a column is no
    // user's choice and is not previewed.
    bool previewsHeld = false;

    const SegmentColumn &timeColumn() const { return segmentColumns[0]; }
    const SegmentColumn &dateColumn() const { return segmentColumns[1]; }

    // The time and date columns, which the controls below name one by one.
    std::array<SegmentColumn, 2> segmentColumns;

    RadioGroup *rgStandard7Seg;
    ColorBox *clrbBackGroundColor;
    QCheckBox *cbxShowDate2;
    QTabWidget *JvPageControl1; // the seven-segment and standard-font sub-pages
    ColorBox *&clrbSegmentLitColor = segmentColumns[0].lit;
    ColorBox *&clrbSegmentUnlitColor = segmentColumns[0].unlit;
    QLineEdit *&edtDigitWidth = segmentColumns[0].digitWidth;
    QLineEdit *&edtDigitHeight = segmentColumns[0].digitHeight;
    QLineEdit *&edtDotSize = segmentColumns[0].dotSize;
    QLineEdit *&edtSegmentSpacing = segmentColumns[0].segmentSpacing;
    QLineEdit *&edtSegmentThickness = segmentColumns[0].segmentThickness;
    QLineEdit *&edtSlant = segmentColumns[0].slant;
    ColorBox *&clrbSegmentLitColor2 = segmentColumns[1].lit;
    ColorBox *&clrbSegmentUnlitColor2 = segmentColumns[1].unlit;
    QLineEdit *&edtDigitWidth2 = segmentColumns[1].digitWidth;
    QLineEdit *&edtDigitHeight2 = segmentColumns[1].digitHeight;
    QLineEdit *&edtDotSize2 = segmentColumns[1].dotSize;
    QLineEdit *&edtSegmentSpacing2 = segmentColumns[1].segmentSpacing;
    QLineEdit *&edtSegmentThickness2 = segmentColumns[1].segmentThickness;
    QLineEdit *&edtSlant2 = segmentColumns[1].slant;
    QPushButton *btnFontSelect3;
    QPushButton *btnFontSelect4;
    QLabel *lblTimePreView;
    QLabel *lblDatePreView;

    // The previews: fixed sample texts in the looks being edited.
    SegmentedLedDisplayWidget *ssdTime;
    SegmentedLedDisplayWidget *ssdDate;

signals:
    void layoutChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pickDigitalFont(CanvasFont &font, QLabel *preview);
    // Stores the page's shared values and one column, then applies the stored
    // texts to the column's preview.
    void changePreview(const SegmentColumn &column, SegmentLook &stored,
                       SegmentedLedDisplayWidget &preview);

    ClockSettings &m_settings;
    FontPicker m_pickFont = ::pickFont;
};

// How a control holds the stored text of a setting of its kind: a check box
// the flag, a line edit the number (read back trimmed), a colour box the
// colour, a radio group the item index. Showing raises AppError for a text
// that does not convert.
struct ControlBinder
{
    void (*show)(QWidget *control, const QString &text);
    QString (*value)(const QWidget *control);
};

// The binder of the control that edits a setting of `kind`; the font names
// have no control of their own.
const ControlBinder &binderFor(SettingKind kind);

// A stored font over the one designed for its line: name, size and colour are
// stored; the style stays as designed. Raises AppError for a size or colour
// that does not convert.
CanvasFont storedFont(const FontSetting &setting, CanvasFont designed);

// Whether leaving a control by this focus change counts as leaving it,
// rather than the window losing the focus or a popup opening.
bool leavesControl(QEvent *event);
