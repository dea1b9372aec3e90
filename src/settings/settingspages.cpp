#include "settingspages.h"

#include "apperror.h"
#include "colorbox.h"
#include "conversions.h"
#include "errorreport.h"
#include "radiogroup.h"
#include "widgetstyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <span>
#include <tuple>

namespace {

// Space kept between neighbours that this desktop's fonts make wider than
// designed: between controls, and before a caption.
constexpr int controlGap = 2;
constexpr int captionGap = 8;

// Places a control at its designed place; without a size it takes its own.
template<class Widget> Widget *place(Widget *widget, int x, int y, int width = -1, int height = -1)
{
    if (width < 0)
        widget->adjustSize();
    else
        widget->resize(width, height);
    widget->move(x, y);
    return widget;
}

// The x of a control designed at `designed`, moved right where the control
// before it had to grow.
int after(const QWidget *previous, int designed, int gap = controlGap)
{
    return std::max(designed, previous->geometry().right() + 1 + gap);
}

// A label of fixed size whose text, when longer than the label, is shortened
// with an ellipsis and shown whole in its tool tip.
class FitLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        style()->drawItemText(&painter, contentsRect(), alignment(), palette(), isEnabled(),
                              shown(), foregroundRole());
    }

    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || shown() == text())
            return QLabel::event(event);
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        return true;
    }

private:
    QString shown() const
    {
        return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
    }
};

QLabel *label(QWidget *parent, const QString &text, int x, int y, const QFont &font,
              TColor color = Colors::clBlack)
{
    auto *result = new QLabel(text, parent);
    result->setFont(font);
    setTextColor(result, color);
    return place(result, x, y);
}

const QFont sectionFont = pixelFont(QStringLiteral("Verdana"), 11, true, true);
const QFont headingFont = pixelFont(QStringLiteral("Verdana"), 11, true, true, true);
const QFont checkFont = pixelFont(QStringLiteral("MS Sans Serif"), 11);

QCheckBox *checkBox(QWidget *parent, const QString &text, int x, int y, int width, int height,
                    TColor color = Colors::clNavy)
{
    auto *box = new QCheckBox(text, parent);
    box->setFont(checkFont);
    setTextColor(box, color);
    return place(box, x, y, std::max(width, box->sizeHint().width()), height);
}

QLineEdit *edit(QWidget *parent, const QString &text, int x, int y)
{
    return place(new QLineEdit(text, parent), x, y, 38, 21);
}

// A colour box at its designed place, widened to show every colour's name.
ColorBox *colorBox(QWidget *parent, int x, int y, int width, int height = 22)
{
    auto *box = new ColorBox(parent);
    return place(box, x, y, std::max(width, box->sizeHint().width()), height);
}

// A date or time picker at its designed place, widened to show its format's
// widest value with every month's name.
template<class Picker> Picker *picker(Picker *edit, int x, int y, int width, int height)
{
    const QFontMetrics metrics(edit->font());
    int widest = 0;
    for (int month = 1; month <= 12; ++month) {
        const QDateTime sample(QDate(2000, month, 28), QTime(20, 58, 58));
        widest = std::max(widest, metrics.horizontalAdvance(
                                      edit->locale().toString(sample, edit->displayFormat())));
    }
    // What the picker takes around its text field, measured at the designed
    // size, and what the field keeps around the text: two pixels each side
    // and one for the cursor.
    place(edit, x, y, width, height);
    QResizeEvent resized(edit->size(), QSize());
    QCoreApplication::sendEvent(edit, &resized);
    const int chrome = width - edit->template findChild<QLineEdit *>()->width() + 2 + 2 + 1;
    return place(edit, x, y, std::max(width, chrome + widest), height);
}

QLabel *fixedLabel(QWidget *parent, int x, int y, int width, TColor color, const QFont &font)
{
    auto *result = new FitLabel(parent);
    result->setFont(font);
    setTextColor(result, color);
    return place(result, x, y, width, 13);
}

