/*
 * Checks the reduction of a fine RGB32 picture to a small premultiplied one, where a block of
 * factor x factor pixels becomes one pixel and pixels of the key colour count as transparent.
 * reduceFrame is first held against values worked out by hand. It then serves as the reference for
 * BlockImage and AveragedStamp, which must reach the same averages from what they keep. Each _data
 * slot supplies the rows, and Qt Test runs the slot it is named after once per row. Images that
 * may be left partly unwritten are filled beforehand with a colour the results do not have, so
 * skipped pixels show.
 */
#include "averagedstamp.h"
#include "canvas.h"
#include "smoothframe.h"

#include <QTest>

class TestSmoothFrame : public QObject
{
    Q_OBJECT

private slots:
    void blockAveragesToOnePixel_data();
    void blockAveragesToOnePixel();
    void eachBlockGoesToItsOwnPixel_data();
    void eachBlockGoesToItsOwnPixel();
    void onlyTheAreasChange_data();
    void onlyTheAreasChange();
    void coarseAreasRoundOutwards_data();
    void coarseAreasRoundOutwards();
    void partOfTheFineFrameReducesAsTheWhole();
    void blocksGiveBackEveryPixel_data();
    void blocksGiveBackEveryPixel();
    void averagedStampIsTheStampOverTheBackground_data();
    void averagedStampIsTheStampOverTheBackground();
    void visibleRegionHoldsTheShownPixels_data();
    void visibleRegionHoldsTheShownPixels();
};

namespace {

// This grey is also what white and black average to, so a row can show that the key is looked for
// in the fine pixels and not in the result.
constexpr QRgb key = 0xFF808080;
// Must differ from every expected result, because the tests take a pixel of this value as one that
// was never written.
constexpr QRgb untouched = 0xFF010203;

// Eight digits with leading zeros, so a failed comparison prints alpha, red, green and blue as
// readable pairs.
QString hex(QRgb pixel)
{
    return QStringLiteral("%1").arg(pixel, 8, 16, QLatin1Char('0'));
}

QImage coarseImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without this a skipped pixel would have an
    // arbitrary value.
    image.fill(untouched);
    return image;
}

// Mostly one colour, with a disc of another and a few lone pixels: what a
// face's background is like.
QImage stillPicture(QSize size)
{
    QImage fine(size, QImage::Format_RGB32);
    // The same grey as the key, so in the tests built on this picture the background averages to
    // transparent.
    fine.fill(qRgb(128, 128, 128));
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int dx = x - size.width() / 2;
            const int dy = y - size.height() / 2;
            // The radius is about 0.45 of the height: at 30 x 21 the limit is 441 / 5 = 88 in
            // whole numbers, so the disc reaches 9 pixels from (15, 10) and the corners stay grey.
            if (dx * dx + dy * dy < size.height() * size.height() / 5)
                fine.setPixel(x, y, qRgb(255, 250, 200));
        }
    }
    fine.setPixel(1, 1, qRgb(0, 0, 128));
    // The last pixel lies in a cut block when the size is no multiple of the factor: at 31 x 20
    // with factor 3 it is (30, 19), in block (10, 6), of which only one column and two rows exist.
    fine.setPixel(size.width() - 1, size.height() - 1, qRgb(255, 0, 0));
    return fine;
}

} // namespace

