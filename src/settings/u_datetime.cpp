#include "u_datetime.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <optional>

namespace {

const QString service = QStringLiteral("org.freedesktop.timedate1");

// The system may wait for the user to type a password: give it time.
constexpr int answerTimeoutMs = 5 * 60 * 1000;

QString refusalText(const QDBusError &error)
{
    if (error.type() == QDBusError::ServiceUnknown || error.type() == QDBusError::NoServer)
        return QCoreApplication::translate(
            "DateTime", "The system's date and time service (systemd-timedated) is not "
                        "available.");
    if (error.name() == QLatin1String("org.freedesktop.timedate1.AutomaticTimeSyncEnabled"))
        return QCoreApplication::translate(
            "DateTime", "Automatic time synchronisation is on. Turn it off to set the "
                        "clock by hand.");
    if (error.type() == QDBusError::AccessDenied ||
        error.name() ==
            QLatin1String("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"))
        return QCoreApplication::translate("DateTime",
                                           "You are not allowed to change the system clock.");
    return error.message().isEmpty() ? error.name() : error.message();
}

} // namespace

TimeSetter timedateSetter(const QDBusConnection &bus)
{
    return [bus](const QDateTime &local, std::function<void(const QString &)> done) {
        if (!bus.isConnected()) {
            done(QCoreApplication::translate("DateTime", "The system bus is not available: %1")
                     .arg(bus.lastError().message()));
            return;
        }
        QDBusMessage call =
            QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/timedate1"),
                                           service, QStringLiteral("SetTime"));
        // Absolute time in microseconds since the epoch; the user may be asked
        // to authorise it.
        call << utcMicroseconds(local.date(), local.time()) << false << true;
        call.setInteractiveAuthorizationAllowed(true);
        auto *watcher =
            new QDBusPendingCallWatcher(QDBusConnection(bus).asyncCall(call, answerTimeoutMs));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [done = std::move(done)](QDBusPendingCallWatcher *answered) {
                             const QDBusPendingReply<> reply = *answered;
                             done(reply.isError() ? refusalText(reply.error()) : QString());
                             answered->deleteLater();
                         });
    };
}

qint64 utcMicroseconds(const QDate &date, const QTime &time)
{
    // The wall-clock reading counted as if it were UTC, less the offset in
    // force at the moment it names. Around a change of offset a reading may
    // name two moments, or none; the offsets a day before and a day after
    // are the only candidates.
    const qint64 wall =
        QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    const auto offsetAt = [](qint64 utcMs) {
        return qint64(QDateTime::fromMSecsSinceEpoch(utcMs, Qt::LocalTime).offsetFromUtc()) * 1000;
    };
    constexpr qint64 dayMs = 24 * 3600 * 1000;
    const qint64 before = offsetAt(wall - dayMs);
    const qint64 after = offsetAt(wall + dayMs);
    std::optional<qint64> moment;
    for (const qint64 offset : {before, after}) {
        const qint64 candidate = wall - offset;
        if (offsetAt(candidate) == offset && (!moment || candidate < *moment))
            moment = candidate;
    }
    return moment.value_or(wall - before) * 1000;
}

void SetPCDateTime(const PCClock &clock, const QDateTime &value)
{
    clock.set(
        value, clock.done ? clock.done : [](const QString &) {});
}

void SetPCDate(const PCClock &clock, const QDate &date)
{
    SetPCDateTime(clock, QDateTime(date, clock.now().time()));
}

void SetPCTime(const PCClock &clock, const QTime &time)
{
    SetPCDateTime(clock, QDateTime(clock.now().date(), time));
}