QPushButton *glyphButton(QWidget *parent, const QString &text, QStyle::StandardPixmap glyph)
{
    auto *button = new QPushButton(parent->style()->standardIcon(glyph), text, parent);
    button->setToolTip(QStringLiteral("Click to select"));
    return button;
}

// A button at its designed place, widened where this desktop's font needs it.
QPushButton *placeButton(QPushButton *button, int x, int y, int width, int height)
{
    return place(button, x, y, std::max(width, button->sizeHint().width()), height);
}

// The controls carry their names, for tests and assistive technology.
void nameControls(std::initializer_list<std::pair<QWidget *, const char *>> controls)
{
    for (const auto &[control, name] : controls)
        control->setObjectName(QLatin1String(name));
}

// What assistive technology calls the controls whose own text does not say
// what they edit: the caption beside or above them, with the row's caption
// where a caption repeats in every row.
void nameForAssistiveTechnology(std::initializer_list<std::pair<QWidget *, QString>> controls)
{
    for (const auto &[control, name] : controls) {
        control->setAccessibleName(name);
        // On Linux Qt calls a drop-down list by its current item, so the
        // caption is said as its description.
        if (qobject_cast<QComboBox *>(control))
            control->setAccessibleDescription(name);
    }
}

// Names the controls of `page` that edit a setting by their rows' captions. A
// radio group is named by its own title.
void nameSettingControls(QWidget *page)
{
    for (const SettingKey &key : settingKeys) {
        if (!key.control)
            continue;
        QWidget *control = page->findChild<QWidget *>(QLatin1String(key.control));
        if (control && !qobject_cast<RadioGroup *>(control))
            nameForAssistiveTechnology({{control, QString::fromLatin1(key.caption)}});
    }
}

// The controls of a mark row that show the row's font in the "12" preview.
std::array<QWidget *, 5> numberRow(const MarkRow &row)
{
    return {row.fontName, row.fontSize, row.fontColor, row.numbers, row.fontSelect};
}

// Runs a handler for a control's event: what it raises goes to the user.
void reportFailure(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const AppError &error) {
        ErrorReport::toUser(error.message());
    }
}

// Calls `then` once the mouse button held now has been released and the
// release handled, whichever window it went to.
void afterMouseRelease(QObject *context, std::function<void()> then)
{
    class ReleaseWatch : public QObject
    {
    public:
        ReleaseWatch(QObject *context, std::function<void()> then)
            : QObject(context)
            , m_then(std::move(then))
        {
            QCoreApplication::instance()->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::MouseButtonRelease && !m_released) {
                m_released = true;
                QTimer::singleShot(0, parent(), [then = std::move(m_then)] { then(); });
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void()> m_then;
        bool m_released = false;
    };
    new ReleaseWatch(context, std::move(then));
}

template<class Control> const Control *as(const QWidget *control)
{
    return static_cast<const Control *>(control);
}

template<class Control> Control *as(QWidget *control)
{
    return static_cast<Control *>(control);
}

constexpr ControlBinder checkBoxBinder{
    [](QWidget *control, const QString &text) { as<QCheckBox>(control)->setChecked(isOn(text)); },
    [](const QWidget *control) {
        return as<QCheckBox>(control)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }};

// Trimmed, so a blank typed after the number does not break every tick.
constexpr ControlBinder lineEditBinder{
    [](QWidget *control, const QString &text) { as<QLineEdit>(control)->setText(text); },
    [](const QWidget *control) { return Trim(as<QLineEdit>(control)->text()); }};

constexpr ControlBinder colorBoxBinder{
    [](QWidget *control, const QString &text) {
        as<ColorBox>(control)->setSelected(StringToColor(text));
    },
    [](const QWidget *control) { return ColorToString(as<ColorBox>(control)->selected()); }};

constexpr ControlBinder radioGroupBinder{
    [](QWidget *control, const QString &text) {
        as<RadioGroup>(control)->setItemIndex(StrToInt(text));
    },
    [](const QWidget *control) { return QString::number(as<RadioGroup>(control)->itemIndex()); }};

} // namespace

