#include "keyshape.h"

#include <QTest>

class TestKeyShape : public QObject
{
    Q_OBJECT

private slots:
    void regionHoldsExactlyTheOtherPixels_data();
    void regionHoldsExactlyTheOtherPixels();
    void allKeyImageGivesEmptyRegion();
    void changedRegionCoversEachChangedBand_data();
    void changedRegionCoversEachChangedBand();
    void changedRegionLooksOnlyWithin();
    void copiedAreaMakesTheImagesAlike();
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

void TestKeyShape::changedRegionCoversEachChangedBand_data()
{
    QTest::addColumn<QList<QPoint>>("changed");
    QTest::addColumn<QList<QRect>>("rects");
    QTest::newRow("nothing") << QList<QPoint>{} << QList<QRect>{};
    QTest::newRow("one pixel") << QList<QPoint>{{3, 2}} << QList<QRect>{{3, 2, 1, 1}};
    // A hand at the top and the digits at the bottom: two bands, not one box.
    QTest::newRow("two bands") << QList<QPoint>{{1, 1}, {4, 2}, {2, 7}, {8, 8}}
                               << QList<QRect>{QRect(QPoint(1, 1), QPoint(4, 2)),
                                               QRect(QPoint(2, 7), QPoint(8, 8))};
}

void TestKeyShape::changedRegionCoversEachChangedBand()
{
    QFETCH(QList<QPoint>, changed);
    QFETCH(QList<QRect>, rects);
    QImage before(10, 10, QImage::Format_RGB32);
    before.fill(keyGrey);
    QImage after = before;
    for (const QPoint &p : changed)
        after.setPixel(p, 0xFF000000);
    QRegion expected;
    for (const QRect &r : rects)
        expected += r;
    QCOMPARE(changedRegion(before, after), expected);
    QCOMPARE(changedRegion(before, QImage(5, 5, QImage::Format_RGB32)), QRegion(0, 0, 5, 5));
}

void TestKeyShape::changedRegionLooksOnlyWithin()
{
    QImage before(10, 10, QImage::Format_RGB32);
    before.fill(keyGrey);
    QImage after = before;
    after.setPixel(1, 1, 0xFF000000);
    after.setPixel(6, 3, 0xFF000000);
    after.setPixel(8, 8, 0xFF000000);
    QCOMPARE(changedRegion(before, after, QRect(5, 0, 5, 5)), QRegion(6, 3, 1, 1));
    QCOMPARE(changedRegion(before, after, QRect(0, 0, 3, 3)), QRegion(1, 1, 1, 1));
    QCOMPARE(changedRegion(before, after, QRect(2, 5, 3, 3)), QRegion());
    QCOMPARE(changedRegion(before, after, QRect(7, 7, 20, 20)), QRegion(8, 8, 1, 1));
}

void TestKeyShape::copiedAreaMakesTheImagesAlike()
{
    QImage shown(10, 10, QImage::Format_RGB32);
    shown.fill(keyGrey);
    QImage frame = shown.copy();
    frame.setPixel(2, 3, 0xFF000000);
    frame.setPixel(9, 9, 0xFF0000FF);
    const QImage untouched = frame.copy();
    copyArea(shown, frame, QRect(1, 1, 3, 3));
    QCOMPARE(shown.pixel(2, 3), 0xFF000000u);
    QCOMPARE(shown.pixel(9, 9), keyGrey); // outside the area
    copyArea(shown, frame, QRect(8, 8, 50, 50));
    QCOMPARE(shown, frame);
    QCOMPARE(frame, untouched);
}

QTEST_GUILESS_MAIN(TestKeyShape)
#include "tst_keyshape.moc"
