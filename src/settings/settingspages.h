#pragma once

#include "canvas.h"
#include "clocksettings.h"
#include "clockwindowlink.h"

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
// the caption of its row in settingKeys. The window wires them to its
// handlers, loads and saves them.

class GeneralPage : public QWidget
{
    Q_OBJECT

public:
    explicit GeneralPage(QWidget *parent = nullptr);

    RadioGroup *rgAnalogDigital;
    QCheckBox *cbxAutoStart;
    QCheckBox *cbxStayOnTop;
    QGroupBox *GroupBox1;
    QDateEdit *dtpDate;
    QPushButton *BitBtn5; // "Set Date"
    QTimeEdit *dtpTime;
    QPushButton *BitBtn4; // "Set Time"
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
    explicit AnalogPage(QWidget *parent = nullptr);

    // Shows `face` in the preview at its top-left; what it does not cover
    // keeps the earlier preview.
    void showPreview(const Canvas &face);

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

private:
    Canvas m_preview;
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
    explicit DigitalPage(QWidget *parent = nullptr);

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

// A pixel-sized font, as the window's controls are designed with.
QFont pixelFont(const QString &family, int pixels, bool bold = false, bool italic = false,
                bool underline = false);
// Gives `widget` a text colour.
void setTextColor(QWidget *widget, TColor color);
