#include "singleinstance.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int openFiles()
{
    const QDir fds(QStringLiteral("/proc/self/fd"));
    return int(fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

QStringList filesUnder(const QString &dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// A clock in a process of its own, which holds the lock and listens until it
// is killed; killed at the latest when the test ends, however it ends.
class ClockProcess
{
public:
    explicit ClockProcess(const QString &path)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(ready[0]);
            const SingleInstance clock(path);
            const char first = clock.isFirst() ? '1' : '0';
            if (::write(ready[1], &first, 1) != 1)
                ::_exit(1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        if (m_pid > 0 && ::read(ready[0], &m_first, 1) != 1)
            m_first = 0;
        ::close(ready[0]);
    }
    ~ClockProcess() { crash(); }

    bool isFirst() const { return m_first == '1'; }

    // Ends it as a crash would: no destructor runs, the kernel closes its files.
    void crash()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    char m_first = 0;
};

// Sets the variable for as long as it lives, or unsets it for an empty value.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char *name, const QByteArray &value)
        : m_name(name)
        , m_was(qgetenv(name))
        , m_wasSet(qEnvironmentVariableIsSet(name))
    {
        set(value, !value.isEmpty());
    }
    ~ScopedEnvironment() { set(m_was, m_wasSet); }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    void set(const QByteArray &value, bool isSet) const
    {
        if (isSet)
            qputenv(m_name, value);
        else
            qunsetenv(m_name);
    }

    const char *m_name;
    QByteArray m_was;
    bool m_wasSet;
};

// How a test leaves a folder: missing, the user's alone, open to others, a
// link to a folder of the user's alone, or another user's.
enum class Folder
{
    Missing,
    Private,
    Open,
    Link,
    Others
};

// Makes `path` as `kind` says; false where only root can (another user's).
bool makeFolder(const QString &path, Folder kind)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case Folder::Missing:
        return true;
    case Folder::Private:
        return ::mkdir(name.constData(), 0700) == 0;
    case Folder::Open:
        return ::mkdir(name.constData(), 0700) == 0 && ::chmod(name.constData(), 0755) == 0;
    case Folder::Link:
        return ::mkdir((name + ".target").constData(), 0700) == 0 &&
               ::symlink((name + ".target").constData(), name.constData()) == 0;
    case Folder::Others:
        return ::mkdir(name.constData(), 0700) == 0 && ::chown(name.constData(), 12345, 12345) == 0;
    }
    return false;
}

bool isUsersAlone(const QString &folder)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(folder).constData(), &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
}

// The far end of a connection as getpeername gives it: the address and its
// length.
QByteArray unixAddress(const QByteArray &name)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return {reinterpret_cast<const char *>(&address),
            qsizetype(offsetof(sockaddr_un, sun_path)) + name.size()};
}

QByteArray tcpAddress(int family, const char *host, quint16 port)
{
    sockaddr_in in = {};
    sockaddr_in6 in6 = {};
    if (family == AF_INET) {
        in.sin_family = AF_INET;
        in.sin_port = htons(port);
        ::inet_pton(AF_INET, host, &in.sin_addr);
        return {reinterpret_cast<const char *>(&in), sizeof in};
    }
    in6.sin6_family = AF_INET6;
    in6.sin6_port = htons(port);
    ::inet_pton(AF_INET6, host, &in6.sin6_addr);
    return {reinterpret_cast<const char *>(&in6), sizeof in6};
}

} // namespace