const ControlBinder &binderFor(SettingKind kind)
{
    switch (kind) {
    case SettingKind::Flag:
        return checkBoxBinder;
    case SettingKind::Colour:
        return colorBoxBinder;
    case SettingKind::ClockChoice:
    case SettingKind::DisplayChoice:
        return radioGroupBinder;
    case SettingKind::Integer:
    case SettingKind::Step:
    case SettingKind::Diameter:
    case SettingKind::FontName:
        break;
    }
    return lineEditBinder;
}

CanvasFont storedFont(const FontSetting &setting, CanvasFont designed)
{
    designed.Name = setting.Name;
    designed.Size = StrToInt(setting.Size);
    designed.Color = StringToColor(setting.Color);
    return designed;
}

bool leavesControl(QEvent *event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

GeneralPage::GeneralPage(const PCClock &clock, QWidget *parent)
    : QWidget(parent)
    , m_pcClock(clock)
{
    rgAnalogDigital = place(new RadioGroup(QStringLiteral(" Clock Type "),
                                           {QStringLiteral("Analog"), QStringLiteral("Digital"),
                                            QStringLiteral("Analog && Digital")},
                                           1, this),
                            24, 29, 249, 89);
    rgAnalogDigital->setItemIndex(2);
    cbxAutoStart = checkBox(this, QStringLiteral("Start Automatically at Login"), 314, 32, 240, 19,
                            Colors::clBlack);
    cbxStayOnTop = checkBox(this, QStringLiteral("Stay On Top"), 314, 56, 143, 19, Colors::clBlack);

    GroupBox1 = place(new QGroupBox(QStringLiteral(" Set Date && Time "), this), 24, 128, 249, 104);
    dtpDate = new QDateEdit(GroupBox1);
    dtpDate->setCalendarPopup(true);
    dtpDate->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    picker(dtpDate, 12, 27, 85, 23);
    dtpTime = new QTimeEdit(GroupBox1);
    dtpTime->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    picker(dtpTime, 12, 63, 85, 23);
    const QFont setFont = pixelFont(QStringLiteral("Tahoma"), 15, true);
    const int buttonsX = std::max(after(dtpDate, 117), after(dtpTime, 117));
    BitBtn5 = place(new QPushButton(QStringLiteral("Set Date"), GroupBox1), buttonsX, 27, 122, 24);
    BitBtn4 = place(new QPushButton(QStringLiteral("Set Time"), GroupBox1), buttonsX, 61, 122, 24);
    GroupBox1->resize(std::max(GroupBox1->width(), BitBtn5->geometry().right() + 11),
                      GroupBox1->height());
    for (QPushButton *button : {BitBtn5, BitBtn4}) {
        button->setFont(setFont);
        setTextColor(button, Colors::clNavy);
    }
    nameControls({{rgAnalogDigital, "rgAnalogDigital"},
                  {cbxAutoStart, "cbxAutoStart"},
                  {cbxStayOnTop, "cbxStayOnTop"},
                  {GroupBox1, "GroupBox1"},
                  {dtpDate, "dtpDate"},
                  {BitBtn5, "BitBtn5"},
                  {dtpTime, "dtpTime"},
                  {BitBtn4, "BitBtn4"}});
    nameSettingControls(this);
    nameForAssistiveTechnology(
        {{dtpDate, QStringLiteral("Date")}, {dtpTime, QStringLiteral("Time")}});
    setTabOrder(dtpDate, BitBtn4);
    setTabOrder(BitBtn4, BitBtn5);
    setTabOrder(BitBtn5, dtpTime);

    connect(rgAnalogDigital, &RadioGroup::clicked, this, &GeneralPage::layoutChanged);
    dtpDate->installEventFilter(this);
    dtpTime->installEventFilter(this);
    connect(BitBtn5, &QPushButton::clicked, this, &GeneralPage::BitBtn5Click);
    connect(BitBtn4, &QPushButton::clicked, this, &GeneralPage::BitBtn4Click);
    Timer1.setInterval(2000);
    connect(&Timer1, &QTimer::timeout, this, &GeneralPage::Timer1Timer);
}

void GeneralPage::Timer1Timer()
{
    const QDateTime now = m_pcClock.now();
    if (DateFollowsNow)
        dtpDate->setDate(now.date());
    if (TimeFollowsNow)
        dtpTime->setTime(now.time());
}

void GeneralPage::BitBtn5Click()
{
    SetPCDate(m_pcClock, dtpDate->date());
}

void GeneralPage::BitBtn4Click()
{
    SetPCTime(m_pcClock, dtpTime->time());
}

bool GeneralPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dtpDate || watched == dtpTime) {
        const bool date = watched == dtpDate;
        if (event->type() == QEvent::FocusIn) {
            date ? dtpDateEnter() : dtpTimeEnter();
            // Enter in a picker runs its own Set button, not the save.
            (date ? BitBtn5 : BitBtn4)->setDefault(true);
        } else if (event->type() == QEvent::FocusOut) {
            emit pickerLeft();
            if (leavesControl(event))
                date ? dtpDateExit() : dtpTimeExit();
        }
    }
    return QWidget::eventFilter(watched, event);
}

