#include "u_HorixSettings.h"

#include "apperror.h"
#include "conversions.h"
#include "errorreport.h"
#include "gradienttabwidget.h"
#include "radiogroup.h"
#include "screenplacement.h"
#include "u_reg.h"
#include "widgetstyle.h"
#include "windowstacking.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QWindow>

#include <algorithm>

namespace {

constexpr TColor windowColour = 0x00FDEDEA;
constexpr QSize designedSize(663, 588);
constexpr int barHeight = 39; // the bottom bar's

void showInformation(const QString &text, QWidget *parent)
{
    QMessageBox box(QMessageBox::Information, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, parent);
    WindowStacking::followParent(&box);
    box.exec();
}

// How the save's refusal names a field: its caption in lower case, "the
// time display's slant" for a caption "Time Display, Slant", "the angular step
// of the hour marks" for "Hour Marks, Angular Step".
QString refusalName(const SettingKey &key)
{
    // Lowered by the rules of the language shown: Turkish lowers "I" to "ı".
    const QStringList parts = QLocale().toLower(settingCaption(key)).split(QStringLiteral(", "));
    if (parts.size() == 1)
        return parts[0];
    if (parts[0].endsWith(u's'))
        //: A field in a refusal: %1 names a group of marks, %2 the field, both in lower case.
        return TfrmHorixSettings::tr("%2 of the %1").arg(parts[0], parts[1]);
    //: A field in a refusal: %1 names a display, %2 the field, both in lower case.
    return TfrmHorixSettings::tr("%1's %2").arg(parts[0], parts[1]);
}

// The zones' keys that name a zone the system does not know: their lines are
// left out, and the file keeps what it holds.
QStringList unknownZones(const ClockSettings &settings)
{
    QStringList lines;
    ClockSettings s = settings; // the fields are reached through a non-const reference
    for (const SettingKey &key : settingKeys) {
        const QString &name = key.field(s);
        if (key.kind == SettingKind::ZoneName && !name.isEmpty() && !isKnownZone(name))
            lines << TfrmHorixSettings::tr("%1 holds '%2', which is no time zone this computer "
                                           "knows; its line is left out.")
                         .arg(QString::fromLatin1(key.key), name);
    }
    return lines;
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
            paragraphs << TfrmHorixSettings::tr("%1, so the settings cannot be saved.")
                              .arg(store.saveRefusal());
            if (!store.unwrittenKeys().isEmpty())
                paragraphs.last() +=
                    TfrmHorixSettings::tr(" The %1 settings missing from it take their "
                                          "defaults for now.")
                        .arg(store.unwrittenKeys().size());
        }
        if (!problems.isEmpty()) {
            QStringList lines;
            for (const SettingsStore::Problem &problem : problems)
                lines << TfrmHorixSettings::tr(
                             "%1 holds '%2', which is not a valid value; '%3' is used.")
                             .arg(problem.key, problem.text, problem.defaultValue);
            paragraphs << TfrmHorixSettings::tr("Some settings in %1 could not be used:\n\n%2")
                              .arg(store.fileName(), lines.join(u'\n'));
        }
        const QStringList zones = unknownZones(store.settings());
        if (!zones.isEmpty())
            paragraphs << zones.join(u'\n');
        if (!paragraphs.isEmpty())
            ErrorReport::toUser(paragraphs.join(QStringLiteral("\n\n")));
        const ClockSettings &s = store.settings();
        clock.setStayOnTop(isOn(s.StayOnTop));
        clock.setAllDesktops(isOn(s.AllDesktops));
        clock.setOpacity(StrToInt(s.Opacity));
        clock.moveClock(QPoint(StrToInt(s.WindowLeft), StrToInt(s.WindowTop)));
    } catch (const AppError &error) {
        ErrorReport::toUser(error.message());
    }
}

