#include "u_HorixSettings.h"

#include "apperror.h"
#include "colorbox.h"
#include "conversions.h"
#include "errorreport.h"
#include "gradienttabwidget.h"
#include "radiogroup.h"
#include "u_reg.h"
#include "windowstacking.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QStyle>
#include <QTimeEdit>
#include <QTimer>

#include <algorithm>
#include <array>
#include <span>

namespace {

constexpr TColor windowColour = 0x00FDEDEA;

void showInformation(const QString &text, QWidget *parent)
{
    QMessageBox box(QMessageBox::Information, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, parent);
    WindowStacking::followParent(&box);
    box.exec();
}

// A stored font over the one designed for its line: name, size and colour are
// stored; the style stays as designed.
CanvasFont storedFont(const FontSetting &setting, CanvasFont designed)
{
    designed.Name = setting.Name;
    designed.Size = StrToInt(setting.Size);
    designed.Color = StringToColor(setting.Color);
    return designed;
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

// The choices of the clock type group, 0 to 2.
constexpr int clockTypes = 3;

// The controls of a mark row that show the row's font in the "12" preview.
std::array<QWidget *, 5> numberRow(const MarkRow &row)
{
    return {row.fontName, row.fontSize, row.fontColor, row.numbers, row.fontSelect};
}

// How the save's refusal names a field: its caption in lower case, "the
// time display's slant" for a caption "Time Display, Slant", "the angular step
// of the hour marks" for "Hour Marks, Angular Step".
QString refusalName(const SettingKey &key)
{
    const QStringList parts =
        QString::fromLatin1(key.caption).toLower().split(QStringLiteral(", "));
    if (parts.size() == 1)
        return parts[0];
    if (parts[0].endsWith(u's'))
        return parts[1] + QStringLiteral(" of the ") + parts[0];
    return parts[0] + QStringLiteral("'s ") + parts[1];
}

} // namespace

void loadClockSettings(SettingsStore &store, ClockWindowLink &clock)
{
    // At start-up, outside any event: what the load cannot do is reported
    // here, and the rest of the load goes on where it can.
    try {
        const QList<SettingsStore::Problem> problems = store.readAll();
        store.checkPosition();
        // All in one message: a file that cannot be written is told once.
        QStringList paragraphs;
        if (!store.saveRefusal().isEmpty()) {
            paragraphs
                << QStringLiteral("%1, so the settings cannot be saved.").arg(store.saveRefusal());
            if (!store.unwrittenKeys().isEmpty())
                paragraphs.last() += QStringLiteral(" The %1 settings missing from it take their "
                                                    "defaults for now.")
                                         .arg(store.unwrittenKeys().size());
        }
        if (!problems.isEmpty()) {
            QStringList lines;
            for (const SettingsStore::Problem &problem : problems)
                lines << QStringLiteral("%1 holds '%2', which is not a valid value; '%3' is used.")
                             .arg(problem.key, problem.text, problem.defaultValue);
            paragraphs << QStringLiteral("Some settings in %1 could not be used:\n\n%2")
                              .arg(store.fileName(), lines.join(u'\n'));
        }
        if (!paragraphs.isEmpty())
            ErrorReport::toUser(paragraphs.join(QStringLiteral("\n\n")));
        clock.setStayOnTop(isOn(store.settings().StayOnTop));
        const ClockSettings &s = store.settings();
        clock.moveClock(QPoint(StrToInt(s.WindowLeft), StrToInt(s.WindowTop)));
    } catch (const AppError &error) {
        ErrorReport::toUser(error.message());
    }
}

FaceInput storedFaceInput(const ClockSettings &s)
{
    FaceInput input;
    input.diameter = s.Diameter;
    input.faceColor1 = StringToColor(s.FaceColor1);
    input.faceColor2 = StringToColor(s.FaceColor2);
    const auto marks = [](const MarkSet &stored) {
        return FaceMarks{isOn(stored.Visible), StringToColor(stored.Color), stored.Step};
    };
    input.mainHourMarks = marks(s.MainHourMarks);
    input.hourMarks = marks(s.HourMarks);
    input.minuteMarks = marks(s.MinuteMarks);
    input.mainHourNumbers = isOn(s.MainHourMarks.Numbers);
    input.hourNumbers = isOn(s.HourMarks.Numbers);
    input.mainHourFont = storedFont(s.MainHourMarks.Font, input.mainHourFont);
    input.hourFont = storedFont(s.HourMarks.Font, input.hourFont);
    return input;
}

int storedClockType(const ClockSettings &s)
{
    const int type = StrToInt(s.ClockType);
    return type >= 0 && type < clockTypes ? type : -1;
}

TfrmHorixSettings::TfrmHorixSettings(ClockWindowLink *clock, SettingsStore &store,
                                     ScreenSizeProvider screenSize)
    : m_link(clock)
    , m_store(store)
    , m_screenSize(std::move(screenSize))
    , m_showMessage(showInformation)
{
    // The system bus is reached only when the user sets the clock.
    m_pcClock.set = [](const QDateTime &local, std::function<void(const QString &)> done) {
        timedateSetter()(local, std::move(done));
    };
    m_pcClock.done = [this](const QString &refusal) {
        if (!refusal.isEmpty())
            m_showMessage(
                QStringLiteral("The computer's clock was not changed.\n\n%1").arg(refusal), this);
    };
    buildWindow();
    FormCreate();
    // Until the first refresh the pickers show the moment the window was made.
    Timer1Timer();
}

void TfrmHorixSettings::buildWindow()
{
    setWindowTitle(QStringLiteral("Horix Settings"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(663, 588);
    setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(windowColour));
    setPalette(palette);
    setAutoFillBackground(true);

    PageControl1 = new GradientTabWidget(this);
    PageControl1->setGeometry(0, 0, 663, 588 - 39);
    // Made inside the window, so that they measure their texts in its font.
    TabSheet2 = new GeneralPage(PageControl1);
    TabSheet1 = new AnalogPage(PageControl1);
    TabSheet3 = new DigitalPage(PageControl1);
    PageControl1->addTab(TabSheet2, QStringLiteral("      General Settings    "));
    PageControl1->addTab(TabSheet1, QStringLiteral("       Analog Clock Settings      "));
    PageControl1->addTab(TabSheet3, QStringLiteral("        Digital Clock Settings     "));
    PageControl1->setCurrentWidget(TabSheet2);

    auto *panel = new QWidget(this);
    panel->setGeometry(0, 588 - 39, 663, 39);
    const QFont buttonFont = pixelFont(QStringLiteral("Tahoma"), 19, true);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                              QStringLiteral("&Save Settings"), panel);
    BitBtn3 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                              QStringLiteral("Cancel"), panel);
    for (QPushButton *button : {BitBtn2, BitBtn3}) {
        button->setFont(buttonFont);
        setTextColor(button, Colors::clNavy);
    }
    // Designed at 490 and 335; where this desktop's bold font needs more room
    // the buttons grow leftwards and keep their right edges.
    const int saveWidth = std::max(166, BitBtn2->sizeHint().width());
    BitBtn2->setGeometry(490 + 166 - saveWidth, 4, saveWidth, 33);
    const int cancelWidth = std::max(152, BitBtn3->sizeHint().width());
    BitBtn3->setGeometry(std::min(335 + 152, BitBtn2->x() - 3) - cancelWidth, 4, cancelWidth, 33);
    BitBtn2->setDefault(true);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmHorixSettings::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    // FormClose: however the window closes, the clock comes back.
    connect(this, &QDialog::finished, this, [this] { m_link->showClock(); });

