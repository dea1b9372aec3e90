#include "u_clockmain.h"

#include "apperror.h"
#include "appicon.h"
#include "clocktray.h"
#include "conversions.h"
#include "fullscreencover.h"
#include "keyshape.h"
#include "smoothframe.h"
#include "u_CallAbout.h"
#include "u_HorixSettings.h"
#include "u_about.h"
#include "windowstacking.h"
#include "x11window.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QTimeZone>
#include <QTransform>
#include <QWindow>
#include <algorithm>

QString TfrmHorix::clockHint()
{
    return tr("Double Click for Settings, Right Click for menu...");
}

TfrmHorix::TfrmHorix(NowProvider now, ScreensProvider screens, bool compositorPlaces)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool)
    , m_compositorPlaces(compositorPlaces)
    , m_controller(
          std::move(now), [this] { return devicePixelRatio(); }, !compositorPlaces)
    , m_screens(std::move(screens))
{
    setWindowTitle(QStringLiteral("Velto Horix"));
    setWindowIcon(clockWindowIcon());
    setToolTip(clockHint());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    connectMenu();
    FormCreate();
}

TfrmHorix::~TfrmHorix() = default;

void TfrmHorix::setSettings(SettingsStore *store, SettingsWindowMaker makeWindow)
{
    m_makeSettings = std::move(makeWindow);
    m_input.emplace(store->settings());
    m_controller.setStore(store);
    m_controller.setInput(&*m_input);
    takeLock(store->settings());
}

void TfrmHorix::setSettingsWindow(TfrmHorixSettings *settings)
{
    m_settings = settings;
    m_controller.setStore(settings ? &settings->store() : nullptr);
    if (settings) {
        m_input.emplace(settings->settings());
        m_input->setEdited(&settings->edited());
        takeLock(settings->settings());
    } else {
        m_input.reset();
    }
    m_controller.setInput(m_input ? &*m_input : nullptr);
}

TfrmHorixSettings *TfrmHorix::openSettingsWindow()
{
    if (!m_settings && m_makeSettings) {
        m_madeSettings = m_makeSettings();
        m_settings = m_madeSettings.get();
        // What it edits is drawn from now on, saved or not.
        m_input->setEdited(&m_settings->edited());
    }
    return m_settings;
}

void TfrmHorix::FormCreate()
{
    connect(&m_screens, &ScreenFollower::screensChanged, this, &TfrmHorix::screensChanged);
    connect(&m_controller, &ClockController::laidOut, this, &TfrmHorix::takeLayout);
    connect(&m_controller, &ClockController::composed, this, [this](const FrameChange &change) {
        present(change);
        announceTime();
    });
    connect(&m_controller, &ClockController::failed, this, &TfrmHorix::showNothing);
    connect(&m_fullScreen, &FullScreenWatch::changed, this, &TfrmHorix::followFullScreen);
    m_compositing =
        X11Window::watchCompositor(this, [this](bool running) { compositingChanged(running); }) ||
        m_compositorPlaces;
}

void TfrmHorix::connectMenu()
{
    m_tray = new ClockTray(this);
    connect(m_tray->hideClock(), &QAction::triggered, this, &TfrmHorix::Hide1Click);
    connect(m_tray->showClock(), &QAction::triggered, this, &TfrmHorix::ShowClock1Click);
    connect(m_tray->lockInPlace(), &QAction::triggered, this, &TfrmHorix::LockInPlace1Click);
    connect(m_tray->settings(), &QAction::triggered, this, &TfrmHorix::Ayarlar1Click);
    connect(m_tray->aboutUs(), &QAction::triggered, this, &TfrmHorix::AboutUs1Click);
    connect(m_tray->exit(), &QAction::triggered, this, &TfrmHorix::Exit1Click);
}

void TfrmHorix::takeLayout(QSize clockSize, bool centred)
{
    resize(clockSize.expandedTo(QSize(1, 1)));
    if (centred)
        m_screens.forgetMove();
    // Any other layout keeps the top-left where the clock was put; one moved
    // off its place by the screens is fitted on them again at its new size.
    const std::optional<QPoint> &place = m_controller.place();
    if (place && !m_compositorPlaces) {
        m_screens.refit(QRect(*place, size()));
        moveToShownPlace();
    }
    followFullScreen();
}

