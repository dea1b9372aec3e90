#pragma once

#include "canvas.h"
#include "clocksettings.h"
#include "fontpicker.h"
#include "zonelist.h"

#include <QWidget>

#include <array>

class ColorBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class RadioGroup;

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
    // Every control of the column, in the order of its rows.
    std::array<QWidget *, 8> controls() const;
};

// The settings window's digital page: the display type, the looks of the
// seven-segment displays and the standard fonts, with a preview of each, and
// the other time zones' lines.
class DigitalPage : public QWidget
{
    Q_OBJECT

public:
    // The page stores its shared values and a column in `settings`, which
    // outlive it, whenever it previews the column.
    explicit DigitalPage(ClockSettings &settings, QWidget *parent = nullptr);

    void setFontPicker(FontPicker picker) { m_pickFont = std::move(picker); }
    // The settings as they stand on the page, the zones' rows aside.
    ClockSettings shownSettings() const;

    // Shows the stored fonts, which no control of the table holds, the
    // stored looks in the previews, and the zones' rows in use.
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
    // The seven-segment, standard-font and time-zone sub-pages.
    QTabWidget *JvPageControl1;
    ZoneList *zoneList;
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
    // The page is built part by part as designed, then its controls are
    // named and connected.
    void buildSharedControls(); // the display type, background colour and date
    void buildSegmentColumns(QWidget *segments);
    void buildSegmentPreviews(QWidget *segments);
    void buildFontPreviews(QWidget *fonts);
    void nameControls();
    void connectControls();
    void pickDigitalFont(CanvasFont &font, QLabel *preview);
    // Stores the page's shared values and one column, then applies the stored
    // texts to the column's preview.
    void changePreview(const SegmentColumn &column, SegmentLook &stored,
                       SegmentedLedDisplayWidget &preview);

    ClockSettings &m_settings;
    FontPicker m_pickFont = ::pickFont;
};
