#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// One INI file, read and edited in place. Section and key names match
// regardless of letter case; a write changes only the bytes of its own value
// (or adds one line) and keeps every other byte of the file: comments, blank
// lines, unknown keys and sections, line ends, a UTF-8 BOM, a missing final
// newline. A line ends at CR LF, LF or a lone CR, and a line added takes the
// file's first line end. Files other editors leave read as Windows reads them:
// a name or value that is not valid UTF-8 is Windows-1252 (and text written
// to a file in that code page stays in it where it can); a file starting
// with a UTF-16 byte order mark is UTF-16 in that byte order and is written
// back in it; one pair of quotes around a value is not part of it. Every call
// opens the file, does its one access and closes it; nothing is cached
// between calls.
class IniFile
{
public:
    // Longest value a read returns, in characters.
    static constexpr qsizetype MaxValueLength = 2047;

    explicit IniFile(QString fileName);

    const QString &fileName() const { return m_fileName; }

    // The value of `key` in `section`, blanks around it and then one pair of
    // enclosing quotes (" or ') removed, cut to MaxValueLength characters.
    // Returns `defaultValue` when the file, the section or the key is missing,
    // and when the file is no settings file (not a regular file, or larger
    // than 4 MiB: readWholeFile) or cannot be read. When a key appears twice, the
    // first wins.
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = QString()) const;

    // Sets `key` in `section` to `value` (less the blanks before it, which a
    // read skips): an existing key's value is replaced on its own line, keeping
    // the key's letters, and the quotes around it when it had them; a key that
    // already reads as `value` keeps its bytes; a new key goes at the end of
    // its section; a missing section goes at the end of the file; a missing
    // file is created. The file is replaced atomically, only once the new one
    // is wholly written, and keeps its owner, group and permissions. Raises
    // AppError "Unable to write to <file>" when the file cannot be written (a
    // full disk too), and readWholeFile's errors, without writing, for a file
    // that is no settings file or cannot be read. Refuses (AppError, file
    // untouched) what would not read back: a line break anywhere, an empty
    // name or one with blanks around it, '=' in a key name or a key name that
    // starts a section or a comment ('[', ';', '#'), and ']' in a section name.
    void writeString(const QString &section, const QString &key, const QString &value) const;

    // Sets several keys of `section` as writeString would one after the other,
    // in one replacement of the file, so a crash leaves either the file before
    // or the file after all of them. Raises and refuses as writeString does,
    // before anything is written.
    void writeStrings(const QString &section,
                      const QList<std::pair<QString, QString>> &keysAndValues) const;

    // Whether a write to `fileName` would be refused: the file, or for a new
    // file its folder, is not writable. The permission bits count too, so a
    // file marked read-only is left alone even by a user who could override it.
    static bool refusesWrite(const QString &fileName);

    // The pure forms of the two operations above, over the file's bytes.
    static QString readFrom(const QByteArray &content, const QString &section, const QString &key,
                            const QString &defaultValue = QString());
    static QByteArray writeTo(const QByteArray &content, const QString &section, const QString &key,
                              const QString &value);

private:
    QString m_fileName;
};
