#include "chimeschedule.h"
#include "clocksettings.h"

#include <QTest>

#include <ctime>

namespace {

// The local zone of these tests, with its two daylight saving changes in 2027:
// 28 March at 02:00 CET on to 03:00 CEST, 31 October at 03:00 CEST back to
// 02:00 CET.
constexpr char zone[] = "Europe/Berlin";

QDateTime local(const char *text)
{
    return QDateTime::fromString(QLatin1String(text), Qt::ISODate);
}

QString kindName(ChimeKind kind)
{
    switch (kind) {
    case ChimeKind::Quarter:
        return QStringLiteral("quarter");
    case ChimeKind::Half:
        return QStringLiteral("half");
    case ChimeKind::Hour:
        break;
    }
    return QStringLiteral("hour");
}

// The settings of a row: "hour", "half", "quarter" and "quiet HH:mm-HH:mm".
ChimeSettings settingsOf(const QString &text)
{
    ClockSettings s;
    s.Chime = text.contains(QLatin1String("hour")) ? "1" : "0";
    s.ChimeHalf = text.contains(QLatin1String("half")) ? "1" : "0";
    s.ChimeQuarter = text.contains(QLatin1String("quarter")) ? "1" : "0";
    const qsizetype quiet = text.indexOf(QLatin1String("quiet "));
    if (quiet >= 0) {
        s.QuietFrom = text.mid(quiet + 6, 5);
        s.QuietTo = text.mid(quiet + 12, 5);
    }
    s.ChimeVolume = QStringLiteral("100");
    return chimeSettings(s);
}

} // namespace

