#include "u_clockmain.h"

#include "apperror.h"
#include "clockframe.h"
#include "conversions.h"
#include "datetimeformat.h"
#include "errorreport.h"
#include "keyshape.h"
#include "u_CallAbout.h"
#include "u_HorixSettings.h"
#include "u_about.h"
#include "windowstacking.h"
#include "x11window.h"

#include <QApplication>
#include <QCursor>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QWindow>
#include <algorithm>
#include <limits>

namespace {

// Fires a little after the second turns, so the second shown is never early.
constexpr int tickMargin = 5;
// How far past that mark a tick may land before the timer is aimed again.
constexpr int tickSlack = 20;

const QString clockHint = QStringLiteral("Double Click for Settings, Right Click for menu...");

// "hh:mm:ss": eight cells, each with a decimal point and a colon.
std::vector<SegmentedLedDisplay::Cell> timeCells()
{
    return std::vector<SegmentedLedDisplay::Cell>(8, {true, true});
}

// "dd-mm-yyyy": the first eight cells with point and colon, the last two bare.
std::vector<SegmentedLedDisplay::Cell> dateCells()
{
    std::vector<SegmentedLedDisplay::Cell> cells(8, {true, true});
    cells.resize(10);
    return cells;
}

} // namespace

TfrmHorix::TfrmHorix(NowProvider now)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool)
    , m_now(std::move(now))
    , ssdTime(timeCells())
    , ssdDate(dateCells())
{
    setWindowTitle(QStringLiteral("Velto Horix"));
    setToolTip(clockHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    FormCreate();
}

TfrmHorix::~TfrmHorix() = default;

void TfrmHorix::setSettings(SettingsStore *store, SettingsWindowMaker makeWindow)
{
    m_store = store;
    m_makeSettings = std::move(makeWindow);
}

void TfrmHorix::setSettingsWindow(TfrmHorixSettings *settings)
{
    m_settings = settings;
    m_store = settings ? &settings->store() : nullptr;
}

TfrmHorixSettings *TfrmHorix::openSettingsWindow()
{
    if (!m_settings && m_makeSettings) {
        m_madeSettings = m_makeSettings();
        m_settings = m_madeSettings.get();
    }
    return m_settings;
}

int TfrmHorix::clockType() const
{
    return m_settings ? m_settings->clockType() : storedClockType(m_store->settings());
}

FaceInput TfrmHorix::faceInput() const
{
    return m_settings ? m_settings->faceInput() : storedFaceInput(m_store->settings());
}

void TfrmHorix::FormCreate()
{
    buildPopupMenu();

    m_trayIcon = new QSystemTrayIcon(QApplication::windowIcon(), this);
    m_trayIcon->setToolTip(QStringLiteral("Velto Horix"));
    connect(m_trayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger)
                    isVisible() ? Hide1Click() : ShowClock1Click();
                else if (reason == QSystemTrayIcon::Context)
                    PopupMenu1->popup(QCursor::pos());
            });
    m_trayIcon->show();

    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        m_tickStarted.start();
        Timer1Timer();
        keepOnTheSecond(m_tickTime.time().msec());
    });
    armTimer(m_now().time().msec());
}

void TfrmHorix::buildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setAccessibleName(QStringLiteral("Velto Horix"));
    PopupMenu1->addAction(QStringLiteral("&Hide Clock"), this, &TfrmHorix::Hide1Click);
    PopupMenu1->addAction(QStringLiteral("&Show Clock"), this, &TfrmHorix::ShowClock1Click);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("Se&ttings"), this, &TfrmHorix::Ayarlar1Click);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("About Us"), this, &TfrmHorix::AboutUs1Click);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("E&xit"), this, &TfrmHorix::Exit1Click);
}

void TfrmHorix::armTimer(int millisecond)
{
    Timer1.setSingleShot(true);
    Timer1.start(std::max(0, 1000 - millisecond % 1000) + tickMargin);
}

