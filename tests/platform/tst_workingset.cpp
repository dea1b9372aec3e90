/*
 * Checks with real mappings that trimWorkingSet() drops pages a file can supply again and keeps
 * those the process wrote. initTestCase fills one temporary file, which map() then maps privately
 * for the tests, and residentKiB() reads from the kernel how much of a mapping is in memory. A
 * successful map() is matched by a munmap at the end of the test.
 */
#include "workingset.h"

#include <QFile>
#include <QTemporaryFile>
#include <QTest>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr qsizetype pages = 16;

// Resident kilobytes of the mapping that holds `address`, -1 if none does.
qint64 residentKiB(const void *address)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    const auto at = reinterpret_cast<quintptr>(address);
    bool inside = false;
    // Files under /proc report no size, so the text is read to its end rather than by length.
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        const qsizetype dash = fields.value(0).indexOf('-');
        // A header begins with a range such as 1000-5000, a detail line with a name and a colon.
        // In that range 0x1000 is inside and 0x5000 is not, as the end is exclusive.
        if (dash > 0 && !fields[0].endsWith(':')) {
            inside = fields[0].left(dash).toULongLong(nullptr, 16) <= at &&
                     at < fields[0].mid(dash + 1).toULongLong(nullptr, 16);
        } else if (inside && fields.value(0) == "Rss:") {
            return fields.value(1).toLongLong();
        }
    }
    return -1;
}

} // namespace

class TestWorkingSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_pageSize = sysconf(_SC_PAGESIZE);
        m_content.resize(pages * m_pageSize);
        // 26 does not divide the page size, so neighbouring pages differ: with 4096 bytes the
        // second begins at 'o', as 4096 % 26 is 14. '!' does not occur.
        for (qsizetype i = 0; i < m_content.size(); ++i)
            m_content[i] = char('a' + i % 26);
        QVERIFY(m_file.open());
        QCOMPARE(m_file.write(m_content), m_content.size());
        // A mapping sees what has reached the file, not what QFile still buffers.
        QVERIFY(m_file.flush());
    }

    // Read-only pages of a file come back from it, as they were.
    void filePagesAreUnmappedAndComeBack()
    {
        const char *mapped = map(PROT_READ);
        QVERIFY(mapped);
        QCOMPARE(QByteArray(mapped, m_content.size()), m_content);
        QVERIFY(residentKiB(mapped) > 0);

        // At least, because the process has other mappings that may be trimmed too.
        QVERIFY(trimWorkingSet() >= m_content.size());
        // Must come before the next comparison, which reads the pages and so brings them back.
        QCOMPARE(residentKiB(mapped), 0);
        QCOMPARE(QByteArray(mapped, m_content.size()), m_content);
        munmap(const_cast<char *>(mapped), m_content.size());
    }

    // A page the process wrote, in a mapping read-only since (as relocations
    // are), or in one still writable, is its own and stays.
    void pagesOfTheProcessStay_data()
    {
        QTest::addColumn<bool>("madeReadOnly");
        QTest::newRow("made read-only after the write") << true;
        QTest::newRow("still writable") << false;
    }

    void pagesOfTheProcessStay()
    {
        QFETCH(bool, madeReadOnly);
        char *mapped = map(PROT_READ | PROT_WRITE);
        QVERIFY(mapped);
        // The mapping is private, so this write gives the process its own copy of the second page.
        // The file keeps its letter, which would reappear if the page were dropped.
        mapped[m_pageSize] = '!';
        if (madeReadOnly)
            QCOMPARE(mprotect(mapped, m_content.size(), PROT_READ), 0);
        trimWorkingSet();
        QCOMPARE(mapped[m_pageSize], '!');
        QCOMPARE(mapped[0], m_content[0]);
        munmap(mapped, m_content.size());
    }

    // Huge pages count the process's own apart from the others.
    void privateHugePagesStay()
    {
        const size_t size = 2 << 20;
        const int fd = memfd_create("huge", MFD_HUGETLB);
        if (fd < 0 || ftruncate(fd, off_t(size)) != 0) {
            if (fd >= 0)
                close(fd);
            QSKIP("no huge pages on this machine");
        }
        void *mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
        // The mapping holds the file by itself, so the descriptor can go before the result is
        // checked.
        close(fd);
        if (mapped == MAP_FAILED)
            QSKIP("no huge page free on this machine");
        auto *bytes = static_cast<char *>(mapped);
        bytes[0] = '!';
        QCOMPARE(mprotect(mapped, size, PROT_READ), 0);
        trimWorkingSet();
        QCOMPARE(bytes[0], '!');
        munmap(mapped, size);
    }

private:
    char *map(int protection)
    {
        void *mapped = mmap(nullptr, m_content.size(), protection, MAP_PRIVATE, m_file.handle(), 0);
        return mapped == MAP_FAILED ? nullptr : static_cast<char *>(mapped);
    }

    long m_pageSize = 4096;
    QByteArray m_content;
    QTemporaryFile m_file;
};

QTEST_GUILESS_MAIN(TestWorkingSet)
#include "tst_workingset.moc"
