#include "analogpage.h"

#include "apperror.h"
#include "colorbox.h"
#include "errorreport.h"
#include "pagewidgets.h"
#include "settingspages.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

#include <span>
#include <tuple>

using namespace PageWidgets;

namespace {

// The controls of a mark row that show the row's font in the "12" preview.
std::array<QWidget *, 5> numberRow(const MarkRow &row)
{
    return {row.fontName, row.fontSize, row.fontColor, row.numbers, row.fontSelect};
}

// A row of the mark table as designed: the rows are 21 pixels apart, their
// controls not all in line. The minute marks have no numbers, so no places
// or names for their controls.
struct MarkDesign
{
    const char *caption;
    int captionTop;
    int top; // of the visible box, the colour and the step
    const char *step;
    int numbersTop;
    int fontSelectTop;
    int fontNameTop;
    int fontColorTop;
    int fontSizeTop;
    TColor fontNameColor;
    // The names of the row's controls.
    const char *visibleName;
    const char *colorName;
    const char *stepName;
    const char *numbersName = nullptr;
    const char *fontSelectName = nullptr;
    const char *fontNameName = nullptr;
    const char *fontColorName = nullptr;
    const char *fontSizeName = nullptr;
};

const MarkDesign markDesigns[] = {
    {QT_TRANSLATE_NOOP("AnalogPage", "Main Hour Marks"), 53, 51, "90", 53, 52, 54, 52, 53,
     Colors::clRed, "cbxInUse1", "clrbColor1", "edtAngleStep1", "cbxPrintNumber1", "btnFontSelect1",
     "lblFontName1", "lblFontColor1", "lblFontSize1"},
    {QT_TRANSLATE_NOOP("AnalogPage", "Hour Marks"), 74, 72, "30", 75, 73, 73, 74, 75,
     Colors::clBlue, "cbxInUse2", "clrbColor2", "edtAngleStep2", "cbxPrintNumber2",
     "btnFontSelect2", "lblFontName2", "lblFontColor2", "lblFontSize2"},
    {QT_TRANSLATE_NOOP("AnalogPage", "Minute Marks"), 96, 95, "6", 0, 0, 0, 0, 0, Colors::clBlack,
     "cbxInUse3", "clrbColor3", "edtAngleStep3"}};

// The rows whose numbers are drawn: all but the minute marks.
constexpr size_t numberRowCount = 2;

} // namespace

