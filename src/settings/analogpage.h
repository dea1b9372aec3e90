#pragma once

#include "analogface.h"
#include "canvas.h"
#include "clockinput.h"
#include "clocksettings.h"
#include "desktop.h"
#include "fontpicker.h"

#include <QWidget>

#include <array>

class ColorBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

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

// The settings window's analog page: the face, its marks and the fonts of
// its numbers, with a preview of each.
class AnalogPage : public QWidget
{
    Q_OBJECT

public:
    // `settings` hold the stored diameter and outlive the page. A diameter
    // larger than `screenSize` is advised against.
    // `drawn` is what the clock draws from, which the face preview shows; it
    // outlives the page.
    AnalogPage(const ClockSettings &settings, const ClockInput &drawn,
               ScreenSizeProvider screenSize, QWidget *parent = nullptr);

    void setFontPicker(FontPicker picker) { m_pickFont = std::move(picker); }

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
    // A number font was picked: the face draws it at once, saved or not.
    void numberFontPicked();
    // What the user is told about an entry, in the window's own way.
    void advice(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The page is built row by row as designed, then its controls are named,
    // put in their tab order and connected.
    void buildFaceLine(); // the diameter and the background colours
    void buildMarkTable();
    void buildFontLabels(); // the font of each row's numbers
    void buildPreviews();
    void nameControls();
    void orderTabs();
    void connectControls();
    // Tells the user a diameter larger than the screen, unless the window
    // was closed or the user is back in the field.
    void adviseDiameter();
    void pickFont(CanvasFont &font, const MarkRow &row);
    void previewFont(const CanvasFont &font);

    const ClockSettings &m_settings;
    const ClockInput &m_drawn;
    ScreenSizeProvider m_screenSize;
    FontPicker m_pickFont = ::pickFont;
    Canvas m_preview;
    QString m_advisedDiameter; // the diameter text the user was last told about
};
