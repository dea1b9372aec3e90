/*
 * Builds the general settings page: clock type, window options, chimes, and two pickers that set
 * the computer's date and time. Most controls are only bound to settings by name and have no
 * handler here. The pickers work directly on the PC clock instead: Timer1 refreshes them from it
 * while their follow flags are set, focus events run their enter and exit handlers, and the Set
 * buttons write their values back. Playing the chime and laying out the clock are left to whoever
 * listens to the page's signals.
 */
#include "generalpage.h"

#include "conversions.h"
#include "pagewidgets.h"
#include "radiogroup.h"
#include "settingspages.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimeEdit>

using namespace PageWidgets;

GeneralPage::GeneralPage(const PCClock &clock, QWidget *parent)
    : QWidget(parent)
    , m_pcClock(clock)
{
    rgAnalogDigital =
        place(new RadioGroup(tr(" Clock Type "),
                             {tr("Analog"), tr("Digital"), tr("Analog && Digital")}, 1, this),
              24, 29, 249, 89);
    // The third caption, analog and digital together.
    rgAnalogDigital->setItemIndex(2);
    cbxAutoStart =
        checkBox(this, tr("Start Automatically at Login"), 314, 32, 240, 19, Colors::clBlack);
    cbxStayOnTop = checkBox(this, tr("Stay On Top"), 314, 56, 143, 19, Colors::clBlack);
    cbxSmoothEdges = checkBox(this, tr("Smooth edges on a compositing desktop"), 314, 80, 240, 19,
                              Colors::clBlack);
    cbxAllDesktops =
        checkBox(this, tr("Show on every desktop"), 314, 104, 240, 19, Colors::clBlack);
    cbxAboveFullScreen =
        checkBox(this, tr("Stay above full-screen windows"), 314, 128, 240, 19, Colors::clBlack);
    QLabel *opacity = label(this, tr("Opacity (%)"), 314, 157, checkFont, Colors::clBlack);
    edtOpacity = edit(this, QStringLiteral("100"), after(opacity, 394), 154);
    opacity->setBuddy(edtOpacity);
    makeChimeControls();

    GroupBox1 = place(new QGroupBox(tr(" Set Date && Time "), this), 24, 128, 249, 104);
    dtpDate = new QDateEdit(GroupBox1);
    dtpDate->setCalendarPopup(true);
    dtpDate->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    picker(dtpDate, 12, 27, 85, 23);
    dtpTime = new QTimeEdit(GroupBox1);
    dtpTime->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    picker(dtpTime, 12, 63, 85, 23);
    const QFont setFont = pixelFont(QStringLiteral("Tahoma"), 15, true);
    // Both buttons take the larger of the two positions, so they stay aligned when one picker is
    // wider than the other.
    const int buttonsX = std::max(after(dtpDate, 117), after(dtpTime, 117));
    BitBtn5 = place(new QPushButton(tr("Set Date"), GroupBox1), buttonsX, 27, 122, 24);
    BitBtn4 = place(new QPushButton(tr("Set Time"), GroupBox1), buttonsX, 61, 122, 24);
    // Leaves 11 px beside the buttons. At the designed x of 117 a button's right edge is 117 + 122
    // - 1 = 238, which gives exactly the 249 px of the box; only buttons pushed further right make
    // it wider.
    GroupBox1->resize(std::max(GroupBox1->width(), BitBtn5->geometry().right() + 11),
                      GroupBox1->height());
    for (QPushButton *button : {BitBtn5, BitBtn4}) {
        button->setFont(setFont);
        setTextColor(button, Colors::clNavy);
    }
    bindSetting(rgAnalogDigital, "rgAnalogDigital");
    bindSetting(cbxAutoStart, "cbxAutoStart");
    bindSetting(cbxStayOnTop, "cbxStayOnTop");
    bindSetting(cbxSmoothEdges, "cbxSmoothEdges");
    bindSetting(cbxAllDesktops, "cbxAllDesktops");
    bindSetting(cbxAboveFullScreen, "cbxAboveFullScreen");
    bindSetting(edtOpacity, "edtOpacity");
    nameControls({{GroupBox1, "GroupBox1"},
                  {dtpDate, "dtpDate"},
                  {BitBtn5, "BitBtn5"},
                  {dtpTime, "dtpTime"},
                  {BitBtn4, "BitBtn4"}});
    nameForAssistiveTechnology({{dtpDate, tr("Date")}, {dtpTime, tr("Time")}});
    // Each call puts its second widget right behind its first, so the three form a chain and have
    // to run in this order.
    setTabOrder(dtpDate, BitBtn4);
    setTabOrder(BitBtn4, BitBtn5);
    setTabOrder(BitBtn5, dtpTime);

    connect(rgAnalogDigital, &RadioGroup::clicked, this, &GeneralPage::layoutChanged);
    dtpDate->installEventFilter(this);
    dtpTime->installEventFilter(this);
    connect(BitBtn5, &QPushButton::clicked, this, &GeneralPage::BitBtn5Click);
    connect(BitBtn4, &QPushButton::clicked, this, &GeneralPage::BitBtn4Click);
    // In milliseconds. This sets only the pace; the timer is not started here.
    Timer1.setInterval(2000);
    connect(&Timer1, &QTimer::timeout, this, &GeneralPage::Timer1Timer);
}

