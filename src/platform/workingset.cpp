#include "workingset.h"

#include <QByteArray>
#include <QFile>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// One mapping of /proc/self/smaps, as far as the trim needs it.
struct Mapping
{
    quintptr start = 0;
    quintptr end = 0;
    // Read-only, private and backed by a file: its pages can come back from it.
    bool fromFile = false;
    // Pages of the process's own (copied on write, or swapped out), which
    // unmapping would lose.
    bool ownPages = false;
};

bool isHeader(const QByteArray &line)
{
    // Headers start with the address range in lower-case hex; fields with a
    // capitalised name.
    if (line.isEmpty())
        return false;
    const char first = line[0];
    return (first >= '0' && first <= '9') || (first >= 'a' && first <= 'f');
}

Mapping parseHeader(const QByteArray &line)
{
    // "start-end perms offset device inode   path"
    const QList<QByteArray> fields = line.simplified().split(' ');
    Mapping mapping;
    const qsizetype dash = fields.value(0).indexOf('-');
    if (fields.size() < 5 || dash < 0)
        return mapping;
    mapping.start = fields[0].left(dash).toULongLong(nullptr, 16);
    mapping.end = fields[0].mid(dash + 1).toULongLong(nullptr, 16);
    const QByteArray &perms = fields[1];
    mapping.fromFile = perms.size() == 4 && perms[0] == 'r' && perms[1] == '-' && perms[3] == 'p' &&
                       fields.size() >= 6 && fields[5].startsWith('/');
    return mapping;
}

// The value of a "Name:   value kB" field.
QByteArray valueOf(const QByteArray &line)
{
    return line.simplified().split(' ').value(1);
}

bool holdsPages(const QByteArray &line, const char *field)
{
    return line.startsWith(field) && valueOf(line) != "0";
}

qsizetype trim(const Mapping &mapping)
{
    if (!mapping.fromFile || mapping.ownPages)
        return 0;
    const auto length = static_cast<size_t>(mapping.end - mapping.start);
    if (madvise(reinterpret_cast<void *>(mapping.start), length, MADV_DONTNEED) != 0)
        return 0;
    return static_cast<qsizetype>(length);
}

} // namespace

qsizetype trimWorkingSet()
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return 0;
    // Line by line: the whole list at once would grow the heap it is meant to
    // leave smaller. Unmapping pages changes no mapping, only what is resident.
    const QByteArray basePage = QByteArray::number(sysconf(_SC_PAGESIZE) / 1024);
    qsizetype trimmed = 0;
    Mapping mapping;
    for (QByteArray line = smaps.readLine(); !line.isEmpty(); line = smaps.readLine()) {
        if (isHeader(line)) {
            trimmed += trim(mapping);
            mapping = parseHeader(line);
        } else if (holdsPages(line, "Anonymous:") || holdsPages(line, "Swap:") ||
                   holdsPages(line, "Private_Hugetlb:")) {
            mapping.ownPages = true;
        } else if (line.startsWith("KernelPageSize:") && valueOf(line) != basePage) {
            // Huge pages count their own pages apart; leave them be.
            mapping.fromFile = false;
        }
    }
    return trimmed + trim(mapping);
}
