/*
 * Builds the digital settings page and keeps its previews in step with its controls. What the user
 * enters goes two ways: a change in a column runs changePreview, which copies the page's values
 * into the shared ClockSettings and applies them to the sample display, while shownSettings
 * gathers the same values into a copy. The fonts take another path: the picked ones live in
 * FontDialog3 and FontDialog4 and reach settings only through shownSettings. The tables at the top
 * and SegmentColumn::controls() are matched by index, so a new row has to be added to each at the
 * same place.
 */
#include "digitalpage.h"

#include "colorbox.h"
#include "pagewidgets.h"
#include "radiogroup.h"
#include "settingspages.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

#include <tuple>

using namespace PageWidgets;

namespace {

// The rows of the seven-segment sub-page, with the top of their controls.
const struct
{
    // Only marked for translation here and looked up with tr() in buildSegmentColumns, because a
    // static table cannot follow the language chosen at run time. The text is the lookup key,
    // including the space that ends "Slant ".
    const char *caption;
    int top;
} segmentRows[] = {{QT_TRANSLATE_NOOP("DigitalPage", "Segment Lit Color"), 22},
                   {QT_TRANSLATE_NOOP("DigitalPage", "Segment Unlit Color"), 44},
                   {QT_TRANSLATE_NOOP("DigitalPage", "Digit Width"), 68},
                   {QT_TRANSLATE_NOOP("DigitalPage", "Digit Height"), 91},
                   {QT_TRANSLATE_NOOP("DigitalPage", "Dot Size"), 115},
                   {QT_TRANSLATE_NOOP("DigitalPage", "Segment Spacing"), 139},
                   {QT_TRANSLATE_NOOP("DigitalPage", "Segment Thickness"), 163},
                   {QT_TRANSLATE_NOOP("DigitalPage", "Slant "), 188}};

// The time and date columns: their x, and their controls' names by rows.
const struct
{
    int x;
    // In the order of SegmentColumn::controls(), since nameControls pairs the two by index. A name
    // out of place would bind a control to another control's setting.
    std::array<const char *, std::size(segmentRows)> names;
} columnDesigns[] = {
    {146,
     {"clrbSegmentLitColor", "clrbSegmentUnlitColor", "edtDigitWidth", "edtDigitHeight",
      "edtDotSize", "edtSegmentSpacing", "edtSegmentThickness", "edtSlant"}},
    {293,
     {"clrbSegmentLitColor2", "clrbSegmentUnlitColor2", "edtDigitWidth2", "edtDigitHeight2",
      "edtDotSize2", "edtSegmentSpacing2", "edtSegmentThickness2", "edtSlant2"}}};

// A column's edits in the order of the rows below the two colours.
QLineEdit *SegmentColumn::*const columnEdits[] = {
    &SegmentColumn::digitWidth,     &SegmentColumn::digitHeight,      &SegmentColumn::dotSize,
    &SegmentColumn::segmentSpacing, &SegmentColumn::segmentThickness, &SegmentColumn::slant};

} // namespace

