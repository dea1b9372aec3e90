#pragma once

#include <QByteArray>
#include <QString>

// Starting the clock at login, through an XDG autostart desktop entry that the
// desktop session reads when the user logs in.

// Where the entry lives: $XDG_CONFIG_HOME/autostart/velto-horix.desktop, by
// default ~/.config/autostart/velto-horix.desktop.
QString autostartEntryPath();

// The Exec value that starts `executable` (its full path) with /autostart: the
// path as one quoted argument, escaped so a desktop session reads it back
// unchanged. Raises AppError for a path holding a control character (a line
// break, a TAB, a NUL).
QString desktopExecValue(const QString &executable);

// The whole entry that starts `executable` at login, UTF-8 with "\n" line ends.
// Raises AppError as desktopExecValue does.
QByteArray autostartEntry(const QString &executable);

// Writes the entry that starts `executable` at login, creating the autostart
// folder when missing; the old entry is replaced in one step, keeping its
// owner. Raises AppError "Unable to write to <path>" when the folder or the
// file cannot be written, and readWholeFile's errors, writing nothing, when
// something that is no entry (a FIFO, say) stands at the path.
void RegWriteString(const QString &executable);

// Removes the entry so the clock no longer starts at login. Nothing happens when
// there is none; raises AppError "Unable to remove <path>" when it stays.
void RegRemoveValue();
