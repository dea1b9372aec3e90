/*
 * Reads or writes one key through a temporary IniFile made for each call, using the path kept by
 * the base class.
 */
#include "u_VeltoINIFile.h"

#include "inifile.h"

TVeltoINIFile::TVeltoINIFile(QObject *owner)
    : TVeltoFileAccess(owner)
{}

QString TVeltoINIFile::Value()
{
    if (m_section.isEmpty()) {
        m_valueText = QStringLiteral("Section is not assigned!");
        return m_valueText;
    }
    if (m_keyName.isEmpty()) {
        m_valueText = QStringLiteral("KeyName is not assigned!");
        return m_valueText;
    }
    // Tested last, so a missing section or key name is reported even when the path is empty too.
    if (FileName().isEmpty())
        return QString();
    return IniFile(FileName()).readString(m_section, m_keyName);
}

void TVeltoINIFile::setValue(const QString &value)
{
    m_valueText = value;
    if (FileName().isEmpty())
        return;
    IniFile(FileName()).writeString(m_section, m_keyName, m_valueText);
}
