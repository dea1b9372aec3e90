// The program started from a Settings.INI holding a bad value for each key in
// turn, or a bad file as a whole, or one it cannot write. Whatever the file
// holds, the program must not crash, must show no message twice, must keep
// ticking (a tick that draws nothing has told the user why), and its save must
// leave a file that holds a value of the right kind for every key and loads
// again without a problem.
#include "clockapplication.h"
#include "inifile.h"
#include "oddfiles.h"
#include "openedsettings.h"
#include "radiogroup.h"
#include "startedclock.h"
#include "testfiles.h"
#include "u_clockmain.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct BadValue
{
    const char *name;
    QByteArray text;
};

QList<BadValue> badValues()
{
    QByteArray binary; // every byte but the line ends
    for (int byte = 0; byte < 256; ++byte) {
        if (byte != '\n' && byte != '\r')
            binary += static_cast<char>(byte);
    }
    return {
        {"empty", ""},          {"blanks", " \t  "},
        {"-1", "-1"},           {"0", "0"},
        {"huge", "2147483647"}, {"negative", "-2147483648"},
        {"abc", "abc"},         {"100000 characters", QByteArray(100000, '9')},
        {"binary", binary},     {"colour name in odd case", "cLnAvY"},
    };
}

// Every message the user would see, each closed at once.
struct Messages
{
    QStringList shown;
    ErrorReport report{[this](const QString &text, std::function<void()> closed) {
        shown << text;
        closed();
    }};
    ErrorReport *previous = ErrorReport::central();

    Messages() { ErrorReport::setCentral(&report); }
    ~Messages() { ErrorReport::setCentral(previous); }

    TfrmHorixSettings::MessageShower shower()
    {
        return [this](const QString &text, QWidget *) { shown << text; };
    }
};

// What a saved value must be: flags "0" or "1", the rest what its kind
// converts, never empty.
bool holdsItsKind(SettingKind kind, const QString &value)
{
    if (kind == SettingKind::Flag)
        return value == QLatin1String("0") || value == QLatin1String("1");
    // A zone's name and label may be empty: no zone.
    if (kind == SettingKind::ZoneName || kind == SettingKind::Text)
        return true;
    // So may a time of day: no quiet hours.
    if (kind == SettingKind::TimeOfDay && value.isEmpty())
        return true;
    return !value.isEmpty() && isValidSetting(kind, value);
}

QSize screen()
{
    return QSize(1280, 800);
}

} // namespace

class TestBadSettings : public QObject
{
    Q_OBJECT

private slots:
    void startTickAndSave_data()
    {
        QTest::addColumn<QByteArray>("file");
        // A whole file of good values with one bad one.
        const auto fileWith = [](const SettingKey &badKey, const QByteArray &badText) {
            QByteArray file = "[GENERAL]\n";
            for (const SettingKey &key : settingKeys) {
                const QByteArray good = key.centred == CentredAxis::None ? key.defaultValue : "100";
                file += QByteArray(key.key) + '=' + (&key == &badKey ? badText : good) + '\n';
            }
            return file;
        };
        for (const SettingKey &key : settingKeys) {
            for (const BadValue &bad : badValues())
                QTest::addRow("%s %s", key.key, bad.name) << fileWith(key, bad.text);
        }
        QByteArray binary(4096, '\0');
        QRandomGenerator random(9);
        for (char &byte : binary)
            byte = static_cast<char>(random.bounded(256));
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("binary file") << binary;
        QTest::newRow("BOM only") << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("without the section") << QByteArray("vedtRadius=150\nvrgAnalogDigital=1\n");
        QTest::newRow("the section twice")
            << QByteArray("[GENERAL]\nvedtRadius=150\n[general]\nvedtRadius=abc\nvSlant=x\n");
    }

