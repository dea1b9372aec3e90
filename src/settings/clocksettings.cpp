/*
 * Ties each stored key to its kind and to the ClockSettings member that holds its text, so code
 * can loop over tables instead of naming members. The settings stay texts: isValidSetting tells
 * whether one suits its kind, and the functions further down convert them to numbers, colours,
 * fonts and segment looks, raising AppError for a text that does not convert. The save order is a
 * second list of the main keys, resolved to table entries at startup, so a new main key belongs in
 * both lists and the array sizes must grow with it.
 */
#include "clocksettings.h"

#include "analogface.h"
#include "apperror.h"
#include "conversions.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

// Makes a captureless function that returns a reference to one member, so the same table entry
// serves to read a setting and to write it. The path may go through nested members, as in
// MainHourMarks.Font.Name. The reference is into the ClockSettings passed in and lasts no longer
// than that object.
#define FIELD(path) [](ClockSettings &s) -> QString & { return s.path; }

using enum SettingKind;

// clang-format off
const std::array<SettingKey, 52> settingKeys{{
    {"vcbxAutoStart",       "1",         Flag,          FIELD(AutoStart),                     "cbxAutoStart",           QT_TRANSLATE_NOOP("SettingKey", "Start Automatically at Login")},
    {"vrgStandard7Seg",     "0",         DisplayChoice, FIELD(DigitalStyle),                  "rgStandard7Seg",         QT_TRANSLATE_NOOP("SettingKey", "Display Type")},
    {"vrgAnalogDigital",    "2",         ClockChoice,   FIELD(ClockType),                     "rgAnalogDigital",        QT_TRANSLATE_NOOP("SettingKey", "Clock Type")},
    {"vclrbBackGround",     "clCream",   Colour,        FIELD(FaceColor1),                    "clrbBackGround",         QT_TRANSLATE_NOOP("SettingKey", "Background Color 1")},
    {"vclrbBackGround2",    "$00FFD98A", Colour,        FIELD(FaceColor2),                    "clrbBackGround2",        QT_TRANSLATE_NOOP("SettingKey", "Background Color 2")},
    {"vedtRadius",          "200",       Diameter,      FIELD(Diameter),                      "edtRadius",              QT_TRANSLATE_NOOP("SettingKey", "Diameter")},
    {"vcbxInUse1",          "1",         Flag,          FIELD(MainHourMarks.Visible),         "cbxInUse1",              QT_TRANSLATE_NOOP("SettingKey", "Main Hour Marks, Visible")},
    {"vcbxInUse2",          "1",         Flag,          FIELD(HourMarks.Visible),             "cbxInUse2",              QT_TRANSLATE_NOOP("SettingKey", "Hour Marks, Visible")},
    {"vcbxInUse3",          "1",         Flag,          FIELD(MinuteMarks.Visible),           "cbxInUse3",              QT_TRANSLATE_NOOP("SettingKey", "Minute Marks, Visible")},
    {"vclrbColor1",         "clNavy",    Colour,        FIELD(MainHourMarks.Color),           "clrbColor1",             QT_TRANSLATE_NOOP("SettingKey", "Main Hour Marks, Color")},
    {"vclrbColor2",         "clBlue",    Colour,        FIELD(HourMarks.Color),               "clrbColor2",             QT_TRANSLATE_NOOP("SettingKey", "Hour Marks, Color")},
    {"vclrbColor3",         "clBlack",   Colour,        FIELD(MinuteMarks.Color),             "clrbColor3",             QT_TRANSLATE_NOOP("SettingKey", "Minute Marks, Color")},
    {"vedtAngleStep1",      "90",        Step,          FIELD(MainHourMarks.Step),            "edtAngleStep1",          QT_TRANSLATE_NOOP("SettingKey", "Main Hour Marks, Angular Step")},
    {"vedtAngleStep2",      "30",        Step,          FIELD(HourMarks.Step),                "edtAngleStep2",          QT_TRANSLATE_NOOP("SettingKey", "Hour Marks, Angular Step")},
    {"vedtAngleStep3",      "6",         Step,          FIELD(MinuteMarks.Step),              "edtAngleStep3",          QT_TRANSLATE_NOOP("SettingKey", "Minute Marks, Angular Step")},
    //: Whether the marks of this row have their numbers drawn beside them.
    {"vcbxPrintNumber1",    "1",         Flag,          FIELD(MainHourMarks.Numbers),         "cbxPrintNumber1",        QT_TRANSLATE_NOOP("SettingKey", "Main Hour Marks, Num.Visible")},
    //: Whether the marks of this row have their numbers drawn beside them.
    {"vcbxPrintNumber2",    "1",         Flag,          FIELD(HourMarks.Numbers),             "cbxPrintNumber2",        QT_TRANSLATE_NOOP("SettingKey", "Hour Marks, Num.Visible")},
    {"vFontName1",          "Tahoma",    FontName,      FIELD(MainHourMarks.Font.Name)},
    {"vFontSize1",          "20",        Integer,       FIELD(MainHourMarks.Font.Size)},
    {"vFontColor1",         "clRed",     Colour,        FIELD(MainHourMarks.Font.Color)},
    {"vFontName2",          "Tahoma",    FontName,      FIELD(HourMarks.Font.Name)},
    {"vFontSize2",          "10",        Integer,       FIELD(HourMarks.Font.Size)},
    {"vFontColor2",         "clNavy",    Colour,        FIELD(HourMarks.Font.Color)},
    {"vFontName3",          "Tahoma",    FontName,      FIELD(DigitalTimeFont.Name)},
    {"vFontSize3",          "14",        Integer,       FIELD(DigitalTimeFont.Size)},
    {"vFontColor3",         "clNavy",    Colour,        FIELD(DigitalTimeFont.Color)},
    {"vFontName4",          "Tahoma",    FontName,      FIELD(DigitalDateFont.Name)},
    {"vFontSize4",          "14",        Integer,       FIELD(DigitalDateFont.Size)},
    {"vFontColor4",         "clNavy",    Colour,        FIELD(DigitalDateFont.Color)},
    //: The colour behind the digital clock's figures.
    {"vBackGroundColor",    "$00FFE0C1", Colour,        FIELD(DigitalBackColor),              "clrbBackGroundColor",    QT_TRANSLATE_NOOP("SettingKey", "BackGround Color")},
    {"vSegmentLitColor",    "clNavy",    Colour,        FIELD(TimeSegments.LitColor),         "clrbSegmentLitColor",    QT_TRANSLATE_NOOP("SettingKey", "Time Display, Segment Lit Color")},
    {"vSegmentUnlitColor",  "$00FFE6CC", Colour,        FIELD(TimeSegments.UnlitColor),       "clrbSegmentUnlitColor",  QT_TRANSLATE_NOOP("SettingKey", "Time Display, Segment Unlit Color"), CentredAxis::None, "vSegmentUnLitColor"},
    {"vDotSize",            "5",         Integer,       FIELD(TimeSegments.DotSize),          "edtDotSize",             QT_TRANSLATE_NOOP("SettingKey", "Time Display, Dot Size")},
    {"vDigitWidth",         "20",        Integer,       FIELD(TimeSegments.DigitWidth),       "edtDigitWidth",          QT_TRANSLATE_NOOP("SettingKey", "Time Display, Digit Width")},
    {"vDigitHeight",        "35",        Integer,       FIELD(TimeSegments.DigitHeight),      "edtDigitHeight",         QT_TRANSLATE_NOOP("SettingKey", "Time Display, Digit Height")},
    {"vSegmentSpacing",     "4",         Integer,       FIELD(TimeSegments.SegmentSpacing),   "edtSegmentSpacing",      QT_TRANSLATE_NOOP("SettingKey", "Time Display, Segment Spacing")},
    {"vSegmentThickness",   "4",         Integer,       FIELD(TimeSegments.SegmentThickness), "edtSegmentThickness",    QT_TRANSLATE_NOOP("SettingKey", "Time Display, Segment Thickness")},
    {"vSlant",              "15",        Integer,       FIELD(TimeSegments.Slant),            "edtSlant",               QT_TRANSLATE_NOOP("SettingKey", "Time Display, Slant")},
    {"vSegmentLitColor2",   "clNavy",    Colour,        FIELD(DateSegments.LitColor),         "clrbSegmentLitColor2",   QT_TRANSLATE_NOOP("SettingKey", "Date Display, Segment Lit Color")},
    {"vSegmentUnlitColor2", "$00FFE6CC", Colour,        FIELD(DateSegments.UnlitColor),       "clrbSegmentUnlitColor2", QT_TRANSLATE_NOOP("SettingKey", "Date Display, Segment Unlit Color"), CentredAxis::None, "vSegmentUnLitColor2"},
    {"vDotSize2",           "5",         Integer,       FIELD(DateSegments.DotSize),          "edtDotSize2",            QT_TRANSLATE_NOOP("SettingKey", "Date Display, Dot Size")},
    {"vDigitWidth2",        "20",        Integer,       FIELD(DateSegments.DigitWidth),       "edtDigitWidth2",         QT_TRANSLATE_NOOP("SettingKey", "Date Display, Digit Width")},
    {"vDigitHeight2",       "35",        Integer,       FIELD(DateSegments.DigitHeight),      "edtDigitHeight2",        QT_TRANSLATE_NOOP("SettingKey", "Date Display, Digit Height")},
    {"vSegmentSpacing2",    "4",         Integer,       FIELD(DateSegments.SegmentSpacing),   "edtSegmentSpacing2",     QT_TRANSLATE_NOOP("SettingKey", "Date Display, Segment Spacing")},
    {"vSegmentThickness2",  "4",         Integer,       FIELD(DateSegments.SegmentThickness), "edtSegmentThickness2",   QT_TRANSLATE_NOOP("SettingKey", "Date Display, Segment Thickness")},
    {"vSlant2",             "15",        Integer,       FIELD(DateSegments.Slant),            "edtSlant2",              QT_TRANSLATE_NOOP("SettingKey", "Date Display, Slant")},
    {"vLeft",               "",          Integer,       FIELD(WindowLeft),                    nullptr,                  nullptr,                             CentredAxis::X},
    {"vTop",                "",          Integer,       FIELD(WindowTop),                     nullptr,                  nullptr,                             CentredAxis::Y},
    {"vcbxShowAMPM",        "1",         Flag,          FIELD(ShowAmPm),                      "cbxShowAMPM",            QT_TRANSLATE_NOOP("SettingKey", "Show AM/PM Window")},
    {"vcbxShowDate",        "1",         Flag,          FIELD(ShowFaceDate),                  "cbxShowDate",            QT_TRANSLATE_NOOP("SettingKey", "Show Date on the Face")},
    {"vcbxShowDate2",       "1",         Flag,          FIELD(ShowDigitalDate),               "cbxShowDate2",           QT_TRANSLATE_NOOP("SettingKey", "Show Date on the Digital Clock")},
    {"vcbxStayOnTop",       "1",         Flag,          FIELD(StayOnTop),                     "cbxStayOnTop",           QT_TRANSLATE_NOOP("SettingKey", "Stay On Top")},
}};