AnalogPage::AnalogPage(const ClockSettings &settings, ScreenSizeProvider screenSize,
                       QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_screenSize(std::move(screenSize))
{
    label(this, QStringLiteral("Diameter"), 8, 9, sectionFont, Colors::clBlue);
    edtRadius = edit(this, QStringLiteral("150"), 74, 7);
    const QLabel *colour1 =
        label(this, QStringLiteral("Background Color 1"), 131, 10, sectionFont, Colors::clBlue);
    clrbBackGround = colorBox(this, after(colour1, 266), 7, 106);
    const QLabel *colour2 =
        label(this, QStringLiteral("Background Color 2"), after(clrbBackGround, 387, captionGap),
              10, sectionFont, Colors::clBlue);
    clrbBackGround2 = colorBox(this, after(colour2, 519), 8, 106);

    const struct
    {
        const char *text;
        int x;
    } headings[] = {{"Visible", 130},     {"Color", 188}, {"Angular Step", 291},
                    {"Num.Visible", 378}, {"Font", 460},  {"Font Color", 505},
                    {"Font Size", 576}};
    for (const auto &heading : headings)
        label(this, QString::fromLatin1(heading.text), heading.x, 36, headingFont, Colors::clBlue);

    // The rows are 21 pixels apart, their controls not all in line.
    const struct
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
    } marks[] = {{"Main Hour Marks", 53, 51, "90", 53, 52, 54, 52, 53, Colors::clRed},
                 {"Hour Marks", 74, 72, "30", 75, 73, 73, 74, 75, Colors::clBlue},
                 {"Minute Marks", 96, 95, "6", 0, 0, 0, 0, 0, Colors::clBlack}};
    // The rows whose numbers are drawn: all but the minute marks.
    const auto numberRows = std::span(markRows).first(2);
    for (const auto &mark : marks)
        label(this, QString::fromLatin1(mark.caption), 10, mark.captionTop, sectionFont,
              Colors::clBlue);
    for (size_t i = 0; i < markRows.size(); ++i)
        markRows[i].visible = checkBox(this, QStringLiteral("Visible"), 133, marks[i].top, 55, 17);
    // The boxes are one pixel less high than designed so that they do not
    // overlap.
    const int colourX = after(cbxInUse1, 190);
    for (size_t i = 0; i < markRows.size(); ++i)
        markRows[i].color = colorBox(this, colourX, marks[i].top, 100, 21);
    const int stepX = after(clrbColor1, 292);
    for (size_t i = 0; i < markRows.size(); ++i)
        markRows[i].step = edit(this, QString::fromLatin1(marks[i].step), stepX, marks[i].top);
    const int numbersX = after(edtAngleStep1, 380);
    for (size_t i = 0; i < numberRows.size(); ++i)
        numberRows[i].numbers = checkBox(this, QString(), numbersX, marks[i].numbersTop, 24, 17);
    for (size_t i = 0; i < numberRows.size(); ++i)
        numberRows[i].fontSelect =
            place(glyphButton(this, QString(), QStyle::SP_FileDialogDetailedView), 426,
                  marks[i].fontSelectTop, 26, 21);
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
    for (size_t i = 0; i < numberRows.size(); ++i)
        numberRows[i].fontName = fixedLabel(this, nameX, marks[i].fontNameTop, nameWidth,
                                            marks[i].fontNameColor, nameFont);
    for (size_t i = 0; i < numberRows.size(); ++i)
        numberRows[i].fontColor = fixedLabel(this, colourTextX, marks[i].fontColorTop, colourWidth,
                                             Colors::clNavy, valueFont);
    for (size_t i = 0; i < numberRows.size(); ++i)
        numberRows[i].fontSize =
            fixedLabel(this, sizeX, marks[i].fontSizeTop, 61, Colors::clNavy, valueFont);

    cbxShowDate = checkBox(this, QStringLiteral("Show Date"), 10, 131, 143, 19);
    cbxShowAMPM = checkBox(this, QStringLiteral("Show AM/PM Window"), 10, 153, 143, 19);
    label(this, QStringLiteral("Number Preview"), 10, 185, headingFont, Colors::clBlue);
    lblPreView = label(this, QStringLiteral("12"), 8, 198, pixelFont(QStringLiteral("Tahoma"), 99),
                       Colors::clRed);

    BitBtn1 =
        place(glyphButton(this, QStringLiteral("Draw Clock Preview "), QStyle::SP_BrowserReload), 8,
              333, 170, 45);
    BitBtn1->setToolTip(QString());
    BitBtn1->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11, true));
    setTextColor(BitBtn1, Colors::clBlue);

    ScrollBox1 = place(new QScrollArea(this), 218, 127, 423, 314);
    imgPreView = new QLabel;
    imgPreView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_preview.setSize(500, 500);
    imgPreView->setPixmap(QPixmap::fromImage(m_preview.image()));
    imgPreView->resize(500, 500);
    ScrollBox1->setWidget(imgPreView);

    for (size_t i = 0; i < markRows.size(); ++i) {
        const MarkRow &row = markRows[i];
        const QString number = QString::number(i + 1);
        row.visible->setObjectName(QStringLiteral("cbxInUse") + number);
        row.color->setObjectName(QStringLiteral("clrbColor") + number);
        row.step->setObjectName(QStringLiteral("edtAngleStep") + number);
        if (!row.numbers)
            continue;
        row.numbers->setObjectName(QStringLiteral("cbxPrintNumber") + number);
        row.fontSelect->setObjectName(QStringLiteral("btnFontSelect") + number);
        row.fontName->setObjectName(QStringLiteral("lblFontName") + number);
        row.fontColor->setObjectName(QStringLiteral("lblFontColor") + number);
        row.fontSize->setObjectName(QStringLiteral("lblFontSize") + number);
        row.fontSelect->setAccessibleName(QString::fromLatin1(marks[i].caption) +
                                          QStringLiteral(", Font"));
    }
    nameControls({{edtRadius, "edtRadius"},
                  {clrbBackGround, "clrbBackGround"},
                  {clrbBackGround2, "clrbBackGround2"},
                  {cbxShowDate, "cbxShowDate"},
                  {cbxShowAMPM, "cbxShowAMPM"},
                  {lblPreView, "lblPreView"},
                  {BitBtn1, "BitBtn1"},
                  {ScrollBox1, "ScrollBox1"},
                  {imgPreView, "imgPreView"}});
    nameSettingControls(this);
    nameForAssistiveTechnology({{lblPreView, QStringLiteral("Number Preview")},
                                {ScrollBox1, QStringLiteral("Clock Preview")}});
    // The keyboard visits the page in its designed order.
    const QList<QWidget *> order = {
        edtAngleStep1,  clrbBackGround,  clrbColor1,      cbxInUse1,       cbxInUse2,
        clrbColor2,     edtAngleStep2,   cbxInUse3,       clrbColor3,      edtAngleStep3,
        edtRadius,      ScrollBox1,      cbxPrintNumber1, cbxPrintNumber2, btnFontSelect1,
        btnFontSelect2, clrbBackGround2, BitBtn1,         cbxShowAMPM,     cbxShowDate};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(edtRadius, &QLineEdit::textChanged, this, [this] {
        emit layoutChanged();
        m_advisedDiameter.clear();
    });
    edtRadius->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &AnalogPage::BitBtn1Click);
    connect(btnFontSelect1, &QPushButton::clicked, this, &AnalogPage::btnFontSelect1Click);
    connect(btnFontSelect2, &QPushButton::clicked, this, &AnalogPage::btnFontSelect2Click);
    // Moving over a number row shows its font in the "12" preview.
    for (const MarkRow &row : std::span(markRows).first(2)) {
        for (QWidget *control : numberRow(row)) {
            control->setMouseTracking(true);
            control->installEventFilter(this);
        }
    }
}

