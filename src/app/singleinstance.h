#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>

// One clock per user and display. The first start holds a lock and listens on
// a local socket beside it; a later start finds the lock held, connects to ask
// the first to come to the front, and ends.
//
// Plain POSIX rather than QLockFile and QLocalServer: QtNetwork, with the
// Kerberos and proxy libraries it pulls in, costs every start their loading and
// their memory for as long as the clock runs.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // `socketPath` is the socket's full path; the lock is that path + ".lock".
    explicit SingleInstance(const QString &socketPath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Whether this process holds the lock, and so listens for later starts.
    bool isFirst() const { return m_first; }

    // From a later start: asks the first to come to the front. Returns false
    // when it does not answer within `timeoutMs` (it may still be starting, so
    // this keeps trying until then).
    bool activateFirst(int timeoutMs = 5000) const;

signals:
    // A later start asked this one to come to the front.
    void activationRequested();

private:
    void startListening();
    void acceptPending();

    QString m_socketPath;
    int m_lockFd = -1;
    int m_listenFd = -1;
    QSocketNotifier m_incoming{QSocketNotifier::Read};
    bool m_first = false;
};

// Where the socket lives: in the user's own runtime folder, one per session,
// so another user or another session gets a clock of its own. A Wayland
// session is its Wayland display, whether the clock runs on Wayland or
// through XWayland; otherwise the X display.
QString instanceSocketPath(const QString &runtimeDir, const QString &waylandDisplay,
                           const QString &x11Display);

// The socket path for this application's user and session.
QString currentInstanceSocketPath();