AnalogPage::AnalogPage(const ClockSettings &settings, const ClockInput &drawn,
                       ScreenSizeProvider screenSize, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_drawn(drawn)
    , m_screenSize(std::move(screenSize))
{
    buildFaceLine();
    buildMarkTable();
    buildFontLabels();
    buildPreviews();
    nameControls();
    orderTabs();
    connectControls();
}

void AnalogPage::buildFaceLine()
{
    label(this, tr("Diameter"), 8, 9, sectionFont, Colors::clBlue);
    edtRadius = edit(this, QStringLiteral("150"), 74, 7);
    const QLabel *colour1 =
        label(this, tr("Background Color 1"), 131, 10, sectionFont, Colors::clBlue);
    clrbBackGround = colorBox(this, after(colour1, 266), 7, 106);
    const QLabel *colour2 =
        label(this, tr("Background Color 2"), after(clrbBackGround, 387, captionGap), 10,
              sectionFont, Colors::clBlue);
    clrbBackGround2 = colorBox(this, after(colour2, 519), 8, 106);
}

void AnalogPage::buildMarkTable()
{
    const struct
    {
        const char *text;
        int x;
    } headings[] = {{QT_TR_NOOP("Visible"), 130},
                    {QT_TR_NOOP("Color"), 188},
                    {QT_TR_NOOP("Angular Step"), 291},
                    //: Over the boxes that draw the numbers of a row of marks.
                    {QT_TR_NOOP("Num.Visible"), 378},
                    {QT_TR_NOOP("Font"), 460},
                    {QT_TR_NOOP("Font Color"), 505},
                    {QT_TR_NOOP("Font Size"), 576}};
    for (const auto &heading : headings)
        label(this, tr(heading.text), heading.x, 36, headingFont, Colors::clBlue);
    for (const MarkDesign &mark : markDesigns)
        label(this, tr(mark.caption), 10, mark.captionTop, sectionFont, Colors::clBlue);

    // Column by column: each starts where the one before it ends on this
    // desktop. The boxes are one pixel less high than designed so that they
    // do not overlap.
    for (size_t i = 0; i < markRows.size(); ++i)
        markRows[i].visible = checkBox(this, tr("Visible"), 133, markDesigns[i].top, 55, 17);
    const int colourX = after(cbxInUse1, 190);
    for (size_t i = 0; i < markRows.size(); ++i)
        markRows[i].color = colorBox(this, colourX, markDesigns[i].top, 100, 21);
    const int stepX = after(clrbColor1, 292);
    for (size_t i = 0; i < markRows.size(); ++i)
        markRows[i].step =
            edit(this, QString::fromLatin1(markDesigns[i].step), stepX, markDesigns[i].top);
    const int numbersX = after(edtAngleStep1, 380);
    for (size_t i = 0; i < numberRowCount; ++i)
        markRows[i].numbers =
            checkBox(this, QString(), numbersX, markDesigns[i].numbersTop, 24, 17);
    for (size_t i = 0; i < numberRowCount; ++i)
        markRows[i].fontSelect =
            place(glyphButton(this, QString(), QStyle::SP_FileDialogDetailedView), 426,
                  markDesigns[i].fontSelectTop, 26, 21);
}

void AnalogPage::buildFontLabels()
{
    const QFont nameFont = pixelFont(QStringLiteral("Tahoma"), 11);
    const QFont valueFont = pixelFont(QStringLiteral("Verdana"), 11);
    // The name ends where the colour begins; the colour takes a hexadecimal
    // text whole where the size column leaves it room.
    const int nameX = 457;
    const int colourTextX = 504;
    const int sizeX = 576;
    const int nameWidth = colourTextX - controlGap - nameX;
    const int colourWidth =
        std::clamp(QFontMetrics(valueFont).horizontalAdvance(QStringLiteral("$00DDDDDD")), 57,
                   sizeX - controlGap - colourTextX);
    for (size_t i = 0; i < numberRowCount; ++i)
        markRows[i].fontName = fixedLabel(this, nameX, markDesigns[i].fontNameTop, nameWidth,
                                          markDesigns[i].fontNameColor, nameFont);
    for (size_t i = 0; i < numberRowCount; ++i)
        markRows[i].fontColor = fixedLabel(this, colourTextX, markDesigns[i].fontColorTop,
                                           colourWidth, Colors::clNavy, valueFont);
    for (size_t i = 0; i < numberRowCount; ++i)
        markRows[i].fontSize =
            fixedLabel(this, sizeX, markDesigns[i].fontSizeTop, 61, Colors::clNavy, valueFont);
}

void AnalogPage::buildPreviews()
{
    cbxShowDate = checkBox(this, tr("Show Date"), 10, 131, 143, 19);
    cbxShowAMPM = checkBox(this, tr("Show AM/PM Window"), 10, 153, 143, 19);
    label(this, tr("Number Preview"), 10, 185, headingFont, Colors::clBlue);
    lblPreView = label(this, QStringLiteral("12"), 8, 198, pixelFont(QStringLiteral("Tahoma"), 99),
                       Colors::clRed);

    BitBtn1 = place(glyphButton(this, tr("Draw Clock Preview "), QStyle::SP_BrowserReload), 8, 333,
                    170, 45);
    BitBtn1->setToolTip(QString());
    BitBtn1->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11, true));
    setTextColor(BitBtn1, Colors::clBlue);

    ScrollBox1 = place(new QScrollArea(this), 218, 127, 423, 314);
    imgPreView = new QLabel;
    imgPreView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_preview.setDevicePixelRatio(imgPreView->devicePixelRatioF());
    m_preview.setSize(500, 500);
    imgPreView->setPixmap(QPixmap::fromImage(m_preview.image()));
    imgPreView->resize(500, 500);
    ScrollBox1->setWidget(imgPreView);
}

void AnalogPage::nameControls()
{
    for (size_t i = 0; i < markRows.size(); ++i) {
        const MarkRow &row = markRows[i];
        const MarkDesign &design = markDesigns[i];
        bindSetting(row.visible, design.visibleName);
        bindSetting(row.color, design.colorName);
        bindSetting(row.step, design.stepName);
        if (!row.numbers)
            continue;
        bindSetting(row.numbers, design.numbersName);
        PageWidgets::nameControls({{row.fontSelect, design.fontSelectName},
                                   {row.fontName, design.fontNameName},
                                   {row.fontColor, design.fontColorName},
                                   {row.fontSize, design.fontSizeName}});
        //: The name screen readers give a row's font button; %1 names the row.
        row.fontSelect->setAccessibleName(tr("%1, Font").arg(tr(design.caption)));
    }
    bindSetting(edtRadius, "edtRadius");
    bindSetting(clrbBackGround, "clrbBackGround");
    bindSetting(clrbBackGround2, "clrbBackGround2");
    bindSetting(cbxShowDate, "cbxShowDate");
    bindSetting(cbxShowAMPM, "cbxShowAMPM");
    PageWidgets::nameControls({{lblPreView, "lblPreView"},
                               {BitBtn1, "BitBtn1"},
                               {ScrollBox1, "ScrollBox1"},
                               {imgPreView, "imgPreView"}});
    nameForAssistiveTechnology(
        {{lblPreView, tr("Number Preview")}, {ScrollBox1, tr("Clock Preview")}});
}

