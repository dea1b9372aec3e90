#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Files the program keeps for the user (its settings, its login entry), read
// and replaced whole.

// Larger than any file the program writes; a bigger file is none of its own.
inline constexpr qint64 MaxWholeFileSize = 4 * 1024 * 1024;

// The bytes of `fileName`, following a link. nullopt when there is no file
// (nor a folder to hold one). Raises AppError, without waiting and without
// reading a byte, when the file is not a regular file (a FIFO, a device, a
// folder) or is larger than MaxWholeFileSize; raises "Unable to read <file>"
// when it cannot be read.
std::optional<QByteArray> readWholeFile(const QString &fileName);

// Replaces `fileName` (the target, when it is a link) with `bytes` in one
// step: the new file is written beside it, in full and on disk, given the old
// file's owner, group and permissions (the owner where the user may give it,
// as root may), and only then renamed over it. Raises AppError "Unable to
// write to <fileName>" when any of it fails; the old file is then untouched.
void replaceWholeFile(const QString &fileName, const QByteArray &bytes);
