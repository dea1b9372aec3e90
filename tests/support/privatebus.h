#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QStringList>

// A D-Bus daemon of the test's own, ended with it: stand-ins for the system's
// services register on it, and the code under test talks to them there.
class PrivateBus
{
public:
    PrivateBus()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1")});
        m_started = m_daemon.waitForStarted(5000);
        if (m_started && m_daemon.waitForReadyRead(5000))
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }

    ~PrivateBus()
    {
        for (const QString &name : m_names)
            QDBusConnection::disconnectFromBus(name);
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    // False where dbus-daemon is not installed.
    bool started() const { return m_started; }
    // Where it listens; empty when it did not say.
    const QString &address() const { return m_address; }

    // A connection of its own under `name`, closed with the bus.
    QDBusConnection connect(const QString &name)
    {
        m_names << name;
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QProcess m_daemon;
    bool m_started = false;
    QString m_address;
    QStringList m_names;
};