    AnalogPage *analog = TabSheet1;
    connect(analog->edtRadius, &QLineEdit::textChanged, this, [this] {
        LayoutChanged = true;
        m_advisedDiameter.clear();
    });
    analog->edtRadius->installEventFilter(this);
    connect(TabSheet2->rgAnalogDigital, &RadioGroup::clicked, this,
            [this] { LayoutChanged = true; });
    connect(analog->BitBtn1, &QPushButton::clicked, this, &TfrmHorixSettings::BitBtn1Click);
    connect(analog->btnFontSelect1, &QPushButton::clicked, this,
            &TfrmHorixSettings::btnFontSelect1Click);
    connect(analog->btnFontSelect2, &QPushButton::clicked, this,
            &TfrmHorixSettings::btnFontSelect2Click);
    // Moving over a number row shows its font in the "12" preview.
    for (const MarkRow &row : std::span(analog->markRows).first(2)) {
        for (QWidget *control : numberRow(row)) {
            control->setMouseTracking(true);
            control->installEventFilter(this);
        }
    }

    DigitalPage *digital = TabSheet3;
    connect(digital->rgStandard7Seg, &RadioGroup::clicked, this,
            &TfrmHorixSettings::rgStandard7SegClick);
    // A new colour in a column shows at once; the edits and the background
    // colour show when they are left.
    for (const auto &[column, preview] :
         {std::pair{digital->timeColumn(), &TfrmHorixSettings::digitalChangePreview},
          std::pair{digital->dateColumn(), &TfrmHorixSettings::digitalChangePreviewDate}}) {
        for (ColorBox *box : {column.lit, column.unlit}) {
            connect(box, &ColorBox::colorChanged, this, [this, preview] {
                if (!m_loading)
                    reportFailure(preview);
            });
        }
        for (QLineEdit *edit : column.edits()) {
            edit->installEventFilter(this);
            // Each of these changes the size of the clock's digital panel.
            connect(edit, &QLineEdit::textEdited, this, [this] { LayoutChanged = true; });
        }
    }
    digital->clrbBackGroundColor->installEventFilter(this);
    connect(digital->cbxShowDate2, &QCheckBox::clicked, this, [this] { LayoutChanged = true; });
    connect(digital->btnFontSelect3, &QPushButton::clicked, this,
            &TfrmHorixSettings::btnFontSelect3Click);
    connect(digital->btnFontSelect4, &QPushButton::clicked, this,
            &TfrmHorixSettings::btnFontSelect4Click);
    for (QPushButton *button : {digital->btnFontSelect3, digital->btnFontSelect4}) {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }

