/*
 * Reads and writes one key of an INI file, or several keys of one section, through an IniFile made
 * afresh for each call; the file name, section and key name set beforehand decide what is touched.
 */
#include "u_VeltoINIFile.h"

#include "inifile.h"

TVeltoINIFile::TVeltoINIFile(QObject *owner)
    : TVeltoFileAccess(owner)
{}

QString TVeltoINIFile::Value()
{
    // The section is checked first, then the key name, then the file name, so with nothing set the
    // section message comes back.
    if (m_section.isEmpty()) {
        m_valueText = QStringLiteral("Section is not assigned!");
        return m_valueText;
    }
    if (m_keyName.isEmpty()) {
        m_valueText = QStringLiteral("KeyName is not assigned!");
        return m_valueText;
    }
    if (FileName().isEmpty())
        return QString();
    return IniFile(FileName()).readString(m_section, m_keyName);
}

void TVeltoINIFile::setValue(const QString &value)
{
    // Kept before the file name is checked, so the text is remembered even when nothing is
    // written.
    m_valueText = value;
    if (FileName().isEmpty())
        return;
    IniFile(FileName()).writeString(m_section, m_keyName, m_valueText);
}

std::optional<QString> TVeltoINIFile::storedValue() const
{
    // No value holds a line break, so reading one back tells a missing key.
    const QString missing = QStringLiteral("\n");
    const QString text = IniFile(FileName()).readString(m_section, m_keyName, missing);
    if (text == missing)
        return std::nullopt;
    return text;
}

void TVeltoINIFile::setValues(const QList<std::pair<QString, QString>> &keysAndValues)
{
    IniFile(FileName()).writeStrings(m_section, keysAndValues);
}
