#pragma once

#include "canvas.h"
#include "clocksettings.h"
#include "clockwindowlink.h"

#include <QWidget>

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

// The pages of the settings window. Each holds its controls at their places;
// the window wires them to its handlers, loads and saves them.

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

class AnalogPage : public QWidget
{
    Q_OBJECT

public:
    explicit AnalogPage(QWidget *parent = nullptr);

    // Shows `face` in the preview at its top-left; what it does not cover
    // keeps the earlier preview.
    void showPreview(const Canvas &face);

    QLineEdit *edtRadius; // holds the diameter
    ColorBox *clrbBackGround;
    ColorBox *clrbBackGround2;
    QCheckBox *cbxInUse1;
    QCheckBox *cbxInUse2;
    QCheckBox *cbxInUse3;
    ColorBox *clrbColor1;
    ColorBox *clrbColor2;
    ColorBox *clrbColor3;
    QLineEdit *edtAngleStep1;
    QLineEdit *edtAngleStep2;
    QLineEdit *edtAngleStep3;
    QCheckBox *cbxPrintNumber1;
    QCheckBox *cbxPrintNumber2;
    QPushButton *btnFontSelect1;
    QPushButton *btnFontSelect2;
    QLabel *lblFontName1;
    QLabel *lblFontName2;
    QLabel *lblFontColor1;
    QLabel *lblFontColor2;
    QLabel *lblFontSize1;
    QLabel *lblFontSize2;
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
    ColorBox *lit;
    ColorBox *unlit;
    QLineEdit *dotSize;
    QLineEdit *digitWidth;
    QLineEdit *digitHeight;
    QLineEdit *segmentSpacing;
    QLineEdit *segmentThickness;
    QLineEdit *slant;

    // The column's values as the settings file keeps them (numbers trimmed).
    SegmentLook values() const;
    void show(const SegmentLook &look) const;
    QList<QLineEdit *> edits() const;
};

class DigitalPage : public QWidget
{
    Q_OBJECT

public:
    explicit DigitalPage(QWidget *parent = nullptr);

    SegmentColumn timeColumn() const;
    SegmentColumn dateColumn() const;

    RadioGroup *rgStandard7Seg;
    ColorBox *clrbBackGroundColor;
    QCheckBox *cbxShowDate2;
    QTabWidget *JvPageControl1; // the seven-segment and standard-font sub-pages
    ColorBox *clrbSegmentLitColor;
    ColorBox *clrbSegmentUnlitColor;
    QLineEdit *edtDigitWidth;
    QLineEdit *edtDigitHeight;
    QLineEdit *edtDotSize;
    QLineEdit *edtSegmentSpacing;
    QLineEdit *edtSegmentThickness;
    QLineEdit *edtSlant;
    ColorBox *clrbSegmentLitColor2;
    ColorBox *clrbSegmentUnlitColor2;
    QLineEdit *edtDigitWidth2;
    QLineEdit *edtDigitHeight2;
    QLineEdit *edtDotSize2;
    QLineEdit *edtSegmentSpacing2;
    QLineEdit *edtSegmentThickness2;
    QLineEdit *edtSlant2;
    QPushButton *btnFontSelect3;
    QPushButton *btnFontSelect4;
    QLabel *lblTimePreView;
    QLabel *lblDatePreView;

    // The previews: fixed sample texts in the looks being edited.
    SegmentedLedDisplayWidget *ssdTime;
    SegmentedLedDisplayWidget *ssdDate;
};

// A pixel-sized font, as the window's controls are designed with.
QFont pixelFont(const QString &family, int pixels, bool bold = false, bool italic = false,
                bool underline = false);
// Gives `widget` a text colour.
void setTextColor(QWidget *widget, TColor color);