// Each expected channel is the sum over the pixels that are not the key, divided by the full
// number of pixels in the block, with halves rounded up. Alpha counts 255 for each such pixel.
// Dividing by the full number, and not by the number of opaque pixels, is what makes the colour
// premultiplied.
void TestSmoothFrame::blockAveragesToOnePixel_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<QList<QRgb>>("block"); // row by row
    QTest::addColumn<QRgb>("keyGiven");
    QTest::addColumn<QRgb>("expected");

    constexpr QRgb w = 0xFFFFFFFF;
    constexpr QRgb k = key;
    constexpr QRgb c = 0xFF336699;
    QTest::newRow("2x2 one colour stays exact") << 2 << QList<QRgb>(4, c) << key << c;
    QTest::newRow("4x4 one colour stays exact")
        << 4 << QList<QRgb>(16, 0xFF0A7BEF) << key << QRgb(0xFF0A7BEF);
    // 2 of 4 opaque: 127.5 rounds up to 128, and the colour is premultiplied.
    QTest::newRow("2x2 half key") << 2 << QList<QRgb>{w, k, k, w} << key << QRgb(0x80808080);
    QTest::newRow("4x4 half key")
        << 4 << QList<QRgb>{c, c, c, c, c, c, c, c, k, k, k, k, k, k, k, k} << key
        << QRgb(0x801A334D); // 51 * 8 / 16 = 25.5, 102 * 8 / 16 = 51, 153 * 8 / 16 = 76.5
    QTest::newRow("2x2 one of four red")
        << 2 << QList<QRgb>{k, 0xFFFF0000, k, k} << key << QRgb(0x40400000); // 63.75 to 64
    QTest::newRow("3x3 a third white")
        << 3 << QList<QRgb>{w, k, k, k, w, k, k, k, w} << key << QRgb(0x55555555);
    // The average, 127.5 rounded up to 128, is the key's own grey. It must stay opaque all the
    // same, since none of the four pixels was the key.
    QTest::newRow("opaque halves round up")
        << 2 << QList<QRgb>{w, 0xFF000000, 0xFF000000, w} << key << QRgb(0xFF808080);
    // The colour bytes must be 0 as well as the alpha, since a premultiplied colour may not exceed
    // its alpha.
    QTest::newRow("2x2 all key") << 2 << QList<QRgb>(4, k) << key << QRgb(0);
    QTest::newRow("4x4 all key") << 4 << QList<QRgb>(16, k) << key << QRgb(0);
    // Only the key's colour counts, not its alpha byte.
    QTest::newRow("key given without alpha")
        << 2 << QList<QRgb>{w, k, k, w} << QRgb(key & 0x00FFFFFF) << QRgb(0x80808080);
    QTest::newRow("factor 1 keeps the colour") << 1 << QList<QRgb>{c} << key << c;
    // The key is matched exactly: one step in blue makes an ordinary opaque pixel.
    QTest::newRow("factor 1 one step off the key")
        << 1 << QList<QRgb>{0xFF808081} << key << QRgb(0xFF808081);
    QTest::newRow("factor 1 key") << 1 << QList<QRgb>{k} << key << QRgb(0);
    // The largest block: 256 white pixels fill a 16-bit sum to 65 280.
    QTest::newRow("16x16 white") << 16 << QList<QRgb>(256, w) << key << w;
    // 128 * 255 / 256 = 127.5, which rounds up to 128 as in the small blocks.
    QTest::newRow("16x16 half key")
        << 16 << QList<QRgb>(128, w) + QList<QRgb>(128, k) << key << QRgb(0x80808080);
}

void TestSmoothFrame::blockAveragesToOnePixel()
{
    QFETCH(int, factor);
    QFETCH(QList<QRgb>, block);
    QFETCH(QRgb, keyGiven);
    QFETCH(QRgb, expected);

    QImage fine(factor, factor, QImage::Format_RGB32);
    // Turns the index into column and row: with factor 3, entry 5 goes to (2, 1).
    for (int i = 0; i < block.size(); ++i)
        fine.setPixel(i % factor, i / factor, block[i]);
    // Starting from a filled pixel makes a call that writes nothing fail even in the all-key rows,
    // where 0 is expected.
    QImage coarse = coarseImage(QSize(1, 1));
    // Needs a name, since the areas are passed as a pointer and a count and rect() returns a
    // temporary.
    const QRect all = coarse.rect();

    reduceFrame(fine, factor, keyGiven, coarse, {&all, 1});

    // For this format pixel() returns the stored value as it is, so the expected values are
    // premultiplied too.
    QCOMPARE(hex(coarse.pixel(0, 0)), hex(expected));
}

void TestSmoothFrame::eachBlockGoesToItsOwnPixel_data()
{
    QTest::addColumn<int>("factor");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("3") << 3;
    QTest::newRow("4") << 4;
    QTest::newRow("5, not unrolled") << 5;
}

