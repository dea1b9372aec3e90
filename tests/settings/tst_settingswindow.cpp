#include "colorbox.h"
#include "goldenfiles.h"
#include "gradienttabwidget.h"
#include "oddfiles.h"
#include "radiogroup.h"
#include "settingswindowfixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTranslator>

namespace {

// The Turkish translation installed and the Turkish locale the default, for
// as long as it lives.
struct InTurkish
{
    InTurkish()
    {
        loaded = translator.load(QLocale(QStringLiteral("tr_TR")), QStringLiteral("velto-horix"),
                                 QStringLiteral("_"), QStringLiteral(VH_QM_DIR));
        QCoreApplication::installTranslator(&translator);
        QLocale::setDefault(QLocale(QStringLiteral("tr_TR")));
    }
    ~InTurkish()
    {
        QCoreApplication::removeTranslator(&translator);
        QLocale::setDefault(before);
    }

    QTranslator translator;
    const QLocale before;
    bool loaded = false;
};

} // namespace

// The settings window as a whole: the load, the save and the refusals, Cancel,
// the controls bound to their keys and named, and the keyboard.
class TestSettingsWindow : public QObject, private SettingsWindowFixture
{
    Q_OBJECT

private slots:
    void init() { reset(); }

    void firstStart()
    {
        auto window = open();
        const QByteArray content = readAll(m_file);
        QCOMPARE(content.count('\n'), 53);
        QCOMPARE(iniValue(content, "vLeft"), QStringLiteral("860"));
        QCOMPARE(m_clock.position, QPoint(860, 440));
        QCOMPARE(m_clock.stacking, QList<bool>{true});
        QVERIFY(!QFile::exists(autostartEntryPath()));
        // Filling the controls is not an edit.
        QVERIFY(!window->layoutChanged());
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(window->TabSheet1->edtRadius->text(), QStringLiteral("200"));
        QCOMPARE(window->TabSheet1->clrbBackGround->selected(), Colors::clCream);
        QCOMPARE(window->TabSheet1->lblFontColor1->text(), QStringLiteral("clRed"));
        QVERIFY(window->FontDialog1.Bold);
        QCOMPARE(window->FontDialog1.Color, Colors::clRed);
        QCOMPARE(window->PageControl1->currentWidget(), window->TabSheet2);
    }