FaceInput AnalogPage::faceInput() const
{
    FaceInput input;
    input.diameter = m_settings.Diameter;
    input.faceColor1 = clrbBackGround->selected();
    input.faceColor2 = clrbBackGround2->selected();
    const auto marks = [](const MarkRow &row) {
        return FaceMarks{row.visible->isChecked(), row.color->selected(), row.step->text()};
    };
    input.mainHourMarks = marks(markRows[0]);
    input.hourMarks = marks(markRows[1]);
    input.minuteMarks = marks(markRows[2]);
    input.mainHourNumbers = cbxPrintNumber1->isChecked();
    input.hourNumbers = cbxPrintNumber2->isChecked();
    input.mainHourFont = FontDialog1;
    input.hourFont = FontDialog2;
    return input;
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
    Canvas face;
    try {
        DrawFace(face, faceInput());
    } catch (const AppError &error) {
        ErrorReport::toUser(error.message());
        return;
    }
    // What the face does not cover keeps the earlier preview.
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
    emit advice(QStringLiteral("The radius can't be larger than current screen width or height! "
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

DigitalPage::DigitalPage(ClockSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
{
    rgStandard7Seg = place(new RadioGroup(QStringLiteral(" Display Type "),
                                          {QStringLiteral("7 Segment Display"),
                                           QStringLiteral("Standard Font Display")},
                                          2, this),
                           10, 12, 585, 46);
    rgStandard7Seg->setItemIndex(0);
    label(this, QStringLiteral("BackGround Color "), 10, 65, sectionFont, Colors::clBlue);
    clrbBackGroundColor = colorBox(this, 146, 63, 145);
    cbxShowDate2 = checkBox(this, QStringLiteral("Show Date"), 315, 64, 143, 19);

    JvPageControl1 = place(new QTabWidget(this), 8, 96, 585, 403);
    auto *segments = new QWidget;
    auto *fonts = new QWidget;
    JvPageControl1->addTab(segments, QStringLiteral("7Segment Display Settings"));
    JvPageControl1->addTab(fonts, QStringLiteral("Standard Font Settings "));
    JvPageControl1->setCurrentWidget(fonts);

    const QString timeHeading = QStringLiteral("T i m e   D i s p l a y ");
    const QString dateHeading = QStringLiteral("D a t e   D i s p l a y ");
    // The headings are designed 13 px high; where this desktop's stand-in for
    // Tahoma runs wider, they shrink until the time heading fits its column.
    QFont columnFont = pixelFont(QStringLiteral("Tahoma"), 13, true, false, true);
    while (columnFont.pixelSize() > 8 &&
           QFontMetrics(columnFont).horizontalAdvance(timeHeading) > 293 - 149 - 4)
        columnFont.setPixelSize(columnFont.pixelSize() - 1);
    label(segments, timeHeading, 149, 5, columnFont, Colors::clBlue);
    label(segments, dateHeading, 293, 5, columnFont, Colors::clBlue);
    const struct
    {
        const char *caption;
        int top;
        const char *name; // of the controls in the row, with "2" in the date column
    } rows[] = {{"Segment Lit Color", 22, "clrbSegmentLitColor"},
                {"Segment Unlit Color", 44, "clrbSegmentUnlitColor"},
                {"Digit Width", 68, "edtDigitWidth"},
                {"Digit Height", 91, "edtDigitHeight"},
                {"Dot Size", 115, "edtDotSize"},
                {"Segment Spacing", 139, "edtSegmentSpacing"},
                {"Segment Thickness", 163, "edtSegmentThickness"},
                {"Slant ", 188, "edtSlant"}};
    for (const auto &row : rows)
        label(segments, QString::fromLatin1(row.caption), 10, row.top + 3, sectionFont,
              Colors::clBlue);
    const struct
    {
        int x;
        const char *suffix;
    } columns[] = {{146, ""}, {293, "2"}};
    const auto named = [&rows](QWidget *control, size_t row, const char *suffix) {
        control->setObjectName(QLatin1String(rows[row].name) + QLatin1String(suffix));
    };
    for (size_t c = 0; c < segmentColumns.size(); ++c) {
        SegmentColumn &column = segmentColumns[c];
        column.lit = colorBox(segments, columns[c].x, rows[0].top, 110);
        column.unlit = colorBox(segments, columns[c].x, rows[1].top, 110);
        named(column.lit, 0, columns[c].suffix);
        named(column.unlit, 1, columns[c].suffix);
    }
    // The edits in the order of the rows below the two colours.
    QLineEdit *SegmentColumn::*const edits[] = {
        &SegmentColumn::digitWidth,     &SegmentColumn::digitHeight,      &SegmentColumn::dotSize,
        &SegmentColumn::segmentSpacing, &SegmentColumn::segmentThickness, &SegmentColumn::slant};
    for (size_t c = 0; c < segmentColumns.size(); ++c) {
        for (size_t e = 0; e < std::size(edits); ++e) {
            QLineEdit *field = edit(segments, QString(), columns[c].x, rows[e + 2].top);
            segmentColumns[c].*edits[e] = field;
            named(field, e + 2, columns[c].suffix);
        }
    }
    label(segments, QStringLiteral("Preview"), 8, 214, headingFont);
    ssdTime = new SegmentedLedDisplayWidget(
        std::vector<SegmentedLedDisplay::Cell>(8, {.decimalPoint = true, .colon = true}), segments);
    ssdTime->display().Text = QStringLiteral("99:99:99");
    ssdTime->move(7, 231);
    ssdDate = new SegmentedLedDisplayWidget(std::vector<SegmentedLedDisplay::Cell>(10), segments);
    ssdDate->display().Text = QStringLiteral("11-12-20  ");
    ssdDate->move(7, 292);
    for (SegmentedLedDisplayWidget *preview : {ssdTime, ssdDate})
        preview->refresh();

    // One pixel less high than designed, so that the buttons end above their
    // "Preview" captions.
    btnFontSelect3 = placeButton(glyphButton(fonts, QStringLiteral("Select Font for Time Display"),
                                             QStyle::SP_FileDialogDetailedView),
                                 28, 23, 158, 26);
    label(fonts, QStringLiteral("Preview"), 26, 49, headingFont);
    lblTimePreView = place(new QLabel(QStringLiteral("00:00:00"), fonts), 24, 62, 344, 77);
    btnFontSelect4 = placeButton(glyphButton(fonts, QStringLiteral("Select Font for Date Display"),
                                             QStyle::SP_FileDialogDetailedView),
                                 20, 175, 158, 26);
    label(fonts, QStringLiteral("Preview"), 23, 201, headingFont);
    lblDatePreView = place(new QLabel(QStringLiteral("10-10-2999"), fonts), 21, 214, 344, 77);
    for (QLabel *preview : {lblTimePreView, lblDatePreView})
        preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    nameControls({{rgStandard7Seg, "rgStandard7Seg"},
                  {clrbBackGroundColor, "clrbBackGroundColor"},
                  {cbxShowDate2, "cbxShowDate2"},
                  {JvPageControl1, "JvPageControl1"},
                  {btnFontSelect3, "btnFontSelect3"},
                  {btnFontSelect4, "btnFontSelect4"},
                  {lblTimePreView, "lblTimePreView"},
                  {lblDatePreView, "lblDatePreView"},
                  {ssdTime, "ssdTime"},
                  {ssdDate, "ssdDate"}});
    nameSettingControls(this);
    nameForAssistiveTechnology({{ssdTime, QStringLiteral("Time Display, Preview")},
                                {ssdDate, QStringLiteral("Date Display, Preview")},
                                {lblTimePreView, QStringLiteral("Time Preview")},
                                {lblDatePreView, QStringLiteral("Date Preview")}});

    connect(rgStandard7Seg, &RadioGroup::clicked, this, &DigitalPage::rgStandard7SegClick);
    // A new colour in a column shows at once; the edits and the background
    // colour show when they are left.
    for (const auto &[column, preview] :
         {std::pair{&timeColumn(), &DigitalPage::digitalChangePreview},
          std::pair{&dateColumn(), &DigitalPage::digitalChangePreviewDate}}) {
        for (ColorBox *box : {column->lit, column->unlit}) {
            connect(box, &ColorBox::colorChanged, this, [this, preview] {
                if (!previewsHeld)
                    reportFailure([this, preview] { (this->*preview)(); });
            });
        }
        for (QLineEdit *field : column->edits()) {
            field->installEventFilter(this);
            // Each of these changes the size of the clock's digital panel.
            connect(field, &QLineEdit::textEdited, this, &DigitalPage::layoutChanged);
        }
    }
    clrbBackGroundColor->installEventFilter(this);
    connect(cbxShowDate2, &QCheckBox::clicked, this, &DigitalPage::layoutChanged);
    connect(btnFontSelect3, &QPushButton::clicked, this, &DigitalPage::btnFontSelect3Click);
    connect(btnFontSelect4, &QPushButton::clicked, this, &DigitalPage::btnFontSelect4Click);
    for (QPushButton *button : {btnFontSelect3, btnFontSelect4}) {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
}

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
}

void DigitalPage::showSegmentLooks(const SegmentDisplayLook &time, const SegmentDisplayLook &date)
{
    for (const auto &[preview, look] : {std::pair{ssdTime, time}, std::pair{ssdDate, date}}) {
        preview->display().setLook(look);
        preview->refresh();
    }
}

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

void DigitalPage::rgStandard7SegClick()
{
    emit layoutChanged();
}

void DigitalPage::pickDigitalFont(CanvasFont &font, QLabel *preview)
{
    const std::optional<CanvasFont> picked = m_pickFont(font, window());
    if (!picked)
        return;
    font = *picked;
    emit layoutChanged();
    // Colour, name and size; the label keeps its style until the pointer
    // next moves over the button.
    setTextColor(preview, font.Color);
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
    return QWidget::eventFilter(watched, event);
}

SegmentLook SegmentColumn::values() const
{
    return {ColorToString(lit->selected()), ColorToString(unlit->selected()),
            Trim(dotSize->text()),          Trim(digitWidth->text()),
            Trim(digitHeight->text()),      Trim(segmentSpacing->text()),
            Trim(segmentThickness->text()), Trim(slant->text())};
}

QList<QLineEdit *> SegmentColumn::edits() const
{
    return {dotSize, digitWidth, digitHeight, segmentSpacing, segmentThickness, slant};
}
