/*
 * Passes each tick to the schedule and plays what it finds due, through a player made on first use
 * and then kept.
 */
#include "chimes.h"

#include "clocksettings.h"

Chimes::Chimes(PlayerMaker makePlayer)
    : m_makePlayer(std::move(makePlayer))
{}

Chimes::~Chimes() = default;

void Chimes::setPlayerMaker(PlayerMaker makePlayer)
{
    m_makePlayer = std::move(makePlayer);
    m_player.reset();
}

void Chimes::tick(const ClockSettings &settings, const QDateTime &now)
{
    // Stored before the check below, so chimes switched on mid-run already have a previous tick to
    // measure from.
    const QDateTime previous = std::exchange(m_previous, now);
    // Read every tick, so a save takes effect at once; off, that is one compare.
    if (!isOn(settings.Chime))
        return;
    const ChimeSettings chime = chimeSettings(settings);
    if (const std::optional<ChimeKind> due = chimeDue(chime, previous, now))
        play(*due, chime.volumePercent);
}

void Chimes::play(ChimeKind kind, int volumePercent)
{
    if (!m_player)
        m_player = m_makePlayer();
    if (m_player)
        m_player->play(kind, volumePercent);
}
