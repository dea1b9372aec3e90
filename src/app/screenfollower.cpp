/*
 * Turns bursts of screen notices into one screensChanged signal and works out where the clock is
 * shown. The signal alone moves nothing: follow has to be called after it, to take the new screens
 * and place the clock on them.
 */
#include "screenfollower.h"

#include "screenplacement.h"
#include "x11window.h"

#include <QGuiApplication>
#include <QScreen>

ScreenFollower::ScreenFollower(ScreensProvider screens, QObject *parent)
    : QObject(parent)
    , m_screens(std::move(screens))
    , m_screenRects(m_screens())
{
    m_settling.setSingleShot(true);
    // Each notice restarts the timer, and at zero it fires only once control is back in the event
    // loop.
    m_settling.setInterval(0);
    connect(&m_settling, &QTimer::timeout, this, &ScreenFollower::screensChanged);
    for (QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        watchScreen(screen);
        m_settling.start();
    });
    connect(qApp, &QGuiApplication::screenRemoved, &m_settling, qOverload<>(&QTimer::start));
    X11Window::onScreenChange(this, [this] { m_settling.start(); });
}

void ScreenFollower::watchScreen(QScreen *screen)
{
    // A screen the X server resizes without a new mode tells of it only as a
    // new available or virtual geometry.
    for (const auto signal : {&QScreen::geometryChanged, &QScreen::availableGeometryChanged,
                              &QScreen::virtualGeometryChanged})
        connect(screen, signal, &m_settling, qOverload<>(&QTimer::start));
}

void ScreenFollower::follow(const std::optional<QRect> &clock)
{
    const QList<QRect> before = std::exchange(m_screenRects, m_screens());
    if (clock)
        place(*clock, before);
}

void ScreenFollower::refit(const QRect &clock)
{
    // Only the clock's size is new here, so the current screens serve as both before and after.
    if (m_movedTo)
        place(clock, m_screenRects);
}

void ScreenFollower::place(const QRect &clock, const QList<QRect> &before)
{
    const Placement shown =
        placeAfterChange(clock, {shownPlace(clock.topLeft()), moved()}, before, m_screenRects);
    // Emptied when the placement reports no move, so shownPlace falls back to the clock's own
    // place.
    m_movedTo = shown.moved ? std::optional(shown.topLeft) : std::nullopt;
}
