/*
 * Holds the table that ties each setting's key in the file to its default, its kind, its field in
 * ClockSettings and its place in the save order, and turns the stored texts into the values the
 * clock draws from. Settings stay texts until one of the stored... functions converts them, and a
 * text that does not convert raises AppError there; isValidSetting runs the same conversions
 * beforehand and answers false instead. While settings are being edited, drawnSettings first
 * blends them with the saved ones by the table's Edited and Saved marks, and the result goes
 * through the same conversions. The table's order and save places are checked at compile time,
 * because saveOrder is built from them.
 */
#include "clocksettings.h"

#include "apperror.h"
#include "conversions.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <span>

// Makes a captureless lambda, which a constexpr table can hold and which reaches nested fields
// such as MainHourMarks.Font.Name, where a single pointer to member could not. It returns a
// writable reference, so one accessor serves both reading and writing but needs a non-const
// ClockSettings.
#define FIELD(path) [](ClockSettings &s) -> QString & { return s.path; }

using enum SettingKind;
using enum ReadFrom;

// clang-format off
constexpr std::array<SettingKey, 71> settingKeys{{
    {"vcbxAutoStart",       "1",         Flag,          FIELD(AutoStart),                     34, Saved,  "cbxAutoStart",           QT_TRANSLATE_NOOP("SettingKey", "Start Automatically at Login")},
    {"vrgStandard7Seg",     "0",         DisplayChoice, FIELD(DigitalStyle),                  0,  Saved,  "rgStandard7Seg",         QT_TRANSLATE_NOOP("SettingKey", "Display Type")},
    {"vrgAnalogDigital",    "2",         ClockChoice,   FIELD(ClockType),                     1,  Edited, "rgAnalogDigital",        QT_TRANSLATE_NOOP("SettingKey", "Clock Type")},
    {"vclrbBackGround",     "clCream",   Colour,        FIELD(FaceColor1),                    2,  Edited, "clrbBackGround",         QT_TRANSLATE_NOOP("SettingKey", "Background Color 1")},
    {"vclrbBackGround2",    "$00FFD98A", Colour,        FIELD(FaceColor2),                    3,  Edited, "clrbBackGround2",        QT_TRANSLATE_NOOP("SettingKey", "Background Color 2")},
    {"vedtRadius",          "200",       Diameter,      FIELD(Diameter),                      4,  Saved,  "edtRadius",              QT_TRANSLATE_NOOP("SettingKey", "Diameter")},
    {"vcbxInUse1",          "1",         Flag,          FIELD(MainHourMarks.Visible),         5,  Edited, "cbxInUse1",              QT_TRANSLATE_NOOP("SettingKey", "Main Hour Marks, Visible")},
    {"vcbxInUse2",          "1",         Flag,          FIELD(HourMarks.Visible),             6,  Edited, "cbxInUse2",              QT_TRANSLATE_NOOP("SettingKey", "Hour Marks, Visible")},
    {"vcbxInUse3",          "1",         Flag,          FIELD(MinuteMarks.Visible),           7,  Edited, "cbxInUse3",              QT_TRANSLATE_NOOP("SettingKey", "Minute Marks, Visible")},
    {"vclrbColor1",         "clNavy",    Colour,        FIELD(MainHourMarks.Color),           8,  Edited, "clrbColor1",             QT_TRANSLATE_NOOP("SettingKey", "Main Hour Marks, Color")},
    {"vclrbColor2",         "clBlue",    Colour,        FIELD(HourMarks.Color),               9,  Edited, "clrbColor2",             QT_TRANSLATE_NOOP("SettingKey", "Hour Marks, Color")},
    {"vclrbColor3",         "clBlack",   Colour,        FIELD(MinuteMarks.Color),             10, Edited, "clrbColor3",             QT_TRANSLATE_NOOP("SettingKey", "Minute Marks, Color")},
    {"vedtAngleStep1",      "90",        Step,          FIELD(MainHourMarks.Step),            11, Edited, "edtAngleStep1",          QT_TRANSLATE_NOOP("SettingKey", "Main Hour Marks, Angular Step")},
    {"vedtAngleStep2",      "30",        Step,          FIELD(HourMarks.Step),                12, Edited, "edtAngleStep2",          QT_TRANSLATE_NOOP("SettingKey", "Hour Marks, Angular Step")},
    {"vedtAngleStep3",      "6",         Step,          FIELD(MinuteMarks.Step),              13, Edited, "edtAngleStep3",          QT_TRANSLATE_NOOP("SettingKey", "Minute Marks, Angular Step")},
    //: Whether the marks of this row have their numbers drawn beside them.
    {"vcbxPrintNumber1",    "1",         Flag,          FIELD(MainHourMarks.Numbers),         14, Edited, "cbxPrintNumber1",        QT_TRANSLATE_NOOP("SettingKey", "Main Hour Marks, Num.Visible")},
    //: Whether the marks of this row have their numbers drawn beside them.
    {"vcbxPrintNumber2",    "1",         Flag,          FIELD(HourMarks.Numbers),             15, Edited, "cbxPrintNumber2",        QT_TRANSLATE_NOOP("SettingKey", "Hour Marks, Num.Visible")},
    {"vFontName1",          "Tahoma",    FontName,      FIELD(MainHourMarks.Font.Name),       16, Edited},
    {"vFontSize1",          "20",        Integer,       FIELD(MainHourMarks.Font.Size),       17, Edited},
    {"vFontColor1",         "clRed",     Colour,        FIELD(MainHourMarks.Font.Color),      18, Edited},
    {"vFontName2",          "Tahoma",    FontName,      FIELD(HourMarks.Font.Name),           19, Edited},
    {"vFontSize2",          "10",        Integer,       FIELD(HourMarks.Font.Size),           20, Edited},
    {"vFontColor2",         "clNavy",    Colour,        FIELD(HourMarks.Font.Color),          21, Edited},
    {"vFontName3",          "Tahoma",    FontName,      FIELD(DigitalTimeFont.Name),          22, Saved},
    {"vFontSize3",          "14",        Integer,       FIELD(DigitalTimeFont.Size),          23, Saved},
    {"vFontColor3",         "clNavy",    Colour,        FIELD(DigitalTimeFont.Color),         24, Saved},
    {"vFontName4",          "Tahoma",    FontName,      FIELD(DigitalDateFont.Name),          25, Saved},
    {"vFontSize4",          "14",        Integer,       FIELD(DigitalDateFont.Size),          26, Saved},
    {"vFontColor4",         "clNavy",    Colour,        FIELD(DigitalDateFont.Color),         27, Saved},
    //: The colour behind the digital clock's figures.
    {"vBackGroundColor",    "$00FFE0C1", Colour,        FIELD(DigitalBackColor),              35, Saved,  "clrbBackGroundColor",    QT_TRANSLATE_NOOP("SettingKey", "BackGround Color")},
    {"vSegmentLitColor",    "clNavy",    Colour,        FIELD(TimeSegments.LitColor),         36, Saved,  "clrbSegmentLitColor",    QT_TRANSLATE_NOOP("SettingKey", "Time Display, Segment Lit Color")},
    {"vSegmentUnlitColor",  "$00FFE6CC", Colour,        FIELD(TimeSegments.UnlitColor),       37, Saved,  "clrbSegmentUnlitColor",  QT_TRANSLATE_NOOP("SettingKey", "Time Display, Segment Unlit Color"),     CentredAxis::None, "vSegmentUnLitColor"},
    {"vDotSize",            "5",         Integer,       FIELD(TimeSegments.DotSize),          38, Saved,  "edtDotSize",             QT_TRANSLATE_NOOP("SettingKey", "Time Display, Dot Size")},
    {"vDigitWidth",         "20",        Integer,       FIELD(TimeSegments.DigitWidth),       39, Saved,  "edtDigitWidth",          QT_TRANSLATE_NOOP("SettingKey", "Time Display, Digit Width")},
    {"vDigitHeight",        "35",        Integer,       FIELD(TimeSegments.DigitHeight),      40, Saved,  "edtDigitHeight",         QT_TRANSLATE_NOOP("SettingKey", "Time Display, Digit Height")},
    {"vSegmentSpacing",     "4",         Integer,       FIELD(TimeSegments.SegmentSpacing),   41, Saved,  "edtSegmentSpacing",      QT_TRANSLATE_NOOP("SettingKey", "Time Display, Segment Spacing")},
    {"vSegmentThickness",   "4",         Integer,       FIELD(TimeSegments.SegmentThickness), 42, Saved,  "edtSegmentThickness",    QT_TRANSLATE_NOOP("SettingKey", "Time Display, Segment Thickness")},
    {"vSlant",              "15",        Integer,       FIELD(TimeSegments.Slant),            43, Saved,  "edtSlant",               QT_TRANSLATE_NOOP("SettingKey", "Time Display, Slant")},
    {"vSegmentLitColor2",   "clNavy",    Colour,        FIELD(DateSegments.LitColor),         44, Saved,  "clrbSegmentLitColor2",   QT_TRANSLATE_NOOP("SettingKey", "Date Display, Segment Lit Color")},
    {"vSegmentUnlitColor2", "$00FFE6CC", Colour,        FIELD(DateSegments.UnlitColor),       45, Saved,  "clrbSegmentUnlitColor2", QT_TRANSLATE_NOOP("SettingKey", "Date Display, Segment Unlit Color"),     CentredAxis::None, "vSegmentUnLitColor2"},
    {"vDotSize2",           "5",         Integer,       FIELD(DateSegments.DotSize),          46, Saved,  "edtDotSize2",            QT_TRANSLATE_NOOP("SettingKey", "Date Display, Dot Size")},
    {"vDigitWidth2",        "20",        Integer,       FIELD(DateSegments.DigitWidth),       47, Saved,  "edtDigitWidth2",         QT_TRANSLATE_NOOP("SettingKey", "Date Display, Digit Width")},
    {"vDigitHeight2",       "35",        Integer,       FIELD(DateSegments.DigitHeight),      48, Saved,  "edtDigitHeight2",        QT_TRANSLATE_NOOP("SettingKey", "Date Display, Digit Height")},
    {"vSegmentSpacing2",    "4",         Integer,       FIELD(DateSegments.SegmentSpacing),   49, Saved,  "edtSegmentSpacing2",     QT_TRANSLATE_NOOP("SettingKey", "Date Display, Segment Spacing")},
    {"vSegmentThickness2",  "4",         Integer,       FIELD(DateSegments.SegmentThickness), 50, Saved,  "edtSegmentThickness2",   QT_TRANSLATE_NOOP("SettingKey", "Date Display, Segment Thickness")},
    {"vSlant2",             "15",        Integer,       FIELD(DateSegments.Slant),            51, Saved,  "edtSlant2",              QT_TRANSLATE_NOOP("SettingKey", "Date Display, Slant")},
    {"vLeft",               "",          Integer,       FIELD(WindowLeft),                    28, Saved,  nullptr,                  nullptr,                                                                  CentredAxis::X},
    {"vTop",                "",          Integer,       FIELD(WindowTop),                     29, Saved,  nullptr,                  nullptr,                                                                  CentredAxis::Y},
    {"vcbxShowAMPM",        "1",         Flag,          FIELD(ShowAmPm),                      30, Saved,  "cbxShowAMPM",            QT_TRANSLATE_NOOP("SettingKey", "Show AM/PM Window")},
    {"vcbxShowDate",        "1",         Flag,          FIELD(ShowFaceDate),                  31, Saved,  "cbxShowDate",            QT_TRANSLATE_NOOP("SettingKey", "Show Date on the Face")},
    {"vcbxShowDate2",       "1",         Flag,          FIELD(ShowDigitalDate),               32, Saved,  "cbxShowDate2",           QT_TRANSLATE_NOOP("SettingKey", "Show Date on the Digital Clock")},
    {"vcbxStayOnTop",       "1",         Flag,          FIELD(StayOnTop),                     33, Saved,  "cbxStayOnTop",           QT_TRANSLATE_NOOP("SettingKey", "Stay On Top")},
    {"vcbxSmoothEdges",     "1",         Switch,        FIELD(SmoothEdges),                   52, Saved,  "cbxSmoothEdges",         QT_TRANSLATE_NOOP("SettingKey", "Smooth edges on a compositing desktop"), CentredAxis::None, nullptr, true},
    {"vcbxLocked",          "0",         Switch,        FIELD(Locked),                        53, Saved,  nullptr,                  nullptr,                                                                  CentredAxis::None, nullptr, true},
    {"vcbxAboveFullScreen", "0",         Switch,        FIELD(AboveFullScreen),               54, Saved,  "cbxAboveFullScreen",     QT_TRANSLATE_NOOP("SettingKey", "Stay above full-screen windows"),        CentredAxis::None, nullptr, true},
    {"vcbxAllDesktops",     "1",         Switch,        FIELD(AllDesktops),                   55, Saved,  "cbxAllDesktops",         QT_TRANSLATE_NOOP("SettingKey", "Show on every desktop"),                 CentredAxis::None, nullptr, true},
    {"vedtOpacity",         "100",       Opacity,       FIELD(Opacity),                       56, Saved,  "edtOpacity",             QT_TRANSLATE_NOOP("SettingKey", "Opacity (%)"),                           CentredAxis::None, nullptr, true},
    {"vZone1",              "",          ZoneName,      FIELD(Zone1),                         57, Saved,  "edtZone1",                QT_TRANSLATE_NOOP("SettingKey", "Time Zone 1"),                          CentredAxis::None, nullptr, true},
    {"vZoneLabel1",         "",          Text,          FIELD(ZoneLabel1),                    58, Saved,  "edtZoneLabel1",           QT_TRANSLATE_NOOP("SettingKey", "Time Zone 1, Label"),                   CentredAxis::None, nullptr, true},
    {"vZone2",              "",          ZoneName,      FIELD(Zone2),                         59, Saved,  "edtZone2",                QT_TRANSLATE_NOOP("SettingKey", "Time Zone 2"),                          CentredAxis::None, nullptr, true},
    {"vZoneLabel2",         "",          Text,          FIELD(ZoneLabel2),                    60, Saved,  "edtZoneLabel2",           QT_TRANSLATE_NOOP("SettingKey", "Time Zone 2, Label"),                   CentredAxis::None, nullptr, true},
    {"vZone3",              "",          ZoneName,      FIELD(Zone3),                         61, Saved,  "edtZone3",                QT_TRANSLATE_NOOP("SettingKey", "Time Zone 3"),                          CentredAxis::None, nullptr, true},
    {"vZoneLabel3",         "",          Text,          FIELD(ZoneLabel3),                    62, Saved,  "edtZoneLabel3",           QT_TRANSLATE_NOOP("SettingKey", "Time Zone 3, Label"),                   CentredAxis::None, nullptr, true},
    {"vZone4",              "",          ZoneName,      FIELD(Zone4),                         63, Saved,  "edtZone4",                QT_TRANSLATE_NOOP("SettingKey", "Time Zone 4"),                          CentredAxis::None, nullptr, true},
    {"vZoneLabel4",         "",          Text,          FIELD(ZoneLabel4),                    64, Saved,  "edtZoneLabel4",           QT_TRANSLATE_NOOP("SettingKey", "Time Zone 4, Label"),                   CentredAxis::None, nullptr, true},
    {"vcbxChime",           "0",         Switch,        FIELD(Chime),                         65, Saved,  "cbxChime",               QT_TRANSLATE_NOOP("SettingKey", "Chime on the hour"),                     CentredAxis::None, nullptr, true},
    {"vcbxChimeHalf",       "0",         Switch,        FIELD(ChimeHalf),                     66, Saved,  "cbxChimeHalf",           QT_TRANSLATE_NOOP("SettingKey", "Also on the half hour"),                 CentredAxis::None, nullptr, true},
    {"vcbxChimeQuarter",    "0",         Switch,        FIELD(ChimeQuarter),                  67, Saved,  "cbxChimeQuarter",        QT_TRANSLATE_NOOP("SettingKey", "Also on the quarters"),                  CentredAxis::None, nullptr, true},
    {"vedtQuietFrom",       "",          TimeOfDay,     FIELD(QuietFrom),                     68, Saved,  "edtQuietFrom",           QT_TRANSLATE_NOOP("SettingKey", "Quiet hours from"),                      CentredAxis::None, nullptr, true},
    {"vedtQuietTo",         "",          TimeOfDay,     FIELD(QuietTo),                       69, Saved,  "edtQuietTo",             QT_TRANSLATE_NOOP("SettingKey", "Quiet hours to"),                        CentredAxis::None, nullptr, true},
    {"vedtChimeVolume",     "100",       Volume,        FIELD(ChimeVolume),                   70, Saved,  "edtChimeVolume",         QT_TRANSLATE_NOOP("SettingKey", "Chime volume (%)"),                      CentredAxis::None, nullptr, true},
}};
// clang-format on

