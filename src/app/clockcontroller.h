#pragma once

#include "chimes.h"
#include "desktop.h"
#include "framecomposer.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QTimer>
#include <functional>
#include <optional>

class SettingsStore;
struct SettingKey;
class TimeChangeWatch;

// Runs the clock: the tick, once a second just past the second, shown or
// hidden, which composes the frame from what the clock draws from; and where
// the clock stands, with its storing. The window is told by signals what a
// tick asks of it.
class ClockController : public QObject
{
    Q_OBJECT

public:
    // `devicePixelRatio` is that of the window's screen; `storesPlace` false
    // where the window system places the clock, as the program cannot know
    // where it stands: the place in the file stays for the next start on X11.
    ClockController(NowProvider now, std::function<qreal()> devicePixelRatio, bool storesPlace,
                    QObject *parent = nullptr);

    // What the clock draws from, read every tick; it outlives the controller
    // or the next call.
    void setInput(const ClockInput *input) { m_composer.setInput(input); }
    // The settings file the place goes to; without one no tick draws.
    void setStore(SettingsStore *store) { m_store = store; }
    SettingsStore *store() const { return m_store; }
    FrameComposer &composer() { return m_composer; }
    // Rung by the tick from the saved settings.
    Chimes &chimes() { return m_chimes; }
    const FrameComposer &composer() const { return m_composer; }

    // Runs one tick now: the frame, then the chime due; an error it raises is
    // reported, and the clock goes on.
    void tick();
    // The time may have jumped (the clock was set, the machine woke, the time
    // zone changed): the tick runs now, and the timer is aimed at the next
    // second from there. The tick rings no chime missed in the jump.
    void timeChanged();
    // Runs timeChanged on each of the watch's notices; a new time zone is
    // looked up first.
    void followTimeChanges(TimeChangeWatch *watch);
    const QTimer &tickTimer() const { return Timer1; }
    // The time the last tick showed.
    const QDateTime &tickTime() const { return m_tickTime; }

    // Where the clock stands, kept apart from the native window's place: the
    // place reported for a hidden window, or one being mapped, is not to be
    // trusted (it may be the origin of the window manager's frame). None
    // until the clock is first placed.
    const std::optional<QPoint> &place() const { return m_place; }
    void setPlace(QPoint place) { m_place = place; }
    // Stores where the clock stands, its place or else `standing`, on the way
    // out. Raises AppError when the file refuses it.
    void storeOnExit(QPoint standing);
    // Writes one setting the menu changes at once; a refusal is told as the
    // place's is, and the value is kept for this run all the same.
    void storeNow(const SettingKey &key, const QString &value);

signals:
    // A layout gave the clock `size`; `centred` when it was asked for, and
    // the clock's place is now centred on the screen.
    void laidOut(QSize size, bool centred);
    // A tick composed the frame; `change` is what it changed.
    void composed(const FrameChange &change);
    // A tick failed: nothing shows until one succeeds.
    void failed();

private:
    // Fires the next tick just after the second that follows `millisecond`,
    // the current one into this second.
    void armTimer(int millisecond);
    // After a tick `millisecond` into its second: keeps the timer or aims it again.
    void keepOnTheSecond(int millisecond);
    void layoutPass();
    void storePosition(QPoint place);
    // Runs a write of the file; its refusal is told once.
    template<typename Write> void tellRefusal(Write write);

    NowProvider m_now;
    QDateTime m_tickTime; // the time this tick shows
    QElapsedTimer m_tickStarted;
    QTimer Timer1; // the tick
    FrameComposer m_composer;
    Chimes m_chimes;
    SettingsStore *m_store = nullptr;
    const bool m_storesPlace;
    std::optional<QPoint> m_place;
};
