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

const std::array<const SettingKey *, 52> saveOrder{{
    &settingKeys[1],  // vrgStandard7Seg
    &settingKeys[2],  // vrgAnalogDigital
    &settingKeys[3],  // vclrbBackGround
    &settingKeys[4],  // vclrbBackGround2
    &settingKeys[5],  // vedtRadius
    &settingKeys[6],  // vcbxInUse1
    &settingKeys[7],  // vcbxInUse2
    &settingKeys[8],  // vcbxInUse3
    &settingKeys[9],  // vclrbColor1
    &settingKeys[10], // vclrbColor2
    &settingKeys[11], // vclrbColor3
    &settingKeys[12], // vedtAngleStep1
    &settingKeys[13], // vedtAngleStep2
    &settingKeys[14], // vedtAngleStep3
    &settingKeys[15], // vcbxPrintNumber1
    &settingKeys[16], // vcbxPrintNumber2
    &settingKeys[17], // vFontName1
    &settingKeys[18], // vFontSize1
    &settingKeys[19], // vFontColor1
    &settingKeys[20], // vFontName2
    &settingKeys[21], // vFontSize2
    &settingKeys[22], // vFontColor2
    &settingKeys[23], // vFontName3
    &settingKeys[24], // vFontSize3
    &settingKeys[25], // vFontColor3
    &settingKeys[26], // vFontName4
    &settingKeys[27], // vFontSize4
    &settingKeys[28], // vFontColor4
    &settingKeys[46], // vLeft
    &settingKeys[47], // vTop
    &settingKeys[48], // vcbxShowAMPM
    &settingKeys[49], // vcbxShowDate
    &settingKeys[50], // vcbxShowDate2
    &settingKeys[51], // vcbxStayOnTop
    &settingKeys[0],  // vcbxAutoStart
    &settingKeys[29], // vBackGroundColor
    &settingKeys[30], // vSegmentLitColor
    &settingKeys[31], // vSegmentUnlitColor
    &settingKeys[32], // vDotSize
    &settingKeys[33], // vDigitWidth
    &settingKeys[34], // vDigitHeight
    &settingKeys[35], // vSegmentSpacing
    &settingKeys[36], // vSegmentThickness
    &settingKeys[37], // vSlant
    &settingKeys[38], // vSegmentLitColor2
    &settingKeys[39], // vSegmentUnlitColor2
    &settingKeys[40], // vDotSize2
    &settingKeys[41], // vDigitWidth2
    &settingKeys[42], // vDigitHeight2
    &settingKeys[43], // vSegmentSpacing2
    &settingKeys[44], // vSegmentThickness2
    &settingKeys[45], // vSlant2
}};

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