#undef FIELD

namespace {

// The save writes every key once: its places are 0, 1, ... in some order.
constexpr bool savedOnceEach(std::span<const SettingKey> keys)
{
    // One slot for each row of the table. With as many keys as slots, no place out of range and
    // none taken twice, every slot must end up filled, so gaps need no check of their own.
    std::array<bool, std::tuple_size_v<decltype(settingKeys)>> taken{};
    for (const SettingKey &key : keys) {
        // The order of the tests matters: a negative place is refused before the cast would make
        // it a huge number, and a place past the end before it is used as an index. With 71 rows,
        // 70 is the last place accepted.
        if (key.savedAt < 0 || std::size_t(key.savedAt) >= taken.size() || taken[key.savedAt])
            return false;
        taken[key.savedAt] = true;
    }
    return true;
}

// Files written before a key was added keep the first keys' order: an added
// key is read and saved after all of those.
constexpr bool addedKeysLast(std::span<const SettingKey> keys)
{
    // Ends at the first row marked as added, here vcbxSmoothEdges at index 52, or at the table's
    // size when no row is marked.
    std::size_t first = 0; // the keys before the added ones
    while (first < keys.size() && !keys[first].added)
        ++first;
    // From that index on, a row must be marked as added and be saved at 52 or later; before it, a
    // row must be neither. Moving an added row up among the first 52, or giving it a place such as
    // 40, makes this false.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const bool savedLate = std::size_t(keys[i].savedAt) >= first;
        if (keys[i].added != (i >= first) || keys[i].added != savedLate)
            return false;
    }
    return true;
}

} // namespace