void TfrmHorix::keepOnTheSecond(int millisecond)
{
    // A repeating timer keeps to the second by itself; setting it again every
    // second would cost more than the tick. A tick off its mark (the system
    // time was set, the machine slept, the clocks drifted apart) aims it at
    // the next second again, from the tick's own time and a monotonic count
    // since it rather than another look at the time zone.
    const int late = millisecond - tickMargin;
    if (late < 0 || late > tickSlack) {
        armTimer(millisecond + int(m_tickStarted.elapsed()));
    } else if (Timer1.isSingleShot()) {
        Timer1.setSingleShot(false);
        Timer1.start(1000);
    }
}

void TfrmHorix::Timer1Timer()
{
    m_tickTime = m_now();
    if (!m_store)
        return;
    try {
        const int type = clockType();
        m_laidOut = false;
        if (NeedsLayout || FirstDraw || layoutKey(type) != m_layoutKey)
            layoutPass(type);
        clearPass(type);
        if (type == Analog || type == AnalogAndDigital)
            facePass();
        if (type == Digital || type == AnalogAndDigital)
            digitalPass();
        present();
        announceTime();
        if (ErrorReport *report = ErrorReport::central())
            report->succeeded();
    } catch (const AppError &error) {
        // A tick that fails leaves the clock transparent until one succeeds,
        // which draws the whole frame again.
        m_backgroundKey.reset();
        showNothing();
        ErrorReport::toUser(error.message());
    }
}

TfrmHorix::LayoutKey TfrmHorix::layoutKey(int clockType) const
{
    const ClockSettings &s = m_store->settings();
    LayoutKey key;
    key.clockType = clockType;
    // A screen of another scale draws everything anew.
    key.devicePixelRatio = devicePixelRatio();
    if (clockType != Digital)
        key.diameter = s.Diameter;
    if (clockType != Analog) {
        key.digitalStyle = s.DigitalStyle;
        key.showDigitalDate = s.ShowDigitalDate;
        key.digitalBackColor = s.DigitalBackColor;
        key.timeSegments = s.TimeSegments;
        key.dateSegments = s.DateSegments;
        key.timeFont = s.DigitalTimeFont;
        key.dateFont = s.DigitalDateFont;
    }
    return key;
}

void TfrmHorix::layoutPass(int clockType)
{
    const ClockSettings &s = m_store->settings();
    if (clockType == Analog || clockType == Digital || clockType == AnalogAndDigital) {
        // Drawn at the screen's resolution; the layout stays in logical pixels.
        for (Canvas *canvas : {&FrameBitmap, &m_panel, &m_background, &m_minuteFrame, &m_image})
            canvas->setDevicePixelRatio(devicePixelRatio());
        const int diameter = clockType == Digital ? 0 : faceDiameter(s.Diameter);
        // The digital lines are drawn in the style the face leaves on the
        // canvas, so they are measured in it too, or a bold line would not fit
        // the box measured before the first face.
        if (clockType == AnalogAndDigital)
            FrameBitmap.Font = m_face.draw(faceInput(), devicePixelRatio()).Font;
        if (clockType != Analog)
            measureDigitalBoxes();
        if (clockType != Digital)
            layFace(m_layout, diameter);
        arrange(m_layout, clockType);

        const QSize clockSize(m_layout.ClockWidth, m_layout.ClockHeight);
        resize(clockSize.expandedTo(QSize(1, 1)));
        if (NeedsLayout)
            m_place = centredOn(primaryScreenSize(), clockSize);
        // Any other layout keeps the top-left where the clock was put.
        if (m_place) {
            if (pos() != *m_place)
                move(*m_place);
            storePosition(*m_place);
        }
        m_image.setSize(clockSize.width(), clockSize.height());
        m_background.setSize(clockSize.width(), clockSize.height());
        m_minuteFrame.setSize(clockSize.width(), clockSize.height());
    }
    NeedsLayout = false;
    FirstDraw = false;
    m_layoutKey = layoutKey(clockType);
    m_laidOut = true;
    m_secondHandsStale = true;
}