void TestSmoothFrame::eachBlockGoesToItsOwnPixel()
{
    QFETCH(int, factor);

    // Every block one colour of its own, every third one the key: a block
    // read from the wrong place mixes colours or loses its transparency.
    const QSize size(5, 3);
    // Numbers the blocks row by row and makes 2, 5, 8, 11 and 14 the key. No other block can match
    // it by chance: red is 7, 47, 87, 127 or 167, never 128.
    const auto colour = [](int x, int y) {
        return (x + y * 5) % 3 == 2 ? key : qRgb(40 * x + 7, 60 * y + 11, 3 * x + 5 * y);
    };
    QImage fine(size * factor, QImage::Format_RGB32);
    for (int y = 0; y < fine.height(); ++y) {
        for (int x = 0; x < fine.width(); ++x)
            fine.setPixel(x, y, colour(x / factor, y / factor));
    }
    QImage coarse = coarseImage(size);
    const QRect all = coarse.rect();

    reduceFrame(fine, factor, key, coarse, {&all, 1});

    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // A block of the key comes out as 0, not as the key's colour; other blocks of one
            // colour come out unchanged and opaque.
            const QRgb expected = colour(x, y) == key ? 0 : colour(x, y);
            QCOMPARE(hex(coarse.pixel(x, y)), hex(expected));
        }
    }
}

void TestSmoothFrame::onlyTheAreasChange_data()
{
    QTest::addColumn<QSize>("fineSize");
    QTest::addColumn<QList<QRect>>("areas");
    QTest::addColumn<QRegion>("changed");

    // The coarse image is 6 x 4 and the factor 2.
    QTest::newRow("two areas") << QSize(12, 8) << QList<QRect>{{1, 1, 2, 2}, {4, 0, 1, 1}}
                               << (QRegion(1, 1, 2, 2) + QRegion(4, 0, 1, 1));
    // Both areas hold pixel (2, 0). Reducing it twice must give the same value as once.
    QTest::newRow("overlapping areas") << QSize(12, 8) << QList<QRect>{{0, 0, 3, 1}, {2, 0, 2, 2}}
                                       << (QRegion(0, 0, 3, 1) + QRegion(2, 0, 2, 2));
    // Of the first area only (0, 0) lies inside, and of the second only (5, 3).
    QTest::newRow("clipped to the image")
        << QSize(12, 8) << QList<QRect>{{-2, -2, 3, 3}, {5, 3, 5, 5}}
        << (QRegion(0, 0, 1, 1) + QRegion(5, 3, 1, 1));
    // The second area starts at column 6, just past the last one, so nothing may be written.
    QTest::newRow("empty and outside")
        << QSize(12, 8) << QList<QRect>{{}, {6, 0, 2, 2}} << QRegion();
    // A fractional pixel ratio may leave the fine image short of whole
    // blocks at the right and bottom.
    QTest::newRow("fine short of whole blocks")
        << QSize(11, 7) << QList<QRect>{{0, 0, 6, 4}} << QRegion(0, 0, 5, 3);
}

// The fine frame is plain white without any key, so the areas and the whole blocks available
// decide alone which pixels change. At 11 x 7 there are only 5 x 3 whole blocks, so column 5 and
// row 3 keep their fill although the area includes them.
void TestSmoothFrame::onlyTheAreasChange()
{
    QFETCH(QSize, fineSize);
    QFETCH(QList<QRect>, areas);
    QFETCH(QRegion, changed);

    QImage fine(fineSize, QImage::Format_RGB32);
    fine.fill(0xFFFFFFFF);
    QImage coarse = coarseImage(QSize(6, 4));

    reduceFrame(fine, 2, key, coarse, areas);

    for (int y = 0; y < coarse.height(); ++y) {
        for (int x = 0; x < coarse.width(); ++x) {
            const QRgb expected = changed.contains(QPoint(x, y)) ? 0xFFFFFFFF : untouched;
            QCOMPARE(hex(coarse.pixel(x, y)), hex(expected));
        }
    }
}

void TestSmoothFrame::coarseAreasRoundOutwards_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<QList<QRect>>("fineAreas");
    QTest::addColumn<QList<QRect>>("expected");

    // The coarse image is 10 x 6.
    QTest::newRow("whole blocks") << 4 << QList<QRect>{{4, 8, 8, 4}} << QList<QRect>{{1, 2, 2, 1}};
    // Columns 3 and 4 lie in blocks 0 and 1, while rows 5 and 6 both lie in block 1.
    QTest::newRow("parts of blocks")
        << 4 << QList<QRect>{{3, 5, 2, 2}} << QList<QRect>{{0, 1, 2, 1}};
    QTest::newRow("one fine pixel")
        << 4 << QList<QRect>{{7, 7, 1, 1}} << QList<QRect>{{1, 1, 1, 1}};
    QTest::newRow("factor 1") << 1 << QList<QRect>{{3, 2, 4, 1}} << QList<QRect>{{3, 2, 4, 1}};
    // The first area keeps fine pixels 0 to 2, which touch blocks 0 and 1. The second starts in
    // block (8, 4) and is cut off at the last block, (9, 5).
    QTest::newRow("clamped to the image") << 2 << QList<QRect>{{-3, -3, 6, 6}, {17, 9, 10, 10}}
                                          << QList<QRect>{{0, 0, 2, 2}, {8, 4, 2, 2}};
    // Fine column 20 is coarse column 10, the first one outside; columns -6 to -3 end before the
    // image starts. Only the last area is left.
    QTest::newRow("empty and outside left out")
        << 2 << QList<QRect>{{}, {20, 0, 4, 4}, {-6, 0, 4, 4}, {2, 2, 2, 2}}
        << QList<QRect>{{1, 1, 1, 1}};
}

