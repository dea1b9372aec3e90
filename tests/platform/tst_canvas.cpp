/*
 * Draws small scenes on Canvas and judges them by the pixels they leave. Most tests set a pen and
 * brush, draw, and reduce the image to a list of points of one colour or to its bounds. Scenes
 * that must come out alike under different conditions are held as Drawing functions, so the same
 * calls can run at several pixel ratios, into a stamp, or on a canvas that keeps only a window.
 * Many tests rely on the state of a fresh canvas: white pixels and a black pen one pixel wide.
 */
#include "canvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QTest>
#include <functional>

using Drawing = std::function<void(Canvas &)>;
// Lets Qt Test keep a Drawing in a QVariant, as the data columns below require.
Q_DECLARE_METATYPE(Drawing)

namespace {

const QColor white = toQColor(Colors::clWhite);
const QColor red = toQColor(Colors::clRed);
const QColor black = toQColor(Colors::clBlack);

// The pixels of `canvas` in `colour`, as a list of points, row by row.
QList<QPoint> pixelsIn(const Canvas &canvas, const QColor &colour)
{
    // The match is exact, so a blended pixel belongs to no colour. Coordinates here are logical
    // and index the image directly, which holds only at ratio 1. The order, top row first and left
    // to right, matters to tests that compare the whole list.
    QList<QPoint> points;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.image().pixelColor(x, y) == colour)
                points << QPoint(x, y);
        }
    }
    return points;
}

// `drawing` on a canvas of `size` at `ratio` device pixels per logical one.
QImage drawnAt(qreal ratio, QSize size, const Drawing &drawing)
{
    Canvas canvas;
    canvas.setDevicePixelRatio(ratio);
    canvas.setSize(size.width(), size.height());
    drawing(canvas);
    QImage image = canvas.image();
    // The ratio is only a tag on the finished image. Setting it to 1 lets pictures drawn at
    // different ratios be compared by their pixels alone.
    image.setDevicePixelRatio(1);
    return image;
}

QRect boundsOf(const QList<QPoint> &points)
{
    // Uniting with a null rectangle gives the other one, so the first point starts the bounds, and
    // an empty list yields QRect(), the value that rows drawing nothing expect.
    QRect bounds;
    for (const QPoint &p : points)
        bounds = bounds.united(QRect(p, QSize(1, 1)));
    return bounds;
}

} // namespace

class TestCanvas : public QObject
{
    Q_OBJECT

private slots:
    // Corners (1,1) and (6,4) cover columns 1 to 5 and rows 1 to 3, hence 5 x 3 pixels. Swapped
    // corners cover the same box, and equal x values cover nothing however tall the box is. An
    // ellipse must reach all four sides of the same area.
    void boxesLeaveOutTheirRightAndBottomEdges_data()
    {
        QTest::addColumn<bool>("ellipse");
        QTest::addColumn<QRect>("box"); // as x1, y1 and x2, y2 in the width and height
        QTest::addColumn<QRect>("covered");
        QTest::newRow("one-pixel rectangle") << false << QRect(2, 2, 3, 3) << QRect(2, 2, 1, 1);
        QTest::newRow("rectangle") << false << QRect(1, 1, 6, 4) << QRect(1, 1, 5, 3);
        QTest::newRow("corners given the other way round")
            << false << QRect(6, 4, 1, 1) << QRect(1, 1, 5, 3);
        QTest::newRow("empty rectangle") << false << QRect(3, 3, 3, 8) << QRect();
        QTest::newRow("ellipse") << true << QRect(0, 0, 10, 8) << QRect(0, 0, 10, 8);
        QTest::newRow("ellipse off the origin")
            << true << QRect(3, 2, 12, 14) << QRect(3, 2, 9, 12);
    }

