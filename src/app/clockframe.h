#pragma once

#include "canvas.h"
#include "clocklayout.h"

#include <QString>

// The drawing passes of the clock's frame, each over a Canvas and the layout.

// A framed window on the face, centred on it: the date window just above the
// middle (`above`), the AM/PM window just below. Sized for `measured`, showing
// `shown` in navy. The font's name and size are set, its style kept; the pen
// keeps the width the face left.
void drawFaceWindow(Canvas &face, int diameter, const QString &fontName, int fontSize,
                    const QString &measured, const QString &shown, bool above);

// The hands from the centre, on a face whose top-left stands at `faceAt` in
// the canvas; the hands' ends are in the face's coordinates. The hour and
// minute hands move once a minute and lie under the second hand, which is
// drawn with the centre dot over it; drawHands draws all three.
void drawMinuteHands(Canvas &canvas, const ClockLayout &layout, QPoint faceAt, QPoint hour,
                     QPoint minute);
void drawSecondHand(Canvas &canvas, const ClockLayout &layout, QPoint faceAt, QPoint second);
void drawHands(Canvas &canvas, const ClockLayout &layout, QPoint faceAt, QPoint hour, QPoint minute,
               QPoint second);

// The boxes, in the canvas's coordinates, that hold what drawMinuteHands and
// drawSecondHand draw.
QRect minuteHandsBox(const ClockLayout &layout, QPoint faceAt, QPoint hour, QPoint minute);
QRect secondHandBox(const ClockLayout &layout, QPoint faceAt, QPoint second);

// The digital panel's frame and background, in a canvas of the panel's size.
void drawPanelFrame(Canvas &panel, TColor background);

// The x at which the standard-font lines start inside the panel: 4 pixels in
// from the widest box's left, so the lines line up and none runs over the
// panel's frame, whichever line is the widest.
inline constexpr int panelTextLeft = 4;