void TfrmHorix::storePosition(QPoint place)
{
    // A file that refuses the position must not blank the clock: the position
    // is kept in memory, and the refusal is told once rather than at every
    // layout (not at all when the load has told it already).
    const bool told = !m_store->saveRefusal().isEmpty();
    try {
        m_store->StorePosition(place);
    } catch (const AppError &error) {
        if (!told)
            ErrorReport::toUser(error.message());
    }
}

void TfrmHorix::measureDigitalBoxes()
{
    const ClockSettings &s = m_store->settings();
    const bool dateShown = isOn(s.ShowDigitalDate);
    const QSize margin(10, 8);
    QSize time(0, 0);
    QSize date(0, 0); // no date line: no date box
    if (s.DigitalStyle != QLatin1String("0")) {
        // Only name, size and colour: the style is what the canvas font has.
        const auto measure = [this](const FontSetting &font, const QString &text) {
            FrameBitmap.Font.Name = font.Name;
            FrameBitmap.Font.Size = StrToInt(font.Size);
            FrameBitmap.Font.Color = StringToColor(font.Color);
            return QSize(FrameBitmap.TextWidth(text), FrameBitmap.TextHeight(text));
        };
        time = measure(s.DigitalTimeFont, QStringLiteral("88:88:88")) + margin;
        if (dateShown)
            date = measure(s.DigitalDateFont, QStringLiteral("99-99-9999")) + margin;
    } else {
        ++m_segmentLooks;
        const auto configure = [&s](SegmentedLedDisplay &display, const SegmentLook &look) {
            display.setLook(displayLook(s.DigitalBackColor, look));
            display.DigitSpacing = 0;
            return display.autoSize();
        };
        time = configure(ssdTime, s.TimeSegments) + margin;
        if (dateShown)
            date = configure(ssdDate, s.DateSegments) + margin;
    }
    m_layout.TimeBoxWidth = time.width();
    m_layout.TimeBoxHeight = time.height();
    m_layout.DateBoxWidth = date.width();
    m_layout.DateBoxHeight = date.height();
}

TfrmHorix::BackgroundKey TfrmHorix::backgroundKey(int clockType) const
{
    const ClockSettings &s = m_store->settings();
    BackgroundKey key;
    key.clockType = clockType;
    if (clockType != Digital) {
        key.hourFont = s.HourMarks.Font;
        if (isOn(s.ShowFaceDate))
            key.faceDay = m_tickTime.date().toJulianDay();
        if (isOn(s.ShowAmPm))
            key.faceHalf = m_tickTime.time().hour() / 12;
    }
    if (clockType != Analog) {
        key.showDigitalDate = s.ShowDigitalDate;
        key.digitalBackColor = s.DigitalBackColor;
        key.digitalStyle = s.DigitalStyle;
        if (isOn(s.ShowDigitalDate)) {
            key.digitalDay = m_tickTime.date().toJulianDay();
            key.dateFont = s.DigitalDateFont;
            key.segmentLooks = m_segmentLooks;
        }
    }
    return key;
}

void TfrmHorix::clearPass(int clockType)
{
    const bool faceShown = clockType == Analog || clockType == AnalogAndDigital;
    const Canvas *face =
        faceShown ? &m_face.draw(faceInput(), m_image.devicePixelRatio()) : nullptr;
    BackgroundKey key = backgroundKey(clockType);
    m_newBackground = m_laidOut || (face && m_face.redrawn()) || key != m_backgroundKey;
    if (m_newBackground) {
        m_backgroundKey.reset(); // drawn again next tick if this one fails
        drawBackground(clockType, face);
        m_backgroundKey = std::move(key);
        m_image.Draw(0, 0, m_background);
    } else {
        // What lies under this tick's drawing; the face pass brings it up to
        // date when the minute has turned.
        const Canvas &under = faceShown ? m_minuteFrame : m_background;
        for (const QRect &rect : m_drawn)
            m_image.Restore(rect, under);
    }
    m_restored = std::move(m_drawn);
    m_drawn.clear();
    m_kept.clear();
}

