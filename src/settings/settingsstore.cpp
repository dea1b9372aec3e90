/*
 * Moves the settings between memory and the INI file, one key at a time, and fills gaps with
 * defaults. readAll goes first, replacing values that are not valid, so that checkPosition can
 * convert the position to integers. The default position is worked out from the current Diameter,
 * which makes the order of rows matter both in reading and in writing.
 */
#include "settingsstore.h"

#include "conversions.h"

namespace {

const QString sectionName = QStringLiteral("GENERAL");

} // namespace

SettingsStore::SettingsStore(QString fileName, ScreenSizeProvider screenSize,
                             DesktopProvider desktop)
    : m_fileName(std::move(fileName))
    , m_screenSize(std::move(screenSize))
    , m_desktop(std::move(desktop))
{
    // Without a desktop provider the desktop is the primary screen at the origin. The size is
    // asked for at each call, so a later change of resolution counts.
    if (!m_desktop)
        m_desktop = [this] { return QRect(QPoint(0, 0), m_screenSize()); };
}

void SettingsStore::ReadSetting(QString &field, const QString &key, const QString &defaultValue)
{
    INIFile1.setFileName(m_fileName);
    INIFile1.setSection(sectionName);
    INIFile1.setKeyName(key);
    field = Trim(INIFile1.Value());
    // After trimming, a missing key and a blank one look the same, and both take the default.
    if (field.isEmpty()) {
        field = defaultValue;
        INIFile1.setKeyName(key);
        INIFile1.setValue(field);
    }
}

void SettingsStore::WriteSetting(QString &field, const QString &key, const QString &defaultValue)
{
    INIFile1.setFileName(m_fileName);
    INIFile1.setSection(sectionName);
    INIFile1.setKeyName(key);
    // The field is compared as it stands, so " -1" with a blank would be written unchanged;
    // callers trim beforehand.
    if (field.isEmpty() || field == QLatin1String("-1"))
        field = defaultValue;
    INIFile1.setKeyName(key);
    INIFile1.setValue(field);
}

// A screen 1920 wide and a diameter of 200 give 960 - 100 = 860. A clock larger than the screen
// gets a negative coordinate.
int SettingsStore::centredX() const
{
    return m_screenSize().width() / 2 - StrToInt(m_settings.Diameter) / 2;
}

int SettingsStore::centredY() const
{
    return m_screenSize().height() / 2 - StrToInt(m_settings.Diameter) / 2;
}

// The centred values are computed even when the position is not -1, so Diameter must hold an
// integer here.
void SettingsStore::StorePosition(QPoint clockTopLeft)
{
    m_settings.WindowLeft = Trim(QString::number(clockTopLeft.x()));
    m_settings.WindowTop = Trim(QString::number(clockTopLeft.y()));
    WriteSetting(m_settings.WindowLeft, QStringLiteral("vLeft"), QString::number(centredX()));
    WriteSetting(m_settings.WindowTop, QStringLiteral("vTop"), QString::number(centredY()));
}

QString SettingsStore::defaultFor(const SettingKey &key) const
{
    switch (key.centred) {
    case CentredAxis::X:
        return QString::number(centredX());
    case CentredAxis::Y:
        return QString::number(centredY());
    case CentredAxis::None:
        break;
    }
    return QString::fromLatin1(key.defaultValue);
}

QList<SettingsStore::Problem> SettingsStore::readAll()
{
    QList<Problem> problems;
    for (const SettingKey &key : settingKeys) {
        QString &field = key.field(m_settings);
        // For a centred row this uses the Diameter held at this moment, so the Diameter row has to
        // come earlier in settingKeys for the stored size to count.
        const QString defaultValue = defaultFor(key);
        ReadSetting(field, QString::fromLatin1(key.key), defaultValue);
        if (!isValidSetting(key.kind, field)) {
            // The problem is recorded before the field is overwritten, as it carries the rejected
            // text. The replacement is made in memory only; the file keeps its text until a later
            // write.
            problems.append({QString::fromLatin1(key.key), field, defaultValue});
            field = defaultValue;
        }
    }
    return problems;
}

void SettingsStore::checkPosition()
{
    const QRect desktop = m_desktop();
    // The low edge can be negative with a screen left of the primary one: for a desktop from
    // -1920, -1900 stays and -2500 is outside.
    const auto outside = [](int value, int low, int size) {
        return value < low || value > low + size;
    };
    if (outside(StrToInt(m_settings.WindowLeft), desktop.left(), desktop.width())) {
        m_settings.WindowLeft = QStringLiteral("0");
        WriteSetting(m_settings.WindowLeft, QStringLiteral("vLeft"), QString::number(centredX()));
    }
    if (outside(StrToInt(m_settings.WindowTop), desktop.top(), desktop.height())) {
        m_settings.WindowTop = QStringLiteral("0");
        WriteSetting(m_settings.WindowTop, QStringLiteral("vTop"), QString::number(centredY()));
    }
}

// An emptied Diameter gets its default when its own row is written, so in saveOrder it must
// precede the centred rows, whose defaults convert it to an integer.
void SettingsStore::writeAll()
{
    for (const SettingKey *key : saveOrder)
        WriteSetting(key->field(m_settings), QString::fromLatin1(key->savedKey()),
                     defaultFor(*key));
}
