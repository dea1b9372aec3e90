#include "wholefile.h"

#include "apperror.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char unableToRead[] = QT_TRANSLATE_NOOP("WholeFile", "Unable to read %1");
constexpr char notRegular[] = QT_TRANSLATE_NOOP("WholeFile", "%1 is not a regular file");
constexpr char tooLarge[] =
    QT_TRANSLATE_NOOP("WholeFile", "%1 is larger than 4 MiB, more than the clock ever writes");
constexpr char unableToWrite[] = QT_TRANSLATE_NOOP("WholeFile", "Unable to write to %1");

AppError errorAbout(const char *text, const QString &fileName)
{
    return AppError(QCoreApplication::translate("WholeFile", text).arg(fileName));
}

// The owner and group of the file a save replaces go to its new file, so that
// a save by root leaves the user's file the user's. Anyone else may give a
// file only to himself and his groups; the kernel refuses the rest (EPERM),
// and the new file stays his.
bool keepOwner(int newFile, const QString &oldFile)
{
    struct stat old = {};
    if (::stat(QFile::encodeName(oldFile).constData(), &old) != 0)
        return errno == ENOENT; // a new file has no owner to keep
    struct stat now = {};
    if (::fstat(newFile, &now) != 0)
        return false;
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid)
        return true;
    if (::fchown(newFile, old.st_uid, old.st_gid) != 0)
        return errno == EPERM;
    // Giving a file away may take its set-ID bits; the old file's mode is put back.
    return ::fchmod(newFile, old.st_mode & 07777) == 0;
}

// On disk before the rename, so that a disk that takes the bytes only at the
// sync (a network file system) fails the save, not the file. A file system
// that cannot sync has nothing to lose.
bool synced(int file)
{
    return ::fsync(file) == 0 || errno == EINVAL || errno == EROFS;
}

} // namespace

std::optional<QByteArray> readWholeFile(const QString &fileName)
{
    // Without blocking: a FIFO would wait here for a writer that never comes.
    const int descriptor =
        ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        throw errorAbout(unableToRead, fileName);
    }
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        throw errorAbout(unableToRead, fileName);
    }
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0)
        throw errorAbout(unableToRead, fileName);
    // A device would give bytes without end, a FIFO whatever another program
    // writes into it.
    if (!S_ISREG(status.st_mode))
        throw errorAbout(notRegular, fileName);
    if (status.st_size > MaxWholeFileSize)
        throw errorAbout(tooLarge, fileName);
    // One byte more than was there tells a file that another program is
    // writing into meanwhile; it is not read past that.
    QByteArray bytes(status.st_size + 1, Qt::Uninitialized);
    const qint64 got = file.read(bytes.data(), bytes.size());
    if (got < 0 || got > status.st_size)
        throw errorAbout(unableToRead, fileName);
    bytes.truncate(got);
    return bytes;
}

void replaceWholeFile(const QString &fileName, const QByteArray &bytes)
{
    // Unbuffered, so that a write the disk refuses fails here: QSaveFile does
    // not notice when the write of its buffer fails inside commit(), and
    // renames the short file over the old one.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw errorAbout(unableToWrite, fileName);
    if (file.write(bytes) != bytes.size() || !file.flush() || file.size() != bytes.size() ||
        !keepOwner(file.handle(), fileName) || !synced(file.handle()))
        throw errorAbout(unableToWrite, fileName); // the temporary file goes with `file`
    if (!file.commit())
        throw errorAbout(unableToWrite, fileName);
}
