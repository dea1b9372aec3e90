#include "screenfollower.h"

#include <QTest>

namespace {

const QRect fullHd(0, 0, 1920, 1080);
const QRect rightOfIt(1920, 0, 1920, 1080);
const QSize face(200, 200);

} // namespace

class TestScreenFollower : public QObject
{
    Q_OBJECT

private slots:
    void followsAChangeAndBack_data()
    {
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QList<QRect>>("changed");
        QTest::addColumn<QPoint>("shown");
        // As far from the right and bottom edges as before: 120 and 180 pixels.
        QTest::newRow("a lower resolution") << QList{fullHd} << QPoint(1600, 700)
                                            << QList{QRect(0, 0, 1280, 800)} << QPoint(960, 420);
        QTest::newRow("its monitor unplugged")
            << QList{fullHd, rightOfIt} << QPoint(3500, 100) << QList{fullHd} << QPoint(1580, 100);
        QTest::newRow("another monitor unplugged")
            << QList{fullHd, rightOfIt} << QPoint(300, 100) << QList{fullHd} << QPoint(300, 100);
        QTest::newRow("a higher resolution") << QList{QRect(0, 0, 1280, 800)} << QPoint(1000, 500)
                                             << QList{fullHd} << QPoint(1000, 500);
    }

    // The clock is shown where the changed screens show it whole, and back at
    // its place once the screens are as they were.
    void followsAChangeAndBack()
    {
        QFETCH(QList<QRect>, screens);
        QFETCH(QPoint, place);
        QFETCH(QList<QRect>, changed);
        QFETCH(QPoint, shown);
        QList<QRect> current = screens;
        ScreenFollower follower([&current] { return current; });

        current = changed;
        follower.follow(QRect(place, face));
        QCOMPARE(follower.shownPlace(place), shown);
        QCOMPARE(follower.moved(), shown != place);

        current = screens;
        follower.follow(QRect(place, face));
        QCOMPARE(follower.shownPlace(place), place);
        QVERIFY(!follower.moved());
    }

    // A clock the screens moved goes on from where it is shown, as far from
    // the edges it is nearer as there.
    void aMovedClockMovesOnFromWhereItIsShown()
    {
        QList<QRect> current{fullHd};
        ScreenFollower follower([&current] { return current; });
        const QPoint place(1600, 700);
        current = {QRect(0, 0, 1280, 800)};
        follower.follow(QRect(place, face));
        QCOMPARE(follower.shownPlace(place), QPoint(960, 420));
        current = {QRect(0, 0, 1024, 768)};
        follower.follow(QRect(place, face));
        QCOMPARE(follower.shownPlace(place), QPoint(704, 388));
    }

    // A clock with no place yet is not moved, but the screens are taken: a
    // clock then left hanging off an edge is the user's choice, not the
    // change's.
    void aClockWithoutAPlaceTakesTheScreens()
    {
        QList<QRect> current{fullHd, rightOfIt};
        ScreenFollower follower([&current] { return current; });
        current = {fullHd};
        follower.follow(std::nullopt);
        QVERIFY(!follower.moved());
        const QPoint hanging(1800, 100);
        follower.follow(QRect(hanging, face));
        QCOMPARE(follower.shownPlace(hanging), hanging);
        QVERIFY(!follower.moved());
    }

    // A moved clock laid out at another size stays whole on the screens; one
    // at its place stays there, whatever its size.
    void refitKeepsAMovedClockOnTheScreens()
    {
        QList<QRect> current{fullHd};
        ScreenFollower follower([&current] { return current; });
        const QPoint place(1600, 700);
        follower.refit(QRect(place, QSize(400, 400)));
        QVERIFY(!follower.moved());

        current = {QRect(0, 0, 1280, 800)};
        follower.follow(QRect(place, face));
        QCOMPARE(follower.shownPlace(place), QPoint(960, 420));
        // Against the right and bottom edges, as it was moved towards them.
        follower.refit(QRect(place, QSize(400, 400)));
        QCOMPARE(follower.shownPlace(place), QPoint(880, 400));
    }

    // A place of the clock's own (a centring, the settings, a drag) ends a move.
    void aNewPlaceEndsTheMove()
    {
        QList<QRect> current{fullHd};
        ScreenFollower follower([&current] { return current; });
        current = {QRect(0, 0, 1280, 800)};
        follower.follow(QRect(QPoint(1600, 700), face));
        QVERIFY(follower.moved());
        follower.forgetMove();
        QVERIFY(!follower.moved());
        QCOMPARE(follower.shownPlace(QPoint(50, 60)), QPoint(50, 60));
    }
};

QTEST_MAIN(TestScreenFollower)
#include "tst_screenfollower.moc"