// Kept apart from settingKeys, so findSettingKey does not find this key and saveOrder does not
// include it; code that must cover it too goes through keyTables. Its kind is Switch, which
// accepts only "0" and "1", where a Flag accepts any text.
const std::array<SettingKey, 1> optionalKeys{{
    {"vcbxSmoothEdges",     "1",         Switch,        FIELD(SmoothEdges),                   "cbxSmoothEdges",         QT_TRANSLATE_NOOP("SettingKey", "Smooth edges on a compositing desktop")},
}};
// clang-format on

#undef FIELD

// Spans give the two arrays, of 52 entries and of one, a common type for a single nested loop.
// They view the arrays and copy nothing, so the entries are the same objects saveOrder points to.
const std::array<std::span<const SettingKey>, 2> keyTables{{settingKeys, optionalKeys}};

namespace {

// The keys in the order the save writes them, by the names the load reads.
constexpr std::array<const char *, 52> saveOrderKeys{{
    "vrgStandard7Seg",
    "vrgAnalogDigital",
    "vclrbBackGround",
    "vclrbBackGround2",
    "vedtRadius",
    "vcbxInUse1",
    "vcbxInUse2",
    "vcbxInUse3",
    "vclrbColor1",
    "vclrbColor2",
    "vclrbColor3",
    "vedtAngleStep1",
    "vedtAngleStep2",
    "vedtAngleStep3",
    "vcbxPrintNumber1",
    "vcbxPrintNumber2",
    "vFontName1",
    "vFontSize1",
    "vFontColor1",
    "vFontName2",
    "vFontSize2",
    "vFontColor2",
    "vFontName3",
    "vFontSize3",
    "vFontColor3",
    "vFontName4",
    "vFontSize4",
    "vFontColor4",
    "vLeft",
    "vTop",
    "vcbxShowAMPM",
    "vcbxShowDate",
    "vcbxShowDate2",
    "vcbxStayOnTop",
    "vcbxAutoStart",
    "vBackGroundColor",
    "vSegmentLitColor",
    "vSegmentUnlitColor",
    "vDotSize",
    "vDigitWidth",
    "vDigitHeight",
    "vSegmentSpacing",
    "vSegmentThickness",
    "vSlant",
    "vSegmentLitColor2",
    "vSegmentUnlitColor2",
    "vDotSize2",
    "vDigitWidth2",
    "vDigitHeight2",
    "vSegmentSpacing2",
    "vSegmentThickness2",
    "vSlant2",
}};

} // namespace

