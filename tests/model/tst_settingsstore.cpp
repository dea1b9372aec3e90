/*
 * Checks SettingsStore against a real file: a test writes chosen bytes to m_file, or starts from
 * the cleared file, then loads, saves, reads or writes single keys, or stores a position.
 * Afterwards it compares the values held in memory and, where the file matters, its exact bytes.
 * The screen size reaches each store as a callable, so centring gives fixed numbers. Slots ending
 * in _data supply the rows that Qt Test feeds one at a time to the slot of the same name.
 */
#include "apperror.h"
#include "goldenfiles.h"
#include "settingsstore.h"
#include "testfiles.h"
#include "u_lib.h"

#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no run sees
    // the file that the previous one left. If the clear fails, that run is not executed.
    void init() { QVERIFY(m_settingsFile.clear()); }

    void firstStartWritesEveryKeyInOrder()
    {
        // The callable takes the place of the real screen, which keeps the expected position below
        // the same on any machine.
        SettingsStore store(m_file, [] { return QSize(1920, 1080); });
        store.readAll();

        // The free functions readAll(path) and writeAll(path, bytes) handle raw bytes; the store's
        // methods of the same names load and save settings.
        QCOMPARE(readAll(m_file), goldenFile("first-start.ini"));
        // No position was stored, so the load centres the clock: 1920 / 2 less half the diameter
        // of 200 is 860.
        QCOMPARE(store.settings().WindowLeft, QStringLiteral("860"));
        QCOMPARE(store.settings().TimeSegments.UnlitColor, QStringLiteral("$00FFE6CC"));
    }

    // Keys must be found whatever their letter case, the blanks around "=" or the line ends, and a
    // change of position may touch only the bytes of the two values.
    void handEditedFileKeepsEveryOtherByte()
    {
        // Every key present in odd letter case, with comments, blank lines, an
        // unknown section and CRLF line ends, as a user might leave it.
        QByteArray original = "\xEF\xBB\xBF; my clock\r\n\r\n[general]\r\n";
        for (const SettingKey &key : settingKeys) {
            // The two position keys get different numbers, so that each replacement further down
            // hits one line only.
            const QByteArray value = key.centred == CentredAxis::X   ? QByteArray("10")
                                     : key.centred == CentredAxis::Y ? QByteArray("20")
                                                                     : QByteArray(key.defaultValue);
            original += QByteArray(key.key).toUpper() + " = " + value + "\r\n";
        }
        // This vLeft stands in another section: it must be neither loaded nor changed, which a
        // search by key name alone would get wrong.
        original += "# kept\r\n\r\n[Other]\r\nvLeft=999\r\n";
        QVERIFY(writeAll(m_file, original));

        SettingsStore store(m_file, [] { return QSize(1920, 1080); });
        store.readAll();
        // Every key is present, so the load has no default to fill in and must leave the file
        // untouched.
        QCOMPARE(readAll(m_file), original);

        store.StorePosition(QPoint(300, 400));
        QByteArray expected = original;
        // The expected line keeps its capitals, its blanks and its CRLF; only the digits differ.
        expected.replace("VLEFT = 10\r\n", "VLEFT = 300\r\n");
        expected.replace("VTOP = 20\r\n", "VTOP = 400\r\n");
        QCOMPARE(readAll(m_file), expected);
    }

    void otherEditorsFileLoadsAndSavesUnchanged_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("fontName");
        QTest::addColumn<QString>("diameter");

        // A whole file as a Windows editor might leave it.
        const auto fileWith = [](const QByteArray &fontName, const QByteArray &diameter,
                                 const QByteArray &lineEnd = "\r\n") {
            QByteArray file = "[GENERAL]" + lineEnd;
            for (const SettingKey &key : settingKeys) {
                const QByteArray name(key.key);
                // Despite its name, vedtRadius is the key that fills settings().Diameter. The
                // position keys get a plain 100, so that every key has its own line and the later
                // save has nothing to add.
                const QByteArray value = name == "vFontName3"   ? fontName
                                         : name == "vedtRadius" ? diameter
                                         : key.centred != CentredAxis::None
                                             ? QByteArray("100")
                                             : QByteArray(key.defaultValue);
                file += name + '=' + value + lineEnd;
            }
            return file;
        };
        const QString cizgi = QStringLiteral(u"\u00C7izgi");
        // Latin-1 and Windows-1252 both map the byte C7 to U+00C7, so this text holds the same
        // font name as the raw bytes of the first row.
        const QString text = QString::fromLatin1(fileWith("\xC7izgi", "200"));
        // The byte C7 announces a two-byte UTF-8 sequence, but the "i" after it cannot continue
        // one. The file is therefore not valid UTF-8 and has to be read as a single-byte encoding.
        QTest::newRow("Windows-1252") << fileWith("\xC7izgi", "200") << cizgi << "200";
        for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
            // The encoder writes the byte order mark only at the start of its output, so each
            // encoding needs a fresh one.
            QStringEncoder utf16(encoding, QStringConverter::Flag::WriteBom);
            QTest::addRow("UTF-16 %s", encoding == QStringConverter::Utf16LE ? "LE" : "BE")
                << QByteArray(utf16(text)) << cizgi << "200";
        }
        // The quotes are dropped from the loaded value but must still be in the file after a save.
        QTest::newRow("quoted values")
            << fileWith("'Tahoma'", "\"250\"") << QStringLiteral("Tahoma") << "250";
        QTest::newRow("CR line ends of an old Mac editor")
            << fileWith("Verdana", "120", "\r") << QStringLiteral("Verdana") << "120";
    }

    void otherEditorsFileLoadsAndSavesUnchanged()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, fontName);
        QFETCH(QString, diameter);
        QVERIFY(writeAll(m_file, file));

        SettingsStore store(m_file, [] { return QSize(800, 600); });
        QCOMPARE(store.readAll().size(), 0);
        QCOMPARE(store.settings().DigitalTimeFont.Name, fontName);
        QCOMPARE(store.settings().Diameter, diameter);
        // A save with nothing changed leaves every byte, whoever wrote them.
        store.writeAll();
        QCOMPARE(readAll(m_file), file);
    }

    // While the settings window is open the clock draws the face and the clock
    // type as edited, saved or not, and everything else as saved.
    void drawnSettingsTakeTheFaceAsEdited()
    {
        // The keys whose drawn value comes from the edited settings. A key missing from this set
        // is expected to come from the saved ones, so a new face setting has to be added here too.
        const QSet<QByteArray> asEdited{
            "vrgAnalogDigital", "vclrbBackGround",  "vclrbBackGround2", "vcbxInUse1",
            "vcbxInUse2",       "vcbxInUse3",       "vclrbColor1",      "vclrbColor2",
            "vclrbColor3",      "vedtAngleStep1",   "vedtAngleStep2",   "vedtAngleStep3",
            "vcbxPrintNumber1", "vcbxPrintNumber2", "vFontName1",       "vFontSize1",
            "vFontColor1",      "vFontName2",       "vFontSize2",       "vFontColor2"};
        ClockSettings edited;
        ClockSettings saved;
        for (const SettingKey &key : settingKeys) {
            // Each value names both its origin and its key, so a field taken from the wrong
            // settings, or copied into the wrong field, shows up in the comparison.
            key.field(edited) = QStringLiteral("edited ") + QLatin1String(key.key);
            key.field(saved) = QStringLiteral("saved ") + QLatin1String(key.key);
        }
        ClockSettings drawn = drawnSettings(edited, saved);
        for (const SettingKey &key : settingKeys) {
            const QString from =
                asEdited.contains(key.key) ? QStringLiteral("edited ") : QStringLiteral("saved ");
            QCOMPARE(key.field(drawn), from + QLatin1String(key.key));
        }
    }

    // Screen and diameter are halved separately, each truncating: 1366 / 2 - 201 / 2 = 683 - 100 =
    // 583, whereas halving the difference of 1165 would give 582. A face wider than the screen
    // gets a negative position, 50 - 150 = -100, and is not pushed back to 0.
    void centredPosition_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("diameter");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("default face on full HD") << QSize(1920, 1080) << "200" << 860 << 440;
        QTest::newRow("odd diameter truncates") << QSize(1366, 768) << "201" << 583 << 284;
        QTest::newRow("face wider than the screen") << QSize(100, 100) << "300" << -100 << -100;
    }

    void centredPosition()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, diameter);
        QFETCH(int, x);
        QFETCH(int, y);
        SettingsStore store(m_file, [screen] { return screen; });
        // The diameter is set in memory only: centring works from the held settings and needs no
        // load first.
        store.settings().Diameter = diameter;
        QCOMPARE(store.centredX(), x);
        QCOMPARE(store.centredY(), y);
    }

    // A diameter with trailing letters is refused as a whole; it is not read as 20.
    void centredPositionNeedsAnIntegerDiameter()
    {
        SettingsStore store(m_file, [] { return QSize(800, 600); });
        store.settings().Diameter = QStringLiteral("20x");
        QVERIFY_THROWS_EXCEPTION(AppError, store.centredX());
    }

    // Each row gives the file before, the one key asked for with its default, the value expected
    // in memory and the file afterwards. The file changes only where the key is missing or its
    // value is empty.
    void readSetting_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("defaultValue");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QByteArray>("fileAfter");

        QTest::newRow("blanks around a flag are trimmed, the file keeps them")
            << QByteArray("[GENERAL]\nvcbxShowDate= 1 \t\n") << "vcbxShowDate"
            << "1"
            << "1" << QByteArray("[GENERAL]\nvcbxShowDate= 1 \t\n");
        QTest::newRow("01 is held as it is (a flag reader sees it off)")
            << QByteArray("[GENERAL]\nvcbxShowDate=01\n") << "vcbxShowDate"
            << "1"
            << "01" << QByteArray("[GENERAL]\nvcbxShowDate=01\n");
        // An empty value counts as missing. The default goes into the existing line, so vSlant
        // keeps its place below it.
        QTest::newRow("an empty value takes the default and writes it back")
            << QByteArray("[GENERAL]\nvDotSize=\nvSlant=3\n") << "vDotSize"
            << "5"
            << "5" << QByteArray("[GENERAL]\nvDotSize=5\nvSlant=3\n");
        QTest::newRow("a key in capitals is the same key")
            << QByteArray("[GENERAL]\nVCBXAUTOSTART=0\n") << "vcbxAutoStart"
            << "1"
            << "0" << QByteArray("[GENERAL]\nVCBXAUTOSTART=0\n");
        // The two spellings differ only in the case of one letter, so looking keys up without
        // regard to case makes them one setting.
        QTest::newRow("the save's spelling of the unlit colour is read by the load's")
            << QByteArray("[GENERAL]\nvSegmentUnLitColor=clRed\n") << "vSegmentUnlitColor"
            << "$00FFE6CC"
            << "clRed" << QByteArray("[GENERAL]\nvSegmentUnLitColor=clRed\n");
        QTest::newRow("a missing unlit colour gets the load's spelling")
            << QByteArray("[GENERAL]\n") << "vSegmentUnlitColor"
            << "$00FFE6CC"
            << "$00FFE6CC" << QByteArray("[GENERAL]\nvSegmentUnlitColor=$00FFE6CC\n");
    }

    void readSetting()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(QString, defaultValue);
        QFETCH(QString, loaded);
        QFETCH(QByteArray, fileAfter);
        QVERIFY(writeAll(m_file, file));

        SettingsStore store(m_file, [] { return QSize(800, 600); });
        QString field;
        // A read may also write: the value comes back through the first argument, and a default
        // that had to be used is stored in the file at once.
        store.ReadSetting(field, key, defaultValue);
        QCOMPARE(field, loaded);
        QCOMPARE(readAll(m_file), fileAfter);
    }

    void saveSpellingUpdatesTheLoadedLine()
    {
        SettingsStore store(m_file, [] { return QSize(800, 600); });
        // The load puts the line with its own spelling into the file, so that the write below
        // meets an existing line and not an empty file.
        store.readAll();
        QString value = QStringLiteral("clRed");
        store.WriteSetting(value, QStringLiteral("vSegmentUnLitColor"),
                           QStringLiteral("$00FFE6CC"));

        const QByteArray content = readAll(m_file);
        QVERIFY(content.contains("\nvSegmentUnlitColor=clRed\n"));
        // This search heeds letter case, so it would find a second line added under the other
        // spelling.
        QVERIFY(!content.contains("UnLit"));
    }

    // Only an empty text and exactly -1 stand for "not set" and give way to the default. Other
    // negative numbers such as -2 are values in their own right.
    void writeSettingReplacesEmptyAndMinusOne_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        QTest::newRow("empty") << ""
                               << "15";
        QTest::newRow("-1") << "-1"
                            << "15";
        QTest::newRow("-2 is kept") << "-2"
                                    << "-2";
        QTest::newRow("a value") << "40"
                                 << "40";
    }

    void writeSettingReplacesEmptyAndMinusOne()
    {
        QFETCH(QString, field);
        QFETCH(QString, written);
        SettingsStore store(m_file, [] { return QSize(800, 600); });
        // The field is passed by reference and changes along with the file when the default takes
        // its place, so memory and file agree afterwards.
        store.WriteSetting(field, QStringLiteral("vSlant"), QStringLiteral("15"));
        QCOMPARE(field, written);
        QCOMPARE(readAll(m_file), "[GENERAL]\nvSlant=" + written.toUtf8() + '\n');
    }

    // On a 1920 x 1080 screen with a diameter of 200, a position of -1 turns into the centred 960
    // - 100 = 860 and 540 - 100 = 440. A position of -2 is kept, as a window may stand partly off
    // the screen.
    void storePosition_data()
    {
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::newRow("a plain position") << QPoint(123, 45) << "123"
                                          << "45";
        QTest::newRow("-1 means centred") << QPoint(-1, -1) << "860"
                                          << "440";
        QTest::newRow("-2 is a position") << QPoint(-2, 7) << "-2"
                                          << "7";
    }

    void storePosition()
    {
        QFETCH(QPoint, topLeft);
        QFETCH(QString, left);
        QFETCH(QString, top);
        SettingsStore store(m_file, [] { return QSize(1920, 1080); });
        // Nothing is loaded here, and centring throws unless the diameter is an integer, so it has
        // to be set by hand.
        store.settings().Diameter = QStringLiteral("200");
        store.StorePosition(topLeft);
        QCOMPARE(store.settings().WindowLeft, left);
        QCOMPARE(store.settings().WindowTop, top);
        // The whole file is compared, which shows that storing a position writes these two keys
        // and no others.
        QCOMPARE(readAll(m_file),
                 "[GENERAL]\nvLeft=" + left.toUtf8() + "\nvTop=" + top.toUtf8() + '\n');
    }

    // The bounds include the screen's own width and height: 800 passes and 801 does not. Each axis
    // is judged separately, and a value out of range becomes 0 instead of moving to the nearest
    // edge.
    void positionOutsideTheScreenResets_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("checkedLeft");
        QTest::addColumn<QString>("checkedTop");
        QTest::newRow("left of the screen") << "-5"
                                            << "10"
                                            << "0"
                                            << "10";
        QTest::newRow("the screen's width and height pass") << "800"
                                                            << "600"
                                                            << "800"
                                                            << "600";
        QTest::newRow("past the width and height") << "801"
                                                   << "601"
                                                   << "0"
                                                   << "0";
    }

    void positionOutsideTheScreenResets()
    {
        QFETCH(QString, left);
        QFETCH(QString, top);
        QFETCH(QString, checkedLeft);
        QFETCH(QString, checkedTop);
        QVERIFY(writeAll(m_file, "[GENERAL]\nvedtRadius=200\nvLeft=" + left.toUtf8() +
                                     "\nvTop=" + top.toUtf8() + '\n'));
        SettingsStore store(m_file, [] { return QSize(800, 600); });
        store.readAll();
        // The check works on the loaded values, so it has to follow the load, and it writes its
        // corrections to the file as well.
        store.checkPosition();
        QCOMPARE(store.settings().WindowLeft, checkedLeft);
        QCOMPARE(store.settings().WindowTop, checkedTop);
        const QByteArray content = readAll(m_file);
        // Only single lines are looked for, because the load has also added the defaults of the
        // keys that the file lacked.
        QVERIFY(content.contains("\nvLeft=" + checkedLeft.toUtf8() + '\n'));
        QVERIFY(content.contains("\nvTop=" + checkedTop.toUtf8() + '\n'));
    }

    void refusedWriteReachesTheCaller()
    {
        QVERIFY(writeAll(m_file, "[GENERAL]\n"));
        QFile::setPermissions(m_file, QFile::ReadOwner);
        SettingsStore store(m_file, [] { return QSize(800, 600); });
        QString field;
        try {
            // The key is missing, so the read tries to write its default, and the refusal has to
            // come out of the read itself.
            store.ReadSetting(field, QStringLiteral("vDotSize"), QStringLiteral("5"));
            QFAIL("the write was not refused");
        } catch (const AppError &error) {
            QCOMPARE(error.message(), QStringLiteral("Unable to write to ") + m_file);
        }
        QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner);
    }

    void readOnlyFileWithoutSomeKeys()
    {
        // Another user's or an installer's file, holding only the position.
        const QByteArray original("[GENERAL]\r\nvLeft=100\r\nvTop=50\r\n");
        QVERIFY(writeAll(m_file, original));
        QFile::setPermissions(m_file, QFile::ReadOwner);
        // A failed comparison returns from the test at once; the guard restores the permissions on
        // that path too.
        const auto restore = qScopeGuard(
            [this] { QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner); });
        SettingsStore store(m_file, [] { return QSize(800, 600); });

        // The load succeeds although no default could be written. The caller learns of it from
        // saveRefusal() and unwrittenKeys(), not from an exception.
        QCOMPARE(store.readAll().size(), 0);
        const QString refusal = QStringLiteral("Unable to write to ") + m_file;
        QCOMPARE(store.saveRefusal(), refusal);
        // All but the position, and but the smooth edges, which the load never
        // writes.
        QCOMPARE(store.unwrittenKeys().size(), 50);
        for (const SettingKey &key : settingKeys) {
            const QString expected = key.centred == CentredAxis::X   ? QStringLiteral("100")
                                     : key.centred == CentredAxis::Y ? QStringLiteral("50")
                                                                     : key.defaultValue;
            QCOMPARE(key.field(store.settings()), expected);
        }

        // The position where it stands needs no write; another one is held in
        // memory and refused by the file.
        store.StorePosition(QPoint(100, 50));
        // The new position is taken into memory before the write throws, which is why WindowLeft
        // is 7 on the next line.
        QVERIFY_THROWS_EXCEPTION(AppError, store.StorePosition(QPoint(7, 8)));
        QCOMPARE(store.settings().WindowLeft, QStringLiteral("7"));
        QCOMPARE(store.saveRefusal(), refusal);
        QVERIFY_THROWS_EXCEPTION(AppError, store.writeAll());
        QCOMPARE(readAll(m_file), original);
    }

    // The settings file belongs beside the program if the folder can be written to or already
    // holds one; only when neither is true does it go to the user's configuration folder.
    void settingsFileLocation_data()
    {
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("besideProgram");
        QTest::newRow("writable folder") << true << false << true;
        QTest::newRow("read-only folder with a settings file") << false << true << true;
        QTest::newRow("read-only folder without one") << false << false << false;
    }

    void settingsFileLocation()
    {
        QFETCH(bool, folderWritable);
        QFETCH(bool, fileThere);
        QFETCH(bool, besideProgram);
        QTemporaryDir program;
        // The file has to be created before the folder loses its write permission.
        if (fileThere)
            QVERIFY(writeAll(program.filePath(QStringLiteral("Settings.INI")), "[GENERAL]\n"));
        if (!folderWritable)
            QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::ExeOwner);

        const QString path = settingsFilePath(program.path());
        // The permissions come back before the comparison, since a failure there returns at once
        // and QTemporaryDir still has to delete the folder's contents.
        QFile::setPermissions(program.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        const QString xdg =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/velto-horix/Settings.INI");
        QCOMPARE(path, besideProgram ? program.filePath(QStringLiteral("Settings.INI")) : xdg);
    }

private:
    TemporarySettingsFile m_settingsFile;
    // Members are initialised in the order of their declaration, so this reference has to stay
    // below the object it refers to.
    const QString &m_file = m_settingsFile.path;
};

// No GUI application is needed, because the screen sizes come from the callables and not from a
// real screen.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
