/*
 * Tests TVeltoFileAccess against real files: what each way of opening leaves on disk, how lines
 * are split on reading, and which misuse raises an AppError. Each test function and data row gets
 * a fresh temporary folder from init, and the checks compare the component's state with the bytes
 * read back from m_path. openWith lets one table drive both the direct open methods and the route
 * through the Active property. openDescriptors looks at the process's own descriptors to show that
 * files are really closed.
 */
#include "apperror.h"
#include "testfiles.h"
#include "u_VeltoFileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The last three must stay together and in this order, because openWith computes the behaviour
// number from their distance to ActiveOpen.
enum class Opener
{
    Open,
    Create,
    Append,
    ActiveOpen,
    ActiveCreate,
    ActiveAppend
};

// Opens the path either by a direct method or by setting properties, so that a test can expect the
// same outcome from both routes.
void openWith(TVeltoFileAccess &access, Opener opener, const QString &path)
{
    switch (opener) {
    case Opener::Open:
        access.OpenTextFile(path);
        return;
    case Opener::Create:
        access.CreateTextFile(path);
        return;
    case Opener::Append:
        access.AppendTextFile(path);
        return;
    case Opener::ActiveOpen:
    case Opener::ActiveCreate:
    case Opener::ActiveAppend:
        // Name and behaviour come before setActive, which opens the file with whatever is set at
        // that moment.
        access.setFileName(path);
        // Gives 0 for ActiveOpen, 1 for ActiveCreate and 2 for ActiveAppend: the last is 5 - 3 =
        // 2.
        access.setOpenBehaviour(static_cast<int>(opener) - static_cast<int>(Opener::ActiveOpen));
        access.setActive(true);
        return;
    }
}

// How many of this process's open descriptors lead to the file.
int openDescriptors(const QString &path)
{
    // The links in /proc/self/fd show resolved paths, so a temporary folder reached through a
    // symbolic link would not match without this. The file must exist, since the canonical path of
    // a missing one is empty.
    const QString target = QFileInfo(path).canonicalFilePath();
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == target)
            ++count;
    return count;
}

} // namespace

// Lets Opener be stored in a QVariant, as test columns are. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Opener)

class TestVeltoFileAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newComponentHasNothingOpen();
    void openingThenWriting_data();
    void openingThenWriting();
    void failedOpenLeavesItInactive_data();
    void failedOpenLeavesItInactive();
    void readsLineByLine_data();
    void readsLineByLine();
    void readingPastTheEndGivesEmptyLines();
    void assigningActiveItsOwnValueDoesNothing();
    void closeTextFileClearsActive();
    void misuseOfAnOpenFileRaises();
    void writeFailureRaises();
    void filesAreClosedOnReopenAndDestruction();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestVeltoFileAccess::init()
{
    // Replacing the pointer deletes the previous folder with its files, so no row sees what an
    // earlier one wrote.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath("lines.txt");
}

void TestVeltoFileAccess::newComponentHasNothingOpen()
{
    TVeltoFileAccess access;
    QCOMPARE(access.Active(), false);
    QCOMPARE(access.FileOpenMode(), 2);
    QCOMPARE(access.OpenBehaviour(), 0);
    QCOMPARE(access.FileName(), QString());
    // With nothing open, reading answers with this text instead of raising, and the write and
    // close below do nothing. Eof is stricter: it raises, as misuseOfAnOpenFileRaises shows.
    QCOMPARE(access.ReadLine(), QStringLiteral("No File Open"));
    access.WriteLine("ignored");
    access.CloseTextFile();
    QCOMPARE(access.Active(), false);
}

