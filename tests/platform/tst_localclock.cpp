#include "localclock.h"

#include <QTest>

class TestLocalClock : public QObject
{
    Q_OBJECT

private slots:
    // Summer time starts at a minute's turn: the offset is looked up once a
    // minute, and the first reading of the new minute has it.
    void offsetIsLookedUpWhenTheMinuteTurns()
    {
        const qint64 change =
            QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC).toMSecsSinceEpoch();
        qint64 utc = change - 2500;
        int lookups = 0;
        LocalClock clock([&utc] { return utc; },
                         [&lookups, change](qint64 msecs) {
                             ++lookups;
                             return msecs < change ? 3600 : 7200;
                         });
        QCOMPARE(clock.now().time(), QTime(1, 59, 57, 500));
        utc += 1000;
        QCOMPARE(clock.now().time(), QTime(1, 59, 58, 500));
        QCOMPARE(lookups, 1);
        utc = change;
        QCOMPARE(clock.now(), QDateTime(QDate(2026, 3, 29), QTime(3, 0), Qt::OffsetFromUTC, 7200));
        utc += 59999;
        QCOMPARE(clock.now().time(), QTime(3, 0, 59, 999));
        QCOMPARE(lookups, 2);
        // The clock set back a minute: the offset is looked up again.
        utc -= 60000;
        QCOMPARE(clock.now().time(), QTime(1, 59, 59, 999));
        QCOMPARE(lookups, 3);
    }

    // A new time zone shows at the next reading, not at the next minute.
    void newZoneShowsOnceOffsetsAreForgotten()
    {
        const qint64 utc =
            QDateTime(QDate(2026, 12, 16), QTime(10, 9, 8), Qt::UTC).toMSecsSinceEpoch();
        int offset = 3600;
        LocalClock clock([utc] { return utc; }, [&offset](qint64) { return offset; });
        QCOMPARE(clock.now().time(), QTime(11, 9, 8));
        offset = 3 * 3600;
        QCOMPARE(clock.now().time(), QTime(11, 9, 8));
        LocalClock::forgetOffsets();
        QCOMPARE(clock.now().time(), QTime(13, 9, 8));
    }

    // The same moment and offset as the local time, so the same wall time.
    void systemClockAgreesWithTheLocalTime()
    {
        LocalClock clock;
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime now = clock.now();
        const QDateTime after = QDateTime::currentDateTime();
        QCOMPARE(now.offsetFromUtc(), after.offsetFromUtc());
        QVERIFY(before.toMSecsSinceEpoch() <= now.toMSecsSinceEpoch());
        QVERIFY(now.toMSecsSinceEpoch() <= after.toMSecsSinceEpoch());
    }
};

QTEST_GUILESS_MAIN(TestLocalClock)
#include "tst_localclock.moc"
