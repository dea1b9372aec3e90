// The digital panel's lines: which the settings show, and what a zone's line
// reads across its daylight-saving changes.
#include "panellines.h"

#include <QTest>
#include <QTimeZone>

namespace {

QList<LineSource> sources(const DigitalLooks &looks)
{
    QList<LineSource> found;
    for (const DigitalLine &line : looks.lines)
        found << line.source;
    return found;
}

} // namespace

class TestPanelLines : public QObject
{
    Q_OBJECT

private slots:
    // The zones stand below the date line, or below the time without it; a
    // name the system does not know, or none, shows no line.
    void zonesStandBelowTheDate()
    {
        ClockSettings s;
        s.ShowDigitalDate = QStringLiteral("1");
        s.Zone1 = QStringLiteral("America/New_York");
        s.ZoneLabel1 = QStringLiteral("New York");
        s.Zone2 = QStringLiteral("Mars/Olympus_Mons");
        s.Zone3 = QStringLiteral("Asia/Tokyo");
        s.ZoneLabel3 = QString(60, u'x');
        const DigitalLooks looks = storedDigitalLooks(s);
        QCOMPARE(sources(looks),
                 (QList{LineSource::Time, LineSource::Date, LineSource::Zone, LineSource::Zone}));
        QCOMPARE(looks.lines[2].zone, QStringLiteral("America/New_York"));
        QCOMPARE(looks.lines[2].label, QStringLiteral("New York"));
        QCOMPARE(looks.lines[3].zone, QStringLiteral("Asia/Tokyo"));
        QCOMPARE(looks.lines[3].label.size(), MaxLabelLength);

        s.ShowDigitalDate = QStringLiteral("0");
        QCOMPARE(sources(storedDigitalLooks(s)),
                 (QList{LineSource::Time, LineSource::Zone, LineSource::Zone}));
    }

    // A zone's time follows its own daylight saving, whatever the local zone
    // the moment is told in.
    void zoneTimeFollowsItsOwnDaylightSaving_data()
    {
        QTest::addColumn<QDateTime>("utc");
        QTest::addColumn<QString>("shown");
        const auto at = [](int month, int day, int hour, int minute) {
            return QDateTime(QDate(2027, month, day), QTime(hour, minute), Qt::UTC);
        };
        QTest::newRow("winter") << at(1, 2, 15, 9) << "New York 10:09";
        QTest::newRow("summer") << at(7, 2, 15, 9) << "New York 11:09";
        QTest::newRow("a minute before the spring change") << at(3, 14, 6, 59) << "New York 01:59";
        QTest::newRow("the spring change") << at(3, 14, 7, 0) << "New York 03:00";
        QTest::newRow("before the autumn change") << at(11, 7, 5, 59) << "New York 01:59";
        QTest::newRow("the autumn change, the hour again") << at(11, 7, 6, 0) << "New York 01:00";
    }

    void zoneTimeFollowsItsOwnDaylightSaving()
    {
        QFETCH(QDateTime, utc);
        QFETCH(QString, shown);
        DigitalLine line;
        line.source = LineSource::Zone;
        line.zone = QStringLiteral("America/New_York");
        line.label = QStringLiteral("New York");
        LineText text(lineDrawing(LineSource::Zone), line);
        for (const QByteArray local : {"UTC", "Europe/Istanbul", "Australia/Adelaide"}) {
            const QDateTime there = utc.toTimeZone(QTimeZone(local));
            QCOMPARE(withLabel(line, text.at(there)), shown);
        }
    }
};

QTEST_GUILESS_MAIN(TestPanelLines)
#include "tst_panellines.moc"
