/*
 * Rectangle arithmetic that keeps a clock or window on the screens. placeAfterChange prefers the
 * chosen place, tested with coveredBy, and otherwise uses nearestScreen to pick the screen left
 * and the screen to go to, then has fitOnto carry the edge distances over. fitWindow stands apart
 * and centres a window within the free area. No state is kept between calls; the caller passes the
 * last Placement back in.
 */
#include "screenplacement.h"

#include <QRegion>
#include <algorithm>
#include <limits>

namespace {

// The gap between two rectangles along one axis, 0 where they overlap on it.
int gap(int firstLow, int firstHigh, int secondLow, int secondHigh)
{
    // QRect's right and bottom are inclusive, so rectangles side by side are 1 apart: 0..99 and
    // 100..199 give 100 - 99.
    return std::max({0, secondLow - firstHigh, firstLow - secondHigh});
}

qint64 distanceSquared(const QRect &a, const QRect &b)
{
    const qint64 dx = gap(a.left(), a.right(), b.left(), b.right());
    const qint64 dy = gap(a.top(), a.bottom(), b.top(), b.bottom());
    return dx * dx + dy * dy;
}

// Along one axis: as far from the nearer edge of the old span as before,
// then inside the new span.
int keepFromNearerEdge(int low, int size, int fromLow, int fromSize, int toLow, int toSize)
{
    const int fromStart = low - fromLow;
    const int fromEnd = fromLow + fromSize - (low + size);
    const int at = fromStart <= fromEnd ? toLow + std::max(0, fromStart)
                                        : toLow + toSize - size - std::max(0, fromEnd);
    // The outer max comes last so that a span larger than the new one starts at toLow. For
    // example, a 200 wide span at 1700 on 0..1920 is 20 from the right edge, and on 0..1280 it
    // lands at 1280 - 200 - 20 = 1060.
    return std::max(toLow, std::min(at, toLow + toSize - size));
}

} // namespace

bool coveredBy(const QRect &rect, const QList<QRect> &screens)
{
    // Subtracting the screens one by one lets several of them cover the rectangle together. An
    // empty rectangle counts as covered, even with no screens.
    QRegion outside(rect);
    for (const QRect &screen : screens)
        outside -= screen;
    return outside.isEmpty();
}

std::optional<QRect> nearestScreen(const QRect &rect, const QList<QRect> &screens)
{
    std::optional<QRect> best;
    qint64 bestOverlap = 0;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const QRect &screen : screens) {
        const QRect overlap = rect.intersected(screen);
        const qint64 area = qint64(overlap.width()) * overlap.height();
        const qint64 distance = distanceSquared(rect, screen);
        // Distance counts only until some screen overlaps; from then on only a larger overlap
        // wins. On a tie the earlier screen in the list stays.
        if (area > bestOverlap || (bestOverlap == 0 && area == 0 && distance < bestDistance)) {
            best = screen;
            bestOverlap = area;
            bestDistance = distance;
        }
    }
    return best;
}

QPoint fitOnto(const QRect &rect, const QRect &from, const QRect &to)
{
    return QPoint(keepFromNearerEdge(rect.left(), rect.width(), from.left(), from.width(),
                                     to.left(), to.width()),
                  keepFromNearerEdge(rect.top(), rect.height(), from.top(), from.height(), to.top(),
                                     to.height()));
}

Placement placeAfterChange(const QRect &chosen, const Placement &shown, const QList<QRect> &before,
                           const QList<QRect> &after)
{
    if (coveredBy(chosen, after))
        return {chosen.topLeft(), false};
    const QRect now(shown.topLeft, chosen.size());
    // A clock already moved is placed anew on each change. One at its chosen place has lost part
    // only if the old screens showed it whole.
    const bool lostPart = shown.moved || coveredBy(now, before);
    const bool lostAll = !std::any_of(
        after.begin(), after.end(), [&now](const QRect &screen) { return screen.intersects(now); });
    if (!lostPart && !lostAll)
        return shown;
    const std::optional<QRect> to = nearestScreen(now, after);
    if (!to)
        return shown;
    // With no old screens the target stands in for the old one, so the clock is just pushed inside
    // it.
    const QRect from = nearestScreen(now, before).value_or(*to);
    return {fitOnto(now, from, *to), true};
}

QRect fitWindow(const QSize &designed, const QSize &screen, const QRect &available)
{
    const QSize size = available.isEmpty() ? designed : designed.boundedTo(available.size());
    QRect shown(
        QPoint(screen.width() / 2 - size.width() / 2, screen.height() / 2 - size.height() / 2),
        size);
    if (available.isEmpty())
        return shown;
    // Bounding the size by the free area first keeps clamp's upper limit from falling below its
    // lower one, which std::clamp requires.
    shown.moveLeft(
        std::clamp(shown.left(), available.left(), available.right() + 1 - size.width()));
    shown.moveTop(std::clamp(shown.top(), available.top(), available.bottom() + 1 - size.height()));
    return shown;
}