void TfrmHorix::present(const FrameChange &change)
{
    const QImage &frame = m_controller.composer().frame();
    const std::span<const QRect> areas = change.areas;
    if (m_blank || change.newShape) {
        m_shape = translucent() ? ::visibleRegion(frame)
                                : regionWithoutKeyColor(frame, toQColor(Colors::clGray).rgb());
        applyShape();
    }
    m_blank = false;

    // Straight onto the window where the window system allows it: the
    // toolkit's paint and flush would wake the clock more than once a tick.
    if (areas.empty() || (isVisible() && X11Window::putImage(windowHandle(), frame, areas)))
        return;
    // The boxes are in device pixels; a scaled window is painted whole on
    // this rare path rather than converting them back.
    if (devicePixelRatio() != 1) {
        update();
        return;
    }
    QRegion region;
    for (const QRect &rect : areas)
        region += rect;
    update(region);
}

void TfrmHorix::compositingChanged(bool running)
{
    m_compositing = running;
    followSmoothness();
}

void TfrmHorix::followSmoothness()
{
    const SettingsStore *store = m_controller.store();
    const bool wanted = m_compositing && (!store || smoothEdges(store->settings()));
    const bool alpha = wanted || m_compositorPlaces;
    if (wanted == smooth() && alpha == translucent())
        return;
    m_fineness = wanted ? 3 : 1;
    m_translucent = alpha;
    m_controller.composer().setAlpha(alpha ? std::optional(m_fineness) : std::nullopt);
    // The alpha channel belongs to the native window: a new one is made, and
    // shown once the frame for it is drawn.
    const bool wasVisible = isVisible();
    const QPoint at = shownPlace();
    hide();
    if (windowHandle())
        destroy();
    setAttribute(Qt::WA_TranslucentBackground, alpha);
    move(at);
    if (wasVisible)
        show();
}

void TfrmHorix::announceTime()
{
    // Once a minute, or when the lines change: a screen reader would
    // otherwise hear of a change every second.
    const QDateTime &shown = m_controller.tickTime();
    const QTime now = shown.time();
    const int minute = now.hour() * 60 + now.minute();
    std::vector<DigitalLine> zones = m_controller.composer().zoneLinesShown();
    if (minute == m_announcedMinute && shown.date() == m_announcedDate && zones == m_announcedZones)
        return;
    m_announcedMinute = minute;
    m_announcedDate = shown.date();
    m_announcedZones = std::move(zones);
    const QLocale locale;
    const auto spoken = [&locale](const QTime &time) {
        return locale.toString(QTime(time.hour(), time.minute()), QLocale::ShortFormat);
    };
    const QString time = spoken(now);
    //: The clock's name for screen readers; %1 is the time.
    setAccessibleName(tr("Velto Horix, %1").arg(time));
    // Each zone's line as it reads, its label (or its city) and its time.
    QStringList lines;
    for (const DigitalLine &line : m_announcedZones) {
        const QTime there = shown.toTimeZone(QTimeZone(line.zone.toUtf8())).time();
        lines << (line.label.isEmpty() ? cityOf(line.zone) : line.label) + u' ' + spoken(there) +
                     u'.';
    }
    lines << clockHint();
    //: Read by screen readers: %1 is the date, %2 the time, %3 the other zones' lines, then the
    //: hint.
    setAccessibleDescription(
        tr("%1, %2. %3")
            .arg(locale.toString(m_announcedDate, QLocale::LongFormat), time, lines.join(u' ')));
}

void TfrmHorix::showNothing()
{
    m_blank = true;
    m_shape = QRegion();
    applyShape();
}

void TfrmHorix::setStayOnTop(bool onTop)
{
    m_stayOnTop = onTop;
    m_belowFullScreen = belowFullScreen();
    const bool above = onTop && !m_belowFullScreen;
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == above &&
        windowFlags().testFlag(Qt::WindowStaysOnBottomHint) != above)
        return;
    // Changing the flags hides the window and makes a new native one.
    const bool wasVisible = isVisible();
    const QPoint at = shownPlace();
    setWindowFlag(Qt::WindowStaysOnTopHint, above);
    setWindowFlag(Qt::WindowStaysOnBottomHint, !above);
    move(at);
    if (wasVisible)
        show();
    keepOpenedWindowsAbove();
}

void TfrmHorix::setAllDesktops(bool all)
{
    if (all == m_allDesktops)
        return;
    m_allDesktops = all;
    // The window manager reads where a window goes as the window is mapped.
    if (isVisible()) {
        const QPoint at = shownPlace();
        hide();
        move(at);
        show();
    }
}

