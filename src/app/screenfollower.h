#pragma once

#include "desktop.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <optional>

class QScreen;

// Follows the screens the clock is shown on. When they change, it says where
// the clock is to be shown: back at its place when the screens show it whole
// there, or wholly on the nearest screen when the change took part of it
// away. The place itself stays, for the screen that comes back.
class ScreenFollower : public QObject
{
    Q_OBJECT

public:
    // Watches Qt's screens and the X server's screen size; `screens` tells
    // where the screens are.
    explicit ScreenFollower(ScreensProvider screens, QObject *parent = nullptr);

    // Takes the screens as they are now, and shows the clock that stands at
    // `clock` (its place and size) where they let it, if it has a place yet.
    void follow(const std::optional<QRect> &clock);
    // A clock a change of screens moved, at its place with a new size, fitted
    // on them again.
    void refit(const QRect &clock);
    // The clock was put at a place of its own: shown there from now on.
    void forgetMove() { m_movedTo.reset(); }

    // Where the clock whose place is `place` is shown.
    QPoint shownPlace(QPoint place) const { return m_movedTo.value_or(place); }
    // The screens as the clock was last placed on them.
    const QList<QRect> &screens() const { return m_screenRects; }
    // Whether a change of screens moved the clock off its place.
    bool moved() const { return m_movedTo.has_value(); }
    // Qt is telling of a change not yet followed: a move of the window now is
    // the window manager's, not the user's.
    bool settling() const { return m_settling.isActive(); }

signals:
    // Qt's notices of a change of screens have settled.
    void screensChanged();

private:
    void watchScreen(QScreen *screen);
    void place(const QRect &clock, const QList<QRect> &before);

    ScreensProvider m_screens;
    QList<QRect> m_screenRects; // as the clock was last placed on them
    QTimer m_settling;          // one placement for the burst of notices a change brings
    std::optional<QPoint> m_movedTo;
};
