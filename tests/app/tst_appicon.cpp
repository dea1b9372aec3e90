#include "appicon.h"

#include <QTest>

namespace {

QString sizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

class TestAppIcon : public QObject
{
    Q_OBJECT

private slots:
    void sharpAtEachSizeAskedFor_data()
    {
        QTest::addColumn<QIcon>("icon");
        QTest::addColumn<QList<int>>("asked");
        // Tray panels of 16, 22 and 24 pixels, window icons of 16 and 32, a
        // dock's 48, and 32 again at a doubled scale.
        QTest::newRow("application") << applicationIcon() << QList<int>{16, 22, 24, 32, 48, 64};
        // Every size goes into the window's property that the window manager
        // reads before it maps the clock; the clock skips the task bar.
        QTest::newRow("clock window: a title's and a switcher's")
            << clockWindowIcon() << QList<int>{16, 32};
    }

    // Each size asked for is drawn for that size, not scaled from another: as
    // large as asked, see-through in the corner and opaque in the middle, where
    // the face is. No other size is kept, every one being held decoded while
    // the program runs.
    void sharpAtEachSizeAskedFor()
    {
        QFETCH(QIcon, icon);
        QFETCH(QList<int>, asked);
        for (const int side : asked) {
            const QSize size(side, side);
            QVERIFY2(icon.availableSizes().contains(size), qPrintable(sizeText(size)));
            const QImage image = icon.pixmap(size).toImage();
            QCOMPARE(image.size(), size);
            QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
            QCOMPARE(image.pixelColor(side / 2, side / 2).alpha(), 255);
        }
        for (const QSize &size : icon.availableSizes()) {
            QVERIFY2(size.width() == size.height() && asked.contains(size.width()),
                     qPrintable(sizeText(size)));
        }
    }
};

QTEST_MAIN(TestAppIcon)
#include "tst_appicon.moc"
