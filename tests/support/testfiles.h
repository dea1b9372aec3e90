#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Whole-file helpers for tests that check a file byte for byte.

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// A Settings.INI of the test's own, in a temporary folder.
struct TemporarySettingsFile
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Settings.INI"));

    // No file, as before a first start. False when the folder could not be made.
    bool clear() const
    {
        QFile::remove(path);
        return dir.isValid();
    }
};