    void startTickAndSave()
    {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Settings.INI"));
        QVERIFY(writeAll(path, file));
        Messages messages;

        // As main() starts it, with the time and the screen given and the
        // settings window open from the start.
        QDateTime now(QDate(2026, 12, 31), QTime(23, 59, 57));
        TfrmHorix clock([&now] { return now; });
        OpenedSettings settings(&clock, path, screen);
        settings.setMessageShower(messages.shower());
        clock.setSettingsWindow(&settings);
        clock.show();

        // Over midnight in both digital styles, as the user switches them.
        int drawn = 0;
        int ticks = 0;
        for (const int style : {0, 1}) {
            settings.TabSheet3->rgStandard7Seg->setItemIndex(style);
            settings.digitalChangePreview();
            for (int i = 0; i < 3; ++i, ++ticks) {
                const QImage last = clock.frame().copy();
                now = now.addSecs(1);
                clock.Timer1Timer();
                drawn += clock.frame() != last;
            }
        }
        QVERIFY(clock.controller().tickTimer().isActive());
        QVERIFY2(drawn == ticks || !messages.shown.isEmpty(),
                 qPrintable(QStringLiteral("%1 of %2 ticks drew, untold").arg(drawn).arg(ticks)));

        const qsizetype beforeSave = messages.shown.size();
        settings.BitBtn2Click();
        QCOMPARE(messages.shown.mid(beforeSave), QStringList());
        QCOMPARE(settings.result(), int(QDialog::Accepted));
        const QByteArray saved = readAll(path);
        // An added key the file lacked stays out of it.
        const QString missing = QStringLiteral("\n");
        for (const SettingKey &key : settingKeys) {
            const QString value = IniFile::readFrom(saved, QStringLiteral("GENERAL"),
                                                    QString::fromLatin1(key.key), missing);
            if (key.added && value == missing)
                continue;
            QVERIFY2(holdsItsKind(key.kind, value),
                     qPrintable(QStringLiteral("%1=%2").arg(key.key, value.left(60))));
        }
        QCOMPARE(SettingsStore(path, screen).readAll().size(), 0);

        // One message for each problem, however often it recurs.
        QVERIFY2(QSet<QString>(messages.shown.begin(), messages.shown.end()).size() ==
                     messages.shown.size(),
                 qPrintable(messages.shown.join(QStringLiteral("\n---\n")).left(2000)));
    }

    void readOnlyFileWithOnlyThePosition()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Settings.INI"));
        const QByteArray file("[GENERAL]\nvLeft=100\nvTop=50\n");
        QVERIFY(writeAll(path, file));
        QFile::setPermissions(path, QFile::ReadOwner);
        const auto restore = qScopeGuard(
            [&path] { QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner); });
        Messages messages;

        QDateTime now(QDate(2026, 3, 1), QTime(10, 0));
        StartedClock started(path, screen, [&now] { return now; });
        TfrmHorix &clock = started.clock;
        clock.show();
        QCOMPARE(clock.pos(), QPoint(100, 50));
        for (int i = 0; i < 4; ++i) {
            // A layout that centres the clock stores a position the file refuses.
            if (i == 2)
                clock.setNeedsLayout();
            const QImage last = clock.frame().copy();
            now = now.addSecs(1);
            clock.Timer1Timer();
            QVERIFY2(clock.frame() != last, qPrintable(QStringLiteral("tick %1").arg(i)));
        }
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown.first().contains(path) &&
                     messages.shown.first().contains(QStringLiteral("cannot be saved")),
                 qPrintable(messages.shown.first()));

        // A save from the settings window is refused in so many words.
        TfrmHorixSettings settings(&clock, started.store, screen);
        settings.setMessageShower(messages.shower());
        settings.show();
        settings.BitBtn2Click();
        QCOMPARE(messages.shown.last(), QStringLiteral("Unable to write to ") + path);
        QCOMPARE(readAll(path), file);
    }

    // Something that is no settings file where Settings.INI should be: the
    // clock starts at once on the defaults, says once why nothing can be
    // saved, and writes nothing over it.
    void noSettingsFileAtAll_data() { addOddFileRows(); }

    void noSettingsFileAtAll()
    {
        QFETCH(OddFile, kind);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Settings.INI"));
        QVERIFY(makeOddFile(kind, path));
        const QByteArray before = fileIdentity(path);
        refusal = refusal.arg(path);
        Messages messages;

        const Watchdog watchdog(30);
        QDateTime now(QDate(2026, 3, 1), QTime(10, 0));
        StartedClock started(path, screen, [&now] { return now; });
        TfrmHorix &clock = started.clock;
        clock.show();
        for (int i = 0; i < 2; ++i) {
            const QImage last = clock.frame().copy();
            now = now.addSecs(1);
            clock.Timer1Timer();
            QVERIFY(clock.frame() != last);
        }
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown.first().startsWith(refusal + QStringLiteral(", so the settings "
                                                                            "cannot be saved.")),
                 qPrintable(messages.shown.first()));
        for (const SettingKey &key : settingKeys) {
            if (key.centred == CentredAxis::None)
                QCOMPARE(key.field(started.store.settings()),
                         QString::fromLatin1(key.defaultValue));
        }

        TfrmHorixSettings settings(&clock, started.store, screen);
        settings.setMessageShower(messages.shower());
        settings.show();
        settings.BitBtn2Click();
        QCOMPARE(messages.shown.mid(1), QStringList{refusal});
        QVERIFY(settings.isVisible());
        QCOMPARE(fileIdentity(path), before);
    }
};

VH_CLOCK_TEST_MAIN(TestBadSettings)

#include "tst_badsettings.moc"
