#include "keyshape.h"

#include <QTest>

class TestKeyShape : public QObject
{
    Q_OBJECT

private slots:
    void regionHoldsExactlyTheOtherPixels_data();
    void regionHoldsExactlyTheOtherPixels();
    void allKeyImageGivesEmptyRegion();
};

namespace {

constexpr QRgb keyGrey = 0xFF808080;

} // namespace

void TestKeyShape::regionHoldsExactlyTheOtherPixels_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QList<QPoint>>("shown");

    // Runs at the row ends, a run split by key pixels, and pixels one colour
    // step away from the key, which must not count as the key.
    const QList<QPoint> pixels{{0, 0}, {5, 0}, {1, 1}, {2, 1}, {4, 1},
                               {5, 1}, {3, 2}, {0, 3}, {1, 3}, {2, 3}};
    QTest::newRow("RGB32") << QImage::Format_RGB32 << pixels;
    // The window's frame may come in another format; only the colour counts.
    QTest::newRow("ARGB32") << QImage::Format_ARGB32 << pixels;
    QTest::newRow("RGB888") << QImage::Format_RGB888 << pixels;
    QTest::newRow("single pixel") << QImage::Format_RGB32 << QList<QPoint>{{2, 2}};
}

void TestKeyShape::regionHoldsExactlyTheOtherPixels()
{
    QFETCH(QImage::Format, format);
    QFETCH(QList<QPoint>, shown);

    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(keyGrey);
    const QRgb others[] = {0xFF000000, 0xFFFFFFFF, 0xFF808081, 0xFF818080, 0xFF7F8080};
    for (qsizetype i = 0; i < shown.size(); ++i)
        image.setPixel(shown[i], others[i % std::size(others)]);
    image = image.convertToFormat(format);

    // Only the colour of the key matters, not its alpha byte.
    const QRegion region = regionWithoutKeyColor(image, keyGrey & 0x00FFFFFF);

    QRegion expected;
    for (const QPoint &p : shown)
        expected += QRect(p, QSize(1, 1));
    QVERIFY(region.xored(expected).isEmpty());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(region.contains(QPoint(x, y)), shown.contains(QPoint(x, y)));
    }
}

void TestKeyShape::allKeyImageGivesEmptyRegion()
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(keyGrey);
    QVERIFY(regionWithoutKeyColor(image, keyGrey).isEmpty());
}

QTEST_GUILESS_MAIN(TestKeyShape)
#include "tst_keyshape.moc"