    GeneralPage *general = TabSheet2;
    general->dtpDate->installEventFilter(this);
    general->dtpTime->installEventFilter(this);
    connect(general->BitBtn5, &QPushButton::clicked, this, &TfrmHorixSettings::BitBtn5Click);
    connect(general->BitBtn4, &QPushButton::clicked, this, &TfrmHorixSettings::BitBtn4Click);
    Timer1.setInterval(2000);
    connect(&Timer1, &QTimer::timeout, this, &TfrmHorixSettings::Timer1Timer);
}

QWidget *TfrmHorixSettings::control(const SettingKey &key) const
{
    return findChild<QWidget *>(QLatin1String(key.control));
}

bool TfrmHorixSettings::leavesControl(QEvent *event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

void TfrmHorixSettings::reportFailure(void (TfrmHorixSettings::*handler)())
{
    try {
        (this->*handler)();
    } catch (const AppError &error) {
        ErrorReport::toUser(error.message());
    }
}

void TfrmHorixSettings::hideEvent(QHideEvent *event)
{
    Timer1.stop();
    QDialog::hideEvent(event);
}

void TfrmHorixSettings::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Hidden, the pickers need no refresh, and the idle clock is spared a
    // wakeup every 2 seconds; shown, they follow the clock from this moment.
    Timer1Timer();
    Timer1.start();
    const QSize screen = m_screenSize();
    move(screen.width() / 2 - width() / 2, screen.height() / 2 - height() / 2);
}

