/*
 * Checks reading and writing one key of an INI file through TVeltoINIFile. Each test gives the
 * object a file name, section and key, then compares what Value() or storedValue() returns, or the
 * exact bytes left on disk. The byte comparisons also pin down line endings, the spelling of names
 * and the order of keys. Every test works on a path in a temporary folder that init() sets up
 * afresh.
 */
#include "apperror.h"
#include "testfiles.h"
#include "u_VeltoINIFile.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

class TestVeltoIniFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void missingSectionComesBeforeMissingKey();
    void valueReadsTheFile_data();
    void valueReadsTheFile();
    void assignmentWithoutFileNameWritesNothing();
    void assignmentCreatesMissingFile();
    void keyNamesIgnoreLetterCase();
    void storedValueTellsAMissingKey_data();
    void storedValueTellsAMissingKey();
    void setValuesWritesAllKeysAtOnce();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

// Qt Test calls this before each test function and again before each data row, so no row sees a
// file that an earlier one wrote. Only the path is set here: the file does not exist until a test
// or the object writes it.
void TestVeltoIniFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath("Settings.INI");
}

void TestVeltoIniFile::missingSectionComesBeforeMissingKey()
{
    QVERIFY(writeAll(m_path, "[GENERAL]\nDiameter=150\n"));
    TVeltoINIFile ini;
    ini.setFileName(m_path);

    // Neither set: the section is reported first.
    QCOMPARE(ini.Value(), QStringLiteral("Section is not assigned!"));
    ini.setKeyName("Diameter");
    QCOMPARE(ini.Value(), QStringLiteral("Section is not assigned!"));

    // Clears the key again, so that the section alone is set and the other message can show.
    ini.setKeyName(QString());
    ini.setSection("GENERAL");
    QCOMPARE(ini.Value(), QStringLiteral("KeyName is not assigned!"));

    ini.setKeyName("Diameter");
    QCOMPARE(ini.Value(), QStringLiteral("150"));
    // Reading never writes.
    QCOMPARE(readAll(m_path), QByteArray("[GENERAL]\nDiameter=150\n"));
}

void TestVeltoIniFile::valueReadsTheFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    // The first three rows all expect an empty string: Value() does not tell a missing key from an
    // empty one, which storedValue() does.
    QTest::newRow("missing key") << QByteArray("[GENERAL]\nOther=1\n") << "";
    QTest::newRow("empty value") << QByteArray("[GENERAL]\nDiameter=\n") << "";
    QTest::newRow("key in another section") << QByteArray("[Other]\nDiameter=9\n") << "";
    // The section differs in letter case from the "GENERAL" asked for, and the blanks around key
    // and value are dropped.
    QTest::newRow("value with blanks") << QByteArray("[general]\r\n diameter = 150 \r\n") << "150";
    QTest::newRow("quoted value") << QByteArray("[GENERAL]\nDiameter=\"250\"\n") << "250";
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QTest::newRow("UTF-16LE file") << QByteArray(utf16(u"[GENERAL]\r\nDiameter=9\r\n")) << "9";
}

void TestVeltoIniFile::valueReadsTheFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QVERIFY(writeAll(m_path, content));

    TVeltoINIFile ini;
    ini.setFileName(m_path);
    ini.setSection("GENERAL");
    ini.setKeyName("Diameter");
    QCOMPARE(ini.Value(), expected);
}

void TestVeltoIniFile::assignmentWithoutFileNameWritesNothing()
{
    TVeltoINIFile ini;
    ini.setSection("GENERAL");
    ini.setKeyName("Diameter");
    ini.setValue("5");
    QCOMPARE(ini.Value(), QString());

    // Naming the file later does not write the remembered value.
    ini.setFileName(m_path);
    QVERIFY(!QFile::exists(m_path));
    QCOMPARE(ini.Value(), QString());

    // With the file named, a new assignment does write, and makes both the file and the section.
    ini.setValue("6");
    QCOMPARE(readAll(m_path), QByteArray("[GENERAL]\nDiameter=6\n"));
}

