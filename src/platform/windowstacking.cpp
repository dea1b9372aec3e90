#include "windowstacking.h"

#include "x11window.h"

#include <QWidget>
#include <QWindow>

namespace {

void takeFlags(QWidget *window, Qt::WindowFlags flags)
{
    if (window->windowFlags() == flags)
        return;
    // QWidget::setWindowFlags would hide the window and make a new native
    // one; the native window takes the new state as it is.
    window->overrideWindowFlags(flags);
    if (QWindow *native = window->windowHandle())
        native->setFlags(flags);
}

} // namespace

namespace WindowStacking {

bool staysOnTop(const QWidget *window)
{
    return window && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void setStaysOnTop(QWidget *window, bool onTop)
{
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    takeFlags(window, flags);
}

void setAboveOrBelow(QWidget *window, bool above)
{
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, above);
    flags.setFlag(Qt::WindowStaysOnBottomHint, !above);
    takeFlags(window, flags);
}

void followParent(QWidget *dialog)
{
    const QWidget *parent = dialog->parentWidget();
    setStaysOnTop(dialog, parent && staysOnTop(parent->window()));
}

void bringForward(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void takeServerPlace(QWindow *window)
{
    const std::optional<QPoint> standing = X11Window::placeOnScreen(window);
    if (!standing)
        return;
    const qreal ratio = window->devicePixelRatio();
    const QPoint place(qRound(standing->x() / ratio), qRound(standing->y() / ratio));
    // The window is asked to stay where it is; the toolkit takes the place at
    // once, and the window manager confirms it.
    if (window->position() != place)
        window->setPosition(place);
}

} // namespace WindowStacking