bool TfrmHorixSettings::eventFilter(QObject *watched, QEvent *event)
{
    AnalogPage *analog = TabSheet1;
    DigitalPage *digital = TabSheet3;
    GeneralPage *general = TabSheet2;
    const auto inColumn = [watched](const SegmentColumn &column) {
        return column.edits().contains(qobject_cast<QLineEdit *>(watched));
    };
    if (watched == general->dtpDate || watched == general->dtpTime) {
        const bool date = watched == general->dtpDate;
        if (event->type() == QEvent::FocusIn) {
            date ? dtpDateEnter() : dtpTimeEnter();
            // Enter in a picker runs its own Set button, not the save.
            (date ? general->BitBtn5 : general->BitBtn4)->setDefault(true);
        } else if (event->type() == QEvent::FocusOut) {
            BitBtn2->setDefault(true);
            if (leavesControl(event))
                date ? dtpDateExit() : dtpTimeExit();
        }
    } else if (leavesControl(event)) {
        // Only leaving a field for another control counts, not the window
        // losing the focus (to a message box, say).
        if (watched == analog->edtRadius)
            edtRadiusExit();
        else if (watched == digital->clrbBackGroundColor || inColumn(digital->timeColumn()))
            reportFailure(&TfrmHorixSettings::digitalChangePreview);
        else if (inColumn(digital->dateColumn()))
            reportFailure(&TfrmHorixSettings::digitalChangePreviewDate);
    } else if (event->type() == QEvent::MouseMove && watched == digital->btnFontSelect3) {
        btnFontSelect3MouseMove();
    } else if (event->type() == QEvent::MouseMove && watched == digital->btnFontSelect4) {
        btnFontSelect4MouseMove();
    } else if (event->type() == QEvent::MouseMove) {
        // Other watched controls take moves too; only a number row's own
        // controls show its font.
        const auto inRow = [watched](const std::array<QWidget *, 5> &row) {
            return std::find(row.begin(), row.end(), watched) != row.end();
        };
        if (inRow(numberRow(analog->markRows[0])))
            previewFont(FontDialog1);
        else if (inRow(numberRow(analog->markRows[1])))
            previewFont(FontDialog2);
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmHorixSettings::FormCreate()
{
    // What the filling cannot do is reported here, and the window opens all
    // the same.
    try {
        LoadSettings();
    } catch (const AppError &error) {
        ErrorReport::toUser(error.message());
    }
    // Filling the controls passes through their change handlers, but it is no
    // edit of the user's: a save without one keeps the clock where it stands.
    LayoutChanged = false;
}

void TfrmHorixSettings::LoadSettings()
{
    // Colour boxes set here are not a user's choice: no preview runs for them.
    m_loading = true;
    const auto loaded = qScopeGuard([this] { m_loading = false; });
    ClockSettings &s = m_store.settings();
    for (const SettingKey &key : settingKeys) {
        if (key.control)
            binderFor(key.kind).show(control(key), key.field(s));
    }

    AnalogPage *analog = TabSheet1;
    DigitalPage *digital = TabSheet3;
    FontDialog1 = storedFont(s.MainHourMarks.Font, FontDialog1);
    analog->lblFontName1->setText(s.MainHourMarks.Font.Name);
    analog->lblFontSize1->setText(s.MainHourMarks.Font.Size);
    analog->lblFontColor1->setText(s.MainHourMarks.Font.Color);
    FontDialog2 = storedFont(s.HourMarks.Font, FontDialog2);
    analog->lblFontName2->setText(s.HourMarks.Font.Name);
    analog->lblFontSize2->setText(s.HourMarks.Font.Size);
    analog->lblFontColor2->setText(s.HourMarks.Font.Color);
    FontDialog3 = storedFont(s.DigitalTimeFont, FontDialog3);
    digital->lblTimePreView->setFont(toPointFont(FontDialog3));
    setTextColor(digital->lblTimePreView, FontDialog3.Color);
    FontDialog4 = storedFont(s.DigitalDateFont, FontDialog4);
    digital->lblDatePreView->setFont(toPointFont(FontDialog4));
    setTextColor(digital->lblDatePreView, FontDialog4.Color);

    digitalChangePreview();
    digitalChangePreviewDate();
}

namespace {

// Stores the page's shared values and one column.
void storeDigitalPage(ClockSettings &s, const DigitalPage &page, const SegmentColumn &column,
                      SegmentLook &stored)
{
    s.DigitalStyle = QString::number(page.rgStandard7Seg->itemIndex());
    s.DigitalBackColor = ColorToString(page.clrbBackGroundColor->selected());
    stored = column.values();
}

// Stores as above, then applies the stored texts to the column's preview.
void changePreview(ClockSettings &s, const DigitalPage &page, const SegmentColumn &column,
                   SegmentLook &stored, SegmentedLedDisplayWidget &preview)
{
    storeDigitalPage(s, page, column, stored);
    // What converted before a failing text shows.
    const auto shown = qScopeGuard([&preview] { preview.refresh(); });
    applySegmentLook(preview.display(), s.DigitalBackColor, stored);
}

} // namespace

void TfrmHorixSettings::digitalChangePreview()
{
    ClockSettings &s = m_store.settings();
    changePreview(s, *TabSheet3, TabSheet3->timeColumn(), s.TimeSegments, *TabSheet3->ssdTime);
}

void TfrmHorixSettings::digitalChangePreviewDate()
{
    ClockSettings &s = m_store.settings();
    changePreview(s, *TabSheet3, TabSheet3->dateColumn(), s.DateSegments, *TabSheet3->ssdDate);
}

void TfrmHorixSettings::rgStandard7SegClick()
{
    LayoutChanged = true;
}

void TfrmHorixSettings::pickDigitalFont(CanvasFont &font, QLabel *preview)
{
    const std::optional<CanvasFont> picked = m_pickFont(font, this);
    if (!picked)
        return;
    font = *picked;
    LayoutChanged = true;
    // Colour, name and size; the label keeps its style until the pointer
    // next moves over the button.
    setTextColor(preview, font.Color);
    QFont shown = preview->font();
    const QFont chosen = toPointFont(font);
    shown.setFamily(chosen.family());
    shown.setPointSizeF(chosen.pointSizeF());
    preview->setFont(shown);
}

void TfrmHorixSettings::btnFontSelect3Click()
{
    pickDigitalFont(FontDialog3, TabSheet3->lblTimePreView);
}

void TfrmHorixSettings::btnFontSelect4Click()
{
    pickDigitalFont(FontDialog4, TabSheet3->lblDatePreView);
}

void TfrmHorixSettings::btnFontSelect3MouseMove()
{
    TabSheet3->lblTimePreView->setFont(toPointFont(FontDialog3));
    setTextColor(TabSheet3->lblTimePreView, FontDialog3.Color);
}

void TfrmHorixSettings::btnFontSelect4MouseMove()
{
    TabSheet3->lblDatePreView->setFont(toPointFont(FontDialog4));
    setTextColor(TabSheet3->lblDatePreView, FontDialog4.Color);
}

void TfrmHorixSettings::Timer1Timer()
{
    const QDateTime now = m_pcClock.now();
    if (DateFollowsNow)
        TabSheet2->dtpDate->setDate(now.date());
    if (TimeFollowsNow)
        TabSheet2->dtpTime->setTime(now.time());
}

void TfrmHorixSettings::BitBtn5Click()
{
    SetPCDate(m_pcClock, TabSheet2->dtpDate->date());
}

void TfrmHorixSettings::BitBtn4Click()
{
    SetPCTime(m_pcClock, TabSheet2->dtpTime->time());
}

bool TfrmHorixSettings::refuseUnconvertible()
{
    for (const SettingKey &key : settingKeys) {
        auto *edit = key.control ? qobject_cast<QLineEdit *>(control(key)) : nullptr;
        if (!edit)
            continue;
        // Empty texts and "-1" are fine: the save gives them their defaults.
        const QString text = Trim(edit->text());
        if (text.isEmpty() || text == QLatin1String("-1"))
            continue;
        if (isValidSetting(key.kind, text))
            continue;
        QString bound;
        if (key.kind == SettingKind::Step)
            bound = QStringLiteral(" other than 0");
        else if (key.kind == SettingKind::Diameter)
            bound = QStringLiteral(" no larger than %1").arg(MaxFaceDiameter);
        m_showMessage(
            QStringLiteral("The %1 must be a whole number%2, not '%3'. Nothing was saved.")
                .arg(refusalName(key), bound, text),
            this);
        const bool analogField = TabSheet1->isAncestorOf(edit);
        PageControl1->setCurrentWidget(analogField ? static_cast<QWidget *>(TabSheet1) : TabSheet3);
        if (!analogField)
            TabSheet3->JvPageControl1->setCurrentIndex(0);
        edit->setFocus();
        return true;
    }
    return false;
}

void TfrmHorixSettings::SaveSettings()
{
    ClockSettings &s = m_store.settings();
    for (const SettingKey &key : settingKeys) {
        if (key.control)
            key.field(s) = binderFor(key.kind).value(control(key));
    }
    const QPoint position = m_link->clockPosition();
    s.WindowLeft = QString::number(position.x());
    s.WindowTop = QString::number(position.y());
    const auto saveFont = [](FontSetting &setting, const CanvasFont &font) {
        setting.Name = font.Name;
        setting.Size = QString::number(font.Size);
        setting.Color = ColorToString(font.Color);
    };
    saveFont(s.MainHourMarks.Font, FontDialog1);
    saveFont(s.HourMarks.Font, FontDialog2);
    saveFont(s.DigitalTimeFont, FontDialog3);
    saveFont(s.DigitalDateFont, FontDialog4);

    m_store.writeAll();
    // The settings are saved whatever becomes of the login entry: a failure
    // there is told once the rest of the save is done.
    QString autostartFailure;
    try {
        if (isOn(s.AutoStart))
            RegWriteString(QCoreApplication::applicationFilePath());
        else
            RegRemoveValue();
    } catch (const AppError &error) {
        autostartFailure = error.message();
    }
    applyStacking();
    applySegmentLooks();
    if (!autostartFailure.isEmpty())
        m_showMessage(QStringLiteral("The settings were saved, but starting at login could not "
                                     "be changed.\n\n%1")
                          .arg(autostartFailure),
                      this);
}

void TfrmHorixSettings::applyStacking()
{
    m_link->setStayOnTop(isOn(m_store.settings().StayOnTop));
}

void TfrmHorixSettings::applySegmentLooks()
{
    const ClockSettings &s = m_store.settings();
    const SegmentDisplayLook time = displayLook(s.DigitalBackColor, s.TimeSegments);
    const SegmentDisplayLook date = displayLook(s.DigitalBackColor, s.DateSegments);
    for (const auto &[preview, look] :
         {std::pair{TabSheet3->ssdTime, time}, std::pair{TabSheet3->ssdDate, date}}) {
        preview->display().setLook(look);
        preview->refresh();
    }
    m_link->setSegmentLooks(time, date);
}

void TfrmHorixSettings::BitBtn2Click()
{
    if (refuseUnconvertible())
        return;
    try {
        SaveSettings();
    } catch (const AppError &error) {
        // The window stays open: nothing claims a save that did not happen.
        m_showMessage(error.message(), this);
        return;
    }
    if (LayoutChanged)
        m_link->setNeedsLayout();
    LayoutChanged = false;
    accept();
}

int TfrmHorixSettings::clockType() const
{
    return TabSheet2->rgAnalogDigital->itemIndex();
}

FaceInput TfrmHorixSettings::faceInput() const
{
    const AnalogPage *analog = TabSheet1;
    FaceInput input;
    input.diameter = m_store.settings().Diameter;
    input.faceColor1 = analog->clrbBackGround->selected();
    input.faceColor2 = analog->clrbBackGround2->selected();
    const auto marks = [](const MarkRow &row) {
        return FaceMarks{row.visible->isChecked(), row.color->selected(), row.step->text()};
    };
    input.mainHourMarks = marks(analog->markRows[0]);
    input.hourMarks = marks(analog->markRows[1]);
    input.minuteMarks = marks(analog->markRows[2]);
    input.mainHourNumbers = analog->cbxPrintNumber1->isChecked();
    input.hourNumbers = analog->cbxPrintNumber2->isChecked();
    input.mainHourFont = FontDialog1;
    input.hourFont = FontDialog2;
    return input;
}

void TfrmHorixSettings::BitBtn1Click()
{
    Canvas face;
    try {
        DrawFace(face, faceInput());
    } catch (const AppError &error) {
        ErrorReport::toUser(error.message());
        return;
    }
    TabSheet1->showPreview(face);
}

void TfrmHorixSettings::edtRadiusExit()
{
    // The advice waits until what moved the focus is over, so a click that
    // left the field does what it was for: Cancel cancels, Save saves, a tab
    // switches the page. A click is over once its button is released.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        afterMouseRelease(this, [this] { adviseDiameter(); });
    else
        QTimer::singleShot(0, this, &TfrmHorixSettings::adviseDiameter);
}

void TfrmHorixSettings::adviseDiameter()
{
    QLineEdit *edit = TabSheet1->edtRadius;
    const QString text = edit->text().trimmed();
    // Nothing to advise on a window that was closed, nor when the user is
    // back in the field; and once for each edit, so the field never holds
    // the focus hostage.
    if (!isVisible() || edit->hasFocus() || text == m_advisedDiameter)
        return;
    bool ok = false;
    const double value = text.toDouble(&ok);
    const QSize screen = m_screenSize();
    if (!ok || (value <= screen.width() && value <= screen.height()))
        return;
    m_advisedDiameter = text;
    m_showMessage(QStringLiteral("The radius can't be larger than current screen width or height! "
                                 "Please correct and continue..."),
                  this);
    // Back to the field, unless the user went on to another page.
    if (edit->isVisible())
        edit->setFocus(Qt::OtherFocusReason);
}

void TfrmHorixSettings::showFontLabels(const CanvasFont &font, QLabel *name, QLabel *size,
                                       QLabel *colour)
{
    name->setText(font.Name);
    QFont nameFont = name->font();
    nameFont.setFamily(font.Name);
    name->setFont(nameFont);
    setTextColor(name, font.Color);
    size->setText(QString::number(font.Size));
    colour->setText(ColorToString(font.Color));
}

void TfrmHorixSettings::previewFont(const CanvasFont &font)
{
    TabSheet1->lblPreView->setFont(toPointFont(font));
    setTextColor(TabSheet1->lblPreView, font.Color);
    TabSheet1->lblPreView->adjustSize();
}

void TfrmHorixSettings::pickFont(CanvasFont &font, QLabel *name, QLabel *size, QLabel *colour)
{
    if (const std::optional<CanvasFont> picked = m_pickFont(font, this)) {
        font = *picked;
        showFontLabels(font, name, size, colour);
    }
    previewFont(font);
}

void TfrmHorixSettings::btnFontSelect1Click()
{
    pickFont(FontDialog1, TabSheet1->lblFontName1, TabSheet1->lblFontSize1,
             TabSheet1->lblFontColor1);
}

void TfrmHorixSettings::btnFontSelect2Click()
{
    pickFont(FontDialog2, TabSheet1->lblFontName2, TabSheet1->lblFontSize2,
             TabSheet1->lblFontColor2);
}
