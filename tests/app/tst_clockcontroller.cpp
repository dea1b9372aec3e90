#include "canberraplayer.h"
#include "clockcontroller.h"
#include "fakeclockwindow.h"
#include "recordedreports.h"
#include "settingsstore.h"
#include "testfiles.h"
#include "u_HorixSettings.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// What the controller tells the window, in order.
QStringList toldBy(ClockController &controller, const std::function<void()> &run)
{
    QStringList told;
    QObject context;
    QObject::connect(&controller, &ClockController::laidOut, &context,
                     [&told](QSize size, bool centred) {
                         told << QStringLiteral("laid out %1x%2%3")
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(centred ? QStringLiteral(", centred") : QString());
                     });
    QObject::connect(&controller, &ClockController::composed, &context,
                     [&told](const FrameChange &) { told << QStringLiteral("composed"); });
    QObject::connect(&controller, &ClockController::failed, &context,
                     [&told] { told << QStringLiteral("failed"); });
    run();
    return told;
}

// A player that notes each chime with the time the clock showed.
struct NotedChimes
{
    QStringList noted;
    const ClockController *controller = nullptr;
    int made = 0;

    Chimes::PlayerMaker maker()
    {
        return [this] {
            struct Player : ChimePlayer
            {
                NotedChimes &chimes;
                explicit Player(NotedChimes &chimes)
                    : chimes(chimes)
                {}
                void play(ChimeKind kind, int volumePercent) override
                {
                    const char *name = kind == ChimeKind::Hour   ? "hour"
                                       : kind == ChimeKind::Half ? "half"
                                                                 : "quarter";
                    chimes.noted << QStringLiteral("%1 %2 at %3%")
                                        .arg(chimes.controller->tickTime().toString(
                                                 QStringLiteral("hh:mm:ss")),
                                             QLatin1String(name))
                                        .arg(volumePercent);
                }
            };
            ++made;
            return std::make_unique<Player>(*this);
        };
    }
};

QByteArray position(QPoint place)
{
    return "\nvLeft=" + QByteArray::number(place.x()) + "\nvTop=" + QByteArray::number(place.y()) +
           '\n';
}

} // namespace

class TestClockController : public QObject
{
    Q_OBJECT

private slots:
    void ticksTellTheWindowAndStoreThePlace_data()
    {
        QTest::addColumn<QByteArray>("diameter");
        QTest::addColumn<bool>("asked"); // a layout asked for by the settings
        QTest::addColumn<bool>("storesPlace");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("next");
        QTest::addColumn<bool>("centred"); // the place stored, or none
        QTest::addColumn<bool>("stored");
        const QStringList composed{"composed"};
        QTest::newRow("laid out at its place")
            << QByteArray("200") << false << true << QStringList{"laid out 200x200", "composed"}
            << composed << false << true;
        QTest::newRow("centred when asked")
            << QByteArray("200") << true << true
            << QStringList{"laid out 200x200, centred", "composed"} << composed << true << true;
        QTest::newRow("placed by the window system: nothing stored")
            << QByteArray("150") << true << false
            << QStringList{"laid out 150x150, centred", "composed"} << composed << true << false;
        QTest::newRow("failing, told once")
            << QByteArray("abc") << false << true << QStringList{"failed"} << QStringList{"failed"}
            << false << false;
    }

    // The first tick lays the clock out and stores its place; the next one
    // only composes. A failing tick shows nothing, and its error is told once.
    void ticksTellTheWindowAndStoreThePlace()
    {
        QFETCH(QByteArray, diameter);
        QFETCH(bool, asked);
        QFETCH(bool, storesPlace);
        QVERIFY(writeAll(m_file.path, "[GENERAL]\nvrgAnalogDigital=0\n"));
        ScopedReport scoped;
        SettingsStore store(m_file.path, [] { return QSize(1280, 800); });
        FakeClock loaded;
        loadClockSettings(store, loaded);
        store.settings().Diameter = QString::fromLatin1(diameter);
        const ClockInput input(store.settings());
        ClockController controller([] { return QDateTime(QDate(2026, 12, 16), QTime(10, 9, 8)); },
                                   [] { return 1.0; }, storesPlace);
        controller.setStore(&store);
        controller.setInput(&input);
        const QPoint dragged(123, 45);
        controller.setPlace(dragged);
        if (asked)
            controller.composer().setNeedsLayout();
        const QByteArray before = readAll(m_file.path);

        QTEST(toldBy(controller, [&controller] { controller.tick(); }), "first");
        QTEST(toldBy(controller, [&controller] { controller.tick(); }), "next");
        QFETCH(bool, centred);
        const QSize screen = primaryScreenSize();
        const QPoint place = centred ? QPoint(screen.width() / 2 - diameter.toInt() / 2,
                                              screen.height() / 2 - diameter.toInt() / 2)
                                     : dragged;
        QCOMPARE(controller.place(), place);
        QFETCH(bool, stored);
        if (stored)
            QVERIFY(readAll(m_file.path).contains(position(place)));
        else
            QCOMPARE(readAll(m_file.path), before);
        QCOMPARE(scoped.reports.shown.size(), diameter == "abc" ? 1 : 0);
    }

