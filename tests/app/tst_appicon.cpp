#include "appicon.h"

#include <QTest>

namespace {

QList<QSize> squares(std::initializer_list<int> sizes)
{
    QList<QSize> list;
    for (const int size : sizes)
        list << QSize(size, size);
    return list;
}

} // namespace

class TestAppIcon : public QObject
{
    Q_OBJECT

private slots:
    void iconsOfferTheirSizes_data()
    {
        QTest::addColumn<QIcon>("icon");
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::newRow("application") << applicationIcon() << squares({16, 22, 24, 32, 48, 64});
        QTest::newRow("clock window: small ones only") << clockWindowIcon() << squares({16, 32});
    }

    // Each size is its own picture of the clock: as large as asked, see-through
    // in the corner and opaque in the middle, where the face is.
    void iconsOfferTheirSizes()
    {
        QFETCH(QIcon, icon);
        QFETCH(QList<QSize>, sizes);
        QCOMPARE(icon.availableSizes(), sizes);
        for (const QSize &size : sizes) {
            const QImage image = icon.pixmap(size).toImage();
            QCOMPARE(image.size(), size);
            QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
            QCOMPARE(image.pixelColor(size.width() / 2, size.height() / 2).alpha(), 255);
        }
    }
};

QTEST_MAIN(TestAppIcon)
#include "tst_appicon.moc"
