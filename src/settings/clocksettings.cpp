#include "clocksettings.h"

#include "analogface.h"
#include "apperror.h"
#include "conversions.h"

#include <algorithm>
#include <cstring>

#define FIELD(path) [](ClockSettings &s) -> QString & { return s.path; }

using enum SettingKind;

// clang-format off
const std::array<SettingKey, 52> settingKeys{{
    {"vcbxAutoStart",       "1",         Flag,          FIELD(AutoStart)},
    {"vrgStandard7Seg",     "0",         DisplayChoice, FIELD(DigitalStyle)},
    {"vrgAnalogDigital",    "2",         ClockChoice,   FIELD(ClockType)},
    {"vclrbBackGround",     "clCream",   Colour,        FIELD(FaceColor1)},
    {"vclrbBackGround2",    "$00FFD98A", Colour,        FIELD(FaceColor2)},
    {"vedtRadius",          "200",       Diameter,      FIELD(Diameter)},
    {"vcbxInUse1",          "1",         Flag,          FIELD(MainHourMarks.Visible)},
    {"vcbxInUse2",          "1",         Flag,          FIELD(HourMarks.Visible)},
    {"vcbxInUse3",          "1",         Flag,          FIELD(MinuteMarks.Visible)},
    {"vclrbColor1",         "clNavy",    Colour,        FIELD(MainHourMarks.Color)},
    {"vclrbColor2",         "clBlue",    Colour,        FIELD(HourMarks.Color)},
    {"vclrbColor3",         "clBlack",   Colour,        FIELD(MinuteMarks.Color)},
    {"vedtAngleStep1",      "90",        Step,          FIELD(MainHourMarks.Step)},
    {"vedtAngleStep2",      "30",        Step,          FIELD(HourMarks.Step)},
    {"vedtAngleStep3",      "6",         Step,          FIELD(MinuteMarks.Step)},
    {"vcbxPrintNumber1",    "1",         Flag,          FIELD(MainHourMarks.Numbers)},
    {"vcbxPrintNumber2",    "1",         Flag,          FIELD(HourMarks.Numbers)},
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
    {"vBackGroundColor",    "$00FFE0C1", Colour,        FIELD(DigitalBackColor)},
    {"vSegmentLitColor",    "clNavy",    Colour,        FIELD(TimeSegments.LitColor)},
    {"vSegmentUnlitColor",  "$00FFE6CC", Colour,        FIELD(TimeSegments.UnlitColor), CentredAxis::None, "vSegmentUnLitColor"},
    {"vDotSize",            "5",         Integer,       FIELD(TimeSegments.DotSize)},
    {"vDigitWidth",         "20",        Integer,       FIELD(TimeSegments.DigitWidth)},
    {"vDigitHeight",        "35",        Integer,       FIELD(TimeSegments.DigitHeight)},
    {"vSegmentSpacing",     "4",         Integer,       FIELD(TimeSegments.SegmentSpacing)},
    {"vSegmentThickness",   "4",         Integer,       FIELD(TimeSegments.SegmentThickness)},
    {"vSlant",              "15",        Integer,       FIELD(TimeSegments.Slant)},
    {"vSegmentLitColor2",   "clNavy",    Colour,        FIELD(DateSegments.LitColor)},
    {"vSegmentUnlitColor2", "$00FFE6CC", Colour,        FIELD(DateSegments.UnlitColor), CentredAxis::None, "vSegmentUnLitColor2"},
    {"vDotSize2",           "5",         Integer,       FIELD(DateSegments.DotSize)},
    {"vDigitWidth2",        "20",        Integer,       FIELD(DateSegments.DigitWidth)},
    {"vDigitHeight2",       "35",        Integer,       FIELD(DateSegments.DigitHeight)},
    {"vSegmentSpacing2",    "4",         Integer,       FIELD(DateSegments.SegmentSpacing)},
    {"vSegmentThickness2",  "4",         Integer,       FIELD(DateSegments.SegmentThickness)},
    {"vSlant2",             "15",        Integer,       FIELD(DateSegments.Slant)},
    {"vLeft",               "",          Integer,       FIELD(WindowLeft), CentredAxis::X},
    {"vTop",                "",          Integer,       FIELD(WindowTop), CentredAxis::Y},
    {"vcbxShowAMPM",        "1",         Flag,          FIELD(ShowAmPm)},
    {"vcbxShowDate",        "1",         Flag,          FIELD(ShowFaceDate)},
    {"vcbxShowDate2",       "1",         Flag,          FIELD(ShowDigitalDate)},
    {"vcbxStayOnTop",       "1",         Flag,          FIELD(StayOnTop)},
}};
// clang-format on

#undef FIELD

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

const std::array<const SettingKey *, 52> saveOrder = [] {
    std::array<const SettingKey *, 52> order{};
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = findSettingKey(saveOrderKeys[i]);
    return order;
}();

bool isValidSetting(SettingKind kind, const QString &value)
{
    try {
        switch (kind) {
        case Integer:
            StrToInt(value);
            return true;
        case Step:
            return StrToInt(value) != 0;
        case Diameter:
            return StrToInt(value) <= MaxFaceDiameter;
        case ClockChoice:
        case DisplayChoice:
            return StrToInt(value) >= 0;
        case Colour:
            StringToColor(value);
            return true;
        case Flag:
        case FontName:
            return true;
        }
    } catch (const AppError &) {
    }
    return false;
}

int choiceItem(SettingKind kind, const QString &value)
{
    const int lastItem = kind == ClockChoice ? 2 : 1;
    return std::min(StrToInt(value), lastItem);
}

std::optional<ClockType> clockTypeAt(int item)
{
    if (item < int(ClockType::Analog) || item > int(ClockType::AnalogAndDigital))
        return std::nullopt;
    return ClockType(item);
}

const SettingKey *findSettingKey(const char *key)
{
    for (const SettingKey &entry : settingKeys) {
        if (std::strcmp(entry.key, key) == 0)
            return &entry;
    }
    return nullptr;
}

SegmentDisplayLook displayLook(const QString &backColor, const SegmentLook &segments)
{
    SegmentDisplayLook look;
    applySegmentLook(look, backColor, segments);
    return look;
}

void applySegmentLook(SegmentDisplayLook &display, const QString &backColor,
                      const SegmentLook &segments)
{
    display.Color = StringToColor(backColor);
    display.SegmentLitColor = StringToColor(segments.LitColor);
    display.SegmentUnlitColor = StringToColor(segments.UnlitColor);
    display.DotSize = StrToInt(Trim(segments.DotSize));
    display.DigitWidth = StrToInt(Trim(segments.DigitWidth));
    display.DigitHeight = StrToInt(Trim(segments.DigitHeight));
    display.SegmentSpacing = StrToInt(Trim(segments.SegmentSpacing));
    display.SegmentThickness = StrToInt(Trim(segments.SegmentThickness));
    // An unsigned 8-bit angle: only the low byte counts.
    display.Slant = static_cast<std::uint8_t>(StrToInt(Trim(segments.Slant)));
}
