/*
 * Checks that reading and writing one key of an INI file disturbs nothing else in it, first on
 * bytes in memory through readFrom and writeTo, then on disk through readString, writeString and
 * writeStrings. The larger tests are tables: a slot ending in _data fills the rows, and the slot
 * of the same name runs once per row. Expected results are mostly whole byte arrays, so a changed
 * line end, comment or encoding fails a row just as a wrong value does. The disk tests work in
 * temporary folders of their own and, after a refused write, look at what is left there.
 */
#include "apperror.h"
#include "inifile.h"
#include "oddfiles.h"
#include "testfiles.h"
#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Puts the permissions back on scope exit, so QTemporaryDir can clean up.
class PermissionGuard
{
public:
    // Saves the permissions in force at this moment, so it must be built before the test changes
    // them.
    explicit PermissionGuard(QString path)
        : m_path(std::move(path))
        , m_saved(QFile::permissions(m_path))
    {}
    ~PermissionGuard() { QFile::setPermissions(m_path, m_saved); }

private:
    // Must stay declared before m_saved: members are initialised in declaration order, and m_saved
    // is read through m_path because the parameter has been moved from by then.
    QString m_path;
    QFileDevice::Permissions m_saved;
};

// `text` as a UTF-16 file of the given byte order, with its byte order mark.
QByteArray utf16File(const QString &text, QStringConverter::Encoding encoding)
{
    // Without WriteBom the encoder leaves the byte order mark out, and the bytes would no longer
    // say which order they are in.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

} // namespace

// Has no fields, so no slot depends on what another one did, and a single test can be run alone.
class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void writeTo_data();
    void writeTo();
    void writeToRefusesWhatWouldNotReadBack_data();
    void writeToRefusesWhatWouldNotReadBack();
    void readFrom_data();
    void readFrom();
    void handEditedFileChangesOnlyTheValue();
    void otherEditorsFiles_data();
    void otherEditorsFiles();

    void writeStringCreatesMissingFile();
    void writeStringRefusesLineBreakAndKeepsFile();
    void writeStringsWritesAllOrNothing();
    void writeStringKeepsPermissions();
    void writeStringRefusesReadOnlyFile();
    void writeStringRefusesReadOnlyFolder();
    void writeStringRefusesParentThatIsAFile();
    void readStringOfMissingFileGivesDefault();
    void failedWriteKeepsTheFile_data();
    void failedWriteKeepsTheFile();
    void oddFileIsNeitherReadNorWritten_data();
    void oddFileIsNeitherReadNorWritten();
    void largestSettingsFileIsRead();
    void writeStringKeepsTheOwner();
    void linkedFileIsWrittenThrough();

private:
    // Kept out of the slots section, or QtTest would try to run it as a test.
    void expectUnableToWrite(const QString &path);
};

