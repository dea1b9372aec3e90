/*
 * Drives the general page of the settings window through its controls and checks the outcome in
 * the window's settings, in the text of m_file, in the messages collected in m_reports and in what
 * m_clock records. A test that cares about loading puts m_file in place first and only then calls
 * open(), since what it wants to see depends on the file found there. Tests of saving change
 * controls, call save() and compare the whole file, so a stray change to another key fails too.
 * Their expected text is a base, either the golden first-start file or the file as read after
 * opening, with only the lines concerned changed or added.
 */
#include "goldenfiles.h"
#include "settingswindowfixture.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>

// The general page: smooth edges loaded and saved, and the date and time
// pickers' own Set buttons.
class TestGeneralPage : public QObject, private SettingsWindowFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each data row as well as each plain test, so reset() runs
    // between rows that use the same m_file.
    void init() { reset(); }

    // Files from before smooth edges lack the key: the load reads it when
    // there and never adds it; only "0" and "1" are values.
    void smoothEdgesLoad_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("on");
        // True when the load must leave exactly one message in m_reports. A value that is blank
        // counts as missing and is not reported.
        QTest::addColumn<bool>("reported");
        // The empty line stands for a file without the key; smoothEdgesLoad() tells this row from
        // the others by line.isEmpty().
        QTest::newRow("missing") << QByteArray() << true << false;
        QTest::newRow("off") << QByteArray("vcbxSmoothEdges=0\n") << false << false;
        QTest::newRow("on") << QByteArray("vcbxSmoothEdges=1\n") << true << false;
        QTest::newRow("off between blanks")
            << QByteArray("vcbxSmoothEdges= 0 \n") << false << false;
        QTest::newRow("blank") << QByteArray("vcbxSmoothEdges=\n") << true << false;
        QTest::newRow("a word") << QByteArray("vcbxSmoothEdges=no\n") << true << true;
        // Values are compared as text: as a number 01 would equal 1, yet it is reported like a
        // word, and the setting falls back to on.
        QTest::newRow("01") << QByteArray("vcbxSmoothEdges=01\n") << true << true;
    }

    void smoothEdgesLoad()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, on);
        QFETCH(bool, reported);
        QVERIFY(writeAll(m_file, "[GENERAL]\n" + line));
        auto window = open();
        QCOMPARE(smoothEdges(window->settings()), on);
        QCOMPARE(window->TabSheet2->cbxSmoothEdges->isChecked(), on);
        QCOMPARE(m_reports.size(), reported ? 1 : 0);
        // first() needs a message to be there. The size check above has already left the function
        // if the count was wrong.
        if (reported)
            QVERIFY2(m_reports.first().contains(QLatin1String("vcbxSmoothEdges")) &&
                         m_reports.first().contains(QLatin1String("'1' is used")),
                     qPrintable(m_reports.first()));
        const QByteArray content = readAll(m_file);
        QCOMPARE(content.count("vcbxSmoothEdges"), line.isEmpty() ? 0 : 1);
        // In this row the file held nothing but its section header, so matching the golden file
        // shows that opening fills in the other keys and leaves this one out.
        QVERIFY(!line.isEmpty() || content == goldenFile("first-start.ini"));
    }

    // The save adds the key after the 52 only once the user changed it; a
    // file holding it has it updated where it stands.
    void smoothEdgesSave_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("clicks");
        // The value the key has after the save, or <missing> when the file must still lack the
        // key.
        QTest::addColumn<QString>("saved");
        const QString missing = QStringLiteral("<missing>");
        QTest::newRow("missing, untouched") << QByteArray() << 0 << missing;
        QTest::newRow("missing, turned off") << QByteArray() << 1 << "0";
        // The second click brings the box back to its loaded state. With no save in between, that
        // counts as unchanged.
        QTest::newRow("missing, turned off and on again") << QByteArray() << 2 << missing;
        QTest::newRow("held on, untouched") << QByteArray("vcbxSmoothEdges=1\n") << 0 << "1";
        QTest::newRow("held off, turned on") << QByteArray("vcbxSmoothEdges=0\n") << 1 << "1";
        // The word was loaded as on, so the save writes 1 in its place although nobody clicked.
        QTest::newRow("held as a word, untouched")
            << QByteArray("vcbxSmoothEdges=no\n") << 0 << "1";
    }

    void smoothEdgesSave()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, clicks);
        QFETCH(QString, saved);
        QVERIFY(writeAll(m_file, "[GENERAL]\n" + line));
        auto window = open();
        QCheckBox *box = window->TabSheet2->cbxSmoothEdges;
        for (int i = 0; i < clicks; ++i)
            box->click();
        // Read after open(), which may have filled in other keys, and before save(), so that the
        // comparison shows what the save alone did.
        QByteArray expected = readAll(m_file);
        // A key already there is changed on its own line: "vcbxSmoothEdges=no" becomes
        // "vcbxSmoothEdges=1" and the lines around it stay. A key that was missing goes to the
        // very end of the file.
        if (!line.isEmpty())
            expected.replace(line, "vcbxSmoothEdges=" + saved.toUtf8() + '\n');
        else if (saved != QLatin1String("<missing>"))
            expected += "vcbxSmoothEdges=" + saved.toUtf8() + '\n';
        save(*window);
        QCOMPARE(readAll(m_file), expected);
        QCOMPARE(smoothEdges(window->settings()), box->isChecked());
    }

    // Once the save has written the key, later saves keep it up to date, even
    // back at the value first loaded.
    void smoothEdgesWrittenOnceStaysWritten()
    {
        // Without a file the box starts on, so the first click turns it off and the first save has
        // a change to write.
        QFile::remove(m_file);
        auto window = open();
        QCheckBox *box = window->TabSheet2->cbxSmoothEdges;
        box->click();
        save(*window);
        // Back on, the value first loaded. Two clicks without a save between them add nothing in
        // smoothEdgesSave(), but here the key is already in the file and must go from 0 to 1.
        box->click();
        save(*window);
        QCOMPARE(readAll(m_file), goldenFile("first-start.ini") + "vcbxSmoothEdges=1\n");
    }

    // The keys of every desktop, full-screen windows and opacity, like
    // smooth edges: written once the user set them, after the others in the
    // table's order, and not before.
    void newKeysAreWrittenOnceSet_data()
    {
        QTest::addColumn<QStringList>("edits"); // control=value
        QTest::addColumn<QByteArray>("added");
        QTest::newRow("untouched") << QStringList{} << QByteArray();
        QTest::newRow("every desktop turned off")
            << QStringList{"cbxAllDesktops=0"} << QByteArray("vcbxAllDesktops=0\n");
        QTest::newRow("above full-screen windows turned on")
            << QStringList{"cbxAboveFullScreen=1"} << QByteArray("vcbxAboveFullScreen=1\n");
        QTest::newRow("opacity at its lowest")
            << QStringList{"edtOpacity=20"} << QByteArray("vedtOpacity=20\n");
        // 100 is the loaded value, so typing it again is no change and adds no line.
        QTest::newRow("opacity typed as it was") << QStringList{"edtOpacity=100"} << QByteArray();
        // The edits run in the order listed, opacity first, while the file must have the
        // full-screen key first: the order of editing has no effect on the order of lines.
        QTest::newRow("two, in the table's order")
            << QStringList{"edtOpacity=75", "cbxAboveFullScreen=1"}
            << QByteArray("vcbxAboveFullScreen=1\nvedtOpacity=75\n");
        QTest::newRow("chimes on, quiet at night")
            << QStringList{"edtQuietTo=07:00", "cbxChime=1", "edtQuietFrom=22:00"}
            << QByteArray("vcbxChime=1\nvedtQuietFrom=22:00\nvedtQuietTo=07:00\n");
        // The blank typed after 35 must not reach the file.
        QTest::newRow("chimes on the half and the quarters, softer")
            << QStringList{"cbxChime=1", "cbxChimeHalf=1", "cbxChimeQuarter=1",
                           "edtChimeVolume=35 "}
            << QByteArray("vcbxChime=1\nvcbxChimeHalf=1\nvcbxChimeQuarter=1\n"
                          "vedtChimeVolume=35\n");
        QTest::newRow("quiet hours left empty, volume as it was")
            << QStringList{"edtQuietFrom=", "edtChimeVolume=100"} << QByteArray();
    }

    void newKeysAreWrittenOnceSet()
    {
        QFETCH(QStringList, edits);
        QFETCH(QByteArray, added);
        QFile::remove(m_file);
        auto window = open();
        for (const QString &edit : edits) {
            const QString control = edit.section(u'=', 0, 0);
            // Takes everything after the first '=', so "edtQuietFrom=" gives an empty text for the
            // field.
            const QString value = edit.section(u'=', 1);
            // The kind of control is found by trying: a check box of that name first, otherwise a
            // line edit. Each name in the edits column therefore has to belong to one of the two.
            if (auto *box = window->findChild<QCheckBox *>(control))
                box->setChecked(value == QLatin1String("1"));
            else
                window->findChild<QLineEdit *>(control)->setText(value);
        }
        save(*window);
        QCOMPARE(readAll(m_file), goldenFile("first-start.ini") + added);
        // The clock takes them at once.
        QCOMPARE(m_clock.allDesktops.last(), window->TabSheet2->cbxAllDesktops->isChecked());
        QCOMPARE(m_clock.opacity, window->TabSheet2->edtOpacity->text().toInt());
    }

    // A zone the system does not know is told once by its key, and the file
    // keeps it through a save.
    void unknownZoneIsToldAndKept()
    {
        QVERIFY(writeAll(m_file, "[GENERAL]\nvZone2=Mars/Olympus_Mons\nvZoneLabel2=Mars\n"
                                 "vZone3=Asia/Tokyo\n"));
        auto window = open();
        // One message for the whole file: vZone3 holds a known zone and must not be named in it.
        QCOMPARE(m_reports.size(), 1);
        QVERIFY2(m_reports.first().contains(QLatin1String("vZone2")) &&
                     m_reports.first().contains(QLatin1String("Mars/Olympus_Mons")) &&
                     !m_reports.first().contains(QLatin1String("vZone3")),
                 qPrintable(m_reports.first()));
        save(*window);
        const QByteArray saved = readAll(m_file);
        QVERIFY(saved.contains("vZone2=Mars/Olympus_Mons\n"));
        QVERIFY(saved.contains("vZoneLabel2=Mars\n"));
        QVERIFY(saved.contains("vZone3=Asia/Tokyo\n"));
        // The file never had vZone1, and the save must not add it as a side effect of keeping the
        // other zones.
        QVERIFY(!saved.contains("vZone1"));
    }

    void newControlsStandUnderSmoothEdges()
    {
        auto window = open();
        GeneralPage *page = window->TabSheet2;
        QCOMPARE(page->cbxAllDesktops->x(), page->cbxSmoothEdges->x());
        // bottom() is the last pixel row a control covers, so a strictly greater y() means that
        // the next control starts below it without touching that row.
        QVERIFY(page->cbxAllDesktops->y() > page->cbxSmoothEdges->geometry().bottom());
        QVERIFY(page->cbxAboveFullScreen->y() > page->cbxAllDesktops->geometry().bottom());
        QVERIFY(page->edtOpacity->y() > page->cbxAboveFullScreen->geometry().bottom());
        QVERIFY(page->cbxAllDesktops->isChecked());
        QVERIFY(!page->cbxAboveFullScreen->isChecked());
        QCOMPARE(page->edtOpacity->text(), QStringLiteral("100"));
    }

    // Under the opacity, in reading order, the half and the quarters
    // enabled only while the hour chimes.
    void chimeControlsFollowTheHoursChime()
    {
        // The volume is not given, so the field must show its default of 100, while the quiet
        // hours' start comes from the file.
        QVERIFY(writeAll(m_file, "[GENERAL]\nvcbxChime=1\nvedtQuietFrom=22:00\n"));
        auto window = open();
        GeneralPage *page = window->TabSheet2;
        QCOMPARE(page->edtQuietFrom->text(), QStringLiteral("22:00"));
        QCOMPARE(page->edtChimeVolume->text(), QStringLiteral("100"));
        QVERIFY(page->cbxChime->isChecked());
        QVERIFY(page->cbxChimeHalf->isEnabled() && page->cbxChimeQuarter->isEnabled());
        page->cbxChime->setChecked(false);
        QVERIFY(!page->cbxChimeHalf->isEnabled() && !page->cbxChimeQuarter->isEnabled());
        QVERIFY(page->cbxChime->y() > page->edtOpacity->geometry().bottom());
        QList<QWidget *> chain;
        // The focus chain is a ring without an end, so the loop stops by count, at the eight
        // controls listed below. Widgets that Tab does not stop at are stepped over. The half and
        // the quarters are disabled by now but still counted, because disabling a widget leaves
        // its focus policy as it was.
        for (QWidget *next = page->edtOpacity->nextInFocusChain(); chain.size() < 8;
             next = next->nextInFocusChain()) {
            if (next->focusPolicy() & Qt::TabFocus)
                chain << next;
        }
        const QList<QWidget *> reading{
            page->cbxChime,   page->cbxChimeHalf,   page->cbxChimeQuarter, page->edtQuietFrom,
            page->edtQuietTo, page->edtChimeVolume, page->btnPlayChime,    page->dtpDate};
        QCOMPARE(chain, reading);
    }

    // "Play" plays the hour's chime at the volume typed, saved or not, and at
    // full volume for one the save would refuse.
    void playLetsTheChimeBeHeard_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("played");
        QTest::newRow("as loaded") << "100" << 100;
        // The leading blank is ignored, and the volume counts although nothing was saved.
        QTest::newRow("softer, unsaved") << " 30" << 30;
        QTest::newRow("the softest") << "1" << 1;
        // 1 is the lowest volume accepted, so 0 is treated like a text that is no number and plays
        // at 100.
        QTest::newRow("silent, refused") << "0" << 100;
        QTest::newRow("not a number") << "loud" << 100;
    }

    void playLetsTheChimeBeHeard()
    {
        QFETCH(QString, typed);
        auto window = open();
        window->TabSheet2->edtChimeVolume->setText(typed);
        window->TabSheet2->btnPlayChime->click();
        // QTEST compares with the row's "played" column. value(0) gives a default when the list is
        // empty, so a button that plays nothing fails the test instead of reading past the end.
        QTEST(m_clock.chimes.value(0), "played");
        QCOMPARE(m_clock.chimes.size(), 1);
        // The hour's chime was off all along, so the button must work without it and must not turn
        // it on.
        QVERIFY(!window->TabSheet2->cbxChime->isChecked());
    }

    void smoothEdgesBoxSitsUnderStayOnTop()
    {
        auto window = open();
        const QCheckBox *stayOnTop = window->TabSheet2->cbxStayOnTop;
        const QCheckBox *box = window->TabSheet2->cbxSmoothEdges;
        QCOMPARE(box->parentWidget(), stayOnTop->parentWidget());
        QCOMPARE(box->x(), stayOnTop->x());
        QVERIFY(box->y() > stayOnTop->geometry().bottom());
        QVERIFY(box->isChecked());
    }

    // Enter in a date or time picker sets that picker's date or time and
    // leaves the window open, saving nothing.
    void enterInAPickerRunsItsSetButton_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<int>("key");
        QTest::addColumn<QDateTime>("set");
        // Shares its time of day, down to the 250 milliseconds, with the fixed time that setNow()
        // gives below; only the date differs.
        const QDateTime date(QDate(2024, 2, 29), QTime(10, 15, 30, 250));
        // The other way round: the date is that of the fixed time and the time of day differs.
        const QDateTime time(QDate(2026, 12, 31), QTime(23, 59, 59));
        QTest::newRow("Enter in the date picker") << "dtpDate" << int(Qt::Key_Return) << date;
        QTest::newRow("keypad Enter in the date picker") << "dtpDate" << int(Qt::Key_Enter) << date;
        QTest::newRow("Enter in the time picker") << "dtpTime" << int(Qt::Key_Return) << time;
        QTest::newRow("keypad Enter in the time picker") << "dtpTime" << int(Qt::Key_Enter) << time;
    }

    void enterInAPickerRunsItsSetButton()
    {
        QFETCH(QString, picker);
        QFETCH(int, key);
        QFETCH(QDateTime, set);
        auto window = open();
        QList<QDateTime> setTo;
        window->setNow([] { return QDateTime(QDate(2026, 12, 31), QTime(10, 15, 30, 250)); });
        // Records the time asked for and reports back at once, so the outcome is known when
        // keyClick() returns.
        window->setTimeSetter([&setTo](const QDateTime &local, auto done) {
            setTo << local;
            done(QString());
        });
        const QByteArray before = readAll(m_file);
        auto *target = window->findChild<QDateTimeEdit *>(picker);
        QVERIFY(target);
        showWith(*window, target);
        target->setDateTime(set);
        // Qt marks the Enter of the number pad with KeypadModifier, so the simulated key has to
        // carry it to look like a real one.
        QTest::keyClick(target, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // Comparing the whole list also catches a key press that sets the time twice.
        QCOMPARE(setTo, QList<QDateTime>{set});
        QVERIFY(window->isVisible());
        // A dialog that was cancelled has the result 0 as well, so this line only rules out an
        // accept; the visibility check above rules out closing.
        QCOMPARE(window->result(), 0);
        QCOMPARE(readAll(m_file), before);
        window->hide();
    }
};

// QTEST_MAIN creates the application object that widgets need. The moc output is included below
// because a class with Q_OBJECT is defined in this source file itself.
QTEST_MAIN(TestGeneralPage)
#include "tst_generalpage.moc"
