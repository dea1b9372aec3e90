/*
 * Tests the autostart entry that RegWriteString() writes and RegRemoveValue() removes, inside a
 * temporary folder that init() makes the configuration folder, so the user's own entries are not
 * touched. Quoting is checked from both sides: parseExec() reads the Exec value back without using
 * the program's own code, and one entry is compared byte for byte. The other tests bring about
 * failures, such as unusable characters, a file size limit or a folder where a file belongs, and
 * expect an AppError and mostly also that what was on disk is still there.
 */
#include "apperror.h"
#include "oddfiles.h"
#include "testfiles.h"
#include "u_reg.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads an Exec value back the way a desktop session does, independent of how
// the program writes it: first the string escapes of all values, then the
// quoting of arguments, then %% in each argument. nullopt when a session
// would refuse the value.
std::optional<QStringList> parseExec(const QString &value)
{
    // First pass, the string escapes. Four backslashes in the file become two here, and the
    // quoting pass below turns these into the one that belongs to the path.
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\') {
            unescaped += value[i];
            continue;
        }
        // A backslash as the last character has nothing to escape.
        if (++i == value.size())
            return std::nullopt;
        switch (value[i].unicode()) {
        case u's':
            unescaped += u' ';
            break;
        case u'n':
            unescaped += u'\n';
            break;
        case u't':
            unescaped += u'\t';
            break;
        case u'r':
            unescaped += u'\r';
            break;
        case u'\\':
            unescaped += u'\\';
            break;
        default:
            return std::nullopt;
        }
    }

    QStringList arguments;
    // Unset between arguments and set, perhaps to an empty text, within one. That keeps a pair of
    // quotes with nothing inside, which is an empty argument, apart from a mere blank.
    std::optional<QString> current;
    bool quoted = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\') {
                if (++i == unescaped.size())
                    return std::nullopt;
                const QChar next = unescaped[i];
                // Within quotes a backslash may stand before these four characters only.
                if (next != u'"' && next != u'`' && next != u'$' && next != u'\\')
                    return std::nullopt;
                *current += next;
            } else if (c == u'`' || c == u'$') {
                return std::nullopt; // must be escaped inside quotes
            } else {
                *current += c;
            }
        } else if (c == u' ') {
            // With several blanks in a row only the first ends an argument; after it current is
            // unset and the others add nothing.
            if (current)
                arguments += *current;
            current.reset();
        } else {
            if (!current)
                current = QString();
            // Quotes may open in the middle of an argument: a"b c" is read as the single argument
            // ab c.
            if (c == u'"')
                quoted = true;
            else
                *current += c;
        }
    }
    // The value ended inside quotes.
    if (quoted)
        return std::nullopt;
    if (current)
        arguments += *current;

    for (QString &argument : arguments) {
        QString plain;
        for (qsizetype i = 0; i < argument.size(); ++i) {
            if (argument[i] == u'%') {
                // Anything but %% is a field code, which the session would expand.
                if (++i == argument.size() || argument[i] != u'%')
                    return std::nullopt;
            }
            // After %% the index is on the second sign, so just one is kept: 100%% gives 100%.
            plain += argument[i];
        }
        argument = plain;
    }
    return arguments;
}

// Gives the value of the first Exec line. Without such a line the result is empty, parseExec()
// makes an empty list of it, and the comparison with the expected arguments fails.
QString execValueOf(const QByteArray &entry)
{
    for (const QByteArray &line : entry.split('\n')) {
        if (line.startsWith("Exec="))
            return QString::fromUtf8(line.mid(5));
    }
    return {};
}

} // namespace

