/*
 * Builds fonts and recolours text by editing a copy of the widget's palette and setting it back.
 */
#include "widgetstyle.h"

#include <QWidget>

QFont pixelFont(const QString &family, int pixels, bool bold, bool italic, bool underline)
{
    QFont font(family);
    // Must be above zero: Qt ignores other sizes with a warning.
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

void setTextColor(QWidget *widget, TColor color)
{
    QPalette palette = widget->palette();
    // Given no colour group, setColor covers disabled too, so the text does not grey out.
    palette.setColor(QPalette::WindowText, toQColor(color));
    palette.setColor(QPalette::ButtonText, toQColor(color));
    palette.setColor(QPalette::Text, toQColor(color));
    widget->setPalette(palette);
}

void setWindowTextColor(QWidget *widget, TColor color)
{
    // Starting from the current palette keeps colours set earlier in other roles.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, toQColor(color));
    widget->setPalette(palette);
}