// Creates each row from left to right, because a field's position is worked out from the widget
// before it.
void GeneralPage::makeChimeControls()
{
    cbxChime = checkBox(this, tr("Chime on the hour"), 314, 186, 240, 19, Colors::clBlack);
    // Indented under the hour's chime, which they add to.
    cbxChimeHalf = checkBox(this, tr("Also on the half hour"), 330, 210, 224, 19, Colors::clBlack);
    cbxChimeQuarter =
        checkBox(this, tr("Also on the quarters"), 330, 234, 224, 19, Colors::clBlack);
    // A new check box is unchecked and sends no signal for that, so the two start disabled by
    // hand. toggled, unlike clicked, also fires when code checks the box, so filling in stored
    // settings enables them too. A disabled box keeps its own check mark.
    for (QCheckBox *box : {cbxChimeHalf, cbxChimeQuarter}) {
        box->setEnabled(false);
        connect(cbxChime, &QCheckBox::toggled, box, &QWidget::setEnabled);
    }
    // Wide enough for "22:00" in the edit's own font.
    const auto timeEdit = [this](int x, int y) {
        // The qualifier is needed because the variable being declared is itself called edit. The
        // resize below can only widen the field, never narrow it.
        QLineEdit *edit = PageWidgets::edit(this, QString(), x, y);
        edit->resize(std::max(edit->width(),
                              edit->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 14),
                     edit->height());
        return edit;
    };
    QLabel *from = label(this, tr("Quiet hours from"), 314, 265, checkFont, Colors::clBlack);
    QLabel *volume = label(this, tr("Chime volume (%)"), 314, 292, checkFont, Colors::clBlack);
    // The two rows' fields stand one above the other.
    const int fieldsX = std::max(after(from, 420, captionGap), after(volume, 420, captionGap));
    edtQuietFrom = timeEdit(fieldsX, 262);
    from->setBuddy(edtQuietFrom);
    QLabel *to = label(this, tr("to"), after(edtQuietFrom, 472, captionGap), 265, checkFont,
                       Colors::clBlack);
    edtQuietTo = timeEdit(after(to, 490, captionGap), 262);
    to->setBuddy(edtQuietTo);
    edtChimeVolume = edit(this, QStringLiteral("100"), fieldsX, 289);
    volume->setBuddy(edtChimeVolume);
    btnPlayChime = placeButton(new QPushButton(tr("Play"), this),
                               after(edtChimeVolume, 472, captionGap), 288, 50, 23);
    bindSetting(cbxChime, "cbxChime");
    bindSetting(cbxChimeHalf, "cbxChimeHalf");
    bindSetting(cbxChimeQuarter, "cbxChimeQuarter");
    bindSetting(edtQuietFrom, "edtQuietFrom");
    bindSetting(edtQuietTo, "edtQuietTo");
    bindSetting(edtChimeVolume, "edtChimeVolume");
    nameControls({{btnPlayChime, "btnPlayChime"}});
    nameForAssistiveTechnology({{btnPlayChime, tr("Play the chime")}});
    connect(btnPlayChime, &QPushButton::clicked, this, [this] {
        // A volume the save would refuse plays at full volume, as the default.
        const QString typed = edtChimeVolume->text().trimmed();
        // StrToInt runs only on a text that passed the check, so it is not asked to convert
        // anything else. " 80 " is trimmed and plays at 80, while "loud" or an empty field plays
        // at 100.
        emit chimePlayRequested(isValidSetting(SettingKind::Volume, typed) ? StrToInt(typed) : 100);
    });
}

// Reads the clock once for both pickers. With two readings around midnight, the old date could
// appear beside a time just after 00:00:00. Each picker has its own flag, so one can stand still
// while the other runs on.
void GeneralPage::Timer1Timer()
{
    const QDateTime now = m_pcClock.now();
    if (DateFollowsNow)
        dtpDate->setDate(now.date());
    if (TimeFollowsNow)
        dtpTime->setTime(now.time());
}

// Passes on the date alone; what the time picker shows plays no part, and the other way round in
// BitBtn4Click.
void GeneralPage::BitBtn5Click()
{
    SetPCDate(m_pcClock, dtpDate->date());
}

void GeneralPage::BitBtn4Click()
{
    SetPCTime(m_pcClock, dtpTime->time());
}

// Handles both pickers, with `date` choosing between their handlers and buttons. pickerLeft is
// sent at every loss of focus, whereas the exit handler runs only when leavesControl accepts the
// event. The signal comes first, so its direct listeners run before the exit handler.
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