void TestVeltoIniFile::assignmentCreatesMissingFile()
{
    TVeltoINIFile ini;
    ini.setFileName(m_path);
    ini.setSection("GENERAL");
    ini.setKeyName("FaceColor1");
    ini.setValue("clRed");
    QCOMPARE(readAll(m_path), QByteArray("[GENERAL]\nFaceColor1=clRed\n"));
    QCOMPARE(ini.Value(), QStringLiteral("clRed"));
}

void TestVeltoIniFile::keyNamesIgnoreLetterCase()
{
    QVERIFY(writeAll(m_path, "[GENERAL]\nFaceColor1=clRed\n"));
    TVeltoINIFile writer;
    writer.setFileName(m_path);
    writer.setSection("general");
    writer.setKeyName("FACECOLOR1");
    writer.setValue("clBlue");
    // Only the value changes: section and key keep the spelling of the file, not that of the
    // writer.
    QCOMPARE(readAll(m_path), QByteArray("[GENERAL]\nFaceColor1=clBlue\n"));

    // A second object, so the value has to come from the file and not from what the writer
    // remembers.
    TVeltoINIFile reader;
    reader.setFileName(m_path);
    reader.setSection("General");
    reader.setKeyName("facecolor1");
    QCOMPARE(reader.Value(), QStringLiteral("clBlue"));
}

void TestVeltoIniFile::storedValueTellsAMissingKey_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<std::optional<QString>>("expected");
    // Empty content stands for no file at all, as the test then writes none.
    QTest::newRow("no file") << QByteArray() << std::optional<QString>();
    QTest::newRow("no section") << QByteArray("[OTHER]\nkey=1\n") << std::optional<QString>();
    QTest::newRow("no key") << QByteArray("[GENERAL]\nother=1\n") << std::optional<QString>();
    // An optional that holds an empty string: the key is there, unlike in the rows above.
    QTest::newRow("blank") << QByteArray("[GENERAL]\nkey=  \n") << std::optional(QString());
    QTest::newRow("value") << QByteArray("[general]\nKEY= 0 \n") << std::optional(QString("0"));
}

void TestVeltoIniFile::storedValueTellsAMissingKey()
{
    QFETCH(QByteArray, content);
    QFETCH(std::optional<QString>, expected);
    if (!content.isEmpty())
        QVERIFY(writeAll(m_path, content));
    TVeltoINIFile ini;
    ini.setFileName(m_path);
    ini.setSection("GENERAL");
    ini.setKeyName("key");
    QCOMPARE(ini.storedValue(), expected);
    // Asking for a value must not create the file.
    QCOMPARE(QFile::exists(m_path), !content.isEmpty());
}

void TestVeltoIniFile::setValuesWritesAllKeysAtOnce()
{
    QVERIFY(writeAll(m_path, "; kept\r\n[GENERAL]\r\nb=old\r\n"));
    TVeltoINIFile ini;
    ini.setSection("GENERAL");
    // A save without a file fails rather than pass for written.
    QVERIFY_THROWS_EXCEPTION(AppError, ini.setValues({{"a", "1"}}));
    ini.setFileName(m_path);
    ini.setValues({{"a", "1"}, {"b", "2"}});
    // b is replaced where it stands, and the new a follows it although it was passed first. The
    // comment line and the CRLF endings are kept.
    QCOMPARE(readAll(m_path), QByteArray("; kept\r\n[GENERAL]\r\nb=2\r\na=1\r\n"));
    // A value that would not read back refuses the whole write.
    QVERIFY_THROWS_EXCEPTION(AppError, ini.setValues({{"a", "3"}, {"b", "x\ny"}}));
    // a is still 1, not 3: the valid pair is not written either when another in the same call is
    // refused.
    QCOMPARE(readAll(m_path), QByteArray("; kept\r\n[GENERAL]\r\nb=2\r\na=1\r\n"));
}

QTEST_GUILESS_MAIN(TestVeltoIniFile)
#include "tst_veltoinifile.moc"
