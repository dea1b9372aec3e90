#include "timechangewatch.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <array>
#include <climits>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

const QString timedate = QStringLiteral("org.freedesktop.timedate1");

// What tells one zone file from another: the link (if it is one) and the file
// it leads to, each by its inode and the time it was last written.
std::array<qint64, 4> zoneFileState(const QByteArray &path)
{
    std::array<qint64, 4> state{-1, -1, -1, -1};
    struct stat link
    {};
    if (lstat(path.constData(), &link) == 0)
        state[0] = qint64(link.st_ino),
        state[1] = qint64(link.st_mtim.tv_sec) * 1000000000 + link.st_mtim.tv_nsec;
    struct stat file
    {};
    if (stat(path.constData(), &file) == 0)
        state[2] = qint64(file.st_ino),
        state[3] = qint64(file.st_mtim.tv_sec) * 1000000000 + file.st_mtim.tv_nsec;
    return state;
}

} // namespace

TimeChangeWatch::ClockSetNotice TimeChangeWatch::kernelClockSetNotice()
{
    const int fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0)
        return {};
    // Armed at the far end of time, it never expires; it is only cancelled.
    const auto arm = [fd] {
        itimerspec farAway{};
        farAway.it_value.tv_sec = INT_MAX;
        timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &farAway, nullptr);
    };
    arm();
    return {fd, arm};
}

TimeChangeWatch::TimeChangeWatch(ClockSetNotice notice, const QString &zoneFile,
                                 const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_clockSet(std::move(notice))
{
    if (m_clockSet.fd >= 0) {
        m_clockSetNotifier = new QSocketNotifier(m_clockSet.fd, QSocketNotifier::Read, this);
        connect(m_clockSetNotifier, &QSocketNotifier::activated, this, [this] {
            // A cancelled timer reads ECANCELED; a stand-in gives bytes.
            char drained[64];
            while (read(m_clockSet.fd, drained, sizeof drained) > 0) {
            }
            if (m_clockSet.rearm)
                m_clockSet.rearm();
            emit clockSet();
        });
    }
    if (!zoneFile.isEmpty()) {
        // The folder, not the file: a new zone usually replaces the file (or
        // the link), which would end a watch on the file itself.
        m_zoneWatcher = new QFileSystemWatcher(this);
        const QByteArray path = QFile::encodeName(QFileInfo(zoneFile).absoluteFilePath());
        m_zoneWatcher->addPath(QFileInfo(zoneFile).absolutePath());
        connect(m_zoneWatcher, &QFileSystemWatcher::directoryChanged, this,
                [this, path, state = zoneFileState(path)]() mutable {
                    // Other files of the folder change too; only a new zone counts.
                    const auto now = zoneFileState(path);
                    if (now == state)
                        return;
                    state = now;
                    emit zoneChanged();
                });
    }
    if (bus.isConnected()) {
        QDBusConnection(bus).connect(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
            this, SLOT(prepareForSleep(bool)));
        QDBusConnection(bus).connect(timedate, QStringLiteral("/org/freedesktop/timedate1"),
                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                     QStringLiteral("PropertiesChanged"), this,
                                     SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    }
}

TimeChangeWatch::~TimeChangeWatch()
{
    if (m_clockSet.fd >= 0)
        close(m_clockSet.fd);
}

std::unique_ptr<TimeChangeWatch> TimeChangeWatch::forThisMachine(QObject *parent)
{
    return std::make_unique<TimeChangeWatch>(kernelClockSetNotice(),
                                             QStringLiteral("/etc/localtime"),
                                             QDBusConnection::systemBus(), parent);
}

void TimeChangeWatch::prepareForSleep(bool sleeping)
{
    if (!sleeping)
        emit resumed();
}

void TimeChangeWatch::propertiesChanged(const QString &interface, const QVariantMap &changed,
                                        const QStringList &invalidated)
{
    if (interface == timedate && (changed.contains(QStringLiteral("Timezone")) ||
                                  invalidated.contains(QStringLiteral("Timezone"))))
        emit zoneChanged();
}
