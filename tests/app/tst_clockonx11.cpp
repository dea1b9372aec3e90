// The clock on a real X server: what its window shows, after ticks that send
// their bands straight to it and after windows that lay over it.
#include "startedclock.h"
#include "testfiles.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

class TestClockOnX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (tests/e2e/x11_qtest.sh runs this test on one)");
        QVERIFY(m_dir.isValid());
    }

    // Another window over the clock while it ticks, then gone: the window
    // shows the clock's last frame, not the one from before the ticks.
    void uncoveredPartsShowTheLastFrame()
    {
        const QString file = m_dir.filePath(QStringLiteral("Settings.INI"));
        // Not above other windows, so the cover can lie over it.
        QVERIFY(writeAll(file, "[GENERAL]\nvcbxStayOnTop=0\nvLeft=100\nvTop=100\n"));
        QDateTime now(QDate(2026, 12, 16), QTime(10, 9, 8));
        StartedClock started(
            file, [] { return QSize(1280, 800); }, [&now] { return now; });
        TfrmHorix &clock = started.clock;
        clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&clock));
        QTest::qWait(200);

        for (int tick = 0; tick < 20; ++tick) {
            now = now.addSecs(1);
            clock.Timer1Timer();
        }
        QWidget cover(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        cover.setGeometry(clock.geometry());
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        QTest::qWait(200);
        cover.hide();
        QTRY_COMPARE(differingPixels(clock), 0);
    }

private:
    // The pixels of the clock's shape where its window shows other than its frame.
    static int differingPixels(const TfrmHorix &clock)
    {
        const QImage shown = clock.screen()
                                 ->grabWindow(clock.winId())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage frame = clock.frame().convertToFormat(QImage::Format_RGB32);
        if (shown.size() != frame.size())
            return -1;
        int differing = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                if (clock.shape().contains(QPoint(x, y)) && shown.pixel(x, y) != frame.pixel(x, y))
                    ++differing;
            }
        }
        return differing;
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestClockOnX11)
#include "tst_clockonx11.moc"