void TestVeltoFileAccess::openingThenWriting_data()
{
    QTest::addColumn<Opener>("opener");
    QTest::addColumn<QByteArray>("before"); // a null array: no file
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("modeAfter");

    // Null, unlike an empty array, makes openingThenWriting skip creating the file.
    const QByteArray missing;
    QTest::newRow("open on a missing file creates it writable")
        << Opener::Open << missing << 2 << QByteArray("abc\r\n") << 2;
    QTest::newRow("Active with behaviour 0 on a missing file")
        << Opener::ActiveOpen << missing << 1 << QByteArray("abc\r\n") << 1;
    QTest::newRow("create empties an existing file")
        << Opener::Create << QByteArray("old\r\nlines\r\n") << 2 << QByteArray("abc\r\n") << 2;
    QTest::newRow("Active with behaviour 1 empties too")
        << Opener::ActiveCreate << QByteArray("old\r\n") << 2 << QByteArray("abc\r\n") << 2;
    // No line end is put in first: "x\ny" plus "abc\r\n" gives "x\nyabc\r\n", and the old LF is
    // not converted.
    QTest::newRow("append writes after the last character")
        << Opener::Append << QByteArray("x\ny") << 2 << QByteArray("x\nyabc\r\n") << 2;
    // Mode 0 would drop the line, as a later row shows for create; append sets the mode to 2, so
    // the line is written and the mode stays changed.
    QTest::newRow("append forces mode 2")
        << Opener::Append << QByteArray("x\r\n") << 0 << QByteArray("x\r\nabc\r\n") << 2;
    QTest::newRow("Active with behaviour 2 forces mode 2")
        << Opener::ActiveAppend << QByteArray("x\r\n") << 0 << QByteArray("x\r\nabc\r\n") << 2;
    QTest::newRow("append on a missing file creates it")
        << Opener::Append << missing << 1 << QByteArray("abc\r\n") << 2;
    // The file is still created and Active is true; only the write is dropped, without an error.
    QTest::newRow("mode 0 writes nothing") << Opener::Create << missing << 0 << QByteArray() << 0;
    QTest::newRow("an unknown mode writes nothing")
        << Opener::Create << missing << 3 << QByteArray() << 3;
}

void TestVeltoFileAccess::openingThenWriting()
{
    QFETCH(Opener, opener);
    QFETCH(QByteArray, before);
    QFETCH(int, mode);
    QFETCH(QByteArray, after);
    QFETCH(int, modeAfter);
    if (!before.isNull())
        QVERIFY(writeAll(m_path, before));

    TVeltoFileAccess access;
    // Set before opening, so that modeAfter shows whether the opening itself changed it.
    access.setFileOpenMode(mode);
    openWith(access, opener, m_path);
    QVERIFY(access.Active());
    QCOMPARE(access.FileOpenMode(), modeAfter);
    access.WriteLine("abc");
    // Written at once, not only when the file is closed.
    QCOMPARE(readAll(m_path), after);
    access.CloseTextFile();
    // Closing must neither add to the file nor write the line a second time.
    QCOMPARE(readAll(m_path), after);
}

void TestVeltoFileAccess::failedOpenLeavesItInactive_data()
{
    QTest::addColumn<Opener>("opener");
    QTest::addColumn<QString>("path");

    // Relative to the test's folder.
    const QString inMissingFolder = QStringLiteral("no such folder/lines.txt");
    QTest::newRow("open in a missing folder") << Opener::Open << inMissingFolder;
    QTest::newRow("create in a missing folder") << Opener::Create << inMissingFolder;
    QTest::newRow("append in a missing folder") << Opener::Append << inMissingFolder;
    QTest::newRow("Active with behaviour 1 in a missing folder")
        << Opener::ActiveCreate << inMissingFolder;
    QTest::newRow("open a folder") << Opener::Open << QStringLiteral(".");
    QTest::newRow("append to a folder") << Opener::Append << QStringLiteral(".");
    QTest::newRow("open with an empty path") << Opener::Open << QString();
    QTest::newRow("create with an empty path") << Opener::Create << QString();
    QTest::newRow("append with an empty path") << Opener::Append << QString();
    QTest::newRow("Active with behaviour 0 and no file name") << Opener::ActiveOpen << QString();
}

