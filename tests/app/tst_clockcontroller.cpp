#include "clockcontroller.h"
#include "fakeclockwindow.h"
#include "recordedreports.h"
#include "settingsstore.h"
#include "testfiles.h"
#include "u_HorixSettings.h"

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

private:
    TemporarySettingsFile m_file;
};

QTEST_MAIN(TestClockController)
#include "tst_clockcontroller.moc"