TfrmHorixSettings::TfrmHorixSettings(ClockWindowLink *clock, SettingsStore &store,
                                     ScreenSizeProvider screenSize)
    : m_link(clock)
    , m_store(store)
    , m_screenSize(std::move(screenSize))
    , m_showMessage(showInformation)
    , m_edited{store.settings(), {}, {}}
    , m_drawnInput(store.settings())
    , PageControl1(dressedTabs(this))
    , TabSheet2(new GeneralPage(m_pcClock, PageControl1))
    , TabSheet1(new AnalogPage(store.settings(), m_drawnInput, m_screenSize, PageControl1))
    , TabSheet3(new DigitalPage(store.settings(), PageControl1))
    , Timer1(TabSheet2->Timer1)
    , FontDialog1(TabSheet1->FontDialog1)
    , FontDialog2(TabSheet1->FontDialog2)
    , FontDialog3(TabSheet3->FontDialog3)
    , FontDialog4(TabSheet3->FontDialog4)
{
    // The system bus is reached only when the user sets the clock.
    m_pcClock.set = [](const QDateTime &local, std::function<void(const QString &)> done) {
        timedateSetter()(local, std::move(done));
    };
    m_pcClock.done = [this](const QString &refusal) {
        if (!refusal.isEmpty())
            m_showMessage(tr("The computer's clock was not changed.\n\n%1").arg(refusal), this);
    };
    m_drawnInput.setEdited(&m_edited);
    buildWindow();
    checkBindings();
    FormCreate();
    followEdits();
    // Until the first refresh the pickers show the moment the window was made.
    Timer1Timer();
}

GradientTabWidget *TfrmHorixSettings::dressedTabs(QDialog *window)
{
    window->setWindowTitle(tr("Horix Settings"));
    window->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    window->setFixedSize(designedSize);
    window->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, toQColor(windowColour));
    window->setPalette(palette);
    window->setAutoFillBackground(true);

    auto *tabs = new GradientTabWidget(window);
    tabs->setGeometry(0, 0, designedSize.width(), designedSize.height() - barHeight);
    return tabs;
}

void TfrmHorixSettings::buildWindow()
{
    PageControl1->addTab(TabSheet2, tr("      General Settings    "));
    PageControl1->addTab(TabSheet1, tr("       Analog Clock Settings      "));
    PageControl1->addTab(TabSheet3, tr("        Digital Clock Settings     "));
    PageControl1->setCurrentWidget(TabSheet2);

    Panel1 = new QWidget(this);
    Panel1->setGeometry(0, designedSize.height() - barHeight, designedSize.width(), barHeight);
    const QFont buttonFont = pixelFont(QStringLiteral("Tahoma"), 19, true);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                              tr("&Save Settings"), Panel1);
    BitBtn3 =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("Cancel"), Panel1);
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

    const auto markLayoutChanged = [this] { LayoutChanged = true; };
    connect(TabSheet2, &GeneralPage::layoutChanged, this, markLayoutChanged);
    connect(TabSheet1, &AnalogPage::layoutChanged, this, markLayoutChanged);
    connect(TabSheet3, &DigitalPage::layoutChanged, this, markLayoutChanged);
    connect(TabSheet1, &AnalogPage::advice, this,
            [this](const QString &text) { m_showMessage(text, this); });
    // Enter saves again once the focus leaves a date or time picker.
    connect(TabSheet2, &GeneralPage::pickerLeft, this, [this] { BitBtn2->setDefault(true); });
    connect(TabSheet2, &GeneralPage::chimePlayRequested, this,
            [this](int volumePercent) { m_link->playChime(volumePercent); });

    // From any control: the pickers and the colour boxes would take these
    // keys themselves, and the tab widget knows no Ctrl+PageDown.
    auto *nextPage = new QShortcut(this);
    nextPage->setKeys(
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)});
    connect(nextPage, &QShortcut::activated, this, [this] { turnPage(1); });
    auto *previousPage = new QShortcut(this);
    // Shift+Tab comes from the keyboard as Backtab.
    previousPage->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                           QKeySequence(Qt::CTRL | Qt::Key_PageUp)});
    connect(previousPage, &QShortcut::activated, this, [this] { turnPage(-1); });
}

void TfrmHorixSettings::turnPage(int step)
{
    QTabWidget *pages = PageControl1;
    if (TabSheet3->JvPageControl1->isAncestorOf(focusWidget()))
        pages = TabSheet3->JvPageControl1;
    const int count = pages->count();
    pages->setCurrentIndex((pages->currentIndex() + step + count) % count);
}

TfrmHorixSettings::~TfrmHorixSettings()
{
    for (QObject *page : {static_cast<QObject *>(TabSheet1), static_cast<QObject *>(TabSheet2),
                          static_cast<QObject *>(TabSheet3)})
        page->disconnect(this);
}