void TestIniFile::writeTo_data()
{
    // A row must stream its values in this order and with these types. A plain string literal is
    // stored as QString, which suits the text columns, while the byte columns need QByteArray
    // written out.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");

    // The UTF-8 byte order mark. Rows using it expect it to stay at the very front of the output.
    const QByteArray bom("\xEF\xBB\xBF");

    // Only the three bytes of 100 change: the file keeps its own spelling of section and key and
    // the blanks after the equals sign.
    QTest::newRow("existing key replaced, letters and spacing kept")
        << QByteArray("[General]\nDiameter =   100\nX=1\n") << "GENERAL"
        << "diameter"
        << "200" << QByteArray("[General]\nDiameter =   200\nX=1\n");
    QTest::newRow("key matched regardless of letter case")
        << QByteArray("[GENERAL]\nFaceColor1=clRed\n") << "GENERAL"
        << "FACECOLOR1"
        << "clBlue" << QByteArray("[GENERAL]\nFaceColor1=clBlue\n");
    QTest::newRow("section name with blanks inside the brackets")
        << QByteArray("[ general ]\na=1\n") << "GENERAL"
        << "a"
        << "2" << QByteArray("[ general ]\na=2\n");
    QTest::newRow("spaces around the equals sign")
        << QByteArray("[GENERAL]\n  a  =  1\n") << "GENERAL"
        << "a"
        << "22" << QByteArray("[GENERAL]\n  a  =  22\n");
    QTest::newRow("empty value filled") << QByteArray("[GENERAL]\na=\nb=2\n") << "GENERAL"
                                        << "a"
                                        << "5" << QByteArray("[GENERAL]\na=5\nb=2\n");
    // The first equals sign ends the key, so the old value is b=c and none of it may remain.
    QTest::newRow("value holding an equals sign replaced whole")
        << QByteArray("[GENERAL]\na=b=c\n") << "GENERAL"
        << "a"
        << "d" << QByteArray("[GENERAL]\na=d\n");
    // The blank already in the file stays and the leading blanks of the new value go, giving "a =
    // 2 " with the trailing blank written. Writing the leading blanks would widen the gap on each
    // save.
    QTest::newRow("blanks before a value are not written")
        << QByteArray("[GENERAL]\na = 1\n") << "GENERAL"
        << "a"
        << " \t 2 " << QByteArray("[GENERAL]\na = 2 \n");
    // Inside a value U+FEFF is text, not a byte order mark. A conversion that strips it would lose
    // the first character.
    QTest::newRow("value starting with U+FEFF")
        << QByteArray("[GENERAL]\na=1\n") << "GENERAL"
        << "a" << QStringLiteral(u"\uFEFFx") << QByteArray("[GENERAL]\na=\xEF\xBB\xBFx\n");
    QTest::newRow("UTF-8 value") << QByteArray("[GENERAL]\na=1\n") << "GENERAL"
                                 << "a" << QString::fromUtf8("\xC3\xA4")
                                 << QByteArray("[GENERAL]\na=\xC3\xA4\n");

    // The new line follows the last entry, not the blank line, so the gap before the next header
    // survives.
    QTest::newRow("new key before the blank line of the next section")
        << QByteArray("[GENERAL]\na=1\n\n[Other]\nb=2\n") << "GENERAL"
        << "c"
        << "3" << QByteArray("[GENERAL]\na=1\nc=3\n\n[Other]\nb=2\n");
    QTest::newRow("new key in the last section")
        << QByteArray("[Other]\nb=2\n\n[GENERAL]\na=1\n") << "GENERAL"
        << "c"
        << "3" << QByteArray("[Other]\nb=2\n\n[GENERAL]\na=1\nc=3\n");
    QTest::newRow("new key in an empty section")
        << QByteArray("[GENERAL]\n\n[Other]\n") << "GENERAL"
        << "k"
        << "v" << QByteArray("[GENERAL]\nk=v\n\n[Other]\n");
    // [general] names the same section, since letter case is ignored, but the new key goes to the
    // first one found.
    QTest::newRow("new key goes to the first of two equal sections")
        << QByteArray("[GENERAL]\na=1\n[Other]\n[general]\nb=2\n") << "GENERAL"
        << "c"
        << "3" << QByteArray("[GENERAL]\na=1\nc=3\n[Other]\n[general]\nb=2\n");
    // An entry above the first header belongs to no section. Taking it for a match would change
    // a=1 and leave GENERAL without the key.
    QTest::newRow("key before any section is not in the section")
        << QByteArray("a=1\n[GENERAL]\n") << "GENERAL"
        << "a"
        << "2" << QByteArray("a=1\n[GENERAL]\na=2\n");

    QTest::newRow("missing section appended at the end")
        << QByteArray("[Other]\nb=2\n") << "GENERAL"
        << "key"
        << "value" << QByteArray("[Other]\nb=2\n[GENERAL]\nkey=value\n");
    // With no line end in the content to copy, LF is used.
    QTest::newRow("empty file") << QByteArray() << "GENERAL"
                                << "key"
                                << "value" << QByteArray("[GENERAL]\nkey=value\n");

    QTest::newRow("CRLF, key replaced") << QByteArray("[GENERAL]\r\na=1\r\nb=2\r\n") << "GENERAL"
                                        << "a"
                                        << "9" << QByteArray("[GENERAL]\r\na=9\r\nb=2\r\n");
    // The added line copies the file's CRLF. A bare LF here would leave the file with mixed line
    // ends.
    QTest::newRow("CRLF, new key") << QByteArray("[GENERAL]\r\na=1\r\n\r\n[X]\r\n") << "GENERAL"
                                   << "b"
                                   << "2" << QByteArray("[GENERAL]\r\na=1\r\nb=2\r\n\r\n[X]\r\n");
    QTest::newRow("CRLF, new section") << QByteArray("[X]\r\nk=v\r\n") << "GENERAL"
                                       << "a"
                                       << "1" << QByteArray("[X]\r\nk=v\r\n[GENERAL]\r\na=1\r\n");
    QTest::newRow("LF, new section") << QByteArray("[X]\nk=v\n") << "GENERAL"
                                     << "a"
                                     << "1" << QByteArray("[X]\nk=v\n[GENERAL]\na=1\n");
    // Lines ended by CR alone, as old Mac editors leave them.
    QTest::newRow("CR, key replaced") << QByteArray("[GENERAL]\ra=1\rb=2\r") << "GENERAL"
                                      << "b"
                                      << "3" << QByteArray("[GENERAL]\ra=1\rb=3\r");
    QTest::newRow("CR, new key") << QByteArray("[GENERAL]\ra=1\r\r[X]\r") << "GENERAL"
                                 << "b"
                                 << "2" << QByteArray("[GENERAL]\ra=1\rb=2\r\r[X]\r");
    QTest::newRow("CR, new section") << QByteArray("[X]\rk=v\r") << "GENERAL"
                                     << "a"
                                     << "1" << QByteArray("[X]\rk=v\r[GENERAL]\ra=1\r");
    // A key added behind an unended last line gets a line end in front of it but none after it, so
    // the file still ends without one. A new section, in the next row, does end its last line.
    QTest::newRow("CR, no final line end, new key") << QByteArray("[GENERAL]\ra=1") << "GENERAL"
                                                    << "b"
                                                    << "2" << QByteArray("[GENERAL]\ra=1\rb=2");
    QTest::newRow("CR, no final line end, new section")
        << QByteArray("[X]\rk=v") << "GENERAL"
        << "a"
        << "1" << QByteArray("[X]\rk=v\r[GENERAL]\ra=1\r");
    // A CR without an LF ends a line too. Otherwise a would have the value "1\rb=2" and b would
    // not be found, so a second b would be added.
    QTest::newRow("lone CR in a CRLF file ends a line")
        << QByteArray("[GENERAL]\r\na=1\rb=2\r\n") << "GENERAL"
        << "b"
        << "3" << QByteArray("[GENERAL]\r\na=1\rb=3\r\n");
    // Two of the three lines end in CRLF and one in CR alone; the added line takes CRLF.
    QTest::newRow("CRLF file with a lone CR, new key takes CRLF")
        << QByteArray("[GENERAL]\r\na=1\rb=2\r\n") << "GENERAL"
        << "c"
        << "3" << QByteArray("[GENERAL]\r\na=1\rb=2\r\nc=3\r\n");
    // The first CR ends the entry and the CR LF after it is an empty line. The value is thus "1",
    // and both line ends outlive the change.
    QTest::newRow("CR CR LF is two line ends")
        << QByteArray("[GENERAL]\r\r\na=1\r\r\n") << "GENERAL"
        << "a"
        << "2" << QByteArray("[GENERAL]\r\r\na=2\r\r\n");

    // The mark must not count as part of the first line, or the header would not be recognised and
    // a second [GENERAL] would be appended.
    QTest::newRow("BOM kept, first section found") << bom + "[GENERAL]\na=1\n"
                                                   << "GENERAL"
                                                   << "a"
                                                   << "2" << bom + "[GENERAL]\na=2\n";
    // Treated like an empty file, except that the section is written behind the mark.
    QTest::newRow("BOM only") << bom << "GENERAL"
                              << "key"
                              << "value" << bom + "[GENERAL]\nkey=value\n";

    QTest::newRow("comments and unknown entries kept")
        << QByteArray("; top\n[GENERAL]\n# note\n; a=old\nUnknown=x\n  a=1\n;tail\n[Extra]\nz=9\n")
        << "GENERAL"
        << "a"
        << "2"
        << QByteArray("; top\n[GENERAL]\n# note\n; a=old\nUnknown=x\n  a=2\n;tail\n[Extra]\nz=9\n");
    // Neither comment is an entry, so the key is missing and is added below them. Comments count
    // as content of the section when the place for a new line is chosen.
    QTest::newRow("commented-out key is not the key")
        << QByteArray("[GENERAL]\n;a=1\n#a=1\n") << "GENERAL"
        << "a"
        << "2" << QByteArray("[GENERAL]\n;a=1\n#a=1\na=2\n");

    QTest::newRow("no final newline, key replaced") << QByteArray("[GENERAL]\na=1") << "GENERAL"
                                                    << "a"
                                                    << "2" << QByteArray("[GENERAL]\na=2");
    QTest::newRow("no final newline, new key") << QByteArray("[GENERAL]\na=1") << "GENERAL"
                                               << "b"
                                               << "2" << QByteArray("[GENERAL]\na=1\nb=2");
    QTest::newRow("no final newline after header") << QByteArray("[GENERAL]") << "GENERAL"
                                                   << "b"
                                                   << "2" << QByteArray("[GENERAL]\nb=2");
    // The unended line k=v has to be closed first, or the header would become part of its value.
    QTest::newRow("no final newline, new section")
        << QByteArray("[X]\nk=v") << "GENERAL"
        << "b"
        << "2" << QByteArray("[X]\nk=v\n[GENERAL]\nb=2\n");

    // Reading takes the first of two equal keys, so writing must change that one: with A=2 changed
    // instead, readFrom would still give 1.
    QTest::newRow("duplicate key, first one written")
        << QByteArray("[GENERAL]\na=1\nA=2\n") << "GENERAL"
        << "a"
        << "3" << QByteArray("[GENERAL]\na=3\nA=2\n");
    // The search starts only at the header asked for, so the equal line above it stays.
    QTest::newRow("same key in two sections, later one written")
        << QByteArray("[Other]\na=1\n[GENERAL]\na=1\n") << "GENERAL"
        << "a"
        << "5" << QByteArray("[Other]\na=1\n[GENERAL]\na=5\n");
    // The search also stops at the next header. Going on would change a=1 in [Other], where
    // GENERAL never reads it.
    QTest::newRow("same key only in the next section, added to ours")
        << QByteArray("[GENERAL]\nb=1\n[Other]\na=1\n") << "GENERAL"
        << "a"
        << "5" << QByteArray("[GENERAL]\nb=1\na=5\n[Other]\na=1\n");
}

