/*
 * Builds and places the controls of the settings pages, and holds a few helpers for their events.
 * The builders that place a control do so last, because its size is worked out from the text and
 * font it has by then. For check boxes, colour boxes and buttons the designed width is a minimum
 * and the size hint can raise it; after then moves a neighbour right to make room.
 */
#include "pagewidgets.h"

#include "apperror.h"
#include "colorbox.h"
#include "errorreport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

namespace {

// A label of fixed size whose text, when longer than the label, is shortened
// with an ellipsis and shown whole in its tool tip.
class FitLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    // Draws the shortened text in place of QLabel's own painting, so text() keeps the whole string
    // for the tool tip.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        style()->drawItemText(&painter, contentsRect(), alignment(), palette(), isEnabled(),
                              shown(), foregroundRole());
    }

    bool event(QEvent *event) override
    {
        // elidedText returns a text that fits unchanged, so equality here means nothing was cut
        // off and QLabel handles the event as usual.
        if (event->type() != QEvent::ToolTip || shown() == text())
            return QLabel::event(event);
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        return true;
    }

private:
    QString shown() const
    {
        // Worked out anew at each call from the current font and width, so the painting and the
        // tool tip test agree after a change of either.
        return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
    }
};

} // namespace

namespace PageWidgets {

// QRect::right() is the last column inside the control, hence the + 1. With a previous control at
// x 10, 50 wide, right() is 59 and a gap of 2 gives 62: a design of 60 moves to 62, one of 70
// stays.
int after(const QWidget *previous, int designed, int gap)
{
    return std::max(designed, previous->geometry().right() + 1 + gap);
}

QLabel *label(QWidget *parent, const QString &text, int x, int y, const QFont &font, TColor color)
{
    auto *result = new QLabel(text, parent);
    result->setFont(font);
    setTextColor(result, color);
    return place(result, x, y);
}

QCheckBox *checkBox(QWidget *parent, const QString &text, int x, int y, int width, int height,
                    TColor color)
{
    auto *box = new QCheckBox(text, parent);
    box->setFont(checkFont);
    setTextColor(box, color);
    // The size hint depends on the font, so it is asked for only after setFont.
    return place(box, x, y, std::max(width, box->sizeHint().width()), height);
}

QLineEdit *edit(QWidget *parent, const QString &text, int x, int y)
{
    return place(new QLineEdit(text, parent), x, y, 38, 21);
}

ColorBox *colorBox(QWidget *parent, int x, int y, int width, int height)
{
    auto *box = new ColorBox(parent);
    return place(box, x, y, std::max(width, box->sizeHint().width()), height);
}

// Unlike label, this never grows: the width is the caller's and the text, set later, has to fit or
// be elided.
QLabel *fixedLabel(QWidget *parent, int x, int y, int width, TColor color, const QFont &font)
{
    auto *result = new FitLabel(parent);
    result->setFont(font);
    setTextColor(result, color);
    return place(result, x, y, width, 13);
}

// Leaves the button unplaced; placeButton gives it its geometry. The parent must not be null,
// since its style supplies the icon.
QPushButton *glyphButton(QWidget *parent, const QString &text, QStyle::StandardPixmap glyph)
{
    auto *button = new QPushButton(parent->style()->standardIcon(glyph), text, parent);
    button->setToolTip(QCoreApplication::translate("PageWidgets", "Click to select"));
    return button;
}

// Call this once the text, icon and font are final, as the width comes from the size hint:
// designed at 100 with a hint of 120, the button becomes 120 wide.
QPushButton *placeButton(QPushButton *button, int x, int y, int width, int height)
{
    return place(button, x, y, std::max(width, button->sizeHint().width()), height);
}

void nameControls(std::initializer_list<std::pair<QWidget *, const char *>> controls)
{
    for (const auto &[control, name] : controls)
        control->setObjectName(QLatin1String(name));
}

void nameForAssistiveTechnology(std::initializer_list<std::pair<QWidget *, QString>> controls)
{
    for (const auto &[control, name] : controls) {
        control->setAccessibleName(name);
        // On Linux Qt calls a drop-down list by its current item, so the
        // caption is said as its description.
        if (qobject_cast<QComboBox *>(control))
            control->setAccessibleDescription(name);
    }
}

// Only AppError is caught; other exceptions pass through to the caller.
void reportFailure(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const AppError &error) {
        ErrorReport::toUser(error.message());
    }
}

// Installs a one-shot event filter on the application, which sees the release whichever object
// receives it. The watch is a child of the context, so if the context dies first the watch goes
// too and the callback is not run.
void afterMouseRelease(QObject *context, std::function<void()> then)
{
    class ReleaseWatch : public QObject
    {
    public:
        ReleaseWatch(QObject *context, std::function<void()> then)
            : QObject(context)
            , m_then(std::move(then))
        {
            QCoreApplication::instance()->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            // One release can pass the filter several times, for the window and then for the
            // widget in it, and deleteLater leaves the watch alive until control returns to the
            // event loop. The flag keeps the callback to one run.
            if (event->type() == QEvent::MouseButtonRelease && !m_released) {
                m_released = true;
                // The zero timer lets the release reach its target first. The callback is moved
                // into the lambda, so it does not depend on the watch still existing when the
                // timer fires.
                QTimer::singleShot(0, parent(), [then = std::move(m_then)] { then(); });
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void()> m_then;
        bool m_released = false;
    };
    new ReleaseWatch(context, std::move(then));
}

// Events other than FocusOut give false, so an event filter can pass in whatever it receives.
bool leavesControl(QEvent *event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace PageWidgets
