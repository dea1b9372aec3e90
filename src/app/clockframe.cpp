/*
 * Draws the parts of the clock that go over a Canvas: the small windows on the face, the hands and
 * the digital panel's frame. It also works out the boxes that the hands fill, which the frame
 * composer uses to size, capture and put back pixels. Drawing and boxes therefore have to change
 * together: a wider pen or larger dot needs a wider box. The canvas keeps whatever pen, brush and
 * font a function leaves on it.
 */
#include "clockframe.h"

#include <algorithm>
#include <initializer_list>

void drawFaceWindow(Canvas &face, int diameter, const QString &fontName, int fontSize,
                    const QString &measured, const QString &shown, bool above)
{
    face.Font.Name = fontName;
    face.Font.Size = fontSize;
    // The font has to be set before this measuring. The extra 6 leaves 3 pixels on either side of
    // the text, which starts at x + 3.
    const int w = face.TextWidth(measured) + 6;
    const int h = face.TextHeight(measured) + 4;
    const int x = diameter / 2 - w / 2;
    // With a diameter of 200 and h of 20, the upper window spans 64 to 84 and the lower one starts
    // at 116, each 16 from the middle.
    const int y = above ? diameter / 2 - diameter / 12 - h : diameter / 2 + diameter / 12;

    // Black, yellow and white frames inside each other, with the pen width
    // the face last drew with.
    const TColor frames[] = {Colors::clBlack, Colors::clYellow, Colors::clWhite};
    for (int i = 0; i < 3; ++i) {
        face.Pen.Color = frames[i];
        face.Brush.setColor(frames[i]);
        face.Rectangle(x + i, y + i, x + w - i, y + h - i);
    }
    face.Pen.Color = Colors::clNavy;
    face.Font.Color = Colors::clNavy;
    face.Brush.setStyle(BrushStyle::Clear);
    face.TextOut(x + 3, y + 3, shown.toUpper());
}

namespace {

// The widest hand's pen reaches this far beyond the line's ends and sides.
constexpr int handReach = 3;

QRect centreDot(const ClockLayout &layout)
{
    return QRect(QPoint(layout.CentreX - 2, layout.CentreY - 4),
                 QPoint(layout.CentreX + 3, layout.CentreY + 3));
}

} // namespace

namespace {

void drawHand(Canvas &canvas, QPoint centre, QPoint end, int width, TColor color)
{
    canvas.Pen.Width = width;
    canvas.Pen.Color = color;
    canvas.MoveTo(centre.x(), centre.y());
    canvas.LineTo(end.x(), end.y());
}

// Works in the face's coordinates; callers translate the result. A centre of (99, 99) and an end
// of (99, 5) give x 96 to 102 and y 2 to 102.
QRect handBox(QPoint centre, std::initializer_list<QPoint> ends)
{
    QRect box(centre, centre);
    for (const QPoint end : ends)
        box |= QRect(end, end);
    return box.adjusted(-handReach, -handReach, handReach, handReach);
}

} // namespace

void drawMinuteHands(Canvas &canvas, const ClockLayout &layout, QPoint faceAt, QPoint hour,
                     QPoint minute)
{
    const QPoint centre = faceAt + QPoint(layout.CentreX, layout.CentreY);
    drawHand(canvas, centre, faceAt + hour, 4, Colors::clBlack);
    drawHand(canvas, centre, faceAt + minute, 3, Colors::clNavy);
}

void drawSecondHand(Canvas &canvas, const ClockLayout &layout, QPoint faceAt, QPoint second)
{
    const QPoint centre = faceAt + QPoint(layout.CentreX, layout.CentreY);
    drawHand(canvas, centre, faceAt + second, 2, Colors::clRed);
    // The dot's box is not widened for a pen, so its outline goes back to one pixel.
    canvas.Pen.Width = 1;
    canvas.Pen.Color = Colors::clRed;
    canvas.Brush.setColor(Colors::clRed);
    const QRect dot = centreDot(layout).translated(faceAt);
    // QRect's right and bottom are the last pixels inside, hence the + 1.
    canvas.Ellipse(dot.left(), dot.top(), dot.right() + 1, dot.bottom() + 1);
}

void drawHands(Canvas &canvas, const ClockLayout &layout, QPoint faceAt, QPoint hour, QPoint minute,
               QPoint second)
{
    drawMinuteHands(canvas, layout, faceAt, hour, minute);
    drawSecondHand(canvas, layout, faceAt, second);
}

QRect minuteHandsBox(const ClockLayout &layout, QPoint faceAt, QPoint hour, QPoint minute)
{
    return handBox(QPoint(layout.CentreX, layout.CentreY), {hour, minute}).translated(faceAt);
}

QRect secondHandBox(const ClockLayout &layout, QPoint faceAt, QPoint second)
{
    // handBox reaches 3 pixels above the centre but the dot reaches 4, so a hand pointing down
    // needs the dot's box added.
    return handBox(QPoint(layout.CentreX, layout.CentreY), {second})
        .united(centreDot(layout))
        .translated(faceAt);
}

void drawPanelFrame(Canvas &panel, TColor background)
{
    const int w = panel.width();
    const int h = panel.height();
    panel.Pen.Width = 2;
    panel.Pen.Color = Colors::clBlack;
    panel.Brush.setColor(Colors::clBlack);
    // Each later rectangle is one pixel further in and covers the middle, leaving a black and a
    // yellow rim.
    panel.Rectangle(0, 0, w, h);
    panel.Pen.Width = 1;
    panel.Pen.Color = Colors::clYellow;
    panel.Brush.setColor(Colors::clYellow);
    panel.Rectangle(1, 1, w - 1, h - 1);
    panel.Pen.Color = background;
    panel.Brush.setColor(background);
    panel.Rectangle(2, 2, w - 2, h - 2);
}
