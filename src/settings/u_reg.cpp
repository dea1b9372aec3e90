#include "u_reg.h"

#include "apperror.h"
#include "inifile.h"
#include "wholefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

QString autostartEntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/velto-horix.desktop");
}

QString desktopExecValue(const QString &executable)
{
    // A desktop entry's values hold no control characters (desktop-file-validate
    // rejects a raw TAB), and no program path needs one.
    if (std::any_of(executable.begin(), executable.end(),
                    [](QChar c) { return c.category() == QChar::Other_Control; }))
        throw AppError(QCoreApplication::translate(
                           "AutoStart", "The program path '%1' holds a control character (a "
                                        "line break or a tab, say) and cannot be written to an "
                                        "autostart entry")
                           .arg(executable));

    // Always quoted, so spaces and the other reserved characters need no thought.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : executable) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        else if (c == u'%')
            quoted += u'%'; // a lone % would start a field code
        quoted += c;
    }
    quoted += u'"';

    // The string escaping of values is undone before the quoting is read, so a
    // backslash is doubled once more: "\" in the path becomes "\\\\" in the file.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    return quoted + QStringLiteral(" /autostart");
}

QByteArray autostartEntry(const QString &executable)
{
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Velto Horix\n"
                                         "Comment=Desktop clock\n"
                                         "Exec=%1\n"
                                         "Icon=velto-horix\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(desktopExecValue(executable));
    return entry.toUtf8();
}

void RegWriteString(const QString &executable)
{
    const QString path = autostartEntryPath();
    const QByteArray entry = autostartEntry(executable);
    const auto unableToWrite = [&path] {
        return AppError(
            QCoreApplication::translate("AutoStart", "Unable to write to %1").arg(path));
    };

    // What is no entry of ours (a FIFO, a device) is refused before anything
    // is written over it.
    if (readWholeFile(path) == entry)
        return;

    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || IniFile::refusesWrite(path))
        throw unableToWrite();
    // Written beside the old entry and renamed over it, so the session never
    // reads a half-written one, nor an empty one when the disk is full.
    replaceWholeFile(path, entry);
}

void RegRemoveValue()
{
    const QString path = autostartEntryPath();
    const QFileInfo entry(path);
    // A dangling link is still an entry of ours to take away.
    if (!entry.exists() && !entry.isSymLink())
        return;
    if (!QFile::remove(path))
        throw AppError(QCoreApplication::translate("AutoStart", "Unable to remove %1").arg(path));
}