// The shared controls come first because they create the tab widget that the sub-pages are added
// to. Naming and connecting come last, as both go through the columns' pointers, which are null
// until buildSegmentColumns has run.
DigitalPage::DigitalPage(ClockSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
{
    buildSharedControls();
    auto *segments = new QWidget;
    auto *fonts = new QWidget;
    //: The tab of the settings of the seven-segment display.
    JvPageControl1->addTab(segments, tr("7Segment Display Settings"));
    // addTab gives the parentless sub-page a parent, so the tab widget deletes it along with
    // itself.
    JvPageControl1->addTab(fonts, tr("Standard Font Settings "));
    // The callback reads every control of both columns, and these are created further down. It may
    // therefore be called only once the constructor is done.
    zoneList = new ZoneList([this] { return shownSettings(); });
    //: The tab of the lines that show other time zones.
    JvPageControl1->addTab(zoneList, tr("Other Time Zones"));
    JvPageControl1->setCurrentWidget(fonts);
    buildSegmentColumns(segments);
    buildSegmentPreviews(segments);
    buildFontPreviews(fonts);
    nameControls();
    connectControls();
}

void DigitalPage::buildSharedControls()
{
    rgStandard7Seg =
        place(new RadioGroup(tr(" Display Type "),
                             {tr("7 Segment Display"), tr("Standard Font Display")}, 2, this),
              10, 12, 585, 46);
    // Index 0 is the seven-segment display and 1 the standard font. This index, written as text,
    // is what DigitalStyle stores, so the order of the captions is part of the file format.
    rgStandard7Seg->setItemIndex(0);
    //: The colour behind the digital clock's figures.
    label(this, tr("BackGround Color "), 10, 65, sectionFont, Colors::clBlue);
    clrbBackGroundColor = colorBox(this, 146, 63, 145);
    cbxShowDate2 = checkBox(this, tr("Show Date"), 315, 64, 143, 19);
    JvPageControl1 = place(new QTabWidget(this), 8, 96, 585, 403);
}

void DigitalPage::buildSegmentColumns(QWidget *segments)
{
    //: A column heading written letter-spaced: one space between letters, three between words.
    const QString timeHeading = tr("T i m e   D i s p l a y ");
    //: A column heading written letter-spaced: one space between letters, three between words.
    const QString dateHeading = tr("D a t e   D i s p l a y ");
    // The headings are designed 13 px high; where this desktop's stand-in for
    // Tahoma runs wider, they shrink until the time heading fits its column.
    QFont columnFont = pixelFont(QStringLiteral("Tahoma"), 13, true, false, true);
    // 149 and 293 are the left edges of the two headings, which leaves the time heading 140 px and
    // a gap of 4. Both headings share the font, so they shrink together. At 8 px the loop stops
    // even if the text is still too wide.
    while (columnFont.pixelSize() > 8 &&
           QFontMetrics(columnFont).horizontalAdvance(timeHeading) > 293 - 149 - 4)
        columnFont.setPixelSize(columnFont.pixelSize() - 1);
    label(segments, timeHeading, 149, 5, columnFont, Colors::clBlue);
    label(segments, dateHeading, 293, 5, columnFont, Colors::clBlue);
    for (const auto &row : segmentRows)
        label(segments, tr(row.caption), 10, row.top + 3, sectionFont, Colors::clBlue);
    // The colours of both columns are created before any edit. Qt's default tab order follows
    // creation, so Tab visits the four colour boxes, then the time edits from top to bottom, then
    // the date edits. Joining the two loops would change that.
    for (size_t c = 0; c < segmentColumns.size(); ++c) {
        segmentColumns[c].lit = colorBox(segments, columnDesigns[c].x, segmentRows[0].top, 110);
        segmentColumns[c].unlit = colorBox(segments, columnDesigns[c].x, segmentRows[1].top, 110);
    }
    for (size_t c = 0; c < segmentColumns.size(); ++c) {
        // The first two rows are the colours, hence e + 2: the edit at e = 0 is digitWidth on row
        // 2 at y 68, and the one at e = 5 is slant on row 7 at y 188.
        for (size_t e = 0; e < std::size(columnEdits); ++e)
            segmentColumns[c].*columnEdits[e] =
                edit(segments, QString(), columnDesigns[c].x, segmentRows[e + 2].top);
    }
}

void DigitalPage::buildSegmentPreviews(QWidget *segments)
{
    label(segments, tr("Preview"), 8, 214, headingFont);
    ssdTime = new SegmentedLedDisplayWidget(
        std::vector<SegmentedLedDisplay::Cell>(8, {.decimalPoint = true, .colon = true}), segments);
    ssdTime->display().Text = QStringLiteral("99:99:99");
    ssdTime->move(7, 231);
    // Ten cells for ten characters: the eight of the date and the two spaces that end the sample.
    ssdDate = new SegmentedLedDisplayWidget(std::vector<SegmentedLedDisplay::Cell>(10), segments);
    ssdDate->display().Text = QStringLiteral("11-12-20  ");
    ssdDate->move(7, 292);
    for (SegmentedLedDisplayWidget *preview : {ssdTime, ssdDate})
        preview->refresh();
}

void DigitalPage::buildFontPreviews(QWidget *fonts)
{
    // One pixel less high than designed, so that the buttons end above their
    // "Preview" captions.
    btnFontSelect3 = placeButton(
        glyphButton(fonts, tr("Select Font for Time Display"), QStyle::SP_FileDialogDetailedView),
        28, 23, 158, 26);
    // The button above ends at 23 + 26 = 49, just where this caption starts; the date's button
    // likewise ends at 175 + 26 = 201.
    label(fonts, tr("Preview"), 26, 49, headingFont);
    lblTimePreView = place(new QLabel(QStringLiteral("00:00:00"), fonts), 24, 62, 344, 77);
    btnFontSelect4 = placeButton(
        glyphButton(fonts, tr("Select Font for Date Display"), QStyle::SP_FileDialogDetailedView),
        20, 175, 158, 26);
    label(fonts, tr("Preview"), 23, 201, headingFont);
    lblDatePreView = place(new QLabel(QStringLiteral("10-10-2999"), fonts), 21, 214, 344, 77);
    // The labels keep their size whatever font is picked. Starting at the top left, a text too
    // large for its label loses its right and lower parts and still shows its beginning.
    for (QLabel *preview : {lblTimePreView, lblDatePreView})
        preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void DigitalPage::nameControls()
{
    for (size_t c = 0; c < segmentColumns.size(); ++c) {
        const std::array<QWidget *, 8> controls = segmentColumns[c].controls();
        for (size_t r = 0; r < controls.size(); ++r)
            bindSetting(controls[r], columnDesigns[c].names[r]);
    }
    bindSetting(rgStandard7Seg, "rgStandard7Seg");
    bindSetting(clrbBackGroundColor, "clrbBackGroundColor");
    bindSetting(cbxShowDate2, "cbxShowDate2");
    // The qualifier is needed: inside the class, the member function of the same name hides the
    // one from PageWidgets.
    PageWidgets::nameControls({{JvPageControl1, "JvPageControl1"},
                               {btnFontSelect3, "btnFontSelect3"},
                               {btnFontSelect4, "btnFontSelect4"},
                               {lblTimePreView, "lblTimePreView"},
                               {lblDatePreView, "lblDatePreView"},
                               {ssdTime, "ssdTime"},
                               {ssdDate, "ssdDate"}});
    nameForAssistiveTechnology({{ssdTime, tr("Time Display, Preview")},
                                {ssdDate, tr("Date Display, Preview")},
                                {lblTimePreView, tr("Time Preview")},
                                {lblDatePreView, tr("Date Preview")}});
}

void DigitalPage::connectControls()
{
    connect(rgStandard7Seg, &RadioGroup::clicked, this, &DigitalPage::rgStandard7SegClick);
    // A new colour in a column shows at once; the edits and the background
    // colour show when they are left.
    for (const auto &columnPreview :
         {std::pair{&timeColumn(), &DigitalPage::digitalChangePreview},
          std::pair{&dateColumn(), &DigitalPage::digitalChangePreviewDate}}) {
        // Named copies: a lambda may not capture a structured binding in clang 14.
        const SegmentColumn *const column = columnPreview.first;
        const auto preview = columnPreview.second;
        // A new colour applies the whole column, so a number in one of its edits that does not
        // convert raises AppError here too. reportFailure takes it, as no exception may leave a Qt
        // slot. previewsHeld is tested when the signal arrives, not when it is connected.
        for (ColorBox *box : {column->lit, column->unlit}) {
            connect(box, &ColorBox::colorChanged, this, [this, preview] {
                if (!previewsHeld)
                    reportFailure([this, preview] { (this->*preview)(); });
            });
        }
        // textEdited comes only from the user's typing, unlike textChanged, so filling the fields
        // from code does not ask for a new layout.
        for (QLineEdit *field : column->edits()) {
            field->installEventFilter(this);
            // Each of these changes the size of the clock's digital panel.
            connect(field, &QLineEdit::textEdited, this, &DigitalPage::layoutChanged);
        }
    }
    // This box belongs to neither column; eventFilter handles leaving it like leaving a field of
    // the time column.
    clrbBackGroundColor->installEventFilter(this);
    connect(cbxShowDate2, &QCheckBox::clicked, this, &DigitalPage::layoutChanged);
    // Each zone's line changes the size of the clock's digital panel.
    connect(zoneList, &ZoneList::edited, this, &DigitalPage::layoutChanged);
    connect(btnFontSelect3, &QPushButton::clicked, this, &DigitalPage::btnFontSelect3Click);
    connect(btnFontSelect4, &QPushButton::clicked, this, &DigitalPage::btnFontSelect4Click);
    for (QPushButton *button : {btnFontSelect3, btnFontSelect4}) {
        // Without tracking, Qt sends mouse moves only while a button is held down, and eventFilter
        // would not see the pointer pass over.
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
}

// The controls must already show the stored settings when this is called: the two preview calls
// copy the controls into m_settings and would otherwise overwrite the stored looks. An AppError
// they raise goes on to the caller.
void DigitalPage::showStoredFontsAndLooks()
{
    for (const auto &[font, stored, preview] :
         {std::tuple{&FontDialog3, &m_settings.DigitalTimeFont, lblTimePreView},
          std::tuple{&FontDialog4, &m_settings.DigitalDateFont, lblDatePreView}}) {
        *font = storedFont(*stored, *font);
        preview->setFont(toPointFont(*font));
        setTextColor(preview, font->Color);
    }
    digitalChangePreview();
    digitalChangePreviewDate();
    zoneList->showFilledRows();
}

// Works on a copy, so m_settings stays as it was. Numbers are taken over as trimmed text without
// being converted, so a text that is no number is returned as typed rather than raising an error.
ClockSettings DigitalPage::shownSettings() const
{
    ClockSettings s = m_settings;
    s.DigitalStyle = QString::number(rgStandard7Seg->itemIndex());
    s.DigitalBackColor = ColorToString(clrbBackGroundColor->selected());
    s.ShowDigitalDate = cbxShowDate2->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    s.TimeSegments = timeColumn().values();
    s.DateSegments = dateColumn().values();
    s.DigitalTimeFont = fontSetting(FontDialog3);
    s.DigitalDateFont = fontSetting(FontDialog4);
    return s;
}

// Takes looks that are already converted, so it neither reads the edits nor touches m_settings.
// Until a column is previewed again, its display may differ from what its controls say.
void DigitalPage::showSegmentLooks(const SegmentDisplayLook &time, const SegmentDisplayLook &date)
{
    for (const auto &[preview, look] : {std::pair{ssdTime, time}, std::pair{ssdDate, date}}) {
        preview->display().setLook(look);
        preview->refresh();
    }
}

// `stored` is expected to be a member of m_settings, as both callers pass it, so assigning to it
// is what stores the column. All storing is done before the conversion, which may raise AppError;
// the text that failed is then already kept.
void DigitalPage::changePreview(const SegmentColumn &column, SegmentLook &stored,
                                SegmentedLedDisplayWidget &preview)
{
    m_settings.DigitalStyle = QString::number(rgStandard7Seg->itemIndex());
    m_settings.DigitalBackColor = ColorToString(clrbBackGroundColor->selected());
    stored = column.values();
    // What converted before a failing text shows.
    const auto shown = qScopeGuard([&preview] { preview.refresh(); });
    applySegmentLook(preview.display(), m_settings.DigitalBackColor, stored);
}

void DigitalPage::digitalChangePreview()
{
    changePreview(timeColumn(), m_settings.TimeSegments, *ssdTime);
}

void DigitalPage::digitalChangePreviewDate()
{
    changePreview(dateColumn(), m_settings.DateSegments, *ssdDate);
}

// Stores nothing itself: the new index is read from the radio group by the next preview or by
// shownSettings.
void DigitalPage::rgStandard7SegClick()
{
    emit layoutChanged();
}

void DigitalPage::pickDigitalFont(CanvasFont &font, QLabel *preview)
{
    const std::optional<CanvasFont> picked = m_pickFont(font, window());
    // A cancelled dialog returns no font; the old one stays and no new layout is asked for.
    if (!picked)
        return;
    // Assigned before the signal, so that a slot which calls shownSettings at once gets the new
    // font.
    font = *picked;
    emit layoutChanged();
    // Colour, name and size; the label keeps its style until the pointer
    // next moves over the button.
    setTextColor(preview, font.Color);
    // Starts from the label's own font and replaces just family and size, which is how weight and
    // slant stay as they were.
    QFont shown = preview->font();
    const QFont chosen = toPointFont(font);
    shown.setFamily(chosen.family());
    shown.setPointSizeF(chosen.pointSizeF());
    preview->setFont(shown);
}

void DigitalPage::btnFontSelect3Click()
{
    pickDigitalFont(FontDialog3, lblTimePreView);
}

void DigitalPage::btnFontSelect4Click()
{
    pickDigitalFont(FontDialog4, lblDatePreView);
}

// Sets the complete font, style included, and so finishes what pickDigitalFont began. Before any
// pick it sets the same font again.
void DigitalPage::btnFontSelect3MouseMove()
{
    lblTimePreView->setFont(toPointFont(FontDialog3));
    setTextColor(lblTimePreView, FontDialog3.Color);
}

void DigitalPage::btnFontSelect4MouseMove()
{
    lblDatePreView->setFont(toPointFont(FontDialog4));
    setTextColor(lblDatePreView, FontDialog4.Color);
}

bool DigitalPage::eventFilter(QObject *watched, QEvent *event)
{
    // The cast gives null for anything but a line edit, and a built column holds no null, so the
    // buttons and the colour box are never found in it.
    const auto inColumn = [watched](const SegmentColumn &column) {
        return column.edits().contains(qobject_cast<QLineEdit *>(watched));
    };
    if (leavesControl(event)) {
        // Only leaving a field for another control counts, not the window
        // losing the focus (to a message box, say).
        if (watched == clrbBackGroundColor || inColumn(timeColumn()))
            reportFailure([this] { digitalChangePreview(); });
        else if (inColumn(dateColumn()))
            reportFailure([this] { digitalChangePreviewDate(); });
    } else if (event->type() == QEvent::MouseMove && watched == btnFontSelect3) {
        btnFontSelect3MouseMove();
    } else if (event->type() == QEvent::MouseMove && watched == btnFontSelect4) {
        btnFontSelect4MouseMove();
    }
    // The event is only observed: the base class does not consume it, so the control still handles
    // it as usual.
    return QWidget::eventFilter(watched, event);
}

// Fills SegmentLook by position, with the dot size ahead of the digit sizes, unlike the rows on
// the page. The values are all texts, so two swapped entries would still compile and store one
// number under the other's name. An entry of " 12 " is kept as "12".
SegmentLook SegmentColumn::values() const
{
    return {ColorToString(lit->selected()), ColorToString(unlit->selected()),
            Trim(dotSize->text()),          Trim(digitWidth->text()),
            Trim(digitHeight->text()),      Trim(segmentSpacing->text()),
            Trim(segmentThickness->text()), Trim(slant->text())};
}

// nameControls relies on this order, which is that of segmentRows and of the names in
// columnDesigns.
std::array<QWidget *, 8> SegmentColumn::controls() const
{
    return {lit, unlit, digitWidth, digitHeight, dotSize, segmentSpacing, segmentThickness, slant};
}

// The order differs from the rows and does not matter on this page, which only connects each edit
// and tests whether one is in the list.
QList<QLineEdit *> SegmentColumn::edits() const
{
    return {dotSize, digitWidth, digitHeight, segmentSpacing, segmentThickness, slant};
}
