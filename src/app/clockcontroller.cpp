#include "clockcontroller.h"

#include "apperror.h"
#include "canberraplayer.h"
#include "errorreport.h"
#include "localclock.h"
#include "settingsstore.h"
#include "timechangewatch.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Fires a little after the second turns, so the second shown is never early.
constexpr int tickMargin = 5;
// How far past that mark a tick may land before the timer is aimed again.
constexpr int tickSlack = 20;

} // namespace

ClockController::ClockController(NowProvider now, std::function<qreal()> devicePixelRatio,
                                 bool storesPlace, QObject *parent)
    : QObject(parent)
    , m_now(std::move(now))
    , m_composer(std::move(devicePixelRatio))
    , m_chimes([] {
        return std::make_unique<CanberraPlayer>(
            chimeSoundFolders(QCoreApplication::applicationDirPath()));
    })
    , m_storesPlace(storesPlace)
{
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        m_tickStarted.start();
        tick();
        keepOnTheSecond(m_tickTime.time().msec());
    });
    armTimer(m_now().time().msec());
}

void ClockController::armTimer(int millisecond)
{
    Timer1.setSingleShot(true);
    Timer1.start(std::max(0, 1000 - millisecond % 1000) + tickMargin);
}

void ClockController::keepOnTheSecond(int millisecond)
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

void ClockController::tick()
{
    m_tickTime = m_now();
    if (!m_store)
        return;
    try {
        m_composer.takeInput();
        if (m_composer.needsLayout())
            layoutPass();
        emit composed(m_composer.compose(m_tickTime));
        if (ErrorReport *report = ErrorReport::central())
            report->succeeded();
    } catch (const AppError &error) {
        // A tick that fails leaves the clock transparent until one succeeds,
        // which draws the whole frame again.
        m_composer.discardBackground();
        emit failed();
        ErrorReport::toUser(error.message());
    }
    m_chimes.tick(m_store->settings(), m_tickTime);
}

void ClockController::timeChanged()
{
    m_chimes.timeJumped();
    m_tickStarted.start();
    tick();
    armTimer(m_tickTime.time().msec() + int(m_tickStarted.elapsed()));
}

void ClockController::followTimeChanges(TimeChangeWatch *watch)
{
    connect(watch, &TimeChangeWatch::clockSet, this, &ClockController::timeChanged);
    connect(watch, &TimeChangeWatch::resumed, this, &ClockController::timeChanged);
    connect(watch, &TimeChangeWatch::zoneChanged, this, [this] {
        LocalClock::forgetOffsets();
        timeChanged();
    });
}

void ClockController::layoutPass()
{
    const std::optional<NewLayout> newLayout = m_composer.layoutPass();
    if (!newLayout)
        return;
    if (newLayout->requested)
        m_place = centredOn(primaryScreenSize(), newLayout->clockSize);
    emit laidOut(newLayout->clockSize, newLayout->requested);
    if (m_place && m_storesPlace)
        storePosition(*m_place);
}

template<typename Write> void ClockController::tellRefusal(Write write)
{
    // A file that refuses a write must not blank the clock: the value is kept
    // in memory, and the refusal is told once rather than at every layout
    // (not at all when the load has told it already).
    const bool told = !m_store->saveRefusal().isEmpty();
    try {
        write();
    } catch (const AppError &error) {
        if (!told)
            ErrorReport::toUser(error.message());
    }
}

void ClockController::storePosition(QPoint place)
{
    tellRefusal([&] { m_store->StorePosition(place); });
}

void ClockController::storeNow(const SettingKey &key, const QString &value)
{
    if (m_store)
        tellRefusal([&] { m_store->storeNow(key, value); });
}

void ClockController::storeOnExit(QPoint standing)
{
    if (m_store && m_storesPlace)
        m_store->StorePosition(m_place.value_or(standing));
}