void TestSmoothFrame::coarseAreasRoundOutwards()
{
    QFETCH(int, factor);
    QFETCH(QList<QRect>, fineAreas);
    QFETCH(QList<QRect>, expected);

    const std::vector<QRect> areas = coarseAreas(fineAreas, factor, QSize(10, 6));

    // Compared as lists, so the order of the areas counts, and one that is dropped may not leave
    // an empty rectangle behind.
    QCOMPARE(QList<QRect>(areas.begin(), areas.end()), expected);
}

void TestSmoothFrame::visibleRegionHoldsTheShownPixels_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QStringList>("rows"); // '.' transparent, 'o' alpha 1, '#' opaque

    // Runs at the row ends, rows repeating (and repeating again after others
    // and after an empty row), and the faintest alpha, which still shows.
    const QStringList rows{"#..oo#", "#..oo#", "#..oo#", "#..o.#", "#..oo#",
                           "......", "#..oo#", ".####.", "o....."};
    QTest::newRow("ARGB32 premultiplied") << QImage::Format_ARGB32_Premultiplied << rows;
    QTest::newRow("ARGB32") << QImage::Format_ARGB32 << rows;
    QTest::newRow("one pixel") << QImage::Format_ARGB32_Premultiplied
                               << QStringList{"...", ".o.", "..."};
    QTest::newRow("all transparent")
        << QImage::Format_ARGB32_Premultiplied << QStringList{"...", "..."};
    QTest::newRow("all shown") << QImage::Format_ARGB32_Premultiplied << QStringList{"###", "###"};
}

void TestSmoothFrame::visibleRegionHoldsTheShownPixels()
{
    QFETCH(QImage::Format, format);
    QFETCH(QStringList, rows);

    // The first row sets the width, so all rows must be equally long. The loop below writes every
    // pixel, so no fill is needed.
    QImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), format);
    QRegion expected;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QChar c = rows[y][x];
            // The colour bytes of the faint pixel do not exceed its alpha, which makes the value
            // valid in the premultiplied format as well.
            image.setPixel(x, y, c == '#' ? 0xFF204060 : c == 'o' ? 0x01010101 : 0);
            if (c != '.')
                expected += QRect(x, y, 1, 1);
        }
    }

    const QRegion region = visibleRegion(image);

    // Holds when no pixel is in just one of the two regions, however each is split into
    // rectangles.
    QVERIFY(region.xored(expected).isEmpty());
    QCOMPARE(region.boundingRect(), expected.boundingRect());
    // Asks for each pixel against the drawn rows, so this check rests neither on the region built
    // above nor on xored().
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(region.contains(QPoint(x, y)), rows[y][x] != '.');
    }
}