// A place used twice would leave another one empty, and saveOrder would hold a null pointer there;
// the build stops instead.
static_assert(savedOnceEach(settingKeys), "two keys are saved at one place");
// When adding a setting, append its row at the end with the added mark and the next free place,
// which satisfies both checks.
static_assert(addedKeysLast(settingKeys), "an added key is read or saved among the first");

// The table turned round: entry n points to the row whose savedAt is n. So entry 0 is
// vrgStandard7Seg, while the table's first row, vcbxAutoStart, stands at entry 34. The pointers
// lead into settingKeys itself, so they also suit keyIndex.
const std::array<const SettingKey *, settingKeys.size()> saveOrder = [] {
    std::array<const SettingKey *, settingKeys.size()> order{};
    for (const SettingKey &key : settingKeys)
        order[std::size_t(key.savedAt)] = &key;
    return order;
}();

// Gives the row's position in the table, which is not its place in the save order: vcbxAutoStart
// has index 0 but is saved at 34. The index comes from the address, so `key` must refer to an
// element of settingKeys, never to a copy of one.
std::size_t keyIndex(const SettingKey &key)
{
    return std::size_t(&key - settingKeys.data());
}

// Finds a row by its exact key name, upper and lower case told apart, walking the table from the
// start. Only the main key name is compared, so the second spelling that vSegmentUnlitColor
// carries is not found here.
const SettingKey &settingKey(const char *name)
{
    const auto found =
        std::find_if(settingKeys.begin(), settingKeys.end(),
                     [name](const SettingKey &key) { return qstrcmp(key.key, name) == 0; });
    // An unknown name is a mistake in the calling code, not a matter of user input; the check is
    // active only in builds that keep Q_ASSERT.
    Q_ASSERT(found != settingKeys.end());
    return *found;
}

