/*
 * Finds the program's folder and, given such a folder, chooses the path of the settings file.
 */
#include "u_lib.h"

#include "inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString GetAppDir()
{
    return QCoreApplication::applicationDirPath();
}

QString settingsFilePath(const QString &appDir)
{
    const QString besideProgram = appDir + QStringLiteral("/Settings.INI");
    // An existing file wins even if it is read-only; whether the folder takes writes matters only
    // without one.
    if (QFileInfo::exists(besideProgram) || !IniFile::refusesWrite(besideProgram))
        return besideProgram;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/velto-horix");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/Settings.INI");
}