// Has to stay below settingKeys: the statics of one source file are initialised from top to
// bottom, and the lookup needs the table built. A static of another source file cannot count on
// this order being filled while it is itself initialised. The pointers lead into settingKeys, so
// there is nothing to free.
const std::array<const SettingKey *, 52> saveOrder = [] {
    std::array<const SettingKey *, 52> order{};
    // The two lists differ in order: position 0 gets the entry of "vrgStandard7Seg", which is
    // second in settingKeys, while "vcbxAutoStart", first there, lands at index 34. A name must
    // match its key exactly, or its place holds nullptr.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = findSettingKey(saveOrderKeys[i]);
    return order;
}();

// Tests by converting: a text that StrToInt or StringToColor refuses raises AppError, which is
// caught here and becomes false. The caller gets a plain answer and `value` is left as it was.
bool isValidSetting(SettingKind kind, const QString &value)
{
    try {
        switch (kind) {
        case Integer:
            StrToInt(value);
            return true;
        case Step:
            // Zero is refused, since steps of no degrees would never get round the face.
            return StrToInt(value) != 0;
        case Diameter:
            // The limit itself still passes; only a larger number is refused.
            return StrToInt(value) <= MaxFaceDiameter;
        case ClockChoice:
        case DisplayChoice:
            // There is no upper limit here because choiceItem brings a larger number down to the
            // last item. A negative one is refused, as choiceItem would hand it on unchanged.
            return StrToInt(value) >= 0;
        case Colour:
            StringToColor(value);
            return true;
        case Switch:
            // An exact comparison of texts, so "01" fails although it is the number 1.
            return value == QLatin1String("0") || value == QLatin1String("1");
        case Flag:
        case FontName:
            return true;
        }
    } catch (const AppError &) {
    }
    // Reached after a conversion has failed; the kinds that convert nothing have returned by then.
    return false;
}