void TestSmoothFrame::partOfTheFineFrameReducesAsTheWhole()
{
    // A fine frame of noise: each coarse pixel of the part's blocks comes out
    // as from the whole frame; the rest is left as it was.
    QImage fine(30, 21, QImage::Format_RGB32);
    for (int y = 0; y < fine.height(); ++y) {
        for (int x = 0; x < fine.width(); ++x)
            fine.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x + 5 * y) % 256));
    }
    const QRgb key = qRgb(128, 128, 128);
    fine.setPixel(4, 4, key);
    // Needs no fill: 30 x 21 divides by 3 into exactly 10 x 7 blocks, so every pixel is written.
    QImage whole(10, 7, QImage::Format_ARGB32_Premultiplied);
    const QRect all = whole.rect();
    reduceFrame(fine, 3, key, whole, {&all, 1});

    // Its corner is no multiple of 3, so blocks do not start at the part's edge. Columns 4 to 17
    // lack column 3 of block 1 but hold blocks 2 to 5 (6 to 17); rows 2 to 14 lack the start of
    // block 0 but hold blocks 1 to 4 (3 to 14).
    const QRect part(4, 2, 14, 13); // fine pixels: blocks 2..5 by 1..4 whole
    QImage coarse(10, 7, QImage::Format_ARGB32_Premultiplied);
    coarse.fill(Qt::magenta);
    // The copy counts its pixels from (0, 0) again, so its old corner is passed along to find the
    // blocks. The area still asks for the whole coarse image, and blocks the part does not fully
    // hold must be skipped.
    reduceFrame(fine.copy(part), part.topLeft(), 3, key, coarse, {&all, 1});
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool held = QRect(2, 1, 4, 4).contains(x, y);
            QCOMPARE(coarse.pixel(x, y), held ? whole.pixel(x, y) : QColor(Qt::magenta).rgba());
        }
    }
}

void TestSmoothFrame::blocksGiveBackEveryPixel_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<QSize>("size");
    QTest::newRow("factor 3, whole blocks") << 3 << QSize(30, 21);
    // Leaves a strip one pixel wide at the right and two pixels high at the bottom.
    QTest::newRow("factor 3, cut at the edges") << 3 << QSize(31, 20);
    QTest::newRow("factor 1") << 1 << QSize(9, 4);
    QTest::newRow("factor 4, cut at the edges") << 4 << QSize(66, 41);
}

void TestSmoothFrame::blocksGiveBackEveryPixel()
{
    QFETCH(int, factor);
    QFETCH(QSize, size);
    const QImage fine = stillPicture(size);
    // The face's grey is the key here.
    const BlockImage blocks(fine, factor, qRgb(128, 128, 128));
    QCOMPARE(blocks.size(), size);

    QImage copy(size, QImage::Format_RGB32);
    // Black does not occur in the still picture, so any pixel that copyTo misses makes the
    // comparison fail.
    copy.fill(Qt::black);
    blocks.copyTo(copy, QPoint(0, 0), copy.rect());
    QCOMPARE(copy, fine);

    // A part, into an image standing elsewhere, clipped to both.
    const QRect area(2, 3, 11, 9);
    QImage part(8, 20, QImage::Format_RGB32);
    part.fill(Qt::black);
    // The place in the fine picture where the part's top left pixel lies. Part pixel (0, 2)
    // therefore shows fine pixel (5, 3), the first one inside the area.
    const QPoint at(5, 1);
    blocks.copyTo(part, at, area);
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            const QPoint p = QPoint(x, y) + at;
            const QRgb expected =
                area.contains(p) && fine.rect().contains(p) ? fine.pixel(p) : qRgb(0, 0, 0);
            QCOMPARE(part.pixel(x, y), expected);
        }
    }
    // With factor 1 each block is a single pixel, so no saving is asked for.
    if (factor > 1)
        QVERIFY(qsizetype(blocks.bytes()) < fine.sizeInBytes());

    // The averages kept give what averaging the fine picture gives, the key
    // transparent; blocks the edge cuts are left as they are.
    const QSize coarseSize((size.width() + factor - 1) / factor,
                           (size.height() + factor - 1) / factor);
    const QRect all(QPoint(0, 0), coarseSize);
    QImage averaged(coarseSize, QImage::Format_ARGB32_Premultiplied);
    // The coarse size is rounded up, so it has pixels for the cut blocks too: 31 x 20 gives 11 x
    // 7, of which column 10 and row 6 are cut and must stay magenta.
    averaged.fill(Qt::magenta);
    // Copied before either is written, so both start from the same fill and the cut blocks compare
    // equal.
    QImage kept = averaged;
    reduceFrame(fine, factor, qRgb(128, 128, 128), averaged, {&all, 1});
    blocks.reduceTo(kept, all);
    QCOMPARE(kept, averaged);
}

void TestSmoothFrame::averagedStampIsTheStampOverTheBackground_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<QSize>("size");
    QTest::newRow("factor 3, whole blocks") << 3 << QSize(60, 45);
    QTest::newRow("factor 3, cut at the edges") << 3 << QSize(61, 44);
    QTest::newRow("factor 4, cut at the edges") << 4 << QSize(66, 41);
}