// A failed open raises nothing: the caller learns of it only from Active staying false.
void TestVeltoFileAccess::failedOpenLeavesItInactive()
{
    QFETCH(Opener, opener);
    QFETCH(QString, path);
    // An empty path is passed on as it is; joined to the folder, it would name the folder and
    // repeat another row's case.
    const QString fullPath = path.isEmpty() ? path : m_dir->filePath(path);

    TVeltoFileAccess access;
    openWith(access, opener, fullPath);
    QCOMPARE(access.Active(), false);
    QCOMPARE(access.ReadLine(), QStringLiteral("No File Open"));
    // Nothing appeared in the folder.
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

void TestVeltoFileAccess::readsLineByLine_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("LF") << QByteArray("one\ntwo\nthree\nfour\n")
                        << QStringList{"one", "two", "three", "four"};
    QTest::newRow("CRLF") << QByteArray("one\r\ntwo\r\n\r\nfour\r\n")
                          << QStringList{"one", "two", "", "four"};
    QTest::newRow("no line end at the end")
        << QByteArray("one\r\ntwo") << QStringList{"one", "two"};
    // The line being read keeps what came before the code, here "tw", and everything after it is
    // out of reach, later lines included.
    QTest::newRow("code 26 mid-file ends it")
        << QByteArray("one\r\ntw\x1Ao\r\nthree\r\n") << QStringList{"one", "tw"};
    // No empty line is made from the bare code: the end is already reached once "one" has been
    // read.
    QTest::newRow("code 26 after a line end") << QByteArray("one\r\n\x1A") << QStringList{"one"};
    // Only a CR directly before an LF belongs to the line end, so the final one, with no LF after
    // it, is kept too.
    QTest::newRow("a lone CR stays in the line")
        << QByteArray("a\rb\r\nc\r") << QStringList{"a\rb", "c\r"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("UTF-8") << QByteArray("Türkçe\r\nığİş\r\n") << QStringList{"Türkçe", "ığİş"};
}

void TestVeltoFileAccess::readsLineByLine()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, lines);
    QVERIFY(writeAll(m_path, content));

    TVeltoFileAccess access;
    access.setFileName(m_path);
    access.setActive(true);
    QVERIFY(access.Active());
    QStringList read;
    // The bound permits one line more than expected: with two expected, a third is still read and
    // fails the comparison, but an Eof that never turns true cannot loop for ever.
    while (!access.Eof() && read.size() <= lines.size())
        read << access.ReadLineInQueue();
    QCOMPARE(read, lines);
    // At the end of an open file the answer is an empty string, not the text given when nothing is
    // open.
    QCOMPARE(access.ReadLine(), QString());
    QVERIFY(access.Eof());
}

void TestVeltoFileAccess::readingPastTheEndGivesEmptyLines()
{
    QVERIFY(writeAll(m_path, "first\r\nsecond\r\nthird\r\n"));
    TVeltoFileAccess access;
    access.OpenTextFile(m_path);
    QCOMPARE(access.ReadLineInQueue(), QStringLiteral("first"));
    QVERIFY(!access.Eof());
    QCOMPARE(access.ReadLineInQueue(), QStringLiteral("second"));
    QCOMPARE(access.ReadLineInQueue(), QStringLiteral("third"));
    // Eof is true as soon as the last line is taken, without a further read that comes back empty.
    QVERIFY(access.Eof());
    QCOMPARE(access.ReadLineInQueue(), QString());
    QCOMPARE(access.ReadLine(), QString());
    // Opening for reading never writes.
    access.CloseTextFile();
    QCOMPARE(readAll(m_path), QByteArray("first\r\nsecond\r\nthird\r\n"));
}

void TestVeltoFileAccess::assigningActiveItsOwnValueDoesNothing()
{
    TVeltoFileAccess access;
    access.setFileName(m_path);
    // Behaviour 1 creates the file anew, which makes a repeated opening visible as lost content.
    access.setOpenBehaviour(1);
    access.setActive(true);
    access.setWriteLineInQueue("kept");
    // Creating the file again would empty it.
    access.setActive(true);
    QVERIFY(access.Active());
    access.setWriteLineInQueue("and this");
    QCOMPARE(readAll(m_path), QByteArray("kept\r\nand this\r\n"));

    access.setActive(false);
    QVERIFY(!access.Active());
    // Setting false on a component already inactive is harmless too.
    access.setActive(false);
    QVERIFY(!access.Active());

    // An unknown behaviour opens nothing, so the component stays inactive.
    access.setOpenBehaviour(3);
    access.setActive(true);
    QVERIFY(!access.Active());
    QCOMPARE(access.ReadLine(), QStringLiteral("No File Open"));
}