// Starts from the saved settings and copies over only the fields whose row says Edited. A new
// FaceColor1 therefore shows while it is being edited, whereas a new Diameter, marked Saved, does
// not show until it is in `saved`. Texts are copied as they stand, so a half-typed step gets
// through and raises later, when it is converted.
ClockSettings drawnSettings(const ClockSettings &edited, const ClockSettings &saved)
{
    ClockSettings drawn = saved;
    ClockSettings from = edited; // the fields are reached through a non-const reference
    for (const SettingKey &key : settingKeys) {
        if (key.readFrom == ReadFrom::Edited)
            key.field(drawn) = key.field(from);
    }
    return drawn;
}

// Tells whether a text would be accepted for a setting of this kind, without changing anything.
// The converters report a bad text by raising AppError, which is caught below and becomes false;
// an exception of another type passes through to the caller.
bool isValidSetting(SettingKind kind, const QString &value)
{
    try {
        switch (kind) {
        case Integer:
            // Called only to see whether it raises; the number is dropped, and no range applies to
            // this kind.
            StrToInt(value);
            return true;
        case Step:
            // The drawing loops take the angle modulo the step, so 0 is refused. A negative step
            // passes, and -30 picks the same angles as 30.
            return StrToInt(value) != 0;
        case Diameter:
            // Only the upper end is limited: 0 and negative diameters pass, and faceDiameter
            // treats both as an empty face.
            return StrToInt(value) <= MaxFaceDiameter;
        case Opacity: {
            const int percent = StrToInt(value);
            // Both ends are included, so 100 is valid and 101 is not.
            return percent >= MinOpacity && percent <= 100;
        }
        case Volume: {
            const int percent = StrToInt(value);
            return percent >= MinVolume && percent <= 100;
        }
        case TimeOfDay:
            // Blank has to pass, as it is the default of both quiet-hour keys; anything else must
            // be a time that timeOfDay can read.
            return value.isEmpty() || timeOfDay(value).has_value();
        case ClockChoice:
        case DisplayChoice:
            // Too large a number is still valid, because choiceItem brings it down to the last
            // item; a negative one has no such treatment and is refused here.
            return StrToInt(value) >= 0;
        case Colour:
            // As with integers, the conversion is run only for the error it may raise.
            StringToColor(value);
            return true;
        case Switch:
            // Stricter than Flag: the text must be exactly one of the two, so "2", "01" or a blank
            // is refused.
            return value == QLatin1String("0") || value == QLatin1String("1");
        case Flag:
        case FontName:
        case ZoneName:
        case Text:
            // Any text passes for these kinds. A zone name that the system does not know is not an
            // error here; storedDigitalLooks leaves its line out.
            return true;
        }
    } catch (const AppError &) {
    }
    // Reached after a conversion has failed, since the cases above return by themselves.
    return false;
}

