#include "singleinstance.h"

#include "desktop.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// False when the path does not fit: the kernel would cut it short, and the
// clock would listen at, or ask, another path. Room is kept for the ending
// zero, which tools that show the address expect.
bool toAddress(const QString &path, sockaddr_un &address)
{
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || name.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

bool connectOnce(const sockaddr_un &address)
{
    // Not blocking: a first clock that hangs with its queue full must not keep
    // a later start past its deadline.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

} // namespace

SingleInstance::SingleInstance(const QString &socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(socketPath)
{
    // The kernel drops the lock with the process however it ends, so a lock is
    // never stale.
    const QString lockPath = socketPath + QStringLiteral(".lock");
    m_lockFd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFd >= 0 && ::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0) {
        m_first = true;
        startListening();
        return;
    }
    const int error = errno;
    if (m_lockFd >= 0 && error == EWOULDBLOCK)
        return; // Another clock holds it.
    // No lock can be had here (the runtime folder is not writable, or the lock
    // file is another user's, left by a clock run with sudo): no clock of this
    // user can hold it either. The user expects a clock, so this one runs,
    // without the guard against a second; waiting for an answer from a clock
    // that is not there would only end in an error that blames it.
    qWarning("velto-horix: cannot lock %s (%s); a second start will not find this clock",
             qPrintable(lockPath), std::strerror(error));
    m_first = true;
}

SingleInstance::~SingleInstance()
{
    if (m_listenFd >= 0) {
        m_incoming.setEnabled(false);
        // While the lock is still held, so this cannot remove the socket of
        // the next first clock.
        ::unlink(QFile::encodeName(m_socketPath).constData());
        ::close(m_listenFd);
    }
    // The lock file stays: were it removed, a start that had just opened it
    // would lock a file that the next start no longer finds.
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

void SingleInstance::startListening()
{
    sockaddr_un address;
    if (!toAddress(m_socketPath, address))
        return;
    // A socket left by a clock that crashed would refuse the new one; it is
    // ours to remove, as we hold the lock.
    ::unlink(address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    // Made user-only once bound: it lies in the user's own runtime folder,
    // which no one else enters, so no one connects before that. The umask is
    // left alone, as other threads may be making files meanwhile.
    const bool bound =
        ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
        ::chmod(address.sun_path, S_IRUSR | S_IWUSR) == 0;
    if (!bound || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return;
    }
    m_listenFd = fd;
    m_incoming.setSocket(fd);
    connect(&m_incoming, &QSocketNotifier::activated, this, &SingleInstance::acceptPending);
    m_incoming.setEnabled(true);
}

void SingleInstance::acceptPending()
{
    // Connecting is the whole request; nothing is read or written.
    int fd;
    while ((fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0) {
        ::close(fd);
        emit activationRequested();
    }
}

bool SingleInstance::activateFirst(int timeoutMs) const
{
    sockaddr_un address;
    if (!toAddress(m_socketPath, address))
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    do {
        if (connectOnce(address))
            return true;
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return false;
}

QString instanceSocketPath(const QString &runtimeDir, const QString &waylandDisplay,
                           const QString &x11Display)
{
    QString name = waylandDisplay.isEmpty() ? QStringLiteral("x11-") + x11Display
                                            : QStringLiteral("wayland-") + waylandDisplay;
    // A display's name may hold '/' (a remote X display's host and protocol,
    // a Wayland socket named by its path).
    for (QChar &c : name) {
        if (!c.isLetterOrNumber() && c != u'-' && c != u'.')
            c = u'_';
    }
    return runtimeDir + QStringLiteral("/velto-horix-") + name;
}

QString currentInstanceSocketPath()
{
    QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    // Qt's Wayland platform, as any Wayland client, takes "wayland-0" when
    // none is named.
    if (wayland.isEmpty() && compositorPlacesWindows())
        wayland = QStringLiteral("wayland-0");
    return instanceSocketPath(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                              wayland, qEnvironmentVariable("DISPLAY"));
}