    void boxesLeaveOutTheirRightAndBottomEdges()
    {
        QFETCH(bool, ellipse);
        QFETCH(QRect, box);
        QFETCH(QRect, covered);
        Canvas canvas;
        canvas.setSize(16, 16);
        // Pen and brush share one colour so that outline and filling are measured together.
        canvas.Pen.Color = Colors::clRed;
        canvas.Brush.setColor(Colors::clRed);
        const int x1 = box.x(), y1 = box.y(), x2 = box.width(), y2 = box.height();
        ellipse ? canvas.Ellipse(x1, y1, x2, y2) : canvas.Rectangle(x1, y1, x2, y2);
        QCOMPARE(boundsOf(pixelsIn(canvas, red)), covered);
    }

    // A pixel belongs to the polygon if its centre lies inside, so the box from (2,3) to (7,6)
    // fills 5 x 3 = 15 pixels in either direction of travel. In the slanted row, pixel rows 0 to 7
    // hold 0, 1, 1, 2, 2, 3, 3 and 4 pixels, 16 together. The clipped box keeps columns 0 to 3 and
    // rows 0 to 2, which makes 12.
    void polygonsFillThePixelsInside_data()
    {
        QTest::addColumn<QPolygon>("polygon");
        QTest::addColumn<QRect>("covered");
        QTest::addColumn<int>("pixels");
        QTest::newRow("box corners as Rectangle leaves out the right and bottom edges")
            << QPolygon({{2, 3}, {7, 3}, {7, 6}, {2, 6}}) << QRect(2, 3, 5, 3) << 15;
        QTest::newRow("box corners the other way round")
            << QPolygon({{8, 7}, {8, 3}, {2, 3}, {2, 7}}) << QRect(2, 3, 6, 4) << 24;
        // The slanted edge passes no pixel centre: row y holds the x < y / 2 - 1/4.
        QTest::newRow("slanted edge")
            << QPolygon({{0, 0}, {4, 8}, {0, 8}}) << QRect(0, 1, 4, 7) << 16;
        QTest::newRow("clipped to the image")
            << QPolygon({{-5, -5}, {4, -5}, {4, 3}, {-5, 3}}) << QRect(0, 0, 4, 3) << 12;
        QTest::newRow("line covers nothing") << QPolygon({{1, 1}, {9, 9}, {5, 5}}) << QRect() << 0;
        QTest::newRow("two points cover nothing")
            << QPolygon(QList<QPoint>{{1, 1}, {9, 9}}) << QRect() << 0;
    }

    void polygonsFillThePixelsInside()
    {
        QFETCH(QPolygon, polygon);
        Canvas canvas;
        canvas.setSize(16, 16);
        // The pen differs from both the filling and the background, so an outline would leave
        // pixels that are neither red nor white and upset the sum at the end.
        canvas.Pen.Color = Colors::clBlack;
        canvas.Brush.setColor(Colors::clRed);
        canvas.Polygon(polygon);
        const QList<QPoint> filled = pixelsIn(canvas, red);
        QTEST(boundsOf(filled), "covered");
        QTEST(int(filled.size()), "pixels");
        // Not outlined, and not blended at slanted edges.
        QCOMPARE(pixelsIn(canvas, white).size() + filled.size(), 16 * 16);
    }

    void clearBrushDrawsNoPolygon()
    {
        Canvas canvas;
        canvas.setSize(8, 8);
        canvas.Brush.setStyle(BrushStyle::Clear);
        canvas.Polygon(QPolygon({{0, 0}, {8, 0}, {8, 8}, {0, 8}}));
        QCOMPARE(pixelsIn(canvas, white).size(), 64);
        canvas.setSize(0, 0);
        // Setting a colour makes the brush solid again, so this polygon would really be filled. On
        // a canvas without pixels the call only has to return.
        canvas.Brush.setColor(Colors::clRed);
        canvas.Polygon(QPolygon({{0, 0}, {8, 0}, {8, 8}, {0, 8}}));
    }

    // The box from (1,1) to (6,5) has its outline in columns 1 and 5 and rows 1 and 4. The pixel
    // at (3,2) lies within it and (6,1) just beyond it, so both stay white.
    void clearBrushOnlyOutlines()
    {
        Canvas canvas;
        canvas.setSize(8, 8);
        canvas.Pen.Color = Colors::clBlack;
        canvas.Brush.setStyle(BrushStyle::Clear);
        canvas.Rectangle(1, 1, 6, 5);
        QCOMPARE(canvas.image().pixelColor(1, 4), black);
        QCOMPARE(canvas.image().pixelColor(5, 1), black);
        QCOMPARE(canvas.image().pixelColor(3, 2), white);
        QCOMPARE(canvas.image().pixelColor(6, 1), white);
    }

