#pragma once

#include "canvas.h"

#include <functional>
#include <optional>

class QWidget;

// Picks a font with its colour: the font dialog with a colour box beside it.
// Returns no value when the user cancels.
using FontPicker =
    std::function<std::optional<CanvasFont>(const CanvasFont &current, QWidget *parent)>;
std::optional<CanvasFont> pickFont(const CanvasFont &current, QWidget *parent);

// A canvas font as a QFont sized in points, and back (the colour stays as it was).
QFont toPointFont(const CanvasFont &font);
CanvasFont fromPointFont(const QFont &font, TColor color);

// What the font dialog opens on for `font`: the family actually drawn in
// place of the stored name (the dialog lists no name that fontconfig
// substitutes), with the font's style.
QFont dialogFont(const CanvasFont &font);
// The font chosen in the dialog as a canvas font. A family left as the dialog
// opened on keeps the stored name of `current`.
CanvasFont fromDialogFont(const QFont &chosen, const CanvasFont &current, TColor color);