QWidget *TfrmHorixSettings::control(const SettingKey &key) const
{
    return boundControl(this, key);
}

void TfrmHorixSettings::checkBindings() const
{
    // A binding that does not hold is the program's own fault, and would
    // leave a setting unloaded and unsaved without a word: stop at once, in
    // every build, before anything is read into the controls.
    const QStringList faults = bindingFaults(this);
    if (!faults.isEmpty())
        qFatal("The settings window's controls and keys do not match: %s",
               qPrintable(faults.join(QStringLiteral("; "))));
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
    fitOnScreen();
    windowHandle()->installEventFilter(this);
}

void TfrmHorixSettings::fitOnScreen()
{
    const QRect area = m_availableArea();
    // Too short for its pages, the window is as much wider as their scroll
    // bar takes, where the screen has room, so that they scroll one way only;
    // too narrow, as much higher.
    QSize wanted = designedSize;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (!area.isEmpty() && designedSize.height() > area.height())
        wanted.rwidth() += bar;
    if (!area.isEmpty() && designedSize.width() > area.width())
        wanted.rheight() += bar;
    const QRect shown = fitWindow(wanted, m_screenSize(), area);
    if (shown.size() != designedSize && !m_pagesScroller)
        scrollPages();
    setFixedSize(shown.size());
    const int pagesHeight = shown.height() - barHeight;
    if (m_pagesScroller) {
        m_pagesScroller->setGeometry(0, 0, shown.width(), pagesHeight);
        // Opened with the tabs in view.
        m_pagesScroller->ensureVisible(0, 0);
    }
    // The buttons keep their distance from the right edge.
    Panel1->move(shown.width() - designedSize.width(), pagesHeight);
    move(shown.topLeft());
}

void TfrmHorixSettings::scrollPages()
{
    // Kept once made: at the designed size it shows the pages whole, without
    // scroll bars.
    m_pagesScroller = new QScrollArea(this);
    m_pagesScroller->setFrameShape(QFrame::NoFrame);
    m_pagesScroller->setFocusPolicy(Qt::NoFocus);
    m_pagesScroller->setWidget(PageControl1);
    m_pagesScroller->show();
    // What the keyboard reaches comes wholly into view (a text field's cursor
    // alone would), once a page the focus moved to has its place.
    connect(
        qApp, &QApplication::focusChanged, m_pagesScroller,
        [this] {
            QWidget *focused = QApplication::focusWidget();
            if (!focused || !PageControl1->isAncestorOf(focused))
                return;
            constexpr int margin = 8;
            const QRect shown(focused->mapTo(PageControl1, QPoint()), focused->size());
            m_pagesScroller->ensureVisible(shown.center().x(), shown.center().y(),
                                           shown.width() / 2 + margin, shown.height() / 2 + margin);
        },
        Qt::QueuedConnection);
}

bool TfrmHorixSettings::eventFilter(QObject *watched, QEvent *event)
{
    // Once the window manager shows the window, where it stands is settled:
    // what opens over the window opens there.
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed())
        WindowStacking::takeServerPlace(windowHandle());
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
    TabSheet3->previewsHeld = true;
    const auto loaded = qScopeGuard([this] { TabSheet3->previewsHeld = false; });
    ClockSettings &s = m_store.settings();
    for (const SettingKey &key : settingKeys) {
        if (key.control)
            binderFor(key.kind).show(control(key), key.field(s));
    }
    TabSheet1->showStoredFonts();
    TabSheet3->showStoredFontsAndLooks();
}

void TfrmHorixSettings::followEdits()
{
    for (const SettingKey &key : settingKeys) {
        if (key.readFrom != ReadFrom::Edited || !key.control)
            continue;
        binderFor(key.kind).follow(control(key), &m_editsFollowed, [this, &key] { takeEdit(key); });
        takeEdit(key);
    }
    connect(TabSheet1, &AnalogPage::numberFontPicked, this, &TfrmHorixSettings::takeNumberFonts);
    takeNumberFonts();
}

void TfrmHorixSettings::takeEdit(const SettingKey &key)
{
    key.field(m_edited.values) = binderFor(key.kind).shown(control(key));
}