    void settingABrushColourMakesItSolid()
    {
        CanvasBrush brush;
        brush.setStyle(BrushStyle::Clear);
        brush.setColor(Colors::clNavy);
        QCOMPARE(brush.style(), BrushStyle::Solid);
    }

    // The end point itself stays undrawn whichever way the line runs, so lines joined end to end
    // do not draw the shared pixel twice.
    void linesLeaveOutTheirEndPoint_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QPoint>("lastDrawn");
        QTest::newRow("right") << QPoint(0, 0) << QPoint(5, 0) << QPoint(4, 0);
        QTest::newRow("left") << QPoint(9, 3) << QPoint(5, 3) << QPoint(6, 3);
        QTest::newRow("up") << QPoint(99, 13) << QPoint(99, 5) << QPoint(99, 6);
        QTest::newRow("diagonal") << QPoint(1, 1) << QPoint(6, 6) << QPoint(5, 5);
    }

    void linesLeaveOutTheirEndPoint()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QPoint, lastDrawn);
        Canvas canvas;
        canvas.setSize(120, 20);
        canvas.MoveTo(from.x(), from.y());
        canvas.LineTo(to.x(), to.y());
        QCOMPARE(canvas.image().pixelColor(from), black);
        QCOMPARE(canvas.image().pixelColor(lastDrawn), black);
        QCOMPARE(canvas.image().pixelColor(to), white);
        // The line has one pixel for each step along its longer axis: from (1,1) to (6,6) that is
        // 5, with the end left out.
        QCOMPARE(pixelsIn(canvas, black).size(),
                 std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y())));
    }

    void widePenCoversItsWidth()
    {
        Canvas canvas;
        canvas.setSize(20, 20);
        canvas.Pen.Width = 3;
        canvas.MoveTo(2, 10);
        canvas.LineTo(17, 10);
        int rows = 0;
        // Column 9 lies far from both ends of the line, so their shape has no influence; each
        // black pixel found there adds one.
        for (int y = 0; y < 20; ++y)
            rows += canvas.image().pixelColor(9, y) == black;
        QCOMPARE(rows, 3);
    }

    void textStandsOnItsTopLeftCorner_data()
    {
        QTest::addColumn<bool>("clearBrush");
        QTest::newRow("clear brush keeps the background") << true;
        QTest::newRow("solid brush fills the text's box") << false;
    }

    void textStandsOnItsTopLeftCorner()
    {
        QFETCH(bool, clearBrush);
        Canvas canvas;
        canvas.setSize(80, 60);
        canvas.Pen.Color = Colors::clAqua;
        canvas.Brush.setColor(Colors::clAqua);
        canvas.Rectangle(0, 0, 80, 60);

        canvas.Font.Size = 20;
        canvas.Font.Color = Colors::clRed;
        canvas.Brush.setColor(Colors::clYellow);
        // The style has to be set after the colour, because setting a colour turns the brush
        // solid.
        if (clearBrush)
            canvas.Brush.setStyle(BrushStyle::Clear);
        canvas.TextOut(10, 12, QStringLiteral("8"));

        // The expected box comes from the canvas's own measurements, so the test ties TextOut to
        // TextWidth and TextHeight: callers may rely on them to reserve room.
        const QRect box(10, 12, canvas.TextWidth(QStringLiteral("8")),
                        canvas.TextHeight(QStringLiteral("8")));
        const QColor background = toQColor(clearBrush ? Colors::clAqua : Colors::clYellow);
        // The box's top-left pixel lies in the font's leading, behind no glyph.
        QCOMPARE(canvas.image().pixelColor(box.topLeft()), background);
        QRect ink;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const QColor c = canvas.image().pixelColor(x, y);
                // Anything that is neither of the two background colours counts as ink, including
                // the blended pixels at the edges of the glyph, which a search for pure red would
                // miss.
                if (c != toQColor(Colors::clAqua) && c != toQColor(Colors::clYellow))
                    ink = ink.united(QRect(x, y, 1, 1));
            }
        }
        QVERIFY(!ink.isEmpty());
        QVERIFY2(box.contains(ink), qPrintable(QStringLiteral("ink outside the text's box")));
        // Yellow may appear only if the brush was solid, so the absence of yellow has to match the
        // flag.
        QCOMPARE(pixelsIn(canvas, toQColor(Colors::clYellow)).isEmpty(), clearBrush);
    }

    void textHeightIsTheFullLineHeight()
    {
        Canvas canvas;
        canvas.Font.Size = 14;
        canvas.Font.Bold = true;
        const QFontMetrics metrics(canvas.Font.toQFont());
        // The height belongs to the font and not to the text: ascent plus descent, without extra
        // line spacing. A lone "-" is therefore as tall as "Xg".
        QCOMPARE(canvas.TextHeight(QStringLiteral("Xg")), metrics.ascent() + metrics.descent());
        QCOMPARE(canvas.TextHeight(QStringLiteral("-")), canvas.TextHeight(QStringLiteral("Xg")));
        QCOMPARE(canvas.TextWidth(QStringLiteral("00")), 2 * canvas.TextWidth(QStringLiteral("0")));
    }

    // A point is 1/72 inch, so pixels are points x 96 / 72, rounded: 8 gives 10.67 and so 11, 10
    // gives 13.33 and so 13. For 2000000000 the product no longer fits an int, so the cap must
    // also hold for such input.
    void fontPointsArePixelsAt96Dpi_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("pixels");
        QTest::newRow("8") << 8 << 11;
        QTest::newRow("10") << 10 << 13;
        QTest::newRow("20") << 20 << 27;
        QTest::newRow("negative counts as its size") << -10 << 13;
        QTest::newRow("0 is the default size, as 8") << 0 << 11;
        QTest::newRow("absurd sizes are capped") << 2000000000 << CanvasFont::MaxPixels;
    }

    void fontPointsArePixelsAt96Dpi()
    {
        QFETCH(int, points);
        CanvasFont font;
        font.Size = points;
        QTEST(font.pixelSize(), "pixels");
    }

    void assignCopiesNameSizeColourAndStyle()
    {
        CanvasFont italic{QStringLiteral("Verdana"), 12, Colors::clNavy};
        // Italic is not among the values in the braces above; setting it makes the comparison
        // cover the style as well as name, size and colour.
        italic.Italic = true;
        CanvasFont font;
        font.Assign(italic);
        QCOMPARE(font, italic);
    }

    void drawCopiesOpaquelyAndClips()
    {
        Canvas source;
        source.setSize(3, 2);
        source.Pen.Color = Colors::clRed;
        source.Brush.setColor(Colors::clRed);
        source.Rectangle(0, 0, 3, 2);

        Canvas canvas;
        canvas.setSize(6, 6);
        canvas.Draw(2, 3, source);
        // At (-2,-1) only the source's last pixel, (2,1), still falls on the canvas, at (0,0). It
        // heads the expected list because that runs row by row.
        canvas.Draw(-2, -1, source);
        QCOMPARE(pixelsIn(canvas, red),
                 QList<QPoint>({{0, 0}, {2, 3}, {3, 3}, {4, 3}, {2, 4}, {3, 4}, {4, 4}}));
    }

    // Boxes, one-pixel lines, polygons, clips and copies cover at ratio 2
    // exactly the device pixels of the logical pixels they cover at ratio 1.
    void doubleRatioCoversTheSameLogicalPixels_data()
    {
        QTest::addColumn<Drawing>("drawing");
        QTest::newRow("filled outlined rectangle") << Drawing([](Canvas &c) {
            c.Pen.Color = Colors::clRed;
            c.Brush.setColor(Colors::clBlue);
            c.Rectangle(1, 2, 9, 7);
        });
        QTest::newRow("one-pixel lines both ways") << Drawing([](Canvas &c) {
            c.Pen.Color = Colors::clRed;
            c.MoveTo(0, 0);
            c.LineTo(11, 5);
            c.MoveTo(10, 1);
            c.LineTo(2, 9);
        });
        // All edges run along pixel borders, which a ratio of 2 keeps in place. A slanted edge
        // would be resolved more finely at ratio 2, so it is tested separately below.
        QTest::newRow("polygon with square corners") << Drawing([](Canvas &c) {
            c.Brush.setColor(Colors::clNavy);
            c.Polygon(QPolygon({{1, 1}, {10, 1}, {10, 4}, {5, 4}, {5, 9}, {1, 9}}));
        });
        QTest::newRow("clipped box and line") << Drawing([](Canvas &c) {
            // The box and the line both reach beyond this rectangle, so what remains of them shows
            // whether the clip ends on the same logical pixels at either ratio.
            c.setClipRect(QRect(2, 2, 5, 4));
            c.Brush.setColor(Colors::clLime);
            c.Rectangle(0, 0, 12, 12);
            c.Pen.Color = Colors::clRed;
            c.MoveTo(0, 3);
            c.LineTo(12, 3);
        });
        QTest::newRow("draw and restore") << Drawing([](Canvas &c) {
            Canvas saved;
            // The inner canvases take over the ratio of the outer one, so their pixels correspond
            // one to one when copied.
            saved.setDevicePixelRatio(c.devicePixelRatio());
            saved.setSize(c.width(), c.height());
            saved.Brush.setColor(Colors::clYellow);
            saved.Rectangle(0, 0, 12, 10);
            Canvas part;
            part.setDevicePixelRatio(c.devicePixelRatio());
            part.setSize(3, 2);
            part.Brush.setColor(Colors::clRed);
            part.Rectangle(0, 0, 3, 2);
            c.Draw(0, 0, saved);
            c.Draw(7, 6, part);
            c.Draw(-1, -1, part);
            c.Brush.setColor(Colors::clBlack);
            c.Rectangle(2, 2, 10, 8);
            c.Restore(QRect(4, 3, 3, 2), saved);
        });
    }

    void doubleRatioCoversTheSameLogicalPixels()
    {
        QFETCH(Drawing, drawing);
        const QSize size(12, 10);
        const QImage single = drawnAt(1, size, drawing);
        const QImage twice = drawnAt(2, size, drawing);
        QCOMPARE(twice.size(), size * 2);
        // The fast transformation repeats pixels without blending, turning each into a block of 2
        // x 2. This is exactly how the shapes of this test should look at ratio 2; smooth scaling
        // would mix neighbouring colours.
        QCOMPARE(twice, single.scaled(size * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }

    // Text and round shapes at ratio 2 have detail finer than a logical pixel:
    // they are not a 1x picture blown up.
    void doubleRatioDrawsFinerThanALogicalPixel_data()
    {
        QTest::addColumn<Drawing>("drawing");
        QTest::newRow("text") << Drawing([](Canvas &c) {
            c.Font.Size = 12;
            c.Brush.setStyle(BrushStyle::Clear);
            c.TextOut(1, 1, QStringLiteral("8:5"));
        });
        QTest::newRow("ellipse") << Drawing([](Canvas &c) {
            c.Pen.Color = Colors::clGreen;
            c.Brush.setColor(Colors::clRed);
            c.Ellipse(1, 1, 23, 19);
        });
        QTest::newRow("slanted polygon") << Drawing([](Canvas &c) {
            c.Brush.setColor(Colors::clNavy);
            c.Polygon(QPolygon({{1, 1}, {22, 5}, {8, 18}}));
        });
        QTest::newRow("wide line") << Drawing([](Canvas &c) {
            c.Pen.Width = 3;
            c.MoveTo(2, 2);
            c.LineTo(21, 13);
        });
    }

    void doubleRatioDrawsFinerThanALogicalPixel()
    {
        QFETCH(Drawing, drawing);
        const QImage twice = drawnAt(2, QSize(24, 20), drawing);
        int split = 0; // logical pixels whose four device pixels differ
        // Steps of two visit each logical pixel once, by its top-left device pixel. Both sides of
        // the image are even, 48 x 40, so the neighbours read below exist.
        for (int y = 0; y < twice.height(); y += 2) {
            for (int x = 0; x < twice.width(); x += 2) {
                const QRgb first = twice.pixel(x, y);
                if (twice.pixel(x + 1, y) != first || twice.pixel(x, y + 1) != first ||
                    twice.pixel(x + 1, y + 1) != first)
                    ++split;
            }
        }
        // An enlarged 1x picture would have no split block at all. More than 8 of the 480 blocks
        // must differ inside, so a few stray pixels are not enough.
        QVERIFY2(split > 8, qPrintable(QString::number(split)));
    }

    // A stamp sets exactly what the drawing would set, over any background,
    // and nothing outside the area it was captured in.
    void stampSetsWhatTheDrawingSets_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<Drawing>("drawing");
        const Drawing hand = [](Canvas &c) {
            c.setClipRect(QRect(2, 2, 20, 16));
            c.Pen.Width = 2;
            c.Pen.Color = Colors::clRed;
            c.MoveTo(12, 10);
            c.LineTo(23, 1);
            // The pen keeps its width between calls, so without this the dot would get an outline
            // two pixels wide.
            c.Pen.Width = 1;
            c.Brush.setColor(Colors::clRed);
            c.Ellipse(10, 6, 16, 14);
            // Ends the clip within the drawing itself, so that it does not carry over to whatever
            // the same canvas draws next.
            c.setClipRect(QRect());
        };
        const Drawing twoColours = [](Canvas &c) {
            c.Pen.Color = Colors::clNavy;
            c.Brush.setColor(Colors::clYellow);
            c.Rectangle(3, 3, 11, 9);
            c.Brush.setColor(Colors::clBlack);
            c.Polygon(QPolygon({{12, 2}, {21, 6}, {14, 17}}));
        };
        QTest::newRow("clipped wide line and dot") << qreal(1) << hand;
        QTest::newRow("clipped wide line and dot, ratio 2") << qreal(2) << hand;
        QTest::newRow("boxes and polygons in several colours") << qreal(1) << twoColours;
        // At ratio 1.5 the logical column 3 begins at device position 4.5, so the stamp and the
        // direct drawing also have to agree on how such edges are rounded.
        QTest::newRow("boxes and polygons, ratio 1.5") << qreal(1.5) << twoColours;
    }

    void stampSetsWhatTheDrawingSets()
    {
        QFETCH(qreal, ratio);
        QFETCH(Drawing, drawing);
        const QSize size(24, 20);
        Canvas scratch;
        scratch.setDevicePixelRatio(ratio);
        scratch.setSize(size.width(), size.height());
        // Runs the drawing on the scratch canvas and keeps the pixels it sets, together with an
        // area of rectangles that enclose them.
        const CanvasStamp stamp = scratch.capture(QRect(QPoint(0, 0), size), drawing);
        QVERIFY(!stamp.isEmpty());
        // Its area holds every pixel it sets.
        {
            Canvas blank;
            blank.setDevicePixelRatio(ratio);
            blank.setSize(size.width(), size.height());
            // QImage copies share their data until one is written to, so this one still shows the
            // blank canvas after the stamp.
            const QImage before = blank.image();
            blank.stamp(stamp);
            QRegion inside;
            for (const QRect &rect : stamp.area())
                inside += blank.toDevice(rect);
            for (int y = 0; y < before.height(); ++y) {
                for (int x = 0; x < before.width(); ++x) {
                    // The check goes one way only: each changed pixel must lie in the area, but
                    // the area may also hold pixels that the stamp leaves alone.
                    if (blank.image().pixel(x, y) != before.pixel(x, y))
                        QVERIFY2(inside.contains(QPoint(x, y)),
                                 qPrintable(QString("%1,%2").arg(x).arg(y)));
                }
            }
        }

        // Over stripes of two colours, one of them the background the
        // capture might be taken for.
        Canvas drawn;
        Canvas stamped;
        for (Canvas *canvas : {&drawn, &stamped}) {
            canvas->setDevicePixelRatio(ratio);
            canvas->setSize(size.width(), size.height());
            // Stripes begin at 0, 3, 6 and so on; those at an odd x are green and the others
            // white. The pen follows the brush, so the stripes have no outline of another colour.
            for (int x = 0; x < size.width(); x += 3) {
                canvas->Brush.setColor(x % 2 ? Colors::clGreen : Colors::clWhite);
                canvas->Pen.Color = canvas->Brush.color();
                canvas->Rectangle(x, 0, x + 3, size.height());
            }
        }
        drawing(drawn);
        stamped.stamp(stamp);
        QCOMPARE(stamped.image(), drawn.image());

        // Captured in part of the canvas, it leaves the rest alone.
        const CanvasStamp part = scratch.capture(QRect(0, 0, 12, 20), drawing);
        Canvas half;
        half.setDevicePixelRatio(ratio);
        half.setSize(size.width(), size.height());
        half.stamp(part);
        const QImage image = half.image();
        // The first device column that belongs to logical column 12, the one after the captured
        // part: 12 at ratio 1, 18 at 1.5 and 24 at 2.
        const int right = half.toDevice(QRect(12, 0, 1, 1)).left();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = right; x < image.width(); ++x)
                QCOMPARE(image.pixelColor(x, y), white);
        }
    }

    // A stamp's area has to follow a slanted line in several rectangles. One box around the whole
    // line would be correct too, but would make callers treat far more pixels as changed than
    // there are.
    void stampOfASlantedLineCoversLessThanItsBox()
    {
        Canvas canvas;
        canvas.setSize(100, 100);
        const CanvasStamp stamp = canvas.capture(QRect(0, 0, 100, 100), [](Canvas &c) {
            c.Pen.Width = 2;
            c.MoveTo(5, 5);
            c.LineTo(90, 95);
        });
        qsizetype covered = 0;
        QRect bounds;
        for (const QRect &rect : stamp.area()) {
            covered += qsizetype(rect.width()) * rect.height();
            bounds |= rect;
        }
        QVERIFY(bounds.contains(QRect(6, 6, 80, 80)));
        // The limit is a quarter of a 90 x 90 box, 2025 pixels, while the bounds check above makes
        // sure that the small sum does not come from an area missing part of the line.
        QVERIFY2(covered < 90 * 90 / 4, qPrintable(QString::number(covered)));
    }

    void stampFromALargerCanvasStaysInside()
    {
        Canvas large;
        large.setSize(30, 30);
        const CanvasStamp stamp = large.capture(QRect(0, 0, 30, 30), [](Canvas &c) {
            c.Brush.setColor(Colors::clRed);
            c.Rectangle(0, 0, 30, 30);
        });
        Canvas small;
        small.setSize(10, 10);
        small.stamp(stamp);
        Canvas none;
        // This canvas was never given a size and so has no pixels to set. The stamp must pass over
        // it, as it must pass over the part that lies beyond the small canvas.
        none.stamp(stamp);
        QCOMPARE(small.width(), 10);
    }

    // A canvas that keeps only a window of its pixels draws there exactly
    // what the whole canvas draws, at whole and fractional ratios.
    void aWindowKeepsWhatTheWholeCanvasDraws_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QRect>("window");
        QTest::newRow("ratio 1, inside") << qreal(1) << QRect(7, 5, 20, 13);
        QTest::newRow("ratio 3, inside") << qreal(3) << QRect(7, 5, 20, 13);
        QTest::newRow("ratio 3, over the edge") << qreal(3) << QRect(30, 20, 40, 40);
        QTest::newRow("ratio 3.75, moved to a whole pixel") << qreal(3.75) << QRect(7, 5, 20, 13);
        QTest::newRow("ratio 6, one pixel") << qreal(6) << QRect(20, 12, 1, 1);
    }

    void aWindowKeepsWhatTheWholeCanvasDraws()
    {
        QFETCH(qreal, ratio);
        QFETCH(QRect, window);
        const auto scene = [](Canvas &c) {
            Canvas hands;
            hands.setDevicePixelRatio(c.devicePixelRatio());
            // The hand is captured on a canvas that itself keeps only a window, so the scene also
            // tests capture() there, in the coordinates of the whole canvas.
            hands.setSize(c.width(), c.height(), QRect(10, 0, 30, 30));
            const CanvasStamp hand = hands.capture(QRect(10, 0, 30, 30), [](Canvas &h) {
                h.Pen = CanvasPen{Colors::clMaroon, 3};
                h.MoveTo(12, 2);
                h.LineTo(36, 27);
            });
            c.Pen = CanvasPen{Colors::clRed, 1};
            c.Brush.setColor(Colors::clBlue);
            c.Rectangle(1, 2, 30, 17);
            c.Ellipse(5, 3, 38, 30);
            c.Pen = CanvasPen{Colors::clNavy, 4};
            c.MoveTo(0, 29);
            c.LineTo(39, 1);
            c.Pen = CanvasPen{Colors::clLime, 1};
            c.MoveTo(2, 27);
            c.LineTo(35, 4);
            c.Brush.setColor(Colors::clYellow);
            c.Polygon(QPolygon({{3, 20}, {20, 9}, {26, 24}}));
            c.setClipRect(QRect(4, 4, 25, 14));
            c.Font.Size = 11;
            c.Brush.setStyle(BrushStyle::Clear);
            c.TextOut(6, 6, QStringLiteral("10:08:37"));
            c.setClipRect(QRect());
            c.stamp(hand);
        };
        Canvas whole;
        whole.setDevicePixelRatio(ratio);
        whole.setSize(40, 30);
        scene(whole);
        Canvas part;
        part.setDevicePixelRatio(ratio);
        part.setSize(40, 30, window);
        // The kept window may be larger than the one asked for, since it has to start on a whole
        // device pixel; it must not lose any requested part that lies on the canvas.
        QVERIFY(part.window().contains(window.intersected(QRect(0, 0, 40, 30))));
        scene(part);
        // imageAt() tells where the kept image begins among the device pixels of the whole one, so
        // this rectangle cuts the matching piece out of the full picture.
        const QRect kept(part.imageAt(), part.image().size());
        QVERIFY(QRect(QPoint(0, 0), whole.image().size()).contains(kept));
        QCOMPARE(part.image(), whole.image().copy(kept));

        // Moved, it keeps what both windows cover and is white elsewhere.
        part.setWindow(window.translated(3, 2));
        const QRect moved(part.imageAt(), part.image().size());
        // The points are device positions on the whole canvas, and subtracting the window's corner
        // turns them into positions in the kept image. At ratio 1 the window at (7,5) moves to
        // (10,7): its top-left pixel was kept before and must survive, while its bottom-right one
        // is new and so white.
        for (const QPoint p : {moved.topLeft(), moved.bottomRight(), moved.center()}) {
            const QRgb shown = part.image().pixel(p - moved.topLeft());
            QCOMPARE(shown, kept.contains(p) ? whole.image().pixel(p) : white.rgb());
        }
    }

    void resizingDiscardsTheContents()
    {
        Canvas canvas;
        canvas.setSize(4, 4);
        canvas.Brush.setColor(Colors::clRed);
        canvas.Rectangle(0, 0, 4, 4);
        canvas.setSize(5, 3);
        QCOMPARE(canvas.width(), 5);
        // All 5 x 3 = 15 pixels are white, so nothing of the red square survives, not even where
        // the old and new sizes overlap.
        QCOMPARE(pixelsIn(canvas, white).size(), 15);
        // A negative width counts as 0, which leaves a canvas without pixels; the two drawing
        // calls at the end only have to return.
        canvas.setSize(-4, 2);
        QCOMPARE(canvas.width(), 0);
        canvas.Rectangle(0, 0, 4, 4);
        canvas.TextOut(0, 0, QStringLiteral("x"));
    }
};

// Fonts and their metrics need a running GUI application, which this macro creates before the
// tests.
QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
