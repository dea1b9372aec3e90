#include "settingsstore.h"

#include "apperror.h"
#include "conversions.h"
#include "screenplacement.h"

#include <algorithm>

namespace {

const QString sectionName = QStringLiteral("GENERAL");

// What WriteSetting writes for `field`: an empty value or "-1" becomes the
// default, in the field too.
const QString &valueToWrite(QString &field, const QString &defaultValue)
{
    if (field.isEmpty() || field == QLatin1String("-1"))
        field = defaultValue;
    return field;
}

} // namespace

SettingsStore::SettingsStore(QString fileName, ScreenSizeProvider screenSize,
                             ScreensProvider screens)
    : m_fileName(std::move(fileName))
    , m_screenSize(std::move(screenSize))
    , m_screens(std::move(screens))
{
    if (!m_screens)
        m_screens = [this] { return QList<QRect>{QRect(QPoint(0, 0), m_screenSize())}; };
    // Unloaded settings save an added key only once it is set.
    for (const SettingKey &key : settingKeys)
        m_addedKeys[keyIndex(key)].loaded = QString::fromLatin1(key.defaultValue);
}

TVeltoINIFile &SettingsStore::generalSection()
{
    INIFile1.setFileName(m_fileName);
    INIFile1.setSection(sectionName);
    return INIFile1;
}

TVeltoINIFile &SettingsStore::fileKey(const QString &key)
{
    generalSection().setKeyName(key);
    return INIFile1;
}

void SettingsStore::ReadSetting(QString &field, const QString &key, const QString &defaultValue)
{
    field = Trim(fileKey(key).Value());
    if (field.isEmpty()) {
        field = defaultValue;
        fileKey(key).setValue(field);
    }
}

void SettingsStore::WriteSetting(QString &field, const QString &key, const QString &defaultValue)
{
    fileKey(key).setValue(valueToWrite(field, defaultValue));
}

int SettingsStore::centredX() const
{
    return m_screenSize().width() / 2 - StrToInt(m_settings.Diameter) / 2;
}

int SettingsStore::centredY() const
{
    return m_screenSize().height() / 2 - StrToInt(m_settings.Diameter) / 2;
}

template<typename Write> bool SettingsStore::tryWrite(Write write)
{
    try {
        write();
    } catch (const AppError &error) {
        m_saveRefusal = error.message();
        return false;
    }
    return true;
}

void SettingsStore::StorePosition(QPoint clockTopLeft)
{
    m_settings.WindowLeft = Trim(QString::number(clockTopLeft.x()));
    m_settings.WindowTop = Trim(QString::number(clockTopLeft.y()));
    const QString left = valueToWrite(m_settings.WindowLeft, QString::number(centredX()));
    const QString top = valueToWrite(m_settings.WindowTop, QString::number(centredY()));
    // Both in one write, so a crash never keeps half of a position.
    if (!tryWrite([&] {
            generalSection().setValues(
                {{QStringLiteral("vLeft"), left}, {QStringLiteral("vTop"), top}});
        }))
        throw AppError(m_saveRefusal);
}

void SettingsStore::storeNow(const SettingKey &key, const QString &value)
{
    key.field(m_settings) = value;
    if (!tryWrite([&] { fileKey(QString::fromLatin1(key.savedKey())).setValue(value); }))
        throw AppError(m_saveRefusal);
    // Once written, the save writes it again.
    m_addedKeys[keyIndex(key)] = {value, true};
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
    m_unwrittenKeys.clear();
    for (const SettingKey &key : settingKeys) {
        if (key.added)
            readAddedKey(key, problems);
        else
            readKey(key, problems);
    }
    return problems;
}

void SettingsStore::readKey(const SettingKey &key, QList<Problem> &problems)
{
    QString &field = key.field(m_settings);
    const QString defaultValue = defaultFor(key);
    // Only the write-back of a missing key can fail; the default is then in
    // the field already, and the clock runs on it.
    try {
        ReadSetting(field, QString::fromLatin1(key.key), defaultValue);
    } catch (const AppError &error) {
        m_saveRefusal = error.message();
        m_unwrittenKeys.append(QString::fromLatin1(key.key));
    }
    if (!isValidSetting(key.kind, field)) {
        problems.append({QString::fromLatin1(key.key), field, defaultValue});
        field = defaultValue;
    } else if (key.kind == SettingKind::ClockChoice || key.kind == SettingKind::DisplayChoice) {
        // Kept as the number of the item picked, as the settings window's
        // radio groups give it back: the clock reads "01" as "1" too.
        field = QString::number(choiceItem(key.kind, field));
    }
}