class TestReg : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new folder for each test and each data row. The assignment destroys the previous
        // QTemporaryDir, which deletes its folder with all that was written there.
        m_config = std::make_unique<QTemporaryDir>();
        QVERIFY(m_config->isValid());
        // Has to be set before a test calls autostartEntryPath() or writes, since the entry's path
        // is taken from this variable.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
        // Only the path is noted. The folder does not exist yet, so the first write has to create
        // it.
        m_autostart = m_config->filePath(QStringLiteral("autostart"));
    }

    void entryPathFollowsXdgConfigHome()
    {
        QCOMPARE(autostartEntryPath(), m_autostart + QStringLiteral("/velto-horix.desktop"));
    }

    void execReadsBackAsPathAndSwitch_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::newRow("space") << QStringLiteral("/opt/velto horix/velto-horix");
        QTest::newRow("double quote") << QStringLiteral("/opt/say \"hi\"/velto-horix");
        QTest::newRow("backquote") << QStringLiteral("/opt/`id`/velto-horix");
        QTest::newRow("dollar") << QStringLiteral("/opt/$HOME/velto-horix");
        // Has to be written as %%f; a plain %f would be replaced by the session.
        QTest::newRow("field code") << QStringLiteral("/opt/%f/velto-horix");
        QTest::newRow("backslash") << QStringLiteral("/opt/a\\b/velto-horix");
        // The backslash comes right before the closing quote, which it would escape if it were not
        // escaped itself.
        QTest::newRow("trailing backslash") << QStringLiteral("/opt/a\\");
        QTest::newRow("non-ASCII") << QStringLiteral("/home/zoë/Uhren 時計/velto-horix");
        QTest::newRow("all at once") << QStringLiteral("/opt/\\\"$x\" `%%u` \\s\\\\/velto-horix");
    }

    void execReadsBackAsPathAndSwitch()
    {
        QFETCH(QString, executable);
        RegWriteString(executable);

        const QByteArray entry = readAll(autostartEntryPath());
        // Bytes that are not valid UTF-8 turn into replacement characters when decoded, and
        // encoding those gives other bytes. An unchanged round trip therefore shows that the entry
        // is UTF-8.
        QVERIFY(QString::fromUtf8(entry).toUtf8() == entry);
        const auto arguments = parseExec(execValueOf(entry));
        // Leaves the test when the value was refused, so the dereference below has a list to work
        // on.
        QVERIFY2(arguments, qPrintable(execValueOf(entry)));
        QCOMPARE(*arguments, QStringList({executable, QStringLiteral("/autostart")}));
    }

    void entryHasTheKeysOfAnAutostartApplication()
    {
        // The backslash shows both escapes stacked: quoting, then string escaping.
        RegWriteString(QStringLiteral("/opt/a\\b \"c\"/velto-horix"));
        // Each pair of backslashes in this literal is one in the file. The path's single backslash
        // is doubled by quoting and doubled again by string escaping, which makes four; a double
        // quote in the path ends up with two backslashes before it.
        QCOMPARE(readAll(autostartEntryPath()),
                 QByteArray("[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=Velto Horix\n"
                            "Comment=Desktop clock\n"
                            "Exec=\"/opt/a\\\\\\\\b \\\\\"c\\\\\"/velto-horix\" /autostart\n"
                            "Icon=velto-horix\n"
                            "Terminal=false\n"
                            "X-GNOME-Autostart-enabled=true\n"));
    }

    void desktopFileValidateAcceptsEntry()
    {
        const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
        if (validator.isEmpty())
            QSKIP("desktop-file-validate not installed (Debian package desktop-file-utils)");

        RegWriteString(QStringLiteral("/opt/Uhr \"zoë\"/$x `y` 100%f \\z/velto-horix"));
        QProcess process;
        process.start(validator, {autostartEntryPath()});
        QVERIFY(process.waitForFinished());
        const QByteArray output = process.readAllStandardOutput() + process.readAllStandardError();
        // The exit code means something only if the process ended normally, so that is checked
        // first.
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                 output.constData());
        // Remarks printed along with exit code 0 count as a failure too.
        QVERIFY2(output.isEmpty(), output.constData());
    }

    void unrepresentablePathWritesNothing_data()
    {
        QTest::addColumn<QString>("executable");
        // Written as it stands, the line feed would end the Exec line early and the rest would be
        // read as another key.
        QTest::newRow("line feed") << QStringLiteral("/opt/a\nExec=evil/velto-horix");
        QTest::newRow("carriage return") << QStringLiteral("/opt/a\r/velto-horix");
        // QChar() is the character U+0000, which a QString holds in its middle like any other.
        QTest::newRow("NUL") << QStringLiteral("/opt/a") + QChar() + QStringLiteral("b");
        QTest::newRow("tab") << QStringLiteral("/opt/a\tb/velto-horix");
        QTest::newRow("escape") << QStringLiteral("/opt/a\x1B[0m/velto-horix");
        QTest::newRow("delete") << QStringLiteral("/opt/a\x7F/velto-horix");
        // A control character above ASCII, which a test for codes below 0x20 and for 0x7F would
        // let through.
        QTest::newRow("C1 next line") << QStringLiteral(u"/opt/a\u0085b/velto-horix");
    }

    void unrepresentablePathWritesNothing()
    {
        QFETCH(QString, executable);
        QVERIFY_THROWS_EXCEPTION(AppError, RegWriteString(executable));
        // The exception alone is not enough: no empty or half-written entry may be left either.
        QVERIFY(!QFile::exists(autostartEntryPath()));
    }

    void rewriteReplacesEntryWithoutLeftovers()
    {
        RegWriteString(QStringLiteral("/opt/old/velto-horix"));
        RegWriteString(QStringLiteral("/opt/new/velto-horix"));
        // The same path again, so that replacing an entry by an identical one is covered as well.
        RegWriteString(QStringLiteral("/opt/new/velto-horix"));

        // Hidden files are listed too, so a temporary file left behind by a write would show up
        // here.
        QCOMPARE(
            QDir(m_autostart).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList(QStringLiteral("velto-horix.desktop")));
        QCOMPARE(readAll(autostartEntryPath()),
                 autostartEntry(QStringLiteral("/opt/new/velto-horix")));
    }

    void fullDiskKeepsTheOldEntry()
    {
        RegWriteString(QStringLiteral("/opt/old/velto-horix"));
        const QByteArray old = readAll(autostartEntryPath());
        {
            // disk lives in this inner block only, so the checks further down run after it is
            // gone.
            const FileSizeLimit disk(0);
            QVERIFY(disk.isSet());
            try {
                RegWriteString(QStringLiteral("/opt/new/velto-horix"));
                QFAIL("no AppError raised");
            } catch (const AppError &e) {
                QCOMPARE(e.message(),
                         QStringLiteral("Unable to write to %1").arg(autostartEntryPath()));
            }
        }
        // The failed write must leave the old entry complete, not cut short or emptied.
        QCOMPARE(readAll(autostartEntryPath()), old);
        QCOMPARE(
            QDir(m_autostart).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList(QStringLiteral("velto-horix.desktop")));
    }

    void rewriteKeepsTheOwner()
    {
        if (geteuid() != 0)
            QSKIP("giving a file to another user takes root");
        RegWriteString(QStringLiteral("/opt/old/velto-horix"));
        const QByteArray name = QFile::encodeName(autostartEntryPath());
        // Two different numbers, so that user and group mixed up would be noticed. The ids need
        // not belong to accounts that exist.
        QCOMPARE(chown(name.constData(), 12345, 23456), 0);

        // Run by root, a write that swaps in a new file would leave root as its owner unless the
        // owner is carried over.
        RegWriteString(QStringLiteral("/opt/new/velto-horix"));

        QCOMPARE(readAll(autostartEntryPath()),
                 autostartEntry(QStringLiteral("/opt/new/velto-horix")));
        struct stat status = {};
        QCOMPARE(stat(name.constData(), &status), 0);
        QCOMPARE(status.st_uid, uid_t(12345));
        QCOMPARE(status.st_gid, gid_t(23456));
    }

    void writeIntoUnusableFolderRaises()
    {
        // A file where the folder should be stops even root, which ignores modes.
        QVERIFY(writeAll(m_autostart, "not a folder"));
        try {
            RegWriteString(QStringLiteral("/opt/velto-horix"));
            QFAIL("no AppError raised");
        } catch (const AppError &e) {
            QCOMPARE(e.message(),
                     QStringLiteral("Unable to write to %1").arg(autostartEntryPath()));
        }
        // The file in the way must not be removed to make room for the folder.
        QCOMPARE(readAll(m_autostart), QByteArray("not a folder"));
    }

    void removeTakesOnlyOurEntry()
    {
        RegWriteString(QStringLiteral("/opt/velto-horix"));
        const QString other = m_autostart + QStringLiteral("/other.desktop");
        // A neighbour in the same folder shows that only the one entry is removed, not the
        // folder's content.
        QVERIFY(writeAll(other, "[Desktop Entry]\n"));

        RegRemoveValue();
        QVERIFY(!QFile::exists(autostartEntryPath()));
        QVERIFY(QFile::exists(other));
    }

    void removeAbsentEntryIsSilent()
    {
        RegRemoveValue(); // no autostart folder at all
        QVERIFY(QDir().mkpath(m_autostart));
        RegRemoveValue(); // folder without our entry
        QVERIFY(!QFile::exists(autostartEntryPath()));
    }

    void removeEntryThatStaysRaises()
    {
        // A non-empty folder under our name cannot be removed as a file, not even by root.
        QVERIFY(QDir().mkpath(autostartEntryPath()));
        // The file inside keeps the folder from being empty, so removing it as an empty folder
        // fails as well.
        QVERIFY(writeAll(autostartEntryPath() + QStringLiteral("/keep"), "x"));
        try {
            RegRemoveValue();
            QFAIL("no AppError raised");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), QStringLiteral("Unable to remove %1").arg(autostartEntryPath()));
        }
    }

private:
    // Owns the temporary folder; destroying the object deletes it from disk.
    std::unique_ptr<QTemporaryDir> m_config;
    QString m_autostart;
};

// The guiless variant creates only a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TestReg)
#include "tst_reg.moc"