// A hand's pixels, set on the still background and averaged, are the frame
// shown wherever the hand lies; a block the edge cuts is left out.
void TestSmoothFrame::averagedStampIsTheStampOverTheBackground()
{
    QFETCH(int, factor);
    QFETCH(QSize, size);
    const QImage fine = stillPicture(size);
    const BlockImage background(fine, factor, qRgb(128, 128, 128));
    Canvas scratch;
    scratch.setSize(size.width(), size.height());
    // A slanted wide line to past the corner, with a disc where it starts,
    // and apart from them, as an hour hand is from a minute hand, an upright one.
    const CanvasStamp hand = scratch.capture(QRect(QPoint(0, 0), size), [&](Canvas &c) {
        c.Pen.Color = Colors::clNavy;
        c.Pen.Width = 3;
        // Starts a third of the way across, clear of the upright line at column 3, so rows that
        // cross both have two separate runs. The end beyond the corner makes the hand reach the
        // right and bottom edges.
        c.MoveTo(size.width() / 3, size.height() / 2);
        c.LineTo(size.width() + 5, size.height() + 3);
        c.MoveTo(3, 0);
        c.LineTo(3, size.height());
        c.Brush.setColor(Colors::clRed);
        c.Ellipse(size.width() / 3 - 4, size.height() / 2 - 4, size.width() / 3 + 4,
                  size.height() / 2 + 4);
    });
    const AveragedStamp averaged(hand, background);

    QImage withHand = fine;
    // The hand was captured from (0, 0), so setting it there keeps its pixels on the same blocks
    // as in the averaged stamp.
    hand.setOn(withHand, QPoint(0, 0));
    // Rounded down, so cut blocks have no pixel here: 61 x 44 with factor 3 gives 20 x 14.
    // reduceFrame then writes every pixel of the expected image, which needs no fill.
    const QSize whole(size.width() / factor, size.height() / factor);
    QImage expected(whole, QImage::Format_ARGB32_Premultiplied);
    const QRect all(QPoint(0, 0), whole);
    reduceFrame(withHand, factor, qRgb(128, 128, 128), expected, {&all, 1});
    // The blocks the hand's pixels lie in, row by row.
    QImage touched(whole, QImage::Format_Mono);
    touched.fill(0);
    hand.forEachRun([&](int row, int left, int right) {
        // The run includes its right end: with factor 3, pixels 7 to 10 touch blocks 2 and 3.
        for (int x = left / factor; x <= right / factor; ++x) {
            // Pixels in a cut block fall outside this image: at width 61, pixel 60 belongs to
            // block 20, while the last column is 19.
            if (x < whole.width() && row / factor < whole.height())
                touched.setPixel(x, row / factor, 1);
        }
    });

    QImage shown(whole, QImage::Format_ARGB32_Premultiplied);
    shown.fill(untouched);
    for (int row = 0; row < whole.height(); ++row) {
        averaged.copyTo(shown, row, 0, whole.width() - 1);
        // It keeps the blocks the hand touches and no others, left to right.
        int lastRight = -2;
        for (const AveragedStamp::Span &span : averaged.spans(row)) {
            QVERIFY(span.left > lastRight + 1);
            lastRight = span.right;
        }
        for (int x = 0; x < whole.width(); ++x) {
            const bool kept = shown.pixel(x, row) != untouched;
            // pixelIndex() reads the stored bit, where pixel() would return a colour from the
            // image's table.
            QCOMPARE(kept, touched.pixelIndex(x, row) == 1);
            if (kept)
                QCOMPARE(hex(shown.pixel(x, row)), hex(expected.pixel(x, row)));
        }
        const ColumnSpan hull = averaged.hull(row);
        // front() and back() need at least one span, so rows the hand does not touch are passed
        // over.
        if (!hull.isEmpty()) {
            QCOMPARE(hull.left, averaged.spans(row).front().left);
            QCOMPARE(hull.right, averaged.spans(row).back().right);
        }
    }
    QVERIFY(averaged.bottom() < whole.height());
    // When bottom() is the last whole row, this asks for a row below the grid, which must also
    // give an empty result.
    QVERIFY(averaged.spans(averaged.bottom() + 1).empty());
}

// A core application is enough, as the tests work only on images in memory and draw no text.
QTEST_GUILESS_MAIN(TestSmoothFrame)
#include "tst_smoothframe.moc"