void TestIniFile::writeTo()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);

    // Works on bytes alone: the input is left as it is and the new content is returned, so no file
    // is needed here.
    const QByteArray written = IniFile::writeTo(input, section, key, value);
    QCOMPARE(written, expected);
    // What was written must read back as written, blanks around it aside, and
    // writing it again changes nothing.
    QCOMPARE(IniFile::readFrom(written, section, key), value.trimmed());
    // The second write has to find what the first one added. In the missing-section row, for
    // instance, a second [GENERAL] would show up here.
    QCOMPARE(IniFile::writeTo(written, section, key, value), written);
}

void TestIniFile::writeToRefusesWhatWouldNotReadBack_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // A line break would add a line of its own: a key or section nobody wrote.
    QTest::newRow("LF in value") << "GENERAL"
                                 << "a"
                                 << "1\n[Evil]";
    // A CR alone is as bad as an LF, because the reader ends a line at either: this value would
    // add the entry b=2.
    QTest::newRow("CR in value") << "GENERAL"
                                 << "a"
                                 << "1\rb=2";
    QTest::newRow("LF in key") << "GENERAL"
                               << "a\nb"
                               << "1";
    QTest::newRow("LF in section") << "GEN\nERAL"
                                   << "a"
                                   << "1";
    // Names that would not read back as the line they were written to.
    QTest::newRow("empty section") << ""
                                   << "a"
                                   << "1";
    QTest::newRow("empty key") << "GENERAL"
                               << ""
                               << "1";
    // The line would be a=b=1, which reads back as key a with the value b=1.
    QTest::newRow("= in key") << "GENERAL"
                              << "a=b"
                              << "1";
    QTest::newRow("] in section") << "GEN]ERAL"
                                  << "a"
                                  << "1";
    // Blanks inside the brackets are ignored when a header is read, so "[GENERAL ]" would come
    // back as GENERAL, not as the name given.
    QTest::newRow("blank after the section") << "GENERAL "
                                             << "a"
                                             << "1";
    QTest::newRow("blank before the key") << "GENERAL"
                                          << "\ta"
                                          << "1";
    // The line would start with [GENERAL], like a header rather than an entry.
    QTest::newRow("key that reads as a section") << "GENERAL"
                                                 << "[GENERAL]"
                                                 << "1";
    QTest::newRow("key that reads as a comment") << "GENERAL"
                                                 << ";a"
                                                 << "1";
}