// The item a stored choice selects in its group. "5" becomes 2 for a ClockChoice and 1 for a
// DisplayChoice, while "0" stays 0. The text should have passed isValidSetting first: one that is
// no number raises AppError here.
int choiceItem(SettingKind kind, const QString &value)
{
    // Every kind but ClockChoice gets the two-item limit, so a new choice kind with more items
    // needs its own case.
    const int lastItem = kind == ClockChoice ? 2 : 1;
    return std::min(StrToInt(value), lastItem);
}

std::optional<ClockType> clockTypeAt(int item)
{
    // Checked before the cast, so that no number outside the enumerators becomes a ClockType. This
    // relies on Analog being the lowest and AnalogAndDigital the highest, with no gaps between
    // them.
    if (item < int(ClockType::Analog) || item > int(ClockType::AnalogAndDigital))
        return std::nullopt;
    return ClockType(item);
}

// A linear search by the name the load reads, with case counting: "vSegmentUnlitColor" is found,
// the spelling "vSegmentUnLitColor" gives nullptr. The result points into the static table and the
// caller does not own it.
const SettingKey *findSettingKey(const char *key)
{
    for (const SettingKey &entry : settingKeys) {
        if (std::strcmp(entry.key, key) == 0)
            return &entry;
    }
    return nullptr;
}

// `designed` comes by value, so the caller's font is untouched until it assigns the result. Name,
// size and colour are replaced and the rest, such as bold, is kept. If the size or colour does not
// convert, AppError leaves the caller with its old font.
CanvasFont storedFont(const FontSetting &setting, CanvasFont designed)
{
    designed.Name = setting.Name;
    designed.Size = StrToInt(setting.Size);
    designed.Color = StringToColor(setting.Color);
    return designed;
}

// Starts from a default SegmentDisplayLook, so whatever applySegmentLook does not set keeps its
// default. A failed conversion returns no look at all.
SegmentDisplayLook displayLook(const QString &backColor, const SegmentLook &segments)
{
    SegmentDisplayLook look;
    applySegmentLook(look, backColor, segments);
    return look;
}

// Converts straight into `display`, field by field. When a text raises AppError, the fields before
// it already have their new values; displayLook avoids showing such a mixture by filling a local
// look. The slant wraps instead of raising when it exceeds a byte: "270" gives 14, as 270 - 256.
void applySegmentLook(SegmentDisplayLook &display, const QString &backColor,
                      const SegmentLook &segments)
{
    display.Color = StringToColor(backColor);
    display.SegmentLitColor = StringToColor(segments.LitColor);
    display.SegmentUnlitColor = StringToColor(segments.UnlitColor);
    // Trim lets the sizes and the slant have blanks around the number; the colours above are
    // converted as they stand.
    display.DotSize = StrToInt(Trim(segments.DotSize));
    display.DigitWidth = StrToInt(Trim(segments.DigitWidth));
    display.DigitHeight = StrToInt(Trim(segments.DigitHeight));
    display.SegmentSpacing = StrToInt(Trim(segments.SegmentSpacing));
    display.SegmentThickness = StrToInt(Trim(segments.SegmentThickness));
    // An unsigned 8-bit angle: only the low byte counts.
    display.Slant = static_cast<std::uint8_t>(StrToInt(Trim(segments.Slant)));
}

QString settingCaption(const SettingKey &key)
{
    // The context has to be the "SettingKey" that the tables mark their captions with, or the
    // translations are not found. Translating here rather than in the tables matters, because
    // those are built before main can install a translator.
    return QCoreApplication::translate("SettingKey", key.caption);
}
