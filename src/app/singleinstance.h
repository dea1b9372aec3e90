#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <sys/socket.h>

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
    // An empty path is no guard at all: this clock is the first, whatever
    // else runs.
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

// The folder for the lock and the socket, one that only this user can own:
// `runtimeDir` when it is the user's alone (theirs, not a link, no rights for
// anyone else), else a folder of the clock's own in `cacheDir`, made when
// missing and named after `hostName`, since machines that share a home do not
// share their displays. Empty, after a warning, when that is not the user's alone either:
// the clock then runs without the guard.
QString instanceFolder(const QString &runtimeDir, const QString &cacheDir, const QString &hostName);

// The display that a connection to an X server with the far end `address`
// reached, whatever name it was reached by: ":N" for the local server's socket
// (in /tmp/.X11-unix or the abstract one of that name), the path of another
// socket, "tcp/ADDRESS:PORT" over the network. Empty for an unnamed or
// unknown address.
QString displayAt(const sockaddr *address, socklen_t length);

// displayAt for the far end of the connected `socket`; empty when there is
// none.
QString displayReached(int socket);

// Where the socket lives in `folder`, one per session, so another session
// gets a clock of its own. A Wayland session is its Wayland display, whether
// the clock runs on Wayland or through XWayland; otherwise the X display.
QString instanceSocketPath(const QString &folder, const QString &waylandDisplay,
                           const QString &x11Display);

// The socket path for this application's user and session; empty when the
// user has no folder for it.
QString currentInstanceSocketPath();