void TestIniFile::writeToRefusesWhatWouldNotReadBack()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    // The content itself is well formed and already has section and key, so the exception can come
    // only from the arguments. No exception, or one of another type, fails the row.
    QVERIFY_THROWS_EXCEPTION(AppError,
                             IniFile::writeTo(QByteArray("[GENERAL]\na=0\n"), section, key, value));
}

void TestIniFile::readFrom_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // Longer than the longest value readFrom returns, which the row for it puts at 2047
    // characters.
    const QString longValue(3000, u'v');

    // The rows expecting "default" get it from the fallback that readFrom() passes in, which tells
    // a missing key from an empty value.
    QTest::newRow("missing section") << QByteArray("[Other]\na=1\n") << "GENERAL"
                                     << "a"
                                     << "default";
    QTest::newRow("missing key") << QByteArray("[GENERAL]\nb=1\n") << "GENERAL"
                                 << "a"
                                 << "default";
    QTest::newRow("empty content") << QByteArray() << "GENERAL"
                                   << "a"
                                   << "default";
    // The key is there, so the fallback must not be used even though nothing is left after
    // trimming.
    QTest::newRow("blank value is empty, not the default")
        << QByteArray("[GENERAL]\na=   \n") << "GENERAL"
        << "a"
        << "";
    QTest::newRow("value trimmed") << QByteArray("[GENERAL]\na =  x y \t\r\n") << "GENERAL"
                                   << "a"
                                   << "x y";
    QTest::newRow("letter case of section and key ignored")
        << QByteArray("[general]\nFaceColor1=clRed\n") << "GENERAL"
        << "facecolor1"
        << "clRed";
    // Of 3000 characters the first 2047 are returned and 953 dropped, without an error and without
    // falling back to the default.
    QTest::newRow("long value cut") << "[GENERAL]\na=" + longValue.toLatin1() + "\n"
                                    << "GENERAL"
                                    << "a" << longValue.left(2047);
    QTest::newRow("duplicate key, first wins") << QByteArray("[GENERAL]\na=1\na=2\n") << "GENERAL"
                                               << "a"
                                               << "1";
    QTest::newRow("key in another section not seen")
        << QByteArray("[Other]\na=1\n[GENERAL]\nb=2\n[Third]\na=3\n") << "GENERAL"
        << "a"
        << "default";
    QTest::newRow("commented-out key not seen")
        << QByteArray("[GENERAL]\n;a=1\n# a=2\n") << "GENERAL"
        << "a"
        << "default";
    QTest::newRow("equals sign inside the value") << QByteArray("[GENERAL]\na=b=c\n") << "GENERAL"
                                                  << "a"
                                                  << "b=c";
    QTest::newRow("behind a BOM") << QByteArray("\xEF\xBB\xBF[GENERAL]\na=1\n") << "GENERAL"
                                  << "a"
                                  << "1";
    QTest::newRow("UTF-8 value") << QByteArray("[GENERAL]\na=\xC3\xA4\n") << "GENERAL"
                                 << "a" << QString::fromUtf8("\xC3\xA4");

    QTest::newRow("double quotes dropped") << QByteArray("[GENERAL]\na=\"250\"\n") << "GENERAL"
                                           << "a"
                                           << "250";
    // Blanks are trimmed first and the quotes taken off afterwards: " '250' " becomes '250' and
    // then 250. The other way round, the quotes would not be at the ends.
    QTest::newRow("single quotes dropped") << QByteArray("[GENERAL]\na = '250' \n") << "GENERAL"
                                           << "a"
                                           << "250";
    // No second trim follows once the quotes are gone, so quoting is how a value keeps its outer
    // blanks.
    QTest::newRow("blanks inside quotes kept") << QByteArray("[GENERAL]\na=\" x \"\n") << "GENERAL"
                                               << "a"
                                               << " x ";
    QTest::newRow("only one pair dropped") << QByteArray("[GENERAL]\na=\"\"x\"\"\n") << "GENERAL"
                                           << "a"
                                           << "\"x\"";
    QTest::newRow("empty quotes") << QByteArray("[GENERAL]\na=\"\"\n") << "GENERAL"
                                  << "a"
                                  << "";
    QTest::newRow("quotes that do not match kept") << QByteArray("[GENERAL]\na=\"5'\n") << "GENERAL"
                                                   << "a"
                                                   << "\"5'";
    // A pair needs two characters. Testing only the first and the last would match this one quote
    // with itself.
    QTest::newRow("a lone quote kept") << QByteArray("[GENERAL]\na=\"\n") << "GENERAL"
                                       << "a"
                                       << "\"";
    // These bytes are not valid UTF-8, so they are read as Windows-1252, where 80 is the euro
    // sign. 81 has no character there and becomes U+0081 instead of being lost.
    QTest::newRow("Windows-1252 euro and undefined byte")
        << QByteArray("[GENERAL]\na=\x80\x81\n") << "GENERAL"
        << "a" << QStringLiteral(u"\u20AC\u0081");
    // Key names are decoded before they are compared. C7 followed by an equals sign cannot be
    // UTF-8, so it is read as the Windows-1252 letter.
    QTest::newRow("Windows-1252 key name")
        << QByteArray("[GENERAL]\n\xC7=1\n") << "GENERAL" << QStringLiteral(u"\u00C7") << "1";
    // Every character here takes two bytes, so the content has to be decoded before lines and
    // equals signs can be found.
    QTest::newRow("UTF-16LE") << utf16File("[GENERAL]\r\na=\u00C7izgi\r\n",
                                           QStringConverter::Utf16LE)
                              << "GENERAL"
                              << "a" << QStringLiteral(u"\u00C7izgi");
    QTest::newRow("UTF-16BE") << utf16File("[GENERAL]\na=1\n", QStringConverter::Utf16BE)
                              << "GENERAL"
                              << "a"
                              << "1";
    // Split at LF only, this would be one single line and vSlant would not be found.
    QTest::newRow("CR line ends") << QByteArray("[GENERAL]\rvedtRadius=120\rvSlant=7\r")
                                  << "GENERAL"
                                  << "vSlant"
                                  << "7";
    QTest::newRow("lone CR in a CRLF file") << QByteArray("[GENERAL]\r\na=1\rb=2\r\n") << "GENERAL"
                                            << "a"
                                            << "1";
    QTest::newRow("UTF-16LE, CR line ends")
        << utf16File("[GENERAL]\ra=\u00C7izgi\rb=2\r", QStringConverter::Utf16LE) << "GENERAL"
        << "a" << QStringLiteral(u"\u00C7izgi");
}

