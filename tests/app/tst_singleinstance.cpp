#include "singleinstance.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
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

} // namespace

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
