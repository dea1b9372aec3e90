#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class QFileSystemWatcher;
class QSocketNotifier;

// Tells when the time shown may have jumped: the system clock was set (by
// anyone), the machine resumed from sleep, or the time zone changed. Nothing
// polls: the kernel, the login manager and the time zone file tell.
class TimeChangeWatch : public QObject
{
    Q_OBJECT

public:
    // A descriptor that turns readable when the wall clock is set, and how to
    // wait for the next setting once it did.
    struct ClockSetNotice
    {
        int fd = -1;
        std::function<void()> rearm;
    };
    // The kernel's: a timer on the wall clock that is cancelled when the clock
    // is set (timerfd with TFD_TIMER_CANCEL_ON_SET). An fd of -1 where the
    // kernel has none.
    static ClockSetNotice kernelClockSetNotice();

    // Watches the notice (and closes its descriptor at the end), the folder of
    // `zoneFile` for the file being replaced or rewritten, and `bus` for
    // logind's resume and timedated's new time zone. An empty `zoneFile` or a
    // bus not connected leaves that source out.
    TimeChangeWatch(ClockSetNotice notice, const QString &zoneFile, const QDBusConnection &bus,
                    QObject *parent = nullptr);
    ~TimeChangeWatch() override;

    // The machine's: the kernel's notice, /etc/localtime and the system bus.
    static std::unique_ptr<TimeChangeWatch> forThisMachine(QObject *parent = nullptr);

signals:
    void clockSet();
    void resumed();
    void zoneChanged();

private slots:
    void prepareForSleep(bool sleeping);
    void propertiesChanged(const QString &interface, const QVariantMap &changed,
                           const QStringList &invalidated);

private:
    ClockSetNotice m_clockSet;
    QSocketNotifier *m_clockSetNotifier = nullptr;
    QFileSystemWatcher *m_zoneWatcher = nullptr;
};