void AnalogPage::orderTabs()
{
    // The keyboard visits the page in its designed order.
    const QList<QWidget *> order = {
        edtAngleStep1,  clrbBackGround,  clrbColor1,      cbxInUse1,       cbxInUse2,
        clrbColor2,     edtAngleStep2,   cbxInUse3,       clrbColor3,      edtAngleStep3,
        edtRadius,      ScrollBox1,      cbxPrintNumber1, cbxPrintNumber2, btnFontSelect1,
        btnFontSelect2, clrbBackGround2, BitBtn1,         cbxShowAMPM,     cbxShowDate};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void AnalogPage::connectControls()
{
    connect(edtRadius, &QLineEdit::textChanged, this, [this] {
        emit layoutChanged();
        m_advisedDiameter.clear();
    });
    edtRadius->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &AnalogPage::BitBtn1Click);
    connect(btnFontSelect1, &QPushButton::clicked, this, &AnalogPage::btnFontSelect1Click);
    connect(btnFontSelect2, &QPushButton::clicked, this, &AnalogPage::btnFontSelect2Click);
    // Moving over a number row shows its font in the "12" preview.
    for (const MarkRow &row : std::span(markRows).first(numberRowCount)) {
        for (QWidget *control : numberRow(row)) {
            control->setMouseTracking(true);
            control->installEventFilter(this);
        }
    }
}

void AnalogPage::showStoredFonts()
{
    for (const auto &[font, stored, row] :
         {std::tuple{&FontDialog1, &m_settings.MainHourMarks.Font, &markRows[0]},
          std::tuple{&FontDialog2, &m_settings.HourMarks.Font, &markRows[1]}}) {
        *font = storedFont(*stored, *font);
        row->fontName->setText(stored->Name);
        row->fontSize->setText(stored->Size);
        row->fontColor->setText(stored->Color);
    }
}

void AnalogPage::BitBtn1Click()
{
    // At the resolution of the screen the preview is on now, so that it is as
    // sharp as the clock's own face there.
    const qreal ratio = imgPreView->devicePixelRatioF();
    Canvas face;
    face.setDevicePixelRatio(ratio);
    try {
        DrawFace(face, m_drawn.faceInput());
    } catch (const AppError &error) {
        ErrorReport::toUser(error.message());
        return;
    }
    // What the face does not cover keeps the earlier preview, unless the
    // ratio changed, which starts a white one.
    m_preview.setDevicePixelRatio(ratio);
    m_preview.Draw(0, 0, face);
    imgPreView->setPixmap(QPixmap::fromImage(m_preview.image()));
}

void AnalogPage::edtRadiusExit()
{
    // The advice waits until what moved the focus is over, so a click that
    // left the field does what it was for: Cancel cancels, Save saves, a tab
    // switches the page. A click is over once its button is released.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        afterMouseRelease(this, [this] { adviseDiameter(); });
    else
        QTimer::singleShot(0, this, &AnalogPage::adviseDiameter);
}

void AnalogPage::adviseDiameter()
{
    const QString text = edtRadius->text().trimmed();
    // Nothing to advise on a window that was closed, nor when the user is
    // back in the field; and once for each edit, so the field never holds
    // the focus hostage.
    if (!window()->isVisible() || edtRadius->hasFocus() || text == m_advisedDiameter)
        return;
    bool ok = false;
    const double value = text.toDouble(&ok);
    const QSize screen = m_screenSize();
    if (!ok || (value <= screen.width() && value <= screen.height()))
        return;
    m_advisedDiameter = text;
    emit advice(tr("The radius can't be larger than current screen width or height! "
                   "Please correct and continue..."));
    // Back to the field, unless the user went on to another page.
    if (edtRadius->isVisible())
        edtRadius->setFocus(Qt::OtherFocusReason);
}

void AnalogPage::previewFont(const CanvasFont &font)
{
    lblPreView->setFont(toPointFont(font));
    setTextColor(lblPreView, font.Color);
    lblPreView->adjustSize();
}

void AnalogPage::pickFont(CanvasFont &font, const MarkRow &row)
{
    if (const std::optional<CanvasFont> picked = m_pickFont(font, window())) {
        font = *picked;
        row.fontName->setText(font.Name);
        QFont nameFont = row.fontName->font();
        nameFont.setFamily(font.Name);
        row.fontName->setFont(nameFont);
        setTextColor(row.fontName, font.Color);
        row.fontSize->setText(QString::number(font.Size));
        row.fontColor->setText(ColorToString(font.Color));
        emit numberFontPicked();
    }
    previewFont(font);
}

void AnalogPage::btnFontSelect1Click()
{
    pickFont(FontDialog1, markRows[0]);
}

void AnalogPage::btnFontSelect2Click()
{
    pickFont(FontDialog2, markRows[1]);
}

bool AnalogPage::eventFilter(QObject *watched, QEvent *event)
{
    // Only leaving the field for another control counts, not the window
    // losing the focus (to a message box, say).
    if (leavesControl(event)) {
        if (watched == edtRadius)
            edtRadiusExit();
    } else if (event->type() == QEvent::MouseMove) {
        // Only a number row's own controls show its font.
        const auto inRow = [watched](const MarkRow &row) {
            const std::array<QWidget *, 5> controls = numberRow(row);
            return std::find(controls.begin(), controls.end(), watched) != controls.end();
        };
        if (inRow(markRows[0]))
            previewFont(FontDialog1);
        else if (inRow(markRows[1]))
            previewFont(FontDialog2);
    }
    return QWidget::eventFilter(watched, event);
}