    void chimesRingOnTheTickNotAfterAJump_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("noted");
        QTest::addColumn<int>("playersMade"); // before the user asks to hear one
        // The clock ticks 08:59:59, 09:00:00, 09:00:01, then is set to
        // 09:29:59 and ticks 09:30:00 and 09:44:59, then wakes a second later
        // at 09:45:00 and ticks 09:45:01, and the user asks to hear the chime.
        QTest::newRow("off: no player made until asked")
            << QByteArray() << QStringList{"09:45:01 hour at 40%"} << 0;
        QTest::newRow("on, with the half, at 60%")
            << QByteArray("vcbxChime=1\nvcbxChimeHalf=1\nvedtChimeVolume=60\n")
            << QStringList{"09:00:00 hour at 60%", "09:30:00 half at 60%", "09:45:01 hour at 40%"}
            << 1;
        QTest::newRow("quarters, not rung on the wake at 09:45")
            << QByteArray("vcbxChime=1\nvcbxChimeQuarter=1\n")
            << QStringList{"09:00:00 hour at 100%", "09:45:01 hour at 40%"} << 1;
    }

    // The tick rings the chime due from the saved settings, through a player
    // made when first needed; the tick after a jump rings none.
    void chimesRingOnTheTickNotAfterAJump()
    {
        QFETCH(QByteArray, file);
        QVERIFY(writeAll(m_file.path, "[GENERAL]\nvrgAnalogDigital=1\n" + file));
        SettingsStore store(m_file.path, [] { return QSize(1280, 800); });
        FakeClock loaded;
        loadClockSettings(store, loaded);
        const ClockInput input(store.settings());
        QDateTime now(QDate(2027, 1, 2), QTime(8, 59, 59, 5));
        ClockController controller([&now] { return now; }, [] { return 1.0; }, false);
        NotedChimes chimes;
        chimes.controller = &controller;
        controller.chimes().setPlayerMaker(chimes.maker());
        controller.setStore(&store);
        controller.setInput(&input);
        const auto tickAt = [&](QTime time) {
            now.setTime(time);
            controller.tick();
        };
        const auto jumpTo = [&](QTime time) {
            now.setTime(time);
            controller.timeChanged();
        };
        tickAt(QTime(8, 59, 59, 5));
        tickAt(QTime(9, 0, 0, 5));
        tickAt(QTime(9, 0, 1, 5));
        // A set clock that lands a second before the half: that tick
        // rings nothing, the next one a second later rings.
        jumpTo(QTime(9, 29, 59, 5));
        tickAt(QTime(9, 30, 0, 5));
        tickAt(QTime(9, 44, 59, 5));
        // Woken on the quarter hour, a second after the last tick: the
        // notice's tick rings nothing all the same.
        jumpTo(QTime(9, 45, 0, 5));
        tickAt(QTime(9, 45, 1, 5));
        QTEST(chimes.made, "playersMade");
        controller.chimes().play(ChimeKind::Hour, 40);
        QTEST(chimes.noted, "noted");
    }

    // Without its sounds the clock stays silent and says so once, naming
    // where it looked; the sound system is not reached.
    void missingSoundIsToldOnce()
    {
        const QTemporaryDir program;
        ScopedReport scoped;
        CanberraPlayer player(chimeSoundFolders(program.path()));
        player.play(ChimeKind::Quarter, 100);
        QCOMPARE(scoped.reports.shown.size(), 1);
        const QString &told = scoped.reports.shown.first();
        QVERIFY2(told.contains(QLatin1String("quarter.wav")) &&
                     told.contains(program.path() + QStringLiteral("/sounds")),
                 qPrintable(told));
        scoped.reports.close();
        player.play(ChimeKind::Hour, 100);
        QCOMPARE(scoped.reports.shown.size(), 1);
    }

private:
    TemporarySettingsFile m_file;
};

QTEST_MAIN(TestClockController)
#include "tst_clockcontroller.moc"
