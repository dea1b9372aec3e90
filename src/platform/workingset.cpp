#include "workingset.h"

#include <QFile>
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// One line of /proc/self/maps, as far as the trim needs it.
struct Mapping
{
    quintptr start = 0;
    quintptr end = 0;
    // Read-only, private and backed by a file: its pages can come back from it.
    bool fromFile = false;
};

// "start-end perms offset device inode   path"
Mapping parseLine(const QByteArray &line)
{
    Mapping mapping;
    uintmax_t start = 0;
    uintmax_t end = 0;
    char perms[5] = {};
    int pathAt = 0;
    if (std::sscanf(line.constData(), "%jx-%jx %4s %*x %*s %*u %n", &start, &end, perms, &pathAt) <
            3 ||
        pathAt == 0)
        return mapping;
    mapping.start = quintptr(start);
    mapping.end = quintptr(end);
    mapping.fromFile = perms[0] == 'r' && perms[1] == '-' && perms[3] == 'p' &&
                       line.size() > pathAt && line[pathAt] == '/';
    return mapping;
}

// Whether a page of `mapping` is the process's own, by its page table: one
// written or copied on write (relocations, a debugger's breakpoint), or
// swapped out. Unmapping it would lose it.
bool holdsOwnPages(int pagemap, const Mapping &mapping, std::vector<quint64> &entries)
{
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    entries.resize((mapping.end - mapping.start) / page);
    const auto bytes = ssize_t(entries.size() * sizeof(quint64));
    if (pread(pagemap, entries.data(), size_t(bytes),
              off_t(mapping.start / page * sizeof(quint64))) != bytes)
        return true;
    constexpr quint64 present = 1ULL << 63;
    constexpr quint64 swapped = 1ULL << 62;
    constexpr quint64 fileOrShared = 1ULL << 61;
    return std::any_of(entries.begin(), entries.end(), [](quint64 entry) {
        return (entry & swapped) || ((entry & present) && !(entry & fileOrShared));
    });
}

} // namespace

qsizetype trimWorkingSet()
{
    // Start-up frees much of what it allocated, in pages the heap would
    // otherwise keep.
    malloc_trim(0);
    QFile maps(QStringLiteral("/proc/self/maps"));
    const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pagemap < 0 || !maps.open(QIODevice::ReadOnly)) {
        if (pagemap >= 0)
            close(pagemap);
        return 0;
    }
    // Line by line: the whole list at once would grow the heap it is meant to
    // leave smaller. Unmapping pages changes no mapping, only what is resident.
    std::vector<quint64> entries;
    qsizetype trimmed = 0;
    for (QByteArray line = maps.readLine(); !line.isEmpty(); line = maps.readLine()) {
        const Mapping mapping = parseLine(line);
        if (!mapping.fromFile || holdsOwnPages(pagemap, mapping, entries))
            continue;
        // Only clean pages of the file, which the kernel itself drops whenever
        // memory runs short; the next touch maps them again from the page
        // cache, or reads them from the file.
        const auto length = size_t(mapping.end - mapping.start);
        if (madvise(reinterpret_cast<void *>(mapping.start), length, MADV_DONTNEED) == 0)
            trimmed += qsizetype(length);
    }
    close(pagemap);
    return trimmed;
}
