#include "singleinstance.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

SingleInstance::SingleInstance(const QString &socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(socketPath)
    , m_lock(socketPath + QStringLiteral(".lock"))
{
    // Only a lock whose process is gone is stale; a clock runs for days.
    m_lock.setStaleLockTime(0);
    m_first = m_lock.tryLock(0);
    if (!m_first)
        return;
    // A socket left by a clock that crashed would refuse the new one.
    QLocalServer::removeServer(m_socketPath);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(m_socketPath);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            socket->disconnectFromServer();
            socket->deleteLater();
            emit activationRequested();
        }
    });
}

bool SingleInstance::activateFirst(int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    do {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(int(deadline.remainingTime()))) {
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return false;
}

QString instanceSocketPath(const QString &runtimeDir, const QString &platform,
                           const QString &display)
{
    // The display's name may hold '/' (a remote display's host and protocol).
    QString name = platform + u'-' + display;
    for (QChar &c : name) {
        if (!c.isLetterOrNumber() && c != u'-' && c != u'.')
            c = u'_';
    }
    return runtimeDir + QStringLiteral("/velto-horix-") + name;
}

QString currentInstanceSocketPath()
{
    const QString platform = QGuiApplication::platformName();
    const char *display = platform == QLatin1String("wayland") ? "WAYLAND_DISPLAY" : "DISPLAY";
    return instanceSocketPath(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                              platform, qEnvironmentVariable(display));
}