void TestIniFile::readFrom()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(IniFile::readFrom(input, section, key, QStringLiteral("default")), expected);
}

void TestIniFile::handEditedFileChangesOnlyTheValue()
{
    // A file as someone might leave it after editing it by hand.
    const QByteArray before = "; Velto Horix settings\r\n"
                              "\r\n"
                              "[general]\r\n"
                              "  diameter = 150\r\n"
                              "# colours below\r\n"
                              "FACECOLOR1=clRed\r\n"
                              "MyOwnKey=keep me\r\n"
                              "\r\n"
                              "\r\n"
                              "[Plugins]\r\n"
                              "facecolor1=clLime\r\n";
    const QByteArray oldValue = "clRed";
    const QByteArray newValue = "$00FFD98A";
    // The pattern includes the equals sign, so one is added to reach the first byte of the value.
    const qsizetype at = before.indexOf("=clRed") + 1;

    const QByteArray after = IniFile::writeTo(before, QStringLiteral("GENERAL"),
                                              QStringLiteral("FaceColor1"), QString(newValue));

    // Built from the input by swapping 5 bytes for 9 at that one place. The indentation, the
    // double blank line, the comments and the CRLF ends must therefore all come through unchanged.
    QByteArray expected = before;
    expected.replace(at, oldValue.size(), newValue);
    QCOMPARE(after, expected);
    // The same key in another section keeps its own value, although its name differs only in
    // letter case.
    QCOMPARE(IniFile::readFrom(after, "Plugins", "FaceColor1"), QStringLiteral("clLime"));
    QCOMPARE(IniFile::readFrom(after, "GENERAL", "Diameter"), QStringLiteral("150"));
    // Writing the same value again changes nothing.
    QCOMPARE(IniFile::writeTo(after, "GENERAL", "FaceColor1", QString(newValue)), after);
}

