#pragma once

#include <QString>

// The folder of the running executable, without a trailing separator.
QString GetAppDir();

// Where Settings.INI lives: beside the executable in `appDir`, unless that
// folder takes no new files and holds no Settings.INI (an installed program);
// then in the user's configuration folder, velto-horix/Settings.INI, whose
// folder is created here.
QString settingsFilePath(const QString &appDir);