void TfrmHorix::drawBackground(int clockType, const Canvas *face)
{
    const ClockSettings &s = m_store->settings();
    m_background.Pen.Color = Colors::clGray;
    m_background.Brush.setColor(Colors::clGray);
    m_background.Rectangle(0, 0, m_background.width(), m_background.height());

    if (face) {
        FrameBitmap.setSize(face->width(), face->height());
        FrameBitmap.Draw(0, 0, *face);
        // The face leaves its pen and font to what is drawn over it.
        FrameBitmap.Pen = face->Pen;
        FrameBitmap.Font = face->Font;
        const int diameter = face->width();
        if (isOn(s.ShowFaceDate) || isOn(s.ShowAmPm)) {
            const QString fontName = s.HourMarks.Font.Name;
            // Two points below the hour numbers, without overflow at the
            // lowest integer (any size that far off is drawn at the largest).
            const int fontSize =
                std::max(StrToInt(s.HourMarks.Font.Size), std::numeric_limits<int>::min() + 2) - 2;
            StringToColor(s.HourMarks.Font.Color); // an unusable colour still fails the tick
            if (isOn(s.ShowFaceDate)) {
                const QString date = FormatDateTime(QStringLiteral("dd/mm/yyyy"), m_tickTime);
                drawFaceWindow(FrameBitmap, diameter, fontName, fontSize, date, date, true);
            }
            if (isOn(s.ShowAmPm))
                drawFaceWindow(FrameBitmap, diameter, fontName, fontSize, QStringLiteral("AM"),
                               FormatDateTime(QStringLiteral("AM/PM"), m_tickTime), false);
        }
        m_background.Draw(m_layout.FaceLeft, 0, FrameBitmap);
    }

    if (clockType == Digital || clockType == AnalogAndDigital) {
        const bool dateShown = isOn(s.ShowDigitalDate);
        const QSize size = panelSize(m_layout, dateShown);
        m_panel.setSize(size.width(), size.height());
        drawPanelFrame(m_panel, StringToColor(s.DigitalBackColor));
        const QPoint place = panelPlace(m_layout, dateShown);
        m_background.Draw(place.x(), place.y(), m_panel);
        if (dateShown) {
            const QString date = FormatDateTime(QStringLiteral("dd-mm-yyyy"), m_tickTime);
            if (s.DigitalStyle == QLatin1String("1")) {
                const QRect panel(place, size);
                m_background.setClipRect(panel);
                writeDigitalLine(m_background, s.DigitalDateFont, panel.left() + panelTextLeft,
                                 panel.top() + m_layout.TimeBoxHeight + 3, date);
                m_background.setClipRect(QRect());
            } else if (s.DigitalStyle == QLatin1String("0")) {
                ssdDate.Text = date;
                ssdDate.paint(m_background, m_layout.DateBoxLeft + 4, m_layout.DateBoxTop + 3);
            }
        }
    }
}

void TfrmHorix::writeDigitalLine(Canvas &canvas, const FontSetting &font, int x, int y,
                                 const QString &text)
{
    // The line keeps the style the face left on the canvas.
    FrameBitmap.Font.Name = font.Name;
    FrameBitmap.Font.Size = StrToInt(font.Size);
    FrameBitmap.Font.Color = StringToColor(font.Color);
    canvas.Font = FrameBitmap.Font;
    canvas.Brush.setStyle(BrushStyle::Clear);
    canvas.TextOut(x, y, text);
}

