#pragma once

class QWidget;
class QWindow;

// Windows the clock opens come above it, and what opens over a window opens
// where that window stands. A window manager keeps a window that stays on top
// above every ordinary one, however the user clicks, so while the clock stays
// on top the windows it opens stay on top with it; among windows that stay on
// top the one raised last is in front.
namespace WindowStacking {

// Whether `window` stays on top of ordinary windows; false for null.
bool staysOnTop(const QWidget *window);

// Makes `window` stay on top, or not. A shown window keeps its place and is
// not shown anew.
void setStaysOnTop(QWidget *window, bool onTop);

// Puts `window` above ordinary windows, or below them, in place as
// setStaysOnTop does.
void setAboveOrBelow(QWidget *window, bool above);

// Lets `dialog` stay on top when the window of its parent does: a dialog over
// a window that stays on top would otherwise open under it on a window
// manager that stacks it by its own layer alone.
void followParent(QWidget *dialog);

// Shows `window` in front of the others and gives it the focus.
void bringForward(QWidget *window);

// Tells the toolkit where `window` stands when the X server has it elsewhere.
// A window manager that puts a window into its frame as it maps it may leave
// the toolkit with the frame's interim origin, from which the toolkit then
// places what opens over the window: dialogs, drop-down lists, the calendar.
// A round trip to the X server; nothing off X11 or where the two agree.
void takeServerPlace(QWindow *window);

} // namespace WindowStacking