Q_DECLARE_METATYPE(Folder)

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath(QStringLiteral("velto-horix-test"));
    }

    void laterStartBringsTheFirstToTheFront()
    {
        SingleInstance first(m_path);
        QVERIFY(first.isFirst());
        QSignalSpy asked(&first, &SingleInstance::activationRequested);

        const SingleInstance second(m_path);
        QVERIFY(!second.isFirst());
        QVERIFY(second.activateFirst(2000));
        QTRY_COMPARE(asked.count(), 1);

        const SingleInstance third(m_path);
        QVERIFY(!third.isFirst());
        QVERIFY(third.activateFirst(2000));
        QTRY_COMPARE(asked.count(), 2);
    }

    // Starts that connect while the first is busy wait in the queue together;
    // each is one request, no more and no fewer.
    void startsArrivingTogetherAreOneRequestEach()
    {
        SingleInstance first(m_path);
        QSignalSpy asked(&first, &SingleInstance::activationRequested);
        for (int i = 0; i < 3; ++i)
            QVERIFY(SingleInstance(m_path).activateFirst(2000));
        QTRY_COMPARE(asked.count(), 3);
        QTest::qWait(100);
        QCOMPARE(asked.count(), 3);
    }

    // The first clock that ends gives back all it held: the lock, for the next
    // start to be first; the socket file; and every connection it accepted.
    void theNextStartAfterTheFirstEndedIsFirst()
    {
        QCoreApplication::processEvents();
        const int filesBefore = openFiles();
        {
            SingleInstance first(m_path);
            QSignalSpy asked(&first, &SingleInstance::activationRequested);
            QVERIFY(SingleInstance(m_path).activateFirst(2000));
            QVERIFY(SingleInstance(m_path).activateFirst(2000));
            QTRY_COMPARE(asked.count(), 2);
        }
        QCOMPARE(openFiles(), filesBefore);
        QVERIFY(!QFile::exists(m_path));

        SingleInstance next(m_path);
        QVERIFY(next.isFirst());
        QSignalSpy asked(&next, &SingleInstance::activationRequested);
        QVERIFY(SingleInstance(m_path).activateFirst(2000));
        QTRY_COMPARE(asked.count(), 1);
    }

    // A clock that crashed leaves its socket behind but not its lock.
    void aLeftoverSocketDoesNotStopTheFirst()
    {
        QFile leftover(m_path);
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        SingleInstance first(m_path);
        QVERIFY(first.isFirst());
        QSignalSpy asked(&first, &SingleInstance::activationRequested);
        QVERIFY(SingleInstance(m_path).activateFirst(2000));
        QTRY_COMPARE(asked.count(), 1);
    }

    // The same with a clock in another process, killed: while it runs it is
    // the one clock, and once it is gone the next start takes its place.
    void aClockThatCrashedMakesWayForTheNext()
    {
        ClockProcess crashing(m_path);
        QVERIFY(crashing.isFirst());
        const SingleInstance whileItRuns(m_path);
        QVERIFY(!whileItRuns.isFirst());
        QVERIFY(whileItRuns.activateFirst(2000));

        crashing.crash();
        QVERIFY(QFile::exists(m_path));
        SingleInstance next(m_path);
        QVERIFY(next.isFirst());
        QSignalSpy asked(&next, &SingleInstance::activationRequested);
        QVERIFY(SingleInstance(m_path).activateFirst(2000));
        QTRY_COMPARE(asked.count(), 1);
    }

    // The lock is held by a live process that never listens: a later start
    // gives up rather than wait for ever, and does not become a second clock.
    void aFirstThatDoesNotAnswerIsGivenUp()
    {
        const int held = ::open(QFile::encodeName(m_path + QStringLiteral(".lock")).constData(),
                                O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(held >= 0);
        const auto release = qScopeGuard([held] { ::close(held); });
        QVERIFY(::flock(held, LOCK_EX | LOCK_NB) == 0);
        const SingleInstance later(m_path);
        QVERIFY(!later.isFirst());
        QVERIFY(!later.activateFirst(300));
    }

    // Only the user may ask the clock anything, whatever the umask it started
    // with; and the umask is the same after.
    void theSocketIsTheUsersOnly()
    {
        const mode_t before = ::umask(0);
        const SingleInstance first(m_path);
        const mode_t after = ::umask(before);
        QCOMPARE(after, mode_t(0));
        struct stat status = {};
        QCOMPARE(::stat(QFile::encodeName(m_path).constData(), &status), 0);
        QVERIFY(S_ISSOCK(status.st_mode));
        QCOMPARE(status.st_mode & 07777, mode_t(0600));
    }

    void theFolderIsTheUsersAlone_data()
    {
        QTest::addColumn<Folder>("runtime");
        QTest::addColumn<Folder>("cacheHome");
        QTest::addColumn<Folder>("cache");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the session's runtime folder")
            << Folder::Private << Folder::Missing << Folder::Missing << "runtime";
        QTest::newRow("no runtime folder, /tmp's taken by another user")
            << Folder::Missing << Folder::Missing << Folder::Missing << "cache";
        QTest::newRow("runtime folder another user's, as after su")
            << Folder::Others << Folder::Missing << Folder::Missing << "cache";
        QTest::newRow("runtime folder open to others")
            << Folder::Open << Folder::Missing << Folder::Missing << "cache";
        QTest::newRow("runtime folder a link")
            << Folder::Link << Folder::Missing << Folder::Missing << "cache";
        QTest::newRow("the clock's own folder from before")
            << Folder::Missing << Folder::Private << Folder::Private << "cache";
        QTest::newRow("own folder open to others")
            << Folder::Missing << Folder::Private << Folder::Open << "";
        QTest::newRow("own folder a link")
            << Folder::Missing << Folder::Private << Folder::Link << "";
        QTest::newRow("own folder another user's")
            << Folder::Missing << Folder::Private << Folder::Others << "";
        QTest::newRow("cache folder another user's, as with sudo -E")
            << Folder::Missing << Folder::Others << Folder::Missing << "";
    }

    // The lock and the socket lie in a folder that only the user can own, so
    // another user cannot switch the guard off by making it first: the
    // session's runtime folder when it is the user's alone, else one of the
    // clock's own in the user's cache folder (made when missing, cache folder
    // and all, but never in another user's), never the common runtime-<user>
    // in /tmp. Where the folder is not the user's alone, the clock runs
    // unguarded and says so.
    void theFolderIsTheUsersAlone()
    {
        QFETCH(Folder, runtime);
        QFETCH(Folder, cacheHome);
        QFETCH(Folder, cache);
        QFETCH(QString, expected);
        const QString runtimeDir = m_dir->filePath(QStringLiteral("runtime"));
        const QString cacheDir = m_dir->filePath(QStringLiteral("cache"));
        const QString ownFolder =
            cacheDir + QStringLiteral("/velto-horix-") + QSysInfo::machineHostName();
        const QString tmp = m_dir->filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkdir(tmp));
        // Where Qt would take the runtime folder from, made first by another
        // user where the test may, or else taken by a file.
        const QString common = tmp + QStringLiteral("/runtime-") +
                               QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
        if (!makeFolder(common, Folder::Others)) {
            QVERIFY(QDir().rmdir(common));
            QFile taken(common);
            QVERIFY(taken.open(QIODevice::WriteOnly));
        }
        if (!makeFolder(runtimeDir, runtime) || !makeFolder(cacheDir, cacheHome) ||
            !makeFolder(ownFolder, cache))
            QSKIP("only root can give a folder to another user");

        const ScopedEnvironment runtimeVariable(
            "XDG_RUNTIME_DIR",
            runtime == Folder::Missing ? QByteArray() : QFile::encodeName(runtimeDir));
        const ScopedEnvironment cacheVariable("XDG_CACHE_HOME", QFile::encodeName(cacheDir));
        const ScopedEnvironment tmpVariable("TMPDIR", QFile::encodeName(tmp));
        const ScopedEnvironment display("DISPLAY", ":5");
        const ScopedEnvironment wayland("WAYLAND_DISPLAY", QByteArray());
        if (expected.isEmpty())
            QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression(QStringLiteral("%1 is missing or not this user's alone")
                                       .arg(QRegularExpression::escape(ownFolder))));
        const QString path = currentInstanceSocketPath();

        const QString folder = expected == u"runtime" ? runtimeDir
                               : expected == u"cache" ? ownFolder
                                                      : QString();
        QCOMPARE(path,
                 folder.isEmpty() ? QString() : folder + QStringLiteral("/velto-horix-x11-_5"));
        const SingleInstance first(path);
        QVERIFY(first.isFirst());
        QCOMPARE(!SingleInstance(path).isFirst(), !folder.isEmpty());
        if (!folder.isEmpty())
            QVERIFY(isUsersAlone(folder));
        else if (cache == Folder::Missing)
            QVERIFY(!QFileInfo::exists(ownFolder));
    }

    void socketPathLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("fits");
        const int room = int(sizeof(sockaddr_un::sun_path));
        QTest::newRow("longest that fits") << room - 1 << true;
        QTest::newRow("one byte past the room") << room + 1 << false;
        QTest::newRow("far too long") << 280 << false;
    }

    // A path the address has no room for makes no socket anywhere (not at the
    // path cut short either), and later starts give up on it; the lock, which
    // any path can have, still keeps them from being first.
    void socketPathLength()
    {
        QFETCH(int, length);
        QFETCH(bool, fits);
        const QString name = QStringLiteral("/velto-horix-test");
        const int folderLength = length - int(m_dir->path().size()) - 1 - int(name.size());
        if (folderLength < 1)
            QSKIP("the temporary folder's path is too long for this case");
        const QString folder = m_dir->filePath(QString(folderLength, u'f'));
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + name;
        QCOMPARE(QFile::encodeName(path).size(), length);

        SingleInstance first(path);
        QVERIFY(first.isFirst());
        QSignalSpy asked(&first, &SingleInstance::activationRequested);
        const SingleInstance later(path);
        QVERIFY(!later.isFirst());
        QCOMPARE(later.activateFirst(300), fits);
        if (fits)
            QTRY_COMPARE(asked.count(), 1);
        QStringList expected{path + QStringLiteral(".lock")};
        if (fits)
            expected.prepend(path);
        QCOMPARE(filesUnder(m_dir->path()), expected);
    }

    void aLockThatCannotBeHadLeavesAClockUnguarded_data()
    {
        QTest::addColumn<QString>("socket");
        QTest::addColumn<bool>("lockIsAFolder");
        QTest::newRow("no runtime folder") << QStringLiteral("missing/velto-horix-test") << false;
        QTest::newRow("lock is a folder") << QStringLiteral("velto-horix-test") << true;
    }

    // With no lock to be had, no other clock can hold it either: the user
    // still gets a clock, and it leaves alone the socket path it does not own.
    void aLockThatCannotBeHadLeavesAClockUnguarded()
    {
        QFETCH(QString, socket);
        QFETCH(bool, lockIsAFolder);
        const QString path = m_dir->filePath(socket);
        if (lockIsAFolder)
            QVERIFY(QDir().mkdir(path + QStringLiteral(".lock")));
        const QRegularExpression warning(
            QStringLiteral("cannot lock %1\\.lock").arg(QRegularExpression::escape(path)));
        QTest::ignoreMessage(QtWarningMsg, warning);
        const SingleInstance clock(path);
        QVERIFY(clock.isFirst());
        QTest::ignoreMessage(QtWarningMsg, warning);
        QVERIFY(SingleInstance(path).isFirst());
        QVERIFY(!QFile::exists(path));
    }

    void displayAtTheFarEnd_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<QString>("display");
        QTest::newRow("local server, abstract socket")
            << unixAddress(QByteArrayLiteral("\0/tmp/.X11-unix/X2")) << ":2";
        QTest::newRow("local server, socket file")
            << unixAddress(QByteArrayLiteral("/tmp/.X11-unix/X12\0")) << ":12";
        QTest::newRow("a socket elsewhere")
            << unixAddress(QByteArrayLiteral("/run/x11/X2\0")) << "/run/x11/X2";
        QTest::newRow("not a display number")
            << unixAddress(QByteArrayLiteral("/tmp/.X11-unix/X2x\0")) << "/tmp/.X11-unix/X2x";
        const QByteArray full = '/' + QByteArray(int(sizeof(sockaddr_un::sun_path)) - 1, 'p');
        QTest::newRow("a path filling the address, with no zero")
            << unixAddress(full) << QString::fromLatin1(full);
        QTest::newRow("unnamed") << unixAddress({}) << "";
        QTest::newRow("TCP over IPv4")
            << tcpAddress(AF_INET, "127.0.0.1", 6002) << "tcp/127.0.0.1:6002";
        QTest::newRow("TCP over IPv6") << tcpAddress(AF_INET6, "::1", 6010) << "tcp/[::1]:6010";
        sockaddr other = {};
        other.sa_family = AF_APPLETALK;
        QTest::newRow("another family")
            << QByteArray(reinterpret_cast<const char *>(&other), sizeof other) << "";
    }

    // One X server is one display, whatever name reached it: ":2", ":2.0",
    // "unix:2" and the socket's path all end at the socket in /tmp/.X11-unix
    // (or the abstract one of that name).
    void displayAtTheFarEnd()
    {
        QFETCH(QByteArray, address);
        QFETCH(QString, display);
        // Aligned as a socket address, which the bytes of a row are not.
        sockaddr_storage stored = {};
        std::memcpy(&stored, address.constData(), size_t(address.size()));
        QCOMPARE(displayAt(reinterpret_cast<const sockaddr *>(&stored), socklen_t(address.size())),
                 display);
    }

    // The far end of a real connection, and none for a socket not connected.
    void displayReachedByASocket()
    {
        SingleInstance listening(m_path);
        QVERIFY(listening.isFirst());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(fd >= 0);
        const auto closed = qScopeGuard([fd] { ::close(fd); });
        QCOMPARE(displayReached(fd), QString());
        const QByteArray address = unixAddress(QFile::encodeName(m_path) + '\0');
        QCOMPARE(::connect(fd, reinterpret_cast<const sockaddr *>(address.constData()),
                           socklen_t(address.size())),
                 0);
        QCOMPARE(displayReached(fd), m_path);
        QCOMPARE(displayReached(-1), QString());
    }

    // One clock per user and session: a Wayland session is known by its
    // Wayland display, whether the clock runs on it or through XWayland.
    void socketPathPerUserAndSession_data()
    {
        QTest::addColumn<QString>("runtimeDir");
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("x11Display");
        QTest::addColumn<QString>("path");
        QTest::newRow("X display") << "/run/user/1000"
                                   << ""
                                   << ":0"
                                   << "/run/user/1000/velto-horix-x11-_0";
        QTest::newRow("another X display") << "/run/user/1000"
                                           << ""
                                           << ":1.0"
                                           << "/run/user/1000/velto-horix-x11-_1.0";
        QTest::newRow("another user") << "/run/user/1001"
                                      << ""
                                      << ":0"
                                      << "/run/user/1001/velto-horix-x11-_0";
        QTest::newRow("remote display, no slash in the name")
            << "/run/user/1000"
            << ""
            << "host/unix:10"
            << "/run/user/1000/velto-horix-x11-host_unix_10";
        QTest::newRow("Wayland session, through XWayland")
            << "/run/user/1000"
            << "wayland-0"
            << ":0"
            << "/run/user/1000/velto-horix-wayland-wayland-0";
        QTest::newRow("the same session on Wayland itself")
            << "/run/user/1000"
            << "wayland-0"
            << ""
            << "/run/user/1000/velto-horix-wayland-wayland-0";
        QTest::newRow("Wayland display named by its path")
            << "/run/user/1000"
            << "/run/user/1000/wayland-1"
            << ":1"
            << "/run/user/1000/velto-horix-wayland-_run_user_1000_wayland-1";
    }

    void socketPathPerUserAndSession()
    {
        QFETCH(QString, runtimeDir);
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, x11Display);
        QFETCH(QString, path);
        QCOMPARE(instanceSocketPath(runtimeDir, waylandDisplay, x11Display), path);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