void TfrmHorix::facePass()
{
    const QTime time = m_tickTime.time();
    const QPoint faceAt(m_layout.FaceLeft, 0);
    const QRect face(faceAt, QSize(m_layout.FaceWidth, m_layout.FaceHeight));
    if (m_newBackground || time.minute() != LastMinute) {
        m_hourHand = hourHandEnd(m_layout, time.hour(), time.minute());
        m_minuteHand = minuteHandEnd(m_layout, time.minute());
        LastMinute = static_cast<quint16>(time.minute());
        // The hour and minute hands are drawn once a minute, over the
        // background, into the frame the rest of the minute's ticks restore from.
        const QRect before = m_minuteHandsBox;
        if (m_newBackground)
            m_minuteFrame.Draw(0, 0, m_background);
        else
            m_minuteFrame.Restore(before, m_background);
        m_minuteHandsBox =
            face.intersected(minuteHandsBox(m_layout, faceAt, m_hourHand, m_minuteHand));
        m_minuteFrame.setClipRect(face);
        drawMinuteHands(m_minuteFrame, m_layout, faceAt, m_hourHand, m_minuteHand);
        m_minuteFrame.setClipRect(QRect());
        for (const QRect &rect : {before, m_minuteHandsBox}) {
            m_image.Restore(rect, m_minuteFrame);
            m_restored.push_back(rect);
        }
    }

    // The sixty second hands are drawn once per layout and copied from then
    // on: the hand over the minute's frame costs a few rows of pixels a second.
    if (m_secondHandsStale)
        drawSecondHands(faceAt, face);
    const CanvasStamp &hand = m_secondHands.at(size_t(time.second()));
    m_image.stamp(hand);
    m_drawn.insert(m_drawn.end(), hand.area().begin(), hand.area().end());
}

void TfrmHorix::drawSecondHands(QPoint faceAt, const QRect &face)
{
    Canvas scratch;
    scratch.setDevicePixelRatio(m_image.devicePixelRatio());
    scratch.setSize(m_image.width(), m_image.height());
    for (int second = 0; second < 60; ++second) {
        const QPoint end = secondHandEnd(m_layout, second);
        m_secondHands.at(size_t(second)) = scratch.capture(
            face.intersected(secondHandBox(m_layout, faceAt, end)), [&](Canvas &canvas) {
                canvas.setClipRect(face);
                drawSecondHand(canvas, m_layout, faceAt, end);
                canvas.setClipRect(QRect());
            });
    }
    m_secondHandsStale = false;
}

void TfrmHorix::digitalPass()
{
    const ClockSettings &s = m_store->settings();
    const bool dateShown = isOn(s.ShowDigitalDate);
    const QString time = timeText();
    const QRect panel(panelPlace(m_layout, dateShown), panelSize(m_layout, dateShown));

    if (s.DigitalStyle == QLatin1String("1")) {
        // The time line stays inside the panel, above the date line.
        const QRect area(panel.topLeft(),
                         QSize(panel.width(), dateShown ? m_layout.TimeBoxHeight : panel.height()));
        m_image.setClipRect(area);
        writeDigitalLine(m_image, s.DigitalTimeFont, panel.left() + panelTextLeft, panel.top() + 3,
                         time);
        m_image.setClipRect(QRect());
        m_drawn.push_back(area);
    } else if (s.DigitalStyle == QLatin1String("0")) {
        // The display stands over the panel, in its own box, and stays on the
        // frame from tick to tick: only the digits that change are painted,
        // unless what lies under it was put back.
        const QPoint at(m_layout.TimeBoxLeft + 4, m_layout.TimeBoxTop + 4);
        const QRect box = QRect(at, ssdTime.autoSize())
                              .intersected(QRect(0, 0, m_image.width(), m_image.height()));
        ssdTime.Text = time;
        const auto under = [&box](const std::vector<QRect> &boxes) {
            return std::any_of(boxes.begin(), boxes.end(),
                               [&box](const QRect &rect) { return rect.intersects(box); });
        };
        if (m_newBackground || m_timeShown.isNull() || under(m_restored) || under(m_drawn)) {
            ssdTime.paint(m_image, at.x(), at.y());
            m_kept.push_back(box);
        } else {
            const std::vector<QRect> painted =
                ssdTime.paintChanges(m_image, at.x(), at.y(), m_timeShown);
            m_kept.insert(m_kept.end(), painted.begin(), painted.end());
        }
        m_timeShown = time;
    }
}