    void loadPlacesAndStacks_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<bool>("onTop");
        const QList<QRect> one{QRect(0, 0, 1920, 1080)};
        QTest::newRow("left of the screen goes to its edge")
            << QByteArray("vLeft=-5\nvTop=7\n") << one << QPoint(0, 7) << true;
        QTest::newRow("the screen's width passes")
            << QByteArray("vLeft=1920\nvTop=1080\n") << one << QPoint(1920, 1080) << true;
        QTest::newRow("a second monitor keeps its clock")
            << QByteArray("vLeft=2500\nvTop=100\n")
            << QList<QRect>{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)}
            << QPoint(2500, 100) << true;
        QTest::newRow("a monitor left of the primary one")
            << QByteArray("vLeft=-1500\nvTop=100\n")
            << QList<QRect>{QRect(-1920, 0, 1920, 1080), QRect(0, 0, 1920, 1080)}
            << QPoint(-1500, 100) << true;
        QTest::newRow("stay at the bottom")
            << QByteArray("vLeft=5\nvTop=5\nvcbxStayOnTop=0\n") << one << QPoint(5, 5) << false;
        // Side by side, the second one shorter: the box around them has a gap
        // below it.
        const QList<QRect> ell{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 800)};
        QTest::newRow("below the shorter screen goes onto it, a face in")
            << QByteArray("vLeft=2500\nvTop=950\n") << ell << QPoint(2500, 600) << true;
        QTest::newRow("low on the taller screen stays")
            << QByteArray("vLeft=500\nvTop=950\n") << ell << QPoint(500, 950) << true;
        QTest::newRow("no screen of any size known: the place stays")
            << QByteArray("vLeft=900\nvTop=500\n") << QList<QRect>{QRect(0, 0, 0, 0)}
            << QPoint(900, 500) << true;
        QTest::newRow("a gap right of a narrower screen below")
            << QByteArray("vLeft=1500\nvTop=1500\nvedtRadius=300\n")
            << QList<QRect>{QRect(0, 0, 1920, 1080), QRect(0, 1080, 1280, 1024)}
            << QPoint(980, 1500) << true;
    }

    void loadPlacesAndStacks()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<QRect>, screens);
        QFETCH(QPoint, position);
        QFETCH(bool, onTop);
        QVERIFY(writeAll(m_file, "[GENERAL]\n" + file));
        auto window = open(screens);
        QCOMPARE(m_clock.position, position);
        QCOMPARE(m_clock.stacking, QList<bool>{onTop});
        const QByteArray content = readAll(m_file);
        QCOMPARE(iniValue(content, "vLeft"), QString::number(position.x()));
        QCOMPARE(iniValue(content, "vTop"), QString::number(position.y()));
        QVERIFY(m_reports.isEmpty());
    }

    void unusableValueTakesItsDefaultAndTheLoadGoesOn()
    {
        QVERIFY(writeAll(m_file, "[GENERAL]\nvedtRadius=abc\nvFontSize1=big\nvclrbColor2=blu\n"));
        auto window = open();
        QCOMPARE(window->settings().Diameter, QStringLiteral("200"));
        QCOMPARE(window->FontDialog1.Size, 20);
        QCOMPARE(window->TabSheet1->clrbColor2->selected(), Colors::clBlue);
        const QByteArray content = readAll(m_file);
        QCOMPARE(iniValue(content, "vedtRadius"), QStringLiteral("abc"));
        QCOMPARE(iniValue(content, "vcbxStayOnTop"), QStringLiteral("1"));
        QCOMPARE(iniValue(content, "vLeft"), QStringLiteral("860"));
        QCOMPARE(m_reports.size(), 1);
        for (const char *part :
             {"vedtRadius", "'abc'", "'200'", "vFontSize1", "'big'", "vclrbColor2"})
            QVERIFY2(m_reports.first().contains(QLatin1String(part)), part);
    }

    void oversizeDiameterIsReportedByItsKey()
    {
        QVERIFY(writeAll(m_file, "[GENERAL]\nvedtRadius=5000\n"));
        auto window = open();
        QCOMPARE(window->settings().Diameter, QStringLiteral("200"));
        QCOMPARE(m_reports.size(), 1);
        QVERIFY2(m_reports.first().contains(QLatin1String("vedtRadius")) &&
                     m_reports.first().contains(QLatin1String("'5000'")),
                 qPrintable(m_reports.first()));
    }

    // A radio group given an index past its last item selects the last one;
    // a negative one would select nothing, so the default is used instead.
    void choicesPastTheLastItemTakeIt_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("reported");
        QTest::newRow("display type 5") << QByteArray("vrgStandard7Seg=5") << 1 << 2 << false;
        QTest::newRow("clock type 5") << QByteArray("vrgAnalogDigital=5") << 0 << 2 << false;
        QTest::newRow("clock type 3 in hex")
            << QByteArray("vrgAnalogDigital=$3") << 0 << 2 << false;
        QTest::newRow("negative display type")
            << QByteArray("vrgStandard7Seg=-2") << 0 << 2 << true;
        QTest::newRow("negative clock type") << QByteArray("vrgAnalogDigital=-1") << 0 << 2 << true;
    }

    void choicesPastTheLastItemTakeIt()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, style);
        QFETCH(int, type);
        QFETCH(bool, reported);
        QVERIFY(writeAll(m_file, "[GENERAL]\n" + line + '\n'));
        auto window = open();
        QCOMPARE(window->settings().DigitalStyle, QString::number(style));
        QCOMPARE(window->TabSheet3->rgStandard7Seg->itemIndex(), style);
        QCOMPARE(window->settings().ClockType, QString::number(type));
        QCOMPARE(window->drawnInput().clockType(), clockTypeAt(type));
        QCOMPARE(m_reports.size(), reported ? 1 : 0);
    }

    void saveWritesEveryKeyInItsOrder()
    {
        auto window = open();
        QFile::remove(m_file);
        save(*window);
        QCOMPARE(readAll(m_file), goldenFile("saved-defaults.ini"));
    }

    void saveAndRestartReproduceEverySetting()
    {
        auto window = open();
        AnalogPage *analog = window->TabSheet1;
        DigitalPage *digital = window->TabSheet3;
        window->TabSheet2->rgAnalogDigital->setItemIndex(0);
        window->TabSheet2->cbxStayOnTop->setChecked(false);
        analog->edtRadius->setText(QStringLiteral(" 250 "));
        analog->clrbBackGround->setSelected(0x00123456);
        analog->clrbColor3->setSelected(Colors::clTeal);
        analog->edtAngleStep2->setText(QStringLiteral("15"));
        analog->cbxInUse1->setChecked(false);
        analog->cbxPrintNumber2->setChecked(false);
        analog->cbxShowAMPM->setChecked(false);
        digital->rgStandard7Seg->setItemIndex(1);
        digital->clrbSegmentLitColor2->setSelected(Colors::clMaroon);
        digital->edtSlant->setText(QStringLiteral("7"));
        digital->cbxShowDate2->setChecked(false);
        m_clock.position = QPoint(12, 34);
        m_pickedFont = CanvasFont{QStringLiteral("Verdana"), 12, Colors::clGreen, false, true};
        window->btnFontSelect1Click();
        save(*window);
        const ClockSettings saved = window->settings();
        QCOMPARE(saved.Diameter, QStringLiteral("250"));
        QCOMPARE(m_clock.stacking.last(), false);

        FakeClock restarted;
        OpenedSettings again(&restarted, m_file, [] { return QSize(1920, 1080); });
        const ClockSettings &loaded = again.settings();
        for (const SettingKey &key : settingKeys) {
            ClockSettings copy = saved;
            ClockSettings loadedCopy = loaded;
            QVERIFY2(key.field(copy) == key.field(loadedCopy),
                     qPrintable(
                         QStringLiteral("%1: saved %2, loaded %3")
                             .arg(QLatin1String(key.key), key.field(copy), key.field(loadedCopy))));
        }
        QCOMPARE(restarted.position, QPoint(12, 34));
        QCOMPARE(again.TabSheet1->clrbBackGround->selected(), TColor(0x00123456));
        QCOMPARE(again.TabSheet3->rgStandard7Seg->itemIndex(), 1);
        // Name, size and colour come back; the style is the designed bold.
        QCOMPARE(again.FontDialog1.Name, QStringLiteral("Verdana"));
        QCOMPARE(again.FontDialog1.Size, 12);
        QCOMPARE(again.FontDialog1.Color, Colors::clGreen);
        QVERIFY(again.FontDialog1.Bold);
        QVERIFY(!again.FontDialog1.Italic);
    }

    void emptyAndUnselectedValuesTakeTheirDefaults()
    {
        auto window = open();
        window->TabSheet3->edtSlant->clear();
        window->TabSheet2->rgAnalogDigital->setItemIndex(-1);
        save(*window);
        const QByteArray content = readAll(m_file);
        QCOMPARE(iniValue(content, "vSlant"), QStringLiteral("15"));
        QCOMPARE(iniValue(content, "vrgAnalogDigital"), QStringLiteral("2"));
        // The looks the previews show and the clock is drawn in.
        const ClockSettings &s = window->settings();
        const SegmentDisplayLook preview = window->TabSheet3->ssdTime->display();
        for (const SegmentDisplayLook &time :
             {preview, displayLook(s.DigitalBackColor, s.TimeSegments)}) {
            QCOMPARE(time.Slant, 15);
            QCOMPARE(time.DigitHeight, 35);
        }
        QCOMPARE(window->TabSheet3->ssdDate->display().SegmentLitColor, Colors::clNavy);
        QCOMPARE(displayLook(s.DigitalBackColor, s.DateSegments).SegmentLitColor, Colors::clNavy);
    }

    // Only the user's edits lay the clock out anew (and centre it): loading
    // values into the controls is none, whatever they differ from.
    void layoutAfterSave_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("needsLayout");
        QTest::newRow("defaults, nothing edited") << QByteArray() << "" << false;
        QTest::newRow("a digital clock, nothing edited")
            << QByteArray("vrgAnalogDigital=1\n") << "" << false;
        QTest::newRow("standard font display, nothing edited")
            << QByteArray("vrgStandard7Seg=1\n") << "" << false;
        QTest::newRow("diameter typed") << QByteArray() << "diameter" << true;
        QTest::newRow("clock type chosen") << QByteArray() << "clock type" << true;
        QTest::newRow("display type chosen") << QByteArray() << "display type" << true;
    }

    void layoutAfterSave()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, edit);
        QVERIFY(writeAll(m_file, "[GENERAL]\n" + file));
        auto window = open();
        QVERIFY(!window->layoutChanged());
        if (edit == QLatin1String("diameter")) {
            window->TabSheet1->edtRadius->selectAll();
            QTest::keyClicks(window->TabSheet1->edtRadius, QStringLiteral("150"));
        } else if (edit == QLatin1String("clock type")) {
            window->TabSheet2->rgAnalogDigital->findChildren<QRadioButton *>().at(1)->click();
        } else if (edit == QLatin1String("display type")) {
            window->TabSheet3->rgStandard7Seg->findChildren<QRadioButton *>().at(1)->click();
        }
        save(*window);
        QTEST(m_clock.needsLayout, "needsLayout");
        QVERIFY(!window->layoutChanged());
    }

    void autostartFollowsTheSave_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("on") << false << true;
        QTest::newRow("off removes it") << true << false;
        QTest::newRow("off when there is none") << false << false;
    }

    void autostartFollowsTheSave()
    {
        QFETCH(bool, before);
        QFETCH(bool, ticked);
        if (before)
            RegWriteString(QStringLiteral("/usr/bin/velto-horix"));
        auto window = open();
        window->TabSheet2->cbxAutoStart->setChecked(ticked);
        save(*window);
        QCOMPARE(QFile::exists(autostartEntryPath()), ticked);
        QVERIFY(m_messages.isEmpty());
        if (ticked)
            QVERIFY(readAll(autostartEntryPath())
                        .contains(QFile::encodeName(QCoreApplication::applicationFilePath())));
    }

    // The login entry cannot be removed: the rest of the save still happens,
    // the window closes as saved, and the user is told.
    void failedAutostartChangeFinishesTheSave()
    {
        QVERIFY(QDir().mkpath(autostartEntryPath())); // a folder under the entry's name
        QVERIFY(writeAll(autostartEntryPath() + QStringLiteral("/keep"), "x"));
        auto window = open();
        window->TabSheet2->cbxAutoStart->setChecked(false);
        window->TabSheet2->cbxStayOnTop->setChecked(false);
        window->TabSheet3->edtSlant->setText(QStringLiteral("30"));
        window->show();
        window->BitBtn2Click();
        QDir(autostartEntryPath()).removeRecursively();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().contains(QLatin1String("Unable to remove")),
                 qPrintable(m_messages.first()));
        QCOMPARE(iniValue(readAll(m_file), "vcbxAutoStart"), QStringLiteral("0"));
        QCOMPARE(m_clock.stacking.last(), false);
        QCOMPARE(window->TabSheet3->ssdTime->display().Slant, 30);
        QCOMPARE(window->settings().TimeSegments.Slant, QStringLiteral("30"));
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Accepted));
    }

    void saveRefusesWhatItCannotConvert_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        QTest::newRow("diameter not a number") << "edtRadius"
                                               << "abc"
                                               << "diameter";
        QTest::newRow("diameter with a letter after it") << "edtRadius"
                                                         << "200px"
                                                         << "diameter";
        QTest::newRow("diameter above the largest face") << "edtRadius"
                                                         << "4097"
                                                         << "diameter";
        QTest::newRow("step of 0") << "edtAngleStep3"
                                   << "0"
                                   << "minute marks";
        QTest::newRow("step not a number") << "edtAngleStep1"
                                           << "9o"
                                           << "main hour marks";
        QTest::newRow("segment size") << "edtDotSize2"
                                      << "x"
                                      << "date display's dot size";
        QTest::newRow("opacity below 20") << "edtOpacity"
                                          << "19"
                                          << "opacity (%) must be a whole number from 20 to 100";
        QTest::newRow("opacity above 100") << "edtOpacity"
                                           << "101"
                                           << "opacity (%)";
        QTest::newRow("opacity not a number") << "edtOpacity"
                                              << "half"
                                              << "opacity (%)";
        QTest::newRow("chime volume of 0") << "edtChimeVolume"
                                           << "0"
                                           << "chime volume (%) must be a whole number from 1 "
                                              "to 100";
        QTest::newRow("chime volume above 100") << "edtChimeVolume"
                                                << "150"
                                                << "chime volume (%)";
        QTest::newRow("quiet hours from 24:00") << "edtQuietFrom"
                                                << "24:00"
                                                << "'24:00' is no time of day for \"Quiet hours "
                                                   "from\"";
        QTest::newRow("quiet hours to, no minutes") << "edtQuietTo"
                                                    << "7"
                                                    << "\"Quiet hours to\"";
        QTest::newRow("quiet hours with seconds") << "edtQuietTo"
                                                  << "07:00:00"
                                                  << "\"Quiet hours to\"";
    }

    void saveRefusesWhatItCannotConvert()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        auto window = open();
        const QByteArray before = readAll(m_file);
        auto *edit = window->findChild<QLineEdit *>(field);
        QVERIFY(edit);
        edit->setText(text);
        window->show();
        window->BitBtn2Click();
        QCOMPARE(readAll(m_file), before);
        QCOMPARE(m_messages.size(), 1);
        QFETCH(QString, named);
        QVERIFY2(m_messages.first().contains(named), qPrintable(m_messages.first()));
        QVERIFY(window->isVisible());
        // The field is on show, with the focus.
        QVERIFY(edit->isVisible());
        QCOMPARE(window->focusWidget(), edit);
        QVERIFY(!m_clock.needsLayout);
        window->hide();
    }

    // In Turkish the refusal names the field in Turkish lower case ("İ" is
    // lowered to a dotted "i", with no combining dot), in an order that reads.
    void saveRefusesInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("diameter") << "edtRadius"
                                  << "4097"
                                  << "'4097' geçerli değil: çap için en çok 4096 olan bir tam sayı "
                                     "girilmeli. Hiçbir şey kaydedilmedi.";
        QTest::newRow("step of marks") << "edtAngleStep1"
                                       << "9o"
                                       << "'9o' geçerli değil: açı adımı (ana saat işaretleri) "
                                          "için 0 dışında bir tam sayı girilmeli. Hiçbir şey "
                                          "kaydedilmedi.";
        QTest::newRow("segment size") << "edtSlant"
                                      << "x"
                                      << "'x' geçerli değil: eğim (saat göstergesi) için bir tam "
                                         "sayı girilmeli. Hiçbir şey kaydedilmedi.";
        QTest::newRow("quiet hours") << "edtQuietFrom"
                                     << "25:00"
                                     << "'25:00' geçerli değil: \"Sessiz saatler başlangıcı\" "
                                        "için saat ve dakika girilmeli (07:30 ya da 22:00 gibi) "
                                        "ya da alan boş bırakılmalı. Hiçbir şey kaydedilmedi.";
    }

    void saveRefusesInTheUsersLanguage()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        const InTurkish turkish;
        QVERIFY(turkish.loaded);
        auto window = open();
        window->findChild<QLineEdit *>(field)->setText(text);
        window->show();
        window->BitBtn2Click();
        QCOMPARE(m_messages, QStringList{message});
        window->hide();
    }

    // What screen readers say of the controls, in Turkish too.
    void controlsAreNamedInTheUsersLanguage()
    {
        const InTurkish turkish;
        QVERIFY(turkish.loaded);
        auto window = open();
        QCOMPARE(window->findChild<QWidget *>(QStringLiteral("edtSlant2"))->accessibleName(),
                 QStringLiteral("Tarih Göstergesi, Eğim"));
        QCOMPARE(window->findChild<QWidget *>(QStringLiteral("cbxInUse1"))->accessibleName(),
                 QStringLiteral("Ana Saat İşaretleri, Görünür"));
    }

    void refusedFileIsReportedAndTheWindowStays_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("read-only file") << false;
        QTest::newRow("full disk") << true;
    }

    void refusedFileIsReportedAndTheWindowStays()
    {
        QFETCH(bool, fullDisk);
        auto window = open();
        const QByteArray stored = readAll(m_file);
        window->TabSheet1->edtAngleStep1->setText(QStringLiteral("45"));
        window->show();
        if (fullDisk) {
            const FileSizeLimit disk(0);
            window->BitBtn2Click();
        } else {
            QFile::setPermissions(m_file, QFile::ReadOwner);
            window->BitBtn2Click();
            QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner);
        }
        QCOMPARE(m_messages, QStringList{QStringLiteral("Unable to write to ") + m_file});
        QVERIFY(window->isVisible());
        QCOMPARE(window->result(), 0);
        QCOMPARE(readAll(m_file), stored);
        window->hide();
    }

    // While it is edited the face draws a step as typed, as it always has;
    // the save stores it trimmed.
    void stepIsDrawnAsTypedAndSavedTrimmed()
    {
        auto window = open();
        window->TabSheet1->markRows[1].step->setText(QStringLiteral(" 45 "));
        QCOMPARE(window->drawnInput().faceInput().hourMarks.step, QStringLiteral(" 45 "));
        save(*window);
        QCOMPARE(window->settings().HourMarks.Step, QStringLiteral("45"));
    }

    void cancelKeepsTheEditsAndWritesNothing()
    {
        auto window = open();
        const QByteArray before = readAll(m_file);
        window->TabSheet1->clrbColor1->setSelected(Colors::clLime);
        window->show();
        window->reject();
        QCOMPARE(readAll(m_file), before);
        QCOMPARE(window->drawnInput().faceInput().mainHourMarks.color, Colors::clLime);
        QCOMPARE(m_clock.shown, 1);
    }

    // Keeping the edits the clock draws is no part of what a control does for
    // the user: assistive technology hears of nothing new it controls.
    void settingControlsDoNotControlTheWindow()
    {
        auto window = open();
        for (const SettingKey &key : settingKeys) {
            QWidget *control = boundControl(window.get(), key);
            if (!control)
                continue;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY2(accessible, key.control);
            for (const auto &[other, relation] : accessible->relations(QAccessible::Controlled))
                QVERIFY2(!other || other->object() != window.get(), key.control);
        }
    }

    // Each control the keyboard reaches has a name of its own for assistive
    // technology: rows of alike controls say which row they are in.
    void everyControlHasItsOwnAccessibleName()
    {
        auto window = open();
        window->show();
        QHash<QString, QString> named; // accessible name -> the control's object name
        for (QWidget *control : window->findChildren<QWidget *>()) {
            const QWidget *parent = control->parentWidget();
            // A control that hands its focus on is named by what takes it; a
            // drop-down list is a window of its own; a tab bar's scroll buttons
            // stay hidden while the tabs fit.
            if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy() ||
                control->isHidden() || control->window() != window.get() ||
                (parent && parent->focusProxy() == control))
                continue;
            const QString what = control->objectName() + u' ' + control->metaObject()->className();
            // On Linux Qt calls a drop-down list by its current item; its
            // caption is its description.
            const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            const QString name =
                accessible
                    ->text(accessible->role() == QAccessible::ComboBox ? QAccessible::Description
                                                                       : QAccessible::Name)
                    .trimmed();
            QVERIFY2(!name.isEmpty(), qPrintable(what + " has no accessible name"));
            QVERIFY2(!named.contains(name),
                     qPrintable(QStringLiteral("%1 and %2 are both called '%3'")
                                    .arg(named.value(name), what, name)));
            named.insert(name, what);
        }
    }

    // The load and the save reach each setting's control by the object name
    // in its row and handle it by the row's kind: each row names one control
    // of the window, of the type its kind takes, called by the row's caption.
    void everySettingRowNamesItsControl()
    {
        auto window = open();
        for (const SettingKey &key : settingKeys) {
            if (!key.control) {
                // Only the fonts, the position and the lock (the menu's) are
                // kept without a control.
                QVERIFY2(QByteArray(key.key).startsWith("vFont") ||
                             key.centred != CentredAxis::None ||
                             QByteArray(key.key) == "vcbxLocked",
                         key.key);
                continue;
            }
            const QList<QWidget *> found =
                window->findChildren<QWidget *>(QLatin1String(key.control));
            QVERIFY2(found.size() == 1, key.control);
            QWidget *control = found.first();
            bool fits = false;
            switch (key.kind) {
            case SettingKind::Flag:
            case SettingKind::Switch:
                fits = qobject_cast<QCheckBox *>(control);
                break;
            case SettingKind::Integer:
            case SettingKind::Step:
            case SettingKind::Diameter:
            case SettingKind::Opacity:
            case SettingKind::Volume:
            case SettingKind::TimeOfDay:
                fits = qobject_cast<QLineEdit *>(control);
                break;
            case SettingKind::ClockChoice:
            case SettingKind::DisplayChoice:
                fits = qobject_cast<RadioGroup *>(control);
                break;
            case SettingKind::Colour:
                fits = qobject_cast<ColorBox *>(control);
                break;
            case SettingKind::ZoneName:
            case SettingKind::Text:
                fits = qobject_cast<QLineEdit *>(control);
                break;
            case SettingKind::FontName:
                break;
            }
            QVERIFY2(fits, qPrintable(QStringLiteral("%1 is a %2")
                                          .arg(key.control, control->metaObject()->className())));
            if (!qobject_cast<RadioGroup *>(control))
                QCOMPARE(control->accessibleName(), QString::fromLatin1(key.caption));
        }
    }

    // Each key with a control finds it, and the control finds the key back.
    void everyKeyAndItsControlFindEachOther()
    {
        auto window = open();
        QVERIFY2(bindingFaults(window.get()).isEmpty(),
                 qPrintable(bindingFaults(window.get()).join(u'\n')));
        for (const SettingKey &key : settingKeys) {
            QWidget *control = boundControl(window.get(), key);
            QCOMPARE(bool(control), key.control != nullptr);
            if (control)
                QCOMPARE(boundKey(control), &key);
        }
        // A control that edits no setting has no key.
        QCOMPARE(boundKey(window->TabSheet1->BitBtn1), nullptr);
    }

    // What the window checks once it is built: a control missing, doubled,
    // named without being bound, or bound to a name no key holds.
    void bindingFaultsAreFound_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("control missing")
            << 0 << QStringList{"vcbxStayOnTop has 0 controls named cbxStayOnTop"};
        QTest::newRow("control doubled")
            << 1 << QStringList{"vcbxStayOnTop has 2 controls named cbxStayOnTop"};
        QTest::newRow("named, not bound")
            << 2 << QStringList{"vcbxStayOnTop's control cbxStayOnTop is not bound"};
        QTest::newRow("bound to no key") << 3 << QStringList{"cbxStayAbove is bound to no key"};
    }

    void bindingFaultsAreFound()
    {
        QFETCH(int, fault);
        QFETCH(QStringList, found);
        auto window = open();
        GeneralPage *page = window->TabSheet2;
        switch (fault) {
        case 0:
            delete page->cbxStayOnTop;
            break;
        case 1:
            bindSetting(new QCheckBox(page), "cbxStayOnTop");
            break;
        case 2:
            delete page->cbxStayOnTop;
            (new QCheckBox(page))->setObjectName(QStringLiteral("cbxStayOnTop"));
            break;
        case 3:
            page->cbxStayOnTop->setObjectName(QString());
            bindSetting(page->cbxStayOnTop, "cbxStayAbove");
            bindSetting(new QCheckBox(page), "cbxStayOnTop");
            break;
        }
        QCOMPARE(bindingFaults(window.get()), found);
        // The window must not save through what was deleted.
        page->cbxStayOnTop = nullptr;
    }

    void keyboardAlone_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Enter in an edit saves") << "edtRadius" << int(Qt::Key_Return) << true;
        QTest::newRow("Enter on a check box saves")
            << "cbxStayOnTop" << int(Qt::Key_Return) << true;
        QTest::newRow("Enter in a colour box saves") << "clrbColor1" << int(Qt::Key_Return) << true;
        QTest::newRow("Esc in an edit cancels") << "edtRadius" << int(Qt::Key_Escape) << false;
        QTest::newRow("Esc in a colour box cancels")
            << "clrbColor1" << int(Qt::Key_Escape) << false;
        QTest::newRow("Esc in a segment edit cancels")
            << "edtSlant2" << int(Qt::Key_Escape) << false;
    }

    void keyboardAlone()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(bool, saved);
        auto window = open();
        window->TabSheet1->edtRadius->setText(QStringLiteral("240"));
        QWidget *target = window->findChild<QWidget *>(control);
        QVERIFY(target);
        showWith(*window, target);
        QTest::keyClick(target, Qt::Key(key));
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), saved ? QDialog::Accepted : QDialog::Rejected);
        QCOMPARE(iniValue(readAll(m_file), "vedtRadius"), saved ? "240" : "200");
        QCOMPARE(m_clock.shown, 1);
    }

    void tabFollowsTheDesignedOrder_data()
    {
        QTest::addColumn<QStringList>("order");
        QTest::newRow("date and time group")
            << QStringList{"dtpDate", "BitBtn4", "BitBtn5", "dtpTime"};
        QTest::newRow("analog page")
            << QStringList{"edtAngleStep1",   "clrbBackGround",  "clrbColor1",     "cbxInUse1",
                           "cbxInUse2",       "clrbColor2",      "edtAngleStep2",  "cbxInUse3",
                           "clrbColor3",      "edtAngleStep3",   "edtRadius",      "ScrollBox1",
                           "cbxPrintNumber1", "cbxPrintNumber2", "btnFontSelect1", "btnFontSelect2",
                           "clrbBackGround2", "BitBtn1",         "cbxShowAMPM",    "cbxShowDate"};
    }

    void tabFollowsTheDesignedOrder()
    {
        QFETCH(QStringList, order);
        auto window = open();
        showWith(*window, window->findChild<QWidget *>(order.first()));
        QStringList visited{order.first()};
        // A picker takes a Tab for each of its fields before it passes the focus on.
        for (int presses = 0; visited.size() < order.size() && presses < 4 * order.size();
             ++presses) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focused = QApplication::focusWidget();
            while (focused && focused->objectName().isEmpty())
                focused = focused->parentWidget();
            const QString name = focused ? focused->objectName() : QString();
            if (name != visited.last())
                visited << name;
        }
        QCOMPARE(visited, order);
    }

    // Ctrl+Tab and Ctrl+PageDown turn to the next page, Ctrl+Shift+Tab and
    // Ctrl+PageUp back, round from the last page to the first, whichever
    // control has the focus; in the digital page's sub-pages they turn those.
    void ctrlTabTurnsThePages_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("subPages");
        QTest::newRow("check box") << "cbxStayOnTop" << false;
        QTest::newRow("date picker") << "dtpDate" << false;
        QTest::newRow("time picker") << "dtpTime" << false;
        QTest::newRow("button") << "BitBtn5" << false;
        QTest::newRow("edit") << "edtRadius" << false;
        QTest::newRow("colour box") << "clrbBackGround" << false;
        QTest::newRow("preview scroll box") << "ScrollBox1" << false;
        QTest::newRow("radio button, last page") << "rgStandard7Seg" << false;
        QTest::newRow("the pages' tabs") << "tabs" << false;
        QTest::newRow("Save Settings") << "BitBtn2" << false;
        QTest::newRow("segment edit in a sub-page") << "edtSlant" << true;
        QTest::newRow("the sub-pages' tabs") << "subPageTabs" << true;
    }

    void ctrlTabTurnsThePages()
    {
        QFETCH(QString, control);
        QFETCH(bool, subPages);
        auto window = open();
        QTabWidget *turned = subPages ? window->TabSheet3->JvPageControl1 : window->PageControl1;
        QWidget *target = window->findChild<QWidget *>(control);
        if (control == QLatin1String("tabs"))
            target = window->PageControl1->tabBar();
        else if (control == QLatin1String("subPageTabs"))
            target = window->TabSheet3->JvPageControl1->tabBar();
        else if (control == QLatin1String("BitBtn2"))
            target = window->BitBtn2;
        else if (qobject_cast<RadioGroup *>(target))
            target = target->findChild<QRadioButton *>();
        QVERIFY(target);
        const struct
        {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int step;
        } presses[] = {
            {Qt::Key_Tab, Qt::ControlModifier, 1},
            {Qt::Key_PageDown, Qt::ControlModifier, 1},
            {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
            {Qt::Key_PageUp, Qt::ControlModifier, -1},
        };
        for (const auto &press : presses) {
            showWith(*window, target);
            const int outer = window->PageControl1->currentIndex();
            const int inner = window->TabSheet3->JvPageControl1->currentIndex();
            const int from = turned->currentIndex();
            QTest::keyClick(QApplication::focusWidget(), press.key, press.modifiers);
            const int count = turned->count();
            QCOMPARE(turned->currentIndex(), (from + press.step + count) % count);
            // The other page control stays as it was.
            if (subPages)
                QCOMPARE(window->PageControl1->currentIndex(), outer);
            else
                QCOMPARE(window->TabSheet3->JvPageControl1->currentIndex(), inner);
        }
        window->hide();
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