void TfrmHorix::setOpacity(int percent)
{
    // On X11 the compositor blends the window as a whole (the window's opacity
    // property), whichever look it has, at no cost to a tick; without one the
    // window stays opaque. A Wayland compositor takes no such property: there
    // the frame is painted with it.
    setWindowOpacity(std::clamp(percent, MinOpacity, 100) / 100.0);
    update();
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

bool TfrmHorix::belowFullScreen() const
{
    const SettingsStore *store = m_controller.store();
    if (!m_stayOnTop || (store && isOn(store->settings().AboveFullScreen)))
        return false;
    // The window system's windows are in device pixels.
    const QTransform toDevice = QTransform::fromScale(devicePixelRatio(), devicePixelRatio());
    QList<QRect> monitors;
    for (const QRect &screen : m_screens.screens())
        monitors << toDevice.mapRect(screen);
    return clockStepsBelow(m_fullScreen.windows(), monitors,
                           toDevice.mapRect(QRect(shownPlace(), size())));
}

void TfrmHorix::followFullScreen()
{
    const bool below = belowFullScreen();
    if (below == m_belowFullScreen)
        return;
    m_belowFullScreen = below;
    // In place: a native window made anew would be mapped anew, and a window
    // manager may give it the focus the full-screen window has. Below the
    // other windows rather than among them, where mutter stacks it over the
    // full-screen one.
    WindowStacking::setAboveOrBelow(this, !below);
    keepOpenedWindowsAbove();
}

void TfrmHorix::applyShape()
{
    // Smooth edges need no shape to look right, but the window manager's
    // frame takes its shape from the window and would otherwise catch the
    // pointer over fully transparent pixels. A compositor that places the
    // windows takes only where the pointer goes, in logical pixels.
    QWindow *window = windowHandle();
    if (!window)
        return;
    if (!m_compositorPlaces) {
        X11Window::setShape(window, m_shape);
        return;
    }
    // Qt's Wayland platform (6.4) takes the mask for the input region and no
    // notice of the lock's flag. A locked clock's mask lies wholly outside the
    // window, an empty input region: an empty mask would be the whole window.
    if (locked()) {
        window->setMask(QRegion(-1, -1, 1, 1));
        return;
    }
    const qreal ratio = devicePixelRatio();
    window->setMask(ratio == 1 ? m_shape
                               : QTransform::fromScale(1 / ratio, 1 / ratio).map(m_shape));
}

bool TfrmHorix::locked() const
{
    return m_tray->lockInPlace()->isChecked();
}

void TfrmHorix::applyLock()
{
    // Qt's X11 platform empties the input shape for this flag, on the shown
    // window, neither making it anew nor moving it, and gives a whole one
    // back when it is cleared; its Wayland platform takes the mask alone.
    if (QWindow *window = windowHandle())
        window->setFlag(Qt::WindowTransparentForInput, locked());
}

void TfrmHorix::takeLock(const ClockSettings &settings)
{
    // A start without a tray to unlock from is locked all the same: the tray
    // often comes up after the programs started at login, and a second start
    // unlocks the clock.
    m_tray->lockInPlace()->setChecked(isOn(settings.Locked));
    applyLock();
    applyShape();
}

void TfrmHorix::takeStandingPlace()
{
    if (m_screens.moved() || !isVisible())
        return;
    // In device pixels from the X server, where the window manager's last
    // word on the place is, whatever the toolkit last asked for.
    if (const std::optional<QPoint> standing = X11Window::placeOnScreen(windowHandle())) {
        const qreal ratio = devicePixelRatio();
        m_controller.setPlace(QPoint(qRound(standing->x() / ratio), qRound(standing->y() / ratio)));
    }
}

void TfrmHorix::setVisible(bool visible)
{
    // The first frame is drawn before QWidget creates the native window, so the
    // window is created at the face's size. Resizing it unmapped just before the
    // map races the window manager's reparenting: Qt may then take the frame's
    // interim origin for the window's position, and a drag or "Exit" starts there.
    if (visible && !isVisible()) {
        // A choice saved in the settings window takes effect as the clock
        // comes back.
        followSmoothness();
        Timer1Timer();
        moveToShownPlace();
    }
    QWidget::setVisible(visible);
}

void TfrmHorix::moveClock(QPoint topLeft)
{
    m_controller.setPlace(topLeft);
    m_screens.forgetMove();
    move(topLeft);
    followFullScreen();
}

void TfrmHorix::screensChanged()
{
    const std::optional<QPoint> &place = m_controller.place();
    m_screens.follow(place ? std::optional(QRect(*place, size())) : std::nullopt);
    moveToShownPlace();
    followFullScreen();
}

void TfrmHorix::moveToShownPlace()
{
    if (pos() != shownPlace())
        move(shownPlace());
}

void TfrmHorix::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // On the screen, the place is the user's (a drag) or the window
    // manager's. While the window is being mapped, Qt may report the origin of
    // the frame the window manager is putting it in, so that does not count;
    // nor does the window manager's rescue of a clock a change of screens
    // left off them, which the clock does itself without losing its place.
    if (!isVisible() || !windowHandle() || !windowHandle()->isExposed() || pos() == shownPlace())
        return;
    if (m_dragging || (!m_screens.moved() && !m_screens.settling())) {
        m_controller.setPlace(pos());
        m_screens.forgetMove();
        followFullScreen();
    }
}