QString TfrmHorix::timeText()
{
    // Formatted once a minute: within it only the seconds, the last two
    // digits, change.
    const QTime now = m_tickTime.time();
    const int minute = now.hour() * 60 + now.minute();
    if (minute != m_timeTextMinute) {
        m_timeText = FormatDateTime(QStringLiteral("hh:mm:ss"), m_tickTime);
        m_timeTextMinute = minute;
    } else {
        const qsizetype last = m_timeText.size() - 1;
        m_timeText[last - 1] = QChar(u'0' + now.second() / 10);
        m_timeText[last] = QChar(u'0' + now.second() % 10);
    }
    return m_timeText;
}

void TfrmHorix::present()
{
    const QImage &frame = m_image.image();
    if (m_blank || m_newBackground || m_segmentLooks != m_shapeLooks) {
        m_shapeLooks = m_segmentLooks;
        m_shape = regionWithoutKeyColor(frame, toQColor(Colors::clGray).rgb());
        applyShape();
    }
    m_blank = false;

    // Only what this tick drew or put back goes to the screen, straight onto
    // the window where the window system allows it; a new background goes
    // whole.
    std::vector<QRect> changed;
    if (m_newBackground) {
        changed.push_back(frame.rect());
    } else {
        for (const auto *boxes : {&m_drawn, &m_restored, &m_kept}) {
            for (const QRect &rect : *boxes) {
                const QRect device = m_image.toDevice(rect);
                if (!device.isEmpty())
                    changed.push_back(device);
            }
        }
    }
    if (changed.empty() || (isVisible() && X11Window::putImage(windowHandle(), frame, changed)))
        return;
    // The boxes are in device pixels; a scaled window is painted whole on
    // this rare path rather than converting them back.
    if (m_image.devicePixelRatio() != 1) {
        update();
        return;
    }
    QRegion region;
    for (const QRect &rect : changed)
        region += rect;
    update(region);
}

void TfrmHorix::announceTime()
{
    // Once a minute: a screen reader would otherwise hear of a change every second.
    const QTime now = m_tickTime.time();
    const int minute = now.hour() * 60 + now.minute();
    if (minute == m_announcedMinute && m_tickTime.date() == m_announcedDate)
        return;
    m_announcedMinute = minute;
    m_announcedDate = m_tickTime.date();
    const QLocale locale;
    const QString time = locale.toString(QTime(now.hour(), now.minute()), QLocale::ShortFormat);
    setAccessibleName(QStringLiteral("Velto Horix, %1").arg(time));
    setAccessibleDescription(
        QStringLiteral("%1, %2. %3")
            .arg(locale.toString(m_announcedDate, QLocale::LongFormat), time, clockHint));
}

void TfrmHorix::showNothing()
{
    m_blank = true;
    m_shape = QRegion();
    applyShape();
}

void TfrmHorix::setStayOnTop(bool onTop)
{
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop &&
        windowFlags().testFlag(Qt::WindowStaysOnBottomHint) != onTop)
        return;
    // Changing the flags hides the window and makes a new native one.
    const bool wasVisible = isVisible();
    const QPoint at = clockPosition();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    setWindowFlag(Qt::WindowStaysOnBottomHint, !onTop);
    move(at);
    if (wasVisible)
        show();
    keepOpenedWindowsAbove();
}

void TfrmHorix::keepOpenedWindowsAbove()
{
    const bool onTop = WindowStacking::staysOnTop(this);
    for (QWidget *opened :
         {static_cast<QWidget *>(m_about.get()), static_cast<QWidget *>(m_settings)}) {
        if (!opened)
            continue;
        WindowStacking::setStaysOnTop(opened, onTop);
        // The clock shown anew goes over the windows of its layer.
        if (opened->isVisible())
            opened->raise();
    }
}

void TfrmHorix::setSegmentLooks(const SegmentDisplayLook &time, const SegmentDisplayLook &date)
{
    ssdTime.setLook(time);
    ssdDate.setLook(date);
    ++m_segmentLooks;
    m_timeShown.clear();
}

