/*
 * Checks how the Qt platform is picked at start, in two table-driven halves. One hands made-up
 * session facts to choosePlatform and compares the platform it returns and whether it reports an
 * error. The other builds a command line, lets StartEnvironment::current read it, and compares two
 * fields of the result. The halves share no state; each _data function fills the rows its namesake
 * runs through.
 */
#include "platformchoice.h"

#include <QTest>

class TestPlatformChoice : public QObject
{
    Q_OBJECT

private slots:
    void choice_data()
    {
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QByteArray>("x11");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<bool>("plugin");
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<bool>("fails");
        QTest::newRow("X11 session") << QByteArray() << QByteArray(":0") << QByteArray() << false
                                     << QByteArray("xcb") << false;
        // Both displays are set and the plugin is there, yet X11 wins: Wayland is picked only when
        // x11 is empty.
        QTest::newRow("Wayland session with XWayland")
            << QByteArray() << QByteArray(":0") << QByteArray("wayland-0") << true
            << QByteArray("xcb") << false;
        QTest::newRow("Wayland session without XWayland")
            << QByteArray() << QByteArray() << QByteArray("wayland-0") << true
            << QByteArray("wayland") << false;
        // Differs from the row above only in plugin, which turns the result from "wayland" into an
        // error with no platform.
        QTest::newRow("neither XWayland nor Qt's Wayland platform")
            << QByteArray() << QByteArray() << QByteArray("wayland-0") << false << QByteArray()
            << true;
        QTest::newRow("no display at all")
            << QByteArray() << QByteArray() << QByteArray() << true << QByteArray() << true;
        // An empty platform without an error means the user's choice is left alone; only the fails
        // column tells this from the failing rows.
        QTest::newRow("the user's choice stands")
            << QByteArray("wayland") << QByteArray(":0") << QByteArray("wayland-0") << true
            << QByteArray() << false;
        QTest::newRow("the user's choice stands, even with nothing to show on")
            << QByteArray("offscreen") << QByteArray() << QByteArray() << false << QByteArray()
            << false;
    }

    void choice()
    {
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, x11);
        QFETCH(QByteArray, wayland);
        QFETCH(bool, plugin);
        QFETCH(QByteArray, platform);
        QFETCH(bool, fails);
        // The braces fill the fields by position. The first three share a type, so a swapped pair
        // would still compile.
        const PlatformChoice choice = choosePlatform({chosen, x11, wayland, plugin});
        QCOMPARE(choice.platform, platform);
        QCOMPARE(!choice.error.isEmpty(), fails);
    }

    // The arguments Qt reads count as the environment does.
    void argumentsCount_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("display");
        QTest::newRow("none") << QStringList() << QByteArray() << QByteArray();
        QTest::newRow("-platform NAME")
            << QStringList{"-platform", "offscreen"} << QByteArray("offscreen") << QByteArray();
        QTest::newRow("--platform=NAME")
            << QStringList{"--platform=offscreen"} << QByteArray("offscreen") << QByteArray();
        QTest::newRow("-display NAME")
            << QStringList{"-display", ":7"} << QByteArray() << QByteArray(":7");
        QTest::newRow("an option left without its value")
            << QStringList{"-display"} << QByteArray() << QByteArray();
        // The option starts with the same letters as -platform, so a match on the prefix alone
        // would wrongly take a value here.
        QTest::newRow("another option")
            << QStringList{"-platformtheme", "gtk3"} << QByteArray() << QByteArray();
    }

    void argumentsCount()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, display);
        // The session running the tests may have set these; without them, what is found can only
        // come from the arguments.
        qunsetenv("QT_QPA_PLATFORM");
        qunsetenv("DISPLAY");
        std::vector<QByteArray> bytes{"velto-horix"};
        for (const QString &argument : arguments)
            bytes.push_back(argument.toLocal8Bit());
        std::vector<char *> argv;
        // argv points into the arrays held by bytes, so bytes must stay alive and unchanged until
        // the call is done.
        for (QByteArray &argument : bytes)
            argv.push_back(argument.data());
        const StartEnvironment environment =
            StartEnvironment::current(int(argv.size()), argv.data());
        QCOMPARE(environment.chosenPlatform, platform);
        QCOMPARE(environment.x11Display, display);
    }
};

QTEST_APPLESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"
