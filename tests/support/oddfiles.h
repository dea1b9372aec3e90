#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Files that are no settings file, and a disk that fills, for tests of what
// the program reads and writes.

// While it lives, no file this process writes grows past `bytes`: a write
// beyond fails (EFBIG) as on a full disk, instead of ending the process with
// SIGXFSZ. No mount and no privilege needed.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
        : m_handler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isSet() const { return m_set; }

private:
    void (*m_handler)(int);
    rlimit m_saved = {};
    bool m_set = false;
};

// Ends the test process (SIGALRM) when what runs in its lifetime blocks for
// `seconds`, so that a read that never returns fails instead of hanging.
class Watchdog
{
public:
    explicit Watchdog(unsigned seconds) { alarm(seconds); }
    ~Watchdog() { alarm(0); }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;
};

// Kinds of file that stand where a settings file should, and are none.
enum class OddFile
{
    Fifo,         // a reader waits for a writer that never comes
    LinkToZero,   // /dev/zero: bytes without end
    LinkToRandom, // /dev/urandom: the same, and random
    Folder,
    Huge, // 5 MiB (sparse), more than any settings file
};

// Puts one at `path`; false when it could not.
inline bool makeOddFile(OddFile kind, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case OddFile::Fifo:
        return mkfifo(name.constData(), 0600) == 0;
    case OddFile::LinkToZero:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case OddFile::LinkToRandom:
        return QFile::link(QStringLiteral("/dev/urandom"), path);
    case OddFile::Folder:
        return mkdir(name.constData(), 0700) == 0;
    case OddFile::Huge: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(5 * 1024 * 1024);
    }
    }
    return false;
}

// The columns "kind" and "refusal" (the message, %1 the file's name), a row
// for each kind.
inline void addOddFileRows()
{
    QTest::addColumn<OddFile>("kind");
    QTest::addColumn<QString>("refusal");
    const QString notRegular = QStringLiteral("%1 is not a regular file");
    QTest::newRow("FIFO") << OddFile::Fifo << notRegular;
    QTest::newRow("link to /dev/zero") << OddFile::LinkToZero << notRegular;
    QTest::newRow("link to /dev/urandom") << OddFile::LinkToRandom << notRegular;
    QTest::newRow("folder") << OddFile::Folder << notRegular;
    QTest::newRow("5 MiB") << OddFile::Huge
                           << QStringLiteral(
                                  "%1 is larger than 4 MiB, more than the clock ever writes");
}

// What stands at `path`, to tell that nothing was written over it: its type,
// size and modification time (of the link itself for a link).
inline QByteArray fileIdentity(const QString &path)
{
    struct stat status = {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return QByteArray::number(quint64(status.st_mode)) + ' ' +
           QByteArray::number(qint64(status.st_size)) + ' ' +
           QByteArray::number(qint64(status.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(status.st_mtim.tv_nsec)) + ' ' +
           QByteArray::number(quint64(status.st_ino));
}