class TestChimeSchedule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // This process's zone only; the machine's stays as it is.
        qputenv("TZ", zone);
        tzset();
        QCOMPARE(local("2027-07-01T12:00:00").offsetFromUtc(), 2 * 3600);
    }

    // A clock ticking once a second from `start` for `ticks` ticks, its
    // real time stepping by `jumpBy` seconds instead at tick `jumpAt`: the
    // chimes rung, each with the wall time and offset of its tick.
    void ringsOnTheBoundariesCrossed_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("jumpAt");
        QTest::addColumn<int>("jumpBy");
        QTest::addColumn<QStringList>("rung");
        const QDateTime nine = local("2027-01-02T08:59:58");
        const int hour = 3600 + 4;
        QTest::newRow("an hour, the hour alone")
            << "hour" << nine << hour << -1 << 0
            << QStringList{"hour 09:00:00+01:00", "hour 10:00:00+01:00"};
        QTest::newRow("an hour with the half")
            << "hour half" << nine << hour << -1 << 0
            << QStringList{"hour 09:00:00+01:00", "half 09:30:00+01:00", "hour 10:00:00+01:00"};
        QTest::newRow("an hour with the quarters, not the half")
            << "hour quarter" << nine << hour << -1 << 0
            << QStringList{"hour 09:00:00+01:00", "quarter 09:15:00+01:00",
                           "quarter 09:45:00+01:00", "hour 10:00:00+01:00"};
        QTest::newRow("an hour with all")
            << "hour half quarter" << nine << hour << -1 << 0
            << QStringList{"hour 09:00:00+01:00", "quarter 09:15:00+01:00", "half 09:30:00+01:00",
                           "quarter 09:45:00+01:00", "hour 10:00:00+01:00"};
        QTest::newRow("half and quarters without the hour: none")
            << "half quarter" << nine << hour << -1 << 0 << QStringList{};
        // 08:59:58, 08:59:59, then 09:10:00: the hour passed in the jump.
        QTest::newRow("set forward over the hour")
            << "hour half quarter" << nine << 30 << 2 << 601 << QStringList{};
        QTest::newRow("set forward by two seconds over the hour: still a tick")
            << "hour" << nine << 5 << 1 << 2 << QStringList{"hour 09:00:00+01:00"};
        // Asleep from 08:59:58 to 12:00:08.
        QTest::newRow("resumed after hours asleep")
            << "hour half quarter" << nine << 30 << 1 << 3 * 3600 + 10 << QStringList{};
        // 08:59:58 to 09:00:05, back to 08:59:55 and on: the step back rings
        // nothing, and 09:00 rings again as the clock reaches it again.
        QTest::newRow("set back over the hour")
            << "hour" << nine << 20 << 8 << -10
            << QStringList{"hour 09:00:00+01:00", "hour 09:00:00+01:00"};
        QTest::newRow("set back by an hour from just past it")
            << "hour" << local("2027-01-02T10:00:00") << 5 << 2 << -3600 << QStringList{};
        // Quiet from 22:00 to 07:00: 21:45 rings, 22:00 to 06:45 do not.
        QTest::newRow("quiet hours past midnight")
            << "hour half quarter quiet 22:00-07:00" << local("2027-01-02T21:44:59")
            << 9 * 3600 + 15 * 60 + 3 << -1 << 0
            << QStringList{"quarter 21:45:00+01:00", "hour 07:00:00+01:00"};
        QTest::newRow("quiet hours within a day")
            << "hour half quiet 09:15-09:31" << nine << hour << -1 << 0
            << QStringList{"hour 09:00:00+01:00", "hour 10:00:00+01:00"};
        QTest::newRow("quiet from 22:00 to 22:00: none quiet")
            << "hour quiet 22:00-22:00" << local("2027-01-02T21:59:59") << 3 << -1 << 0
            << QStringList{"hour 22:00:00+01:00"};
        // 01:59:59 CET is followed by 03:00:00 CEST: the hour the wall
        // clock shows rings, once.
        QTest::newRow("daylight saving time begins")
            << "hour half" << local("2027-03-28T01:29:58") << 3600 + 4 << -1 << 0
            << QStringList{"half 01:30:00+01:00", "hour 03:00:00+02:00", "half 03:30:00+02:00"};
        // 02:00 to 03:00 comes twice, in summer time and then in winter time.
        QTest::newRow("daylight saving time ends")
            << "hour half" << local("2027-10-31T01:59:58") << 2 * 3600 + 4 << -1 << 0
            << QStringList{"hour 02:00:00+02:00", "half 02:30:00+02:00", "hour 02:00:00+01:00",
                           "half 02:30:00+01:00", "hour 03:00:00+01:00"};
    }

    void ringsOnTheBoundariesCrossed()
    {
        QFETCH(QString, settings);
        QFETCH(QDateTime, start);
        QFETCH(int, ticks);
        QFETCH(int, jumpAt);
        QFETCH(int, jumpBy);
        const ChimeSettings chimes = settingsOf(settings);
        // Five milliseconds into each second, as the clock's timer fires.
        qint64 real = start.toMSecsSinceEpoch() + 5;
        QDateTime previous;
        QStringList rung;
        for (int tick = 0; tick < ticks; ++tick) {
            const QDateTime now = QDateTime::fromMSecsSinceEpoch(real);
            if (const std::optional<ChimeKind> due = chimeDue(chimes, previous, now)) {
                // With its offset, which tells summer time from winter time.
                const QString shown =
                    now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODateWithMs);
                rung << kindName(*due) + u' ' + shown.mid(11, 8) + shown.right(6);
                qInfo().noquote() << QTest::currentDataTag() << "rings" << kindName(*due) << "at"
                                  << shown;
            }
            previous = now;
            real += (tick + 1 == jumpAt ? jumpBy : 1) * qint64(1000);
            if (tick + 1 == jumpAt)
                qInfo().noquote() << QTest::currentDataTag() << "jumps from"
                                  << now.toString(Qt::ISODateWithMs) << "to"
                                  << QDateTime::fromMSecsSinceEpoch(real).toString(
                                         Qt::ISODateWithMs);
        }
        QTEST(rung, "rung");
    }

    // The first tick after the start, or after a jump, has no tick before it.
    void firstTickRingsNothing()
    {
        QVERIFY(!chimeDue(settingsOf("hour"), QDateTime(), local("2027-01-02T09:00:00.005")));
    }

    void quietHours_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("boundary");
        QTest::addColumn<bool>("quiet");
        QTest::newRow("at the start") << "22:00"
                                      << "07:00"
                                      << "22:00" << true;
        QTest::newRow("at midnight") << "22:00"
                                     << "07:00"
                                     << "00:00" << true;
        QTest::newRow("at the end") << "22:00"
                                    << "07:00"
                                    << "07:00" << false;
        QTest::newRow("before the start") << "22:00"
                                          << "07:00"
                                          << "21:45" << false;
        QTest::newRow("within a day") << "12:00"
                                      << "14:00"
                                      << "13:30" << true;
        QTest::newRow("after it") << "12:00"
                                  << "14:00"
                                  << "14:15" << false;
        QTest::newRow("from the same as to") << "08:00"
                                             << "08:00"
                                             << "08:00" << false;
        QTest::newRow("one empty") << ""
                                   << "07:00"
                                   << "06:00" << false;
        QTest::newRow("single-digit hour") << "7:30"
                                           << "9:00"
                                           << "08:00" << true;
    }

    void quietHours()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, boundary);
        ClockSettings s;
        s.Chime = QStringLiteral("1");
        s.QuietFrom = from;
        s.QuietTo = to;
        QTEST(isQuiet(chimeSettings(s), QTime::fromString(boundary, QStringLiteral("hh:mm"))),
              "quiet");
    }
};

QTEST_GUILESS_MAIN(TestChimeSchedule)
#include "tst_chimeschedule.moc"