void SettingsStore::readAddedKey(const SettingKey &key, QList<Problem> &problems)
{
    QString &field = key.field(m_settings);
    const QString defaultValue = defaultFor(key);
    AddedKey &found = m_addedKeys[keyIndex(key)];
    const std::optional<QString> text = fileKey(QString::fromLatin1(key.key)).storedValue();
    found.inFile = text.has_value();
    field = Trim(text.value_or(QString()));
    if (field.isEmpty()) {
        field = defaultValue;
    } else if (!isValidSetting(key.kind, field)) {
        problems.append({QString::fromLatin1(key.key), field, defaultValue});
        field = defaultValue;
    }
    found.loaded = field;
}

void SettingsStore::checkPosition()
{
    QList<QRect> screens = m_screens();
    // A screen the window system reports without a size tells nothing: with
    // none left the stored place is kept as it is.
    screens.removeIf([](const QRect &screen) { return screen.isEmpty(); });
    if (screens.isEmpty())
        return;
    QRect desktop;
    for (const QRect &screen : screens)
        desktop = desktop.united(screen);
    const auto outside = [](int value, int low, int size) {
        return value < low || value > low + size;
    };
    // The reset holds in memory whether or not the file takes it.
    const auto reset = [this](QString &field, const char *key, int value, int centred) {
        field = QString::number(value);
        tryWrite([&] { WriteSetting(field, QString::fromLatin1(key), QString::number(centred)); });
    };
    if (outside(StrToInt(m_settings.WindowLeft), desktop.left(), desktop.width()))
        reset(m_settings.WindowLeft, "vLeft", 0, centredX());
    if (outside(StrToInt(m_settings.WindowTop), desktop.top(), desktop.height()))
        reset(m_settings.WindowTop, "vTop", 0, centredY());

    // Screens of different sizes leave gaps in the box around them: a place
    // in one goes onto the nearest screen, as far in as a face of the stored
    // diameter needs where the screen has room.
    const QPoint place(StrToInt(m_settings.WindowLeft), StrToInt(m_settings.WindowTop));
    const auto holds = [&place](const QRect &screen) {
        return QRect(screen.topLeft(), screen.size() + QSize(1, 1)).contains(place);
    };
    if (std::any_of(screens.begin(), screens.end(), holds))
        return;
    const QRect screen = *nearestScreen(QRect(place, QSize(1, 1)), screens);
    const int diameter = std::max(0, StrToInt(m_settings.Diameter));
    const auto into = [diameter](int value, int low, int size) {
        return std::clamp(value, low, std::max(low, low + size - diameter));
    };
    reset(m_settings.WindowLeft, "vLeft", into(place.x(), screen.left(), screen.width()),
          centredX());
    reset(m_settings.WindowTop, "vTop", into(place.y(), screen.top(), screen.height()), centredY());
}

void SettingsStore::writeAll()
{
    // All keys in one write of the file: a crash in the middle of a save leaves
    // the settings as they were before it or after it, never a mix of both.
    // An added key comes after the 52, which keep their order: a file written
    // before it existed gains it only when the user changed it.
    QList<std::pair<QString, QString>> keysAndValues;
    std::array<bool, std::tuple_size_v<decltype(settingKeys)>> written{};
    for (const SettingKey *key : saveOrder) {
        const QString &value = valueToWrite(key->field(m_settings), defaultFor(*key));
        const AddedKey &added = m_addedKeys[keyIndex(*key)];
        written[keyIndex(*key)] = !key->added || added.inFile || value != added.loaded;
        if (written[keyIndex(*key)])
            keysAndValues.append({QString::fromLatin1(key->savedKey()), value});
    }
    if (!tryWrite([&] { generalSection().setValues(keysAndValues); }))
        throw AppError(m_saveRefusal);
    for (const SettingKey &key : settingKeys)
        m_addedKeys[keyIndex(key)].inFile = written[keyIndex(key)];
}
