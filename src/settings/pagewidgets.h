#pragma once

#include "clocksettings.h"
#include "widgetstyle.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QLineEdit>
#include <QResizeEvent>
#include <QStyle>

#include <algorithm>
#include <functional>
#include <utility>

class ColorBox;
class QCheckBox;
class QLabel;
class QPushButton;

// What the settings pages are built with: controls at their designed places,
// widened where this desktop's fonts need it, and named.
namespace PageWidgets {

// Space kept between neighbours that this desktop's fonts make wider than
// designed: between controls, and before a caption.
constexpr int controlGap = 2;
constexpr int captionGap = 8;

// Places a control at its designed place; without a size it takes its own.
template<class Widget> Widget *place(Widget *widget, int x, int y, int width = -1, int height = -1)
{
    if (width < 0)
        widget->adjustSize();
    else
        widget->resize(width, height);
    widget->move(x, y);
    return widget;
}

// The x of a control designed at `designed`, moved right where the control
// before it had to grow.
int after(const QWidget *previous, int designed, int gap = controlGap);

QLabel *label(QWidget *parent, const QString &text, int x, int y, const QFont &font,
              TColor color = Colors::clBlack);

inline const QFont sectionFont = pixelFont(QStringLiteral("Verdana"), 11, true, true);
inline const QFont headingFont = pixelFont(QStringLiteral("Verdana"), 11, true, true, true);
inline const QFont checkFont = pixelFont(QStringLiteral("MS Sans Serif"), 11);

QCheckBox *checkBox(QWidget *parent, const QString &text, int x, int y, int width, int height,
                    TColor color = Colors::clNavy);

QLineEdit *edit(QWidget *parent, const QString &text, int x, int y);

// A colour box at its designed place, widened to show every colour's name.
ColorBox *colorBox(QWidget *parent, int x, int y, int width, int height = 22);

// A date or time picker at its designed place, widened to show its format's
// widest value with every month's name.
template<class Picker> Picker *picker(Picker *edit, int x, int y, int width, int height)
{
    const QFontMetrics metrics(edit->font());
    int widest = 0;
    for (int month = 1; month <= 12; ++month) {
        const QDateTime sample(QDate(2000, month, 28), QTime(20, 58, 58));
        widest = std::max(widest, metrics.horizontalAdvance(
                                      edit->locale().toString(sample, edit->displayFormat())));
    }
    // What the picker takes around its text field, measured at the designed
    // size, and what the field keeps around the text: two pixels each side
    // and one for the cursor.
    place(edit, x, y, width, height);
    QResizeEvent resized(edit->size(), QSize());
    QCoreApplication::sendEvent(edit, &resized);
    const int chrome = width - edit->template findChild<QLineEdit *>()->width() + 2 + 2 + 1;
    return place(edit, x, y, std::max(width, chrome + widest), height);
}

// A label of fixed size whose text, when longer than the label, is shortened
// with an ellipsis and shown whole in its tool tip.
QLabel *fixedLabel(QWidget *parent, int x, int y, int width, TColor color, const QFont &font);

QPushButton *glyphButton(QWidget *parent, const QString &text, QStyle::StandardPixmap glyph);

// A button at its designed place, widened where this desktop's font needs it.
QPushButton *placeButton(QPushButton *button, int x, int y, int width, int height);

// The controls carry their names, for tests and assistive technology.
void nameControls(std::initializer_list<std::pair<QWidget *, const char *>> controls);

// What assistive technology calls the controls whose own text does not say
// what they edit: the caption beside or above them, with the row's caption
// where a caption repeats in every row.
void nameForAssistiveTechnology(std::initializer_list<std::pair<QWidget *, QString>> controls);

// Runs a handler for a control's event: what it raises goes to the user.
void reportFailure(const std::function<void()> &handler);

// Calls `then` once the mouse button held now has been released and the
// release handled, whichever window it went to.
void afterMouseRelease(QObject *context, std::function<void()> then);

// Whether leaving a control by this focus change counts as leaving it,
// rather than the window losing the focus or a popup opening.
bool leavesControl(QEvent *event);

} // namespace PageWidgets
