#include "windowstacking.h"

#include <QWidget>
#include <QWindow>

namespace WindowStacking {

bool staysOnTop(const QWidget *window)
{
    return window && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void setStaysOnTop(QWidget *window, bool onTop)
{
    if (staysOnTop(window) == onTop)
        return;
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    // QWidget::setWindowFlags would hide the window and make a new native
    // one; the native window takes the new state as it is.
    window->overrideWindowFlags(flags);
    if (QWindow *native = window->windowHandle())
        native->setFlags(flags);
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

} // namespace WindowStacking
