#pragma once

#include "u_VeltoFileAccess.h"

#include <QList>
#include <optional>
#include <utility>

// One value of an INI file, addressed by FileName, Section and KeyName. Every
// read of Value reads the file and every assignment writes it; nothing is held
// open or cached in between.
class TVeltoINIFile : public TVeltoFileAccess
{
    Q_OBJECT

public:
    explicit TVeltoINIFile(QObject *owner = nullptr);

    const QString &Section() const { return m_section; }
    void setSection(const QString &section) { m_section = section; }

    const QString &KeyName() const { return m_keyName; }
    void setKeyName(const QString &keyName) { m_keyName = keyName; }

    // The key's value, or the empty text when the file, section or key is
    // missing or FileName is empty. Without a section it returns (and keeps as
    // the value text) "Section is not assigned!", without a key name
    // "KeyName is not assigned!"; neither touches the file nor raises.
    QString Value();

    // Writes the key, creating the file and section when missing. With an empty
    // FileName the text is only remembered. Raises AppError "Unable to write to
    // <file>" when the file cannot be written; refuses an empty section or key
    // name and a line break rather than write a line that would not read back.
    void setValue(const QString &value);

    // The key's value as Value reads it, or none when the file, section or
    // key is missing; a blank key is there. Needs a section and a key name.
    std::optional<QString> storedValue() const;

    // Writes several keys of the section, as setValue would one after the
    // other, in one replacement of the file: a crash leaves the file before
    // or after all of them. Unlike setValue it needs a file: without a
    // FileName it raises "Unable to write to " too.
    void setValues(const QList<std::pair<QString, QString>> &keysAndValues);

private:
    QString m_section;
    QString m_keyName;
    QString m_valueText;
};
