#include "singleinstance.h"

#include "desktop.h"
#include "x11window.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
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

// Theirs, not a link that another could point elsewhere, and closed to
// everyone else, so no one else can take or replace what lies in it.
bool isUsersAlone(const QString &folder)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(folder).constData(), &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
}

// A display's or a host's name may hold '/' (a remote X display's host and
// protocol, a socket named by its path).
QString asFileName(QString name)
{
    for (QChar &c : name) {
        if (!c.isLetterOrNumber() && c != u'-' && c != u'.')
            c = u'_';
    }
    return name;
}

QString unixDisplay(const sockaddr_un &address, socklen_t length)
{
    const auto room = std::min(qsizetype(length) - qsizetype(offsetof(sockaddr_un, sun_path)),
                               qsizetype(sizeof address.sun_path));
    if (room <= 0)
        return {};
    QByteArray name(address.sun_path, room);
    // An abstract name is all its bytes after the zero; a path ends at its
    // zero, if it has one.
    if (name.startsWith('\0'))
        name.remove(0, 1);
    else
        name.truncate(qsizetype(qstrnlen(name.constData(), size_t(name.size()))));
    const QString path = QFile::decodeName(name);
    static const QRegularExpression localServer(QStringLiteral("^/tmp/\\.X11-unix/X(\\d+)$"));
    const QRegularExpressionMatch local = localServer.match(path);
    return local.hasMatch() ? u':' + local.captured(1) : path;
}

QString tcpDisplay(const sockaddr *address)
{
    char host[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET) {
        const auto *in = reinterpret_cast<const sockaddr_in *>(address);
        ::inet_ntop(AF_INET, &in->sin_addr, host, sizeof host);
        return QStringLiteral("tcp/%1:%2").arg(QLatin1StringView(host)).arg(ntohs(in->sin_port));
    }
    const auto *in6 = reinterpret_cast<const sockaddr_in6 *>(address);
    ::inet_ntop(AF_INET6, &in6->sin6_addr, host, sizeof host);
    return QStringLiteral("tcp/[%1]:%2").arg(QLatin1StringView(host)).arg(ntohs(in6->sin6_port));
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
    if (socketPath.isEmpty()) {
        m_first = true;
        return;
    }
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
    // No lock can be had here (the folder is not writable, or the lock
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
    // Made user-only once bound: it lies in a folder of the user's alone,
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

QString instanceFolder(const QString &runtimeDir, const QString &cacheDir, const QString &hostName)
{
    if (!runtimeDir.isEmpty() && isUsersAlone(runtimeDir))
        return runtimeDir;
    // No runtime folder of the user's alone (none set, or another user's
    // after su): a common place such as /tmp's runtime-<user> could be made
    // first by another user, and the guard would be gone. The cache folder is
    // made as the base directory rules ask, if missing.
    const QString folder = cacheDir + QStringLiteral("/velto-horix-") + asFileName(hostName);
    ::mkdir(QFile::encodeName(cacheDir).constData(), 0700);
    // Not in another user's cache folder, as root's clock would leave in a
    // home kept by "sudo -E" a folder that the user's own clocks then refuse.
    struct stat cache = {};
    if (::stat(QFile::encodeName(cacheDir).constData(), &cache) == 0 && cache.st_uid == ::geteuid())
        ::mkdir(QFile::encodeName(folder).constData(), 0700);
    if (isUsersAlone(folder))
        return folder;
    qWarning("velto-horix: %s is missing or not this user's alone; a second start will not "
             "find this clock",
             qPrintable(folder));
    return {};
}

QString displayAt(const sockaddr *address, socklen_t length)
{
    if (length < socklen_t(sizeof address->sa_family))
        return {};
    switch (address->sa_family) {
    case AF_UNIX:
        return unixDisplay(*reinterpret_cast<const sockaddr_un *>(address), length);
    case AF_INET:
    case AF_INET6:
        return tcpDisplay(address);
    default:
        return {};
    }
}

QString displayReached(int socket)
{
    sockaddr_storage address = {};
    socklen_t length = sizeof address;
    if (socket < 0 || ::getpeername(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return {};
    return displayAt(reinterpret_cast<const sockaddr *>(&address), length);
}

QString instanceSocketPath(const QString &folder, const QString &waylandDisplay,
                           const QString &x11Display)
{
    const QString name = waylandDisplay.isEmpty() ? QStringLiteral("x11-") + x11Display
                                                  : QStringLiteral("wayland-") + waylandDisplay;
    return folder + QStringLiteral("/velto-horix-") + asFileName(name);
}

QString currentInstanceSocketPath()
{
    const QString folder =
        instanceFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                       QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
                       QSysInfo::machineHostName());
    if (folder.isEmpty())
        return {};
    QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    // Qt's Wayland platform, as any Wayland client, takes "wayland-0" when
    // none is named.
    if (wayland.isEmpty() && compositorPlacesWindows())
        wayland = QStringLiteral("wayland-0");
    // The server the connection reached: ":2", ":2.0" and "unix:2" are one
    // display. The name as given where the clock has no X connection.
    QString x11 = displayReached(X11Window::connectionSocket());
    if (x11.isEmpty())
        x11 = qEnvironmentVariable("DISPLAY");
    return instanceSocketPath(folder, wayland, x11);
}