void TfrmHorix::applyShape()
{
    if (QWindow *window = windowHandle())
        X11Window::setShape(window, m_shape);
}

void TfrmHorix::setVisible(bool visible)
{
    // The first frame is drawn before QWidget creates the native window, so the
    // window is created at the face's size. Resizing it unmapped just before the
    // map races the window manager's reparenting: Qt may then take the frame's
    // interim origin for the window's position, and a drag or "Exit" starts there.
    if (visible && !isVisible()) {
        Timer1Timer();
        if (m_place && pos() != *m_place)
            move(*m_place);
    }
    QWidget::setVisible(visible);
}

void TfrmHorix::moveClock(QPoint topLeft)
{
    m_place = topLeft;
    move(topLeft);
}

void TfrmHorix::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // On the screen, the place is the user's (a drag) or the window
    // manager's. While the window is being mapped, Qt may report the origin of
    // the frame the window manager is putting it in, so that does not count.
    if (isVisible() && windowHandle() && windowHandle()->isExposed())
        m_place = pos();
}

void TfrmHorix::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The native window may be new: it needs its shape and task-bar state again.
    create();
    X11Window::skipTaskbar(windowHandle());
    applyShape();
    windowHandle()->installEventFilter(this);
}

bool TfrmHorix::eventFilter(QObject *watched, QEvent *event)
{
    // Ticks send their bands straight to the window, past Qt's copy of it, so
    // what the window system asks for again is painted from the frame rather
    // than flushed from that copy.
    if (event->type() == QEvent::Expose && watched == windowHandle())
        update();
    return QWidget::eventFilter(watched, event);
}

void TfrmHorix::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), m_image.image(), m_image.toDevice(event->rect()));
}

void TfrmHorix::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressGlobal = event->globalPosition();
        m_pressLocal = event->position();
    } else if (event->button() == Qt::RightButton) {
        PopupMenu1->popup(event->globalPosition().toPoint());
    }
}

void TfrmHorix::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton))
        return;
    // The drag starts only past the drag distance, so clicks and double clicks
    // stay clicks; from then on the point pressed stays under the pointer. The
    // window follows by hand: a window manager's move would start from where
    // the pointer is once the drag is recognised, leaving the clock behind.
    if (!m_dragging) {
        const QPointF moved = event->globalPosition() - m_pressGlobal;
        if (moved.manhattanLength() < QApplication::startDragDistance())
            return;
        m_dragging = true;
    }
    move((event->globalPosition() - m_pressLocal).toPoint());
}

void TfrmHorix::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = m_dragging = false;
}

void TfrmHorix::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = m_dragging = false;
        Ayarlar1Click();
    }
}

void TfrmHorix::Hide1Click()
{
    hide();
}

void TfrmHorix::ShowClock1Click()
{
    show();
    raise();
}

void TfrmHorix::Ayarlar1Click()
{
    TfrmHorixSettings *settings = openSettingsWindow();
    if (!settings)
        return;
    if (settings->isVisible()) {
        bringToFront();
        return;
    }
    keepOpenedWindowsAbove();
    hide();
    settings->exec();
}

void TfrmHorix::bringToFront()
{
    if (m_settings && m_settings->isVisible()) {
        WindowStacking::bringForward(m_settings);
        return;
    }
    ShowClock1Click();
}

void TfrmHorix::AboutUs1Click()
{
    if (!m_about)
        m_about = std::make_unique<Tfrm_about>();
    keepOpenedWindowsAbove();
    ShowAbout(m_about.get());
}

void TfrmHorix::Exit1Click()
{
    // The position is kept on the way out; when the file refuses it the user is
    // told, and the clock closes all the same rather than refusing to quit.
    try {
        if (m_store)
            m_store->StorePosition(clockPosition());
    } catch (const AppError &error) {
        QMessageBox::critical(nullptr, QGuiApplication::applicationDisplayName(), error.message());
    }
    m_trayIcon->hide();
    QApplication::quit();
}
