#pragma once

#include "conversions.h"

#include <QFont>

class QWidget;

// The looks the windows give their controls, as they were designed with.

// A font sized in pixels.
QFont pixelFont(const QString &family, int pixels, bool bold = false, bool italic = false,
                bool underline = false);

// Gives `widget` a text colour in every role a control draws its text in: a
// label's, a button's or a check box's, an edit's.
void setTextColor(QWidget *widget, TColor color);

// Gives `widget` a text colour for its window text alone, what a label's text
// is drawn in; its other roles keep the style's colours.
void setWindowTextColor(QWidget *widget, TColor color);