void TfrmHorixSettings::takeNumberFonts()
{
    m_edited.mainHourFont = FontDialog1;
    m_edited.hourFont = FontDialog2;
    m_edited.values.MainHourMarks.Font = fontSetting(FontDialog1);
    m_edited.values.HourMarks.Font = fontSetting(FontDialog2);
}

QString TfrmHorixSettings::refusalOf(const SettingKey &key, const QString &text) const
{
    // A zone the file holds that this computer does not know is kept, as it
    // was at the load; only a zone typed in is refused.
    if (key.kind == SettingKind::ZoneName)
        return text.isEmpty() || isKnownZone(text) || text == key.field(m_store.settings())
                   ? QString()
                   //: %1 names the field, %2 is what was typed.
                   : tr("The %1 must be a time zone this computer knows, such as "
                        "America/New_York, not '%2'. Nothing was saved.")
                         .arg(refusalName(key), text);
    // Empty texts and "-1" are fine: the save gives them their defaults.
    if (text.isEmpty() || text == QLatin1String("-1") || isValidSetting(key.kind, text))
        return QString();
    if (key.kind == SettingKind::TimeOfDay)
        //: %1 is the field's caption, %2 what was typed.
        return tr("'%2' is no time of day for \"%1\": write hours and minutes, such as 07:30 "
                  "or 22:00, or leave it empty. Nothing was saved.")
            .arg(settingCaption(key), text);
    QString bound;
    if (key.kind == SettingKind::Step)
        //: Follows "a whole number" in the refusal of a save.
        bound = tr(" other than 0");
    else if (key.kind == SettingKind::Diameter)
        //: Follows "a whole number" in the refusal of a save; %1 is the largest diameter.
        bound = tr(" no larger than %1").arg(MaxFaceDiameter);
    else if (key.kind == SettingKind::Opacity || key.kind == SettingKind::Volume)
        //: Follows "a whole number" in the refusal of a save; %1 and %2 are its bounds.
        bound = tr(" from %1 to %2")
                    .arg(key.kind == SettingKind::Opacity ? MinOpacity : MinVolume)
                    .arg(100);
    //: %1 names the field, %2 is empty or a bound on the number, %3 is what was typed.
    return tr("The %1 must be a whole number%2, not '%3'. Nothing was saved.")
        .arg(refusalName(key), bound, text);
}

bool TfrmHorixSettings::refuseUnconvertible()
{
    for (const SettingKey &key : settingKeys) {
        auto *edit = key.control ? qobject_cast<QLineEdit *>(control(key)) : nullptr;
        if (!edit)
            continue;
        const QString refusal = refusalOf(key, Trim(edit->text()));
        if (refusal.isEmpty())
            continue;
        m_showMessage(refusal, this);
        // The field comes into view, on its page and sub-page.
        for (QTabWidget *pages :
             {static_cast<QTabWidget *>(PageControl1), TabSheet3->JvPageControl1}) {
            for (int page = 0; page < pages->count(); ++page) {
                if (pages->widget(page)->isAncestorOf(edit))
                    pages->setCurrentIndex(page);
            }
        }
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
    s.MainHourMarks.Font = fontSetting(FontDialog1);
    s.HourMarks.Font = fontSetting(FontDialog2);
    s.DigitalTimeFont = fontSetting(FontDialog3);
    s.DigitalDateFont = fontSetting(FontDialog4);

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
        m_showMessage(tr("The settings were saved, but starting at login could not "
                         "be changed.\n\n%1")
                          .arg(autostartFailure),
                      this);
}

void TfrmHorixSettings::applyStacking()
{
    m_link->setStayOnTop(isOn(m_store.settings().StayOnTop));
    m_link->setAllDesktops(isOn(m_store.settings().AllDesktops));
    m_link->setOpacity(StrToInt(m_store.settings().Opacity));
}

void TfrmHorixSettings::applySegmentLooks()
{
    const ClockSettings &s = m_store.settings();
    const SegmentDisplayLook time = displayLook(s.DigitalBackColor, s.TimeSegments);
    const SegmentDisplayLook date = displayLook(s.DigitalBackColor, s.DateSegments);
    // The clock takes them from the saved settings as it lays itself out.
    TabSheet3->showSegmentLooks(time, date);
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

void TfrmHorixSettings::setFontPicker(const FontPicker &picker)
{
    TabSheet1->setFontPicker(picker);
    TabSheet3->setFontPicker(picker);
}