// Reads a time in 24-hour form, with one or two digits for the hour and exactly two for the
// minutes. "7:05" and "07:05" give the same time, while "24:00", "7:60" and a blank give none.
std::optional<QTime> timeOfDay(const QString &text)
{
    // Strictly hours and minutes: QTime alone would take "7:5" too.
    static const QRegularExpression pattern(QStringLiteral("^([01]?[0-9]|2[0-3]):([0-5][0-9])$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern has already limited the hour to 0-23 and the minute to 0-59, so neither
    // conversion can fail and the time is valid.
    return QTime(match.captured(1).toInt(), match.captured(2).toInt());
}

// Turns a stored choice into the index of an item in its group, raising AppError when the text is
// not an integer. Only the upper end is limited, so a negative number comes back as it is;
// isValidSetting refuses those.
int choiceItem(SettingKind kind, const QString &value)
{
    // The clock type has three items, so its last index is 2; the other choice has two, so its
    // last is 1. A stored "5" thus selects item 2 or item 1.
    const int lastItem = kind == ClockChoice ? int(clockKinds.size()) - 1 : 1;
    return std::min(StrToInt(value), lastItem);
}

// The position in this array is the number stored under vrgAnalogDigital: "0" is analog, "1"
// digital and "2", the default, both. Reordering the rows would change what existing files mean,
// so a new kind belongs at the end.
const std::array<ClockKind, 3> clockKinds{{
    {ClockType::Analog, true, false, Arrangement::Face},
    {ClockType::Digital, false, true, Arrangement::Panel},
    {ClockType::AnalogAndDigital, true, true, Arrangement::FaceOverPanel},
}};

// Returns null when `type` is empty, because an empty optional equals no kind. Otherwise the
// pointer leads into clockKinds and stays valid while the program runs, so the caller must not
// free it.
const ClockKind *clockKindOf(std::optional<ClockType> type)
{
    const auto kind = std::find_if(clockKinds.begin(), clockKinds.end(),
                                   [type](const ClockKind &kind) { return kind.type == type; });
    return kind == clockKinds.end() ? nullptr : &*kind;
}

// Unlike choiceItem, this does not limit the number: with three kinds, 3 or -1 gives none. The
// sign is tested before the cast, which would turn -1 into a very large index.
std::optional<ClockType> clockTypeAt(int item)
{
    if (item < 0 || std::size_t(item) >= clockKinds.size())
        return std::nullopt;
    return clockKinds[std::size_t(item)].type;
}

// `designed` is taken by value and serves as the starting point: name, size and colour are
// replaced, and whatever else the font carries stays as passed in. A size or colour that does not
// convert raises AppError, and the caller's own font is untouched.
CanvasFont storedFont(const FontSetting &setting, CanvasFont designed)
{
    designed.Name = setting.Name;
    designed.Size = StrToInt(setting.Size);
    designed.Color = StringToColor(setting.Color);
    return designed;
}

// The way back from storedFont, keeping only name, size and colour. Anything else about the font,
// such as its style, is lost when it goes through the settings.
FontSetting fontSetting(const CanvasFont &font)
{
    return {font.Name, QString::number(font.Size), ColorToString(font.Color)};
}

// Builds on a default look, so whatever applySegmentLook does not set keeps its default value.
SegmentDisplayLook displayLook(const QString &backColor, const SegmentLook &segments)
{
    SegmentDisplayLook look;
    applySegmentLook(look, backColor, segments);
    return look;
}

// Converts and assigns field by field, straight into `display`. A text that does not convert
// raises AppError halfway: the fields before it already have their new values and those after it
// keep the old ones. The slant comes last and wraps at 256, so a stored 270 becomes 14 and -1
// becomes 255.
void applySegmentLook(SegmentDisplayLook &display, const QString &backColor,
                      const SegmentLook &segments)
{
    display.Color = StringToColor(backColor);
    display.SegmentLitColor = StringToColor(segments.LitColor);
    display.SegmentUnlitColor = StringToColor(segments.UnlitColor);
    // The numbers are trimmed before conversion, so blanks around a typed value do no harm; the
    // colours above go in as they stand.
    display.DotSize = StrToInt(Trim(segments.DotSize));
    display.DigitWidth = StrToInt(Trim(segments.DigitWidth));
    display.DigitHeight = StrToInt(Trim(segments.DigitHeight));
    display.SegmentSpacing = StrToInt(Trim(segments.SegmentSpacing));
    display.SegmentThickness = StrToInt(Trim(segments.SegmentThickness));
    // An unsigned 8-bit angle: only the low byte counts.
    display.Slant = static_cast<std::uint8_t>(StrToInt(Trim(segments.Slant)));
}

// The context has to be the one given to QT_TRANSLATE_NOOP in the table, or no translation is
// found. The table holds the source texts and the lookup happens on each call, so a caption
// follows the translators installed at that moment.
QString settingCaption(const SettingKey &key)
{
    return QCoreApplication::translate("SettingKey", key.caption);
}

// A text that is not an integer raises AppError, but a number outside the known kinds gives none,
// which draws nothing. The number is not brought down to the last item as choiceItem would do.
std::optional<ClockType> storedClockType(const ClockSettings &s)
{
    return clockTypeAt(StrToInt(s.ClockType));
}

// Converts what the analog face needs, raising AppError at the first colour or font size that does
// not convert.
FaceInput storedFaceInput(const ClockSettings &s)
{
    FaceInput input;
    // The diameter, like the steps of the marks below, is passed on as text: DrawFace converts it,
    // so a bad one raises while drawing and not here.
    input.diameter = s.Diameter;
    input.faceColor1 = StringToColor(s.FaceColor1);
    input.faceColor2 = StringToColor(s.FaceColor2);
    const auto marks = [](const MarkSet &stored) {
        return FaceMarks{isOn(stored.Visible), StringToColor(stored.Color), stored.Step};
    };
    input.mainHourMarks = marks(s.MainHourMarks);
    input.hourMarks = marks(s.HourMarks);
    input.minuteMarks = marks(s.MinuteMarks);
    // Only these two sets of marks can have numbers; the minute marks have no key for it.
    input.mainHourNumbers = isOn(s.MainHourMarks.Numbers);
    input.hourNumbers = isOn(s.HourMarks.Numbers);
    // The font a new FaceInput starts with is the base, so properties that are not stored keep
    // their values from there.
    input.mainHourFont = storedFont(s.MainHourMarks.Font, input.mainHourFont);
    input.hourFont = storedFont(s.HourMarks.Font, input.hourFont);
    return input;
}

// The hour numbers' font is handed on as its stored texts, so a bad size or colour in it does not
// raise here.
FaceWindows storedFaceWindows(const ClockSettings &s)
{
    return {isOn(s.ShowFaceDate), isOn(s.ShowAmPm), s.HourMarks.Font};
}

// The zones' lines, below the date, take the date line's looks.
const std::array<DigitalLineRow, 6> digitalLineRows{{
    {LineSource::Time, nullptr, &ClockSettings::TimeSegments, &ClockSettings::DigitalTimeFont},
    {LineSource::Date, &ClockSettings::ShowDigitalDate, &ClockSettings::DateSegments,
     &ClockSettings::DigitalDateFont},
    {LineSource::Zone, nullptr, &ClockSettings::DateSegments, &ClockSettings::DigitalDateFont,
     &ClockSettings::Zone1, &ClockSettings::ZoneLabel1},
    {LineSource::Zone, nullptr, &ClockSettings::DateSegments, &ClockSettings::DigitalDateFont,
     &ClockSettings::Zone2, &ClockSettings::ZoneLabel2},
    {LineSource::Zone, nullptr, &ClockSettings::DateSegments, &ClockSettings::DigitalDateFont,
     &ClockSettings::Zone3, &ClockSettings::ZoneLabel3},
    {LineSource::Zone, nullptr, &ClockSettings::DateSegments, &ClockSettings::DigitalDateFont,
     &ClockSettings::Zone4, &ClockSettings::ZoneLabel4},
}};

bool isKnownZone(const QString &name)
{
    // A blank name is how an unused zone is stored, so it is answered before the system's list is
    // needed.
    if (name.isEmpty())
        return false;
    // Asked every tick for each zone: the system's list is read once.
    static const QSet<QByteArray> known = [] {
        // The set is filled on the first call with a name and kept until the program ends, so a
        // zone added to the system later is not known before a restart.
        const QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
        return QSet<QByteArray>(ids.begin(), ids.end());
    }();
    // The match is exact, including upper and lower case: "Europe/Paris" is found, "europe/paris"
    // is not. A name in its shown form, with blanks for underscores, must first go through
    // zoneIdOf.
    return known.contains(name.toUtf8());
}

// Makes an identifier readable: "America/New_York" becomes "America/New York". The work is done on
// a copy because replace changes the string it is called on. zoneIdOf undoes it exactly.
QString shownZoneName(const QString &id)
{
    return QString(id).replace(u'_', u' ');
}

QString zoneIdOf(const QString &shown)
{
    // No zone's name holds a blank.
    return QString(shown).replace(u' ', u'_');
}

// Takes the part after the last slash, so "America/Argentina/Buenos_Aires" gives "Buenos Aires".
// An identifier without a slash, such as "UTC", comes back whole.
QString cityOf(const QString &id)
{
    return shownZoneName(id.section(u'/', -1));
}

// Collects the lines of the digital clock in the order of digitalLineRows: the time, the date,
// then the zones. Colours, sizes and fonts stay texts here and are converted later, so a bad one
// does not raise at this point.
DigitalLooks storedDigitalLooks(const ClockSettings &s)
{
    // The stored style is the item of its group, "0" or "1", once loaded.
    const DisplayStyle style = s.DigitalStyle == QLatin1String("1") ? DisplayStyle::StandardFont
                                                                    : DisplayStyle::SevenSegment;
    DigitalLooks looks{style, s.DigitalBackColor, {}};
    looks.lines.reserve(digitalLineRows.size());
    // The rows hold pointers to members, and `s.*row.x` reads that field from these settings. With
    // all four zones blank, the result is the time line and, if it is switched on, the date line.
    for (const DigitalLineRow &row : digitalLineRows) {
        // A row without a `shown` member has no switch of its own, so this test never drops the
        // time or a zone.
        if (row.shown && !isOn(s.*row.shown))
            continue;
        // A zone that is blank or unknown to the system is left out without an error, and the
        // zones after it move up. The time and date rows have no zone member and pass.
        if (row.zone && !isKnownZone(s.*row.zone))
            continue;
        // Rows without a zone or label member get empty strings, since a null member pointer must
        // not be followed. A stored label may be of any length and is cut to MaxLabelLength only
        // here, leaving the setting itself whole.
        looks.lines.push_back({row.source, s.*row.segments, s.*row.font,
                               row.zone ? s.*row.zone : QString(),
                               row.label ? (s.*row.label).left(MaxLabelLength) : QString()});
    }
    return looks;
}
