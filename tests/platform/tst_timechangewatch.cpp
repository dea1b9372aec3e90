/*
 * Feeds a TimeChangeWatch from its possible sources, a descriptor, a zone file and a D-Bus
 * connection, and counts the signals it emits. A test that builds a watch gives it one live source
 * and leaves the other two blank, so what a spy counts comes from that source. The signals need
 * the event loop, so expected ones are awaited with QTRY_COMPARE, and a fixed wait comes before
 * the checks that nothing more arrived. The bus test skips itself where no private bus can be
 * started.
 */
#include "timechangewatch.h"

#include "privatebus.h"

#include <QDBusMessage>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

class TestTimeChangeWatch : public QObject
{
    Q_OBJECT

private slots:
    // A stand-in for the kernel's notice: a pipe that turns readable.
    void clockSetNoticeIsToldAndWaitedForAgain()
    {
        // ends[0] is handed to the watch and ends[1] stays with the test. With O_NONBLOCK a read
        // of the emptied pipe returns at once instead of hanging the event loop.
        int ends[2];
        QCOMPARE(pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
        // Declared before the watch, so it runs after the watch is gone: closing the writer makes
        // the other end readable too, which a living watch could take for one more notice.
        const auto closeWriter = qScopeGuard([&ends] { close(ends[1]); });
        int rearmed = 0;
        TimeChangeWatch watch({ends[0], [&rearmed] { ++rearmed; }}, QString(),
                              QDBusConnection(QString()));
        QSignalSpy set(&watch, &TimeChangeWatch::clockSet);
        // The second round shows that the watch still listens after a first notice: the counts
        // must go 1 and 1, then 2 and 2. `rearmed` is compared without waiting, so the callback
        // has to run in the same pass as the signal.
        for (int notice = 1; notice <= 2; ++notice) {
            QCOMPARE(write(ends[1], "x", 1), 1);
            QTRY_COMPARE(set.size(), notice);
            QCOMPARE(rearmed, notice);
        }
    }

    // The kernel's own notice waits quietly while nobody sets the clock.
    void kernelNoticeWaits()
    {
        const TimeChangeWatch::ClockSetNotice notice = TimeChangeWatch::kernelClockSetNotice();
        QVERIFY(notice.fd >= 0);
        const auto closed = qScopeGuard([&notice] { close(notice.fd); });
        char buffer[8];
        // A failed read with EAGAIN means that the descriptor is valid, has nothing pending and
        // does not block.
        QCOMPARE(read(notice.fd, buffer, sizeof buffer), -1);
        QCOMPARE(errno, EAGAIN);
    }

    void zoneFileReplaced_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("a link to a zone") << true;
        QTest::newRow("a copy of a zone") << false;
    }

    // A new zone replaces the file or the link; other files of its folder
    // change without a word.
    void zoneFileReplaced()
    {
        QFETCH(bool, linked);
        QTemporaryDir dir;
        const QString zone = dir.filePath(QStringLiteral("localtime"));
        // Used for the first zone and for its replacement alike. A QVERIFY that fails in here
        // leaves the lambda, not the test function.
        const auto put = [&](const char *name) {
            const QString target = dir.filePath(QString::fromLatin1(name));
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name);
            file.close();
            const QString next = zone + QStringLiteral(".new");
            if (linked)
                QVERIFY(QFile::link(target, next));
            else
                QVERIFY(QFile::copy(target, next));
            // rename(2) puts the new entry over the old one in a single step and moves a link
            // itself, not its target. QFile::rename would refuse, as the name is taken from the
            // second call on.
            QCOMPARE(
                ::rename(QFile::encodeName(next).constData(), QFile::encodeName(zone).constData()),
                0);
        };
        put("Europe-Istanbul");
        // Made after the first put, so the zone already there is not counted as a change.
        TimeChangeWatch watch({}, zone, QDBusConnection(QString()));
        QSignalSpy changed(&watch, &TimeChangeWatch::zoneChanged);

        QFile other(dir.filePath(QStringLiteral("hostname")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        QTest::qWait(300);
        QCOMPARE(changed.size(), 0);

        // This creates a zone file and localtime.new before the rename, three changes in the
        // folder, yet one signal is expected.
        put("America-New_York");
        QTRY_COMPARE(changed.size(), 1);
    }

    // The login manager's resume and the time service's new zone, sent on a
    // private bus by stand-ins with those names.
    void busNotices()
    {
        PrivateBus bus;
        if (!bus.started())
            QSKIP("dbus-daemon is not installed");
        QVERIFY(!bus.address().isEmpty());
        {
            // The block ends the watch and these connection handles before `bus` is destroyed.
            QDBusConnection services = bus.connect(QStringLiteral("services"));
            QDBusConnection clock = bus.connect(QStringLiteral("clock"));
            // A subscription that names a service as sender accepts signals from the owner of that
            // name, so this connection must own both names before it sends.
            QVERIFY(services.registerService(QStringLiteral("org.freedesktop.login1")));
            QVERIFY(services.registerService(QStringLiteral("org.freedesktop.timedate1")));
            TimeChangeWatch watch({}, QString(), clock);
            QSignalSpy resumed(&watch, &TimeChangeWatch::resumed);
            QSignalSpy zone(&watch, &TimeChangeWatch::zoneChanged);
            const auto send = [&services](const QDBusMessage &message) {
                QVERIFY(services.send(message));
            };

            // A message shares its arguments with its copies: each is made anew.
            const auto sleep = [](bool sleeping) {
                return QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                  QStringLiteral("org.freedesktop.login1.Manager"),
                                                  QStringLiteral("PrepareForSleep"))
                       << sleeping;
            };
            // True announces the sleep and false the waking, so the pair must give one resumed
            // signal, not two.
            send(sleep(true));
            send(sleep(false));
            QTRY_COMPARE(resumed.size(), 1);

            const auto properties = [](const QVariantMap &changed, const QStringList &invalidated) {
                return QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/timedate1"),
                                                  QStringLiteral("org.freedesktop.DBus.Properties"),
                                                  QStringLiteral("PropertiesChanged"))
                       << QStringLiteral("org.freedesktop.timedate1") << changed << invalidated;
            };
            // Of the three messages the first concerns another property. The zone counts once as a
            // changed value and once as an invalidated name, which makes two.
            send(properties({{QStringLiteral("NTP"), true}}, {}));
            send(properties({{QStringLiteral("Timezone"), QStringLiteral("Europe/Istanbul")}}, {}));
            send(properties({}, {QStringLiteral("Timezone")}));
            QTRY_COMPARE(zone.size(), 2);
            // Time for a surplus signal to arrive, since QTRY_COMPARE stops waiting as soon as the
            // count is right.
            QTest::qWait(200);
            QCOMPARE(zone.size(), 2);
            QCOMPARE(resumed.size(), 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestTimeChangeWatch)
#include "tst_timechangewatch.moc"
