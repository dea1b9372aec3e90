#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// Where the clock is shown as screens come, go and change size. The place the
// user chose stays the chosen place; the clock is only shown elsewhere while
// the screens cannot show it there.

// Whether `rect` lies wholly on the screens, one or several side by side.
bool coveredBy(const QRect &rect, const QList<QRect> &screens);

// The screen `rect` overlaps most, or, overlapping none, the one nearest to it;
// none without screens.
std::optional<QRect> nearestScreen(const QRect &rect, const QList<QRect> &screens);

// `rect` moved wholly onto `to`: as far from the nearer edge of each axis of
// `from`, the screen it stood on, as it was, then kept inside `to`; at its
// left or top where it is larger than `to`.
QPoint fitOnto(const QRect &rect, const QRect &from, const QRect &to);

// Where a clock chosen to stand at `chosen` is shown once the screens changed
// from `before` to `after`, given where it is `shown` now and whether that is
// a place it was moved to. It goes back to the chosen place whenever the
// screens show it whole; otherwise it is moved wholly onto the nearest screen
// when the change left part of it off the screens, or all of it. A clock the
// user left hanging off an edge stays where it is while some of it shows.
struct Placement
{
    QPoint topLeft;
    bool moved = false; // not at the chosen place
};
Placement placeAfterChange(const QRect &chosen, const Placement &shown, const QList<QRect> &before,
                           const QList<QRect> &after);

// Where a window of the `designed` size is shown: centred on a screen of the
// `screen` size, as designed, where that lies in the screen's `available`
// area (the screen less its panels); otherwise no larger than that area, and
// moved into it.
QRect fitWindow(const QSize &designed, const QSize &screen, const QRect &available);