void TestVeltoFileAccess::closeTextFileClearsActive()
{
    QVERIFY(writeAll(m_path, "one\r\n"));
    TVeltoFileAccess access;
    access.setFileName(m_path);
    access.setActive(true);
    access.CloseTextFile();
    QVERIFY(!access.Active());
    QCOMPARE(access.ReadLine(), QStringLiteral("No File Open"));
    access.setActive(false);
    access.CloseTextFile();

    // It opens again from the start.
    access.setActive(true);
    // This also proves that Active was really cleared: had it stayed true, setting it to true
    // again would have done nothing and no line could be read.
    QCOMPARE(access.ReadLine(), QStringLiteral("one"));
}

void TestVeltoFileAccess::misuseOfAnOpenFileRaises()
{
    QVERIFY(writeAll(m_path, "one\r\n"));
    TVeltoFileAccess access;
    QVERIFY_THROWS_EXCEPTION(AppError, access.Eof());

    // The file exists, so it is opened for reading only; on a missing file the same call gives a
    // writable one.
    access.OpenTextFile(m_path);
    try {
        access.WriteLine("two");
        QFAIL("a write to a file open for reading went through");
    } catch (const AppError &error) {
        QCOMPARE(error.message(),
                 QStringLiteral("Cannot write to %1: it is open for reading").arg(m_path));
    }
    QCOMPARE(readAll(m_path), QByteArray("one\r\n"));

    // Opens over the file still open for reading, with no CloseTextFile in between; the component
    // switches to writing.
    access.AppendTextFile(m_path);
    try {
        access.ReadLine();
        QFAIL("a read from a file open for writing went through");
    } catch (const AppError &error) {
        QCOMPARE(error.message(),
                 QStringLiteral("Cannot read from %1: it is open for writing").arg(m_path));
    }
    // Eof is a question about reading, so it raises for a file open for writing just as it does
    // with nothing open.
    QVERIFY_THROWS_EXCEPTION(AppError, access.Eof());
    // The component is still usable for what the file is open for.
    access.WriteLine("two");
    // "two" appears once: the refused write left nothing behind, and the refused read did not
    // disturb the appending.
    QCOMPARE(readAll(m_path), QByteArray("one\r\ntwo\r\n"));
}

void TestVeltoFileAccess::writeFailureRaises()
{
    // On Linux this device opens normally but fails each write for lack of space, so the error
    // arises in WriteLine and not on opening.
    const QString full = QStringLiteral("/dev/full");
    if (!QFileInfo::exists(full))
        QSKIP("no /dev/full here");
    TVeltoFileAccess access;
    access.CreateTextFile(full);
    QVERIFY(access.Active());
    try {
        access.WriteLine("lost");
        QFAIL("a write to a full device was reported as done");
    } catch (const AppError &error) {
        // Only the start is compared, as the reason after the colon may vary with the system.
        QVERIFY2(error.message().startsWith(QStringLiteral("Unable to write to /dev/full: ")),
                 qPrintable(error.message()));
    }
}

void TestVeltoFileAccess::filesAreClosedOnReopenAndDestruction()
{
    const QString other = m_dir->filePath("other.txt");
    {
        TVeltoFileAccess access;
        access.CreateTextFile(m_path);
        QCOMPARE(openDescriptors(m_path), 1);
        // Opening another file must release the first by itself. m_path still exists, so a count
        // of 0 means its descriptor is closed and not that the path failed to resolve.
        access.OpenTextFile(other);
        QCOMPARE(openDescriptors(m_path), 0);
        QCOMPARE(openDescriptors(other), 1);
    }
    // The component went out of scope with the file open, so only its destructor can have closed
    // it.
    QCOMPARE(openDescriptors(other), 0);
}

QTEST_GUILESS_MAIN(TestVeltoFileAccess)
#include "tst_veltofileaccess.moc"