void TestIniFile::otherEditorsFiles_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");

    const QString cizgi = QStringLiteral(u"\u00C7izgi");
    // C7 before an i is not valid UTF-8, and that makes the content count as Windows-1252.
    const QByteArray cp1252("[GENERAL]\r\nvFontName3=\xC7izgi\r\nvSlant=15\r\n");
    QTest::newRow("Windows-1252 value, another key written")
        << cp1252 << "vSlant"
        << "15"
        << "20" << QByteArray("[GENERAL]\r\nvFontName3=\xC7izgi\r\nvSlant=20\r\n");
    QTest::newRow("Windows-1252 value changed, file keeps its code page")
        << cp1252 << "vFontName3" << cizgi << cizgi + " Bold"
        << QByteArray("[GENERAL]\r\nvFontName3=\xC7izgi Bold\r\nvSlant=15\r\n");
    // U+6642 does not exist in Windows-1252, so it is written as E6 99 82. The only other
    // non-ASCII byte, C7, goes with the old value, which leaves valid UTF-8 that reads back
    // correctly.
    QTest::newRow("Windows-1252 file, text outside the code page in UTF-8")
        << cp1252 << "vFontName3" << cizgi << QStringLiteral(u"\u6642")
        << QByteArray("[GENERAL]\r\nvFontName3=\xE6\x99\x82\r\nvSlant=15\r\n");
    // The empty text in the read column stands for a key that is not there yet.
    QTest::newRow("Windows-1252 file, new key in the code page")
        << cp1252 << "vFontName4"
        << "" << cizgi << QByteArray(cp1252 + "vFontName4=\xC7izgi\r\n");
    QTest::newRow("UTF-8 file stays UTF-8")
        << QByteArray("[GENERAL]\nvFontName3=\xC3\x87izgi\n") << "vFontName3" << cizgi
        << QStringLiteral(u"\u00C7") << QByteArray("[GENERAL]\nvFontName3=\xC3\x87\n");

    const QString text = "; mine\r\n[GENERAL]\r\nvFontName3=" + cizgi + "\r\nvSlant=15\r\n";
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        const char *order = encoding == QStringConverter::Utf16LE ? "UTF-16LE" : "UTF-16BE";
        // The expected bytes come from encoding the edited text afresh, so the mark and the byte
        // order are compared along with the value.
        QTest::addRow("%s, value changed", order)
            << utf16File(text, encoding) << "vFontName3" << cizgi << QStringLiteral(u"\u6642")
            << utf16File(QString(text).replace(cizgi, QStringLiteral(u"\u6642")), encoding);
        // With an empty read column, otherEditorsFiles() skips its unchanged-save check, since
        // writing an empty value would add the key.
        QTest::addRow("%s, new key", order) << utf16File(text, encoding) << "vTop"
                                            << ""
                                            << "10" << utf16File(text + "vTop=10\r\n", encoding);
    }
    const QString macText = "[GENERAL]\rvFontName3=" + cizgi + "\r";
    QTest::newRow("UTF-16LE, CR line ends, new key")
        << utf16File(macText, QStringConverter::Utf16LE) << "vTop"
        << ""
        << "10" << utf16File(macText + "vTop=10\r", QStringConverter::Utf16LE);

    // The quotes belong to the file, not to the value: reading gives 250, and the new text goes
    // between the quotes already there.
    QTest::newRow("quoted value keeps its quotes")
        << QByteArray("[GENERAL]\nvedtRadius=\"250\"\n") << "vedtRadius"
        << "250"
        << "300" << QByteArray("[GENERAL]\nvedtRadius=\"300\"\n");
    QTest::newRow("single quotes too")
        << QByteArray("[GENERAL]\nvFontName1 = 'Tahoma'\n") << "vFontName1"
        << "Tahoma"
        << "Arial" << QByteArray("[GENERAL]\nvFontName1 = 'Arial'\n");
    // Written bare, 'x' would read back as x because a matching pair is dropped. The added double
    // quotes are the pair that goes, and the single ones survive.
    QTest::newRow("quoted text written to a plain value is quoted again")
        << QByteArray("[GENERAL]\na=1\n") << "a"
        << "1"
        << "'x'" << QByteArray("[GENERAL]\na=\"'x'\"\n");
}

void TestIniFile::otherEditorsFiles()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, key);
    QFETCH(QString, read);
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);
    const QString section = QStringLiteral("GENERAL");

    QCOMPARE(IniFile::readFrom(input, section, key), read);
    // A save that does not change a value leaves every byte as it was.
    if (!read.isEmpty())
        QCOMPARE(IniFile::writeTo(input, section, key, read), input);
    const QByteArray written = IniFile::writeTo(input, section, key, value);
    QCOMPARE(written, expected);
    // Compared without trimming, unlike in writeTo(), as no value in this table begins or ends
    // with a blank.
    QCOMPARE(IniFile::readFrom(written, section, key), value);
    QCOMPARE(IniFile::writeTo(written, section, key, value), written);
}

