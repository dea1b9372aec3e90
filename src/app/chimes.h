#pragma once

#include "chimeschedule.h"

#include <QDateTime>

#include <functional>
#include <memory>

// What plays a chime. The real one goes through the desktop's sound system;
// tests give their own.
class ChimePlayer
{
public:
    virtual ~ChimePlayer() = default;
    // Starts the chime of `kind` and returns; it plays on by itself.
    virtual void play(ChimeKind kind, int volumePercent) = 0;
};

// The clock's chimes: each tick asks the schedule whether a chime is due and
// plays it. The player is made when a chime first plays, so a clock whose
// chimes are off never reaches the sound system.
class Chimes
{
public:
    using PlayerMaker = std::function<std::unique_ptr<ChimePlayer>()>;

    explicit Chimes(PlayerMaker makePlayer);
    ~Chimes();

    // For a player of the test's own; the one made already is dropped.
    void setPlayerMaker(PlayerMaker makePlayer);

    // The tick at `now`, drawn from `settings`, as saved.
    void tick(const ClockSettings &settings, const QDateTime &now);
    // The time jumped: the tick after it rings nothing.
    void timeJumped() { m_previous = {}; }
    // Plays the chime of `kind` now, as the user asked to hear it.
    void play(ChimeKind kind, int volumePercent);

private:
    PlayerMaker m_makePlayer;
    std::unique_ptr<ChimePlayer> m_player;
    QDateTime m_previous; // the last tick's time
};