void TfrmHorix::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The native window may be new: it needs its shape and task-bar state again.
    create();
    X11Window::skipTaskbar(windowHandle());
    // A dock stays up when the user shows the desktop; one below all windows
    // stays a window like any other there.
    X11Window::showOnAllDesktops(windowHandle(), m_allDesktops,
                                 m_allDesktops && WindowStacking::staysOnTop(this));
    m_askAllDesktops = m_allDesktops;
    applyLock();
    applyShape();
    windowHandle()->installEventFilter(this);
}

bool TfrmHorix::eventFilter(QObject *watched, QEvent *event)
{
    // Ticks send their bands straight to the window, past Qt's copy of it, so
    // what the window system asks for again is painted from the frame rather
    // than flushed from that copy.
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        update();
        if (m_askAllDesktops) {
            m_askAllDesktops = false;
            if (X11Window::askForAllDesktops(windowHandle()))
                keepOpenedWindowsAbove();
        }
        // A window manager takes the input shape for its frame only from a
        // change it sees once it manages the window: the empty one of a
        // locked clock is sent again as the window shows.
        if (locked())
            applyShape();
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmHorix::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (translucent()) {
        const qreal ratio = devicePixelRatio();
        const QRect rect = event->rect();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(rect, frame(), QRect(rect.topLeft() * ratio, rect.size() * ratio));
        if (m_compositorPlaces && windowOpacity() < 1) {
            painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            painter.fillRect(rect, QColor(0, 0, 0, qRound(windowOpacity() * 255)));
        }
        return;
    }
    painter.drawImage(event->rect(), frame(), m_controller.composer().toDevice(event->rect()));
}

void TfrmHorix::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressGlobal = event->globalPosition();
        m_pressLocal = event->position();
    } else if (event->button() == Qt::RightButton) {
        m_tray->menu()->popup(event->globalPosition().toPoint());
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
        // The compositor moves the window itself, with the pointer, and
        // keeps where it leaves it to itself.
        if (m_compositorPlaces) {
            m_pressed = m_dragging = false;
            windowHandle()->startSystemMove();
            return;
        }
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

void TfrmHorix::LockInPlace1Click()
{
    // Unlocked, Qt gives the X window an input shape of its whole rectangle;
    // the key colour's is put back.
    applyLock();
    applyShape();
    m_controller.storeNow(settingKey("vcbxLocked"),
                          locked() ? QStringLiteral("1") : QStringLiteral("0"));
    if (locked() && !ClockTray::hostPresent())
        tell(tr("The clock now lets every click through to the windows below it. No tray shows "
                "its icon here: to unlock the clock, start Velto Horix again."));
}

void TfrmHorix::tell(const QString &text)
{
    // Over the clock and above it, as the windows it opens are; while the
    // box is open the clock goes on ticking.
    auto *box = new QMessageBox(QMessageBox::Information, QGuiApplication::applicationDisplayName(),
                                text, QMessageBox::Ok, isVisible() ? this : nullptr);
    box->setAttribute(Qt::WA_DeleteOnClose);
    WindowStacking::setStaysOnTop(box, WindowStacking::staysOnTop(this));
    box->show();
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
    const bool wasLocked = locked();
    if (wasLocked) {
        m_tray->lockInPlace()->setChecked(false);
        LockInPlace1Click();
    }
    if (m_settings && m_settings->isVisible())
        WindowStacking::bringForward(m_settings);
    else
        ShowClock1Click();
    if (wasLocked)
        tell(tr("The clock was locked in place. Starting Velto Horix again has unlocked it: it "
                "takes clicks again."));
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
    // The position is kept on the way out, where the clock stands; when the
    // file refuses it the user is told, and the clock closes all the same
    // rather than refusing to quit. A place the program cannot know is not
    // stored: the one in the file stays.
    try {
        takeStandingPlace();
        m_controller.storeOnExit(pos());
    } catch (const AppError &error) {
        // Over the clock and above it, as the windows it opens are; a clock
        // the tray hid has no window to open over.
        QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                        tr("The clock's place could not be stored: %1").arg(error.message()),
                        QMessageBox::Ok, isVisible() ? this : nullptr);
        WindowStacking::setStaysOnTop(&box, WindowStacking::staysOnTop(this));
        box.exec();
    }
    m_tray->hideIcon();
    QApplication::quit();
}