void TestIniFile::writeStringCreatesMissingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("Settings.INI");

    // A new IniFile is made for each call, so the later results must come from the file and not
    // from something the object remembered.
    IniFile(path).writeString("GENERAL", "Diameter", "150");
    QCOMPARE(readAll(path), QByteArray("[GENERAL]\nDiameter=150\n"));

    IniFile(path).writeString("GENERAL", "Diameter", "160");
    QCOMPARE(readAll(path), QByteArray("[GENERAL]\nDiameter=160\n"));
    QCOMPARE(IniFile(path).readString("GENERAL", "diameter"), QStringLiteral("160"));
    // The new file is renamed over the old one; no temporary file is left.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Settings.INI"});
}

void TestIniFile::writeStringRefusesLineBreakAndKeepsFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("Settings.INI");
    const QByteArray original("[GENERAL]\r\nDiameter=150\r\n");
    QVERIFY(writeAll(path, original));

    // Both line ends the reader knows are tried. The bytes are compared after each one, as the
    // refusal has to come before the file is touched.
    for (const QString &value : {QStringLiteral("1\n2"), QStringLiteral("1\r2")}) {
        QVERIFY_THROWS_EXCEPTION(AppError, IniFile(path).writeString("GENERAL", "Diameter", value));
        QCOMPARE(readAll(path), original);
    }
}

void TestIniFile::writeStringsWritesAllOrNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("Settings.INI");
    const QByteArray original("[GENERAL]\r\nDiameter=150\r\n");
    QVERIFY(writeAll(path, original));

    // A refused key after a good one: nothing is written.
    QVERIFY_THROWS_EXCEPTION(
        AppError,
        IniFile(path).writeStrings("GENERAL", {{"Diameter", "200"}, {"Step", "1\n[Other]"}}));
    // Had the pairs been saved one by one, Diameter=200 would already be in the file.
    QCOMPARE(readAll(path), original);

    // The pairs apply in order and ignore letter case: Diameter goes from 150 to 200, Step is
    // added, then diameter finds the first line again and makes it 250. There is one Diameter line
    // at the end, not two.
    IniFile(path).writeStrings("GENERAL",
                               {{"Diameter", "200"}, {"Step", "6"}, {"diameter", "250"}});
    QCOMPARE(readAll(path), QByteArray("[GENERAL]\r\nDiameter=250\r\nStep=6\r\n"));
}

void TestIniFile::writeStringKeepsPermissions()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("Settings.INI");
    QVERIFY(writeAll(path, "[GENERAL]\nDiameter=150\n"));
    // Since a save puts a new file in place of the old one, the mode has to be carried over on
    // purpose. Group read without read for others makes a lost mode easy to notice.
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(path, mode)); // 0640

    IniFile(path).writeString("GENERAL", "Diameter", "160");

    QCOMPARE(readAll(path), QByteArray("[GENERAL]\nDiameter=160\n"));
    // QFile::permissions also reports what the current user may do, which depends on who runs the
    // test. Only the nine mode bits are compared.
    const auto unixBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFile::permissions(path) & unixBits, mode);
}

// A failed check in here returns to the calling test, which carries on with its own checks but is
// still reported as failed.
void TestIniFile::expectUnableToWrite(const QString &path)
{
    try {
        IniFile(path).writeString("GENERAL", "Diameter", "160");
        QFAIL("no AppError raised");
    } catch (const AppError &e) {
        QCOMPARE(e.message(), QStringLiteral("Unable to write to %1").arg(path));
    }
}

void TestIniFile::writeStringRefusesReadOnlyFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("Settings.INI");
    const QByteArray original("[GENERAL]\nDiameter=150\n");
    QVERIFY(writeAll(path, original));
    // Declared after dir and so destroyed before it: the permissions are back by the time the
    // folder is removed.
    PermissionGuard guard(path);
    // 0444: read-only even for a user (root) who could write anyway.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ReadOther));

    expectUnableToWrite(path);
    QCOMPARE(readAll(path), original);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Settings.INI"});
}

void TestIniFile::writeStringRefusesReadOnlyFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath("installed");
    QVERIFY(QDir().mkdir(folder));
    PermissionGuard guard(folder);
    // 0555
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QString path = folder + "/Settings.INI";

    // The file does not exist yet, so it is its creation that must be refused. Root can create
    // files in a 0555 folder, so under root the refusal has to come from looking at the mode.
    expectUnableToWrite(path);
    QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestIniFile::writeStringRefusesParentThatIsAFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString parent = dir.filePath("plain");
    QVERIFY(writeAll(parent, "not a folder"));

    // The path runs through a plain file, so it can be neither opened nor created. The message
    // still names the full path asked for, not the parent.
    expectUnableToWrite(parent + "/Settings.INI");
    QCOMPARE(readAll(parent), QByteArray("not a folder"));
}

void TestIniFile::readStringOfMissingFileGivesDefault()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("Settings.INI");
    QCOMPARE(IniFile(path).readString("GENERAL", "Diameter", "150"), QStringLiteral("150"));
    // Reading must not leave an empty file behind.
    QVERIFY(!QFile::exists(path));
}

void TestIniFile::failedWriteKeepsTheFile_data()
{
    QTest::addColumn<int>("room");
    QTest::newRow("full disk") << 0;
    // The file is 41 bytes long, before and after 150 becomes 160, so with 20 the write starts and
    // then breaks off. With 0 not even the first byte fits.
    QTest::newRow("room for part of the file") << 20;
}

void TestIniFile::failedWriteKeepsTheFile()
{
    QFETCH(int, room);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("Settings.INI");
    const QByteArray original("; mine\r\n[GENERAL]\r\nDiameter=150\r\nStep=6\r\n");
    QVERIFY(writeAll(path, original));

    {
        const FileSizeLimit disk(room);
        // If the limit could not be set, the write would succeed and the test would complain of a
        // missing AppError instead of the real cause.
        QVERIFY(disk.isSet());
        expectUnableToWrite(path);
    }
    // Runs after the block has destroyed disk. A write straight into the file would have left it
    // cut short, so the new content must be complete before it takes the old one's place.
    QCOMPARE(readAll(path), original);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Settings.INI"});
}

void TestIniFile::oddFileIsNeitherReadNorWritten_data()
{
    // The shared rows have to supply the columns kind and refusal, which the test fetches by these
    // names.
    addOddFileRows();
}

void TestIniFile::oddFileIsNeitherReadNorWritten()
{
    QFETCH(OddFile, kind);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("Settings.INI");
    QVERIFY(makeOddFile(kind, path));
    // Taken before the first access and compared at the end, so neither the read nor the refused
    // write may replace what stands at the path.
    const QByteArray before = fileIdentity(path);

    // At once: a FIFO must not wait for a writer, a device not be read to its end.
    const Watchdog watchdog(10);
    // Reading falls back to the default without raising anything; only writing reports the
    // refusal.
    QCOMPARE(IniFile(path).readString("GENERAL", "Diameter", "150"), QStringLiteral("150"));
    try {
        IniFile(path).writeString("GENERAL", "Diameter", "160");
        QFAIL("no AppError raised");
    } catch (const AppError &e) {
        // The refusal differs by kind of file and has a place for the path, filled in here.
        QCOMPARE(e.message(), refusal.arg(path));
    }
    QCOMPARE(fileIdentity(path), before);
    // QDir::System is needed here: without it the listing leaves out FIFOs and devices, and the
    // very file under test would be missing.
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Settings.INI"});
}

void TestIniFile::largestSettingsFileIsRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("Settings.INI");
    QByteArray content("[GENERAL]\nDiameter=150\n;");
    // Fills up to exactly MaxWholeFileSize: the subtracted 1 is the closing line end. The filler
    // follows a semicolon, so it is one long comment and no entry.
    content += QByteArray(MaxWholeFileSize - content.size() - 1, 'x') + '\n';
    QVERIFY(writeAll(path, content));

    QCOMPARE(IniFile(path).readString("GENERAL", "Diameter"), QStringLiteral("150"));
    // 160 is as long as 150, so the file stays exactly at the limit and can be read once more.
    IniFile(path).writeString("GENERAL", "Diameter", "160");
    QCOMPARE(IniFile(path).readString("GENERAL", "Diameter"), QStringLiteral("160"));
}

void TestIniFile::writeStringKeepsTheOwner()
{
    if (geteuid() != 0)
        QSKIP("giving a file to another user takes root");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("Settings.INI");
    QVERIFY(writeAll(path, "[GENERAL]\nDiameter=150\n"));
    // Another user's file, as root finds it after `sudo velto-horix`.
    const QByteArray name = QFile::encodeName(path);
    // Owner and group get different numbers, neither of them root's, so a swapped pair or a
    // forgotten one shows in the checks below.
    QCOMPARE(chown(name.constData(), 12345, 23456), 0);
    QCOMPARE(chmod(name.constData(), 0640), 0);

    // The file that takes the old one's place is made by root, so owner, group and mode must be
    // handed on explicitly.
    IniFile(path).writeString("GENERAL", "Diameter", "160");

    QCOMPARE(readAll(path), QByteArray("[GENERAL]\nDiameter=160\n"));
    struct stat status = {};
    QCOMPARE(stat(name.constData(), &status), 0);
    QCOMPARE(status.st_uid, uid_t(12345));
    QCOMPARE(status.st_gid, gid_t(23456));
    // The mask drops the file type, which st_mode holds besides the permission bits.
    QCOMPARE(status.st_mode & 07777, mode_t(0640));
}

void TestIniFile::linkedFileIsWrittenThrough()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The target lies in another folder than the link, so a new file put beside the link would not
    // reach it.
    const QString target = dir.filePath("dotfiles/Settings.INI");
    QVERIFY(QDir().mkpath(dir.filePath("dotfiles")));
    QVERIFY(writeAll(target, "[GENERAL]\nDiameter=150\n"));
    const QString link = dir.filePath("Settings.INI");
    QVERIFY(QFile::link(target, link));

    QCOMPARE(IniFile(link).readString("GENERAL", "Diameter"), QStringLiteral("150"));
    IniFile(link).writeString("GENERAL", "Diameter", "160");

    // Renaming a new file over the link itself would turn it into a plain file and leave the
    // target at 150. The link has to be followed before anything is replaced.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readAll(target), QByteArray("[GENERAL]\nDiameter=160\n"));
}

// Provides a main() with a QCoreApplication only, so no display is needed. The moc include below
// has to follow the class, as Q_OBJECT is used in a source file.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
