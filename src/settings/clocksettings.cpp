#include "clocksettings.h"

#include <cstring>

#define FIELD(path) [](ClockSettings &s) -> QString & { return s.path; }

const std::array<SettingKey, 52> settingKeys{{
    {"vcbxAutoStart", "vcbxAutoStart", "1", SettingKind::Flag, CentredAxis::None, FIELD(AutoStart)},
    {"vrgStandard7Seg", "vrgStandard7Seg", "0", SettingKind::Integer, CentredAxis::None, FIELD(DigitalStyle)},
    {"vrgAnalogDigital", "vrgAnalogDigital", "2", SettingKind::Integer, CentredAxis::None, FIELD(ClockType)},
    {"vclrbBackGround", "vclrbBackGround", "clCream", SettingKind::Colour, CentredAxis::None, FIELD(FaceColor1)},
    {"vclrbBackGround2", "vclrbBackGround2", "$00FFD98A", SettingKind::Colour, CentredAxis::None, FIELD(FaceColor2)},
    {"vedtRadius", "vedtRadius", "200", SettingKind::Integer, CentredAxis::None, FIELD(Diameter)},
    {"vcbxInUse1", "vcbxInUse1", "1", SettingKind::Flag, CentredAxis::None, FIELD(MainHourMarks.Visible)},
    {"vcbxInUse2", "vcbxInUse2", "1", SettingKind::Flag, CentredAxis::None, FIELD(HourMarks.Visible)},
    {"vcbxInUse3", "vcbxInUse3", "1", SettingKind::Flag, CentredAxis::None, FIELD(MinuteMarks.Visible)},
    {"vclrbColor1", "vclrbColor1", "clNavy", SettingKind::Colour, CentredAxis::None, FIELD(MainHourMarks.Color)},
    {"vclrbColor2", "vclrbColor2", "clBlue", SettingKind::Colour, CentredAxis::None, FIELD(HourMarks.Color)},
    {"vclrbColor3", "vclrbColor3", "clBlack", SettingKind::Colour, CentredAxis::None, FIELD(MinuteMarks.Color)},
    {"vedtAngleStep1", "vedtAngleStep1", "90", SettingKind::Integer, CentredAxis::None, FIELD(MainHourMarks.Step)},
    {"vedtAngleStep2", "vedtAngleStep2", "30", SettingKind::Integer, CentredAxis::None, FIELD(HourMarks.Step)},
    {"vedtAngleStep3", "vedtAngleStep3", "6", SettingKind::Integer, CentredAxis::None, FIELD(MinuteMarks.Step)},
    {"vcbxPrintNumber1", "vcbxPrintNumber1", "1", SettingKind::Flag, CentredAxis::None, FIELD(MainHourMarks.Numbers)},
    {"vcbxPrintNumber2", "vcbxPrintNumber2", "1", SettingKind::Flag, CentredAxis::None, FIELD(HourMarks.Numbers)},
    {"vFontName1", "vFontName1", "Tahoma", SettingKind::FontName, CentredAxis::None, FIELD(MainHourMarks.Font.Name)},
    {"vFontSize1", "vFontSize1", "20", SettingKind::Integer, CentredAxis::None, FIELD(MainHourMarks.Font.Size)},
    {"vFontColor1", "vFontColor1", "clRed", SettingKind::Colour, CentredAxis::None, FIELD(MainHourMarks.Font.Color)},
    {"vFontName2", "vFontName2", "Tahoma", SettingKind::FontName, CentredAxis::None, FIELD(HourMarks.Font.Name)},
    {"vFontSize2", "vFontSize2", "10", SettingKind::Integer, CentredAxis::None, FIELD(HourMarks.Font.Size)},
    {"vFontColor2", "vFontColor2", "clNavy", SettingKind::Colour, CentredAxis::None, FIELD(HourMarks.Font.Color)},
    {"vFontName3", "vFontName3", "Tahoma", SettingKind::FontName, CentredAxis::None, FIELD(DigitalTimeFont.Name)},
    {"vFontSize3", "vFontSize3", "14", SettingKind::Integer, CentredAxis::None, FIELD(DigitalTimeFont.Size)},
    {"vFontColor3", "vFontColor3", "clNavy", SettingKind::Colour, CentredAxis::None, FIELD(DigitalTimeFont.Color)},
    {"vFontName4", "vFontName4", "Tahoma", SettingKind::FontName, CentredAxis::None, FIELD(DigitalDateFont.Name)},
    {"vFontSize4", "vFontSize4", "14", SettingKind::Integer, CentredAxis::None, FIELD(DigitalDateFont.Size)},
    {"vFontColor4", "vFontColor4", "clNavy", SettingKind::Colour, CentredAxis::None, FIELD(DigitalDateFont.Color)},
    {"vBackGroundColor", "vBackGroundColor", "$00FFE0C1", SettingKind::Colour, CentredAxis::None, FIELD(DigitalBackColor)},
    {"vSegmentLitColor", "vSegmentLitColor", "clNavy", SettingKind::Colour, CentredAxis::None, FIELD(TimeSegments.LitColor)},
    {"vSegmentUnlitColor", "vSegmentUnLitColor", "$00FFE6CC", SettingKind::Colour, CentredAxis::None, FIELD(TimeSegments.UnlitColor)},
    {"vDotSize", "vDotSize", "5", SettingKind::Integer, CentredAxis::None, FIELD(TimeSegments.DotSize)},
    {"vDigitWidth", "vDigitWidth", "20", SettingKind::Integer, CentredAxis::None, FIELD(TimeSegments.DigitWidth)},
    {"vDigitHeight", "vDigitHeight", "35", SettingKind::Integer, CentredAxis::None, FIELD(TimeSegments.DigitHeight)},
    {"vSegmentSpacing", "vSegmentSpacing", "4", SettingKind::Integer, CentredAxis::None, FIELD(TimeSegments.SegmentSpacing)},
    {"vSegmentThickness", "vSegmentThickness", "4", SettingKind::Integer, CentredAxis::None, FIELD(TimeSegments.SegmentThickness)},
    {"vSlant", "vSlant", "15", SettingKind::Integer, CentredAxis::None, FIELD(TimeSegments.Slant)},
    {"vSegmentLitColor2", "vSegmentLitColor2", "clNavy", SettingKind::Colour, CentredAxis::None, FIELD(DateSegments.LitColor)},
    {"vSegmentUnlitColor2", "vSegmentUnLitColor2", "$00FFE6CC", SettingKind::Colour, CentredAxis::None, FIELD(DateSegments.UnlitColor)},
    {"vDotSize2", "vDotSize2", "5", SettingKind::Integer, CentredAxis::None, FIELD(DateSegments.DotSize)},
    {"vDigitWidth2", "vDigitWidth2", "20", SettingKind::Integer, CentredAxis::None, FIELD(DateSegments.DigitWidth)},
    {"vDigitHeight2", "vDigitHeight2", "35", SettingKind::Integer, CentredAxis::None, FIELD(DateSegments.DigitHeight)},
    {"vSegmentSpacing2", "vSegmentSpacing2", "4", SettingKind::Integer, CentredAxis::None, FIELD(DateSegments.SegmentSpacing)},
    {"vSegmentThickness2", "vSegmentThickness2", "4", SettingKind::Integer, CentredAxis::None, FIELD(DateSegments.SegmentThickness)},
    {"vSlant2", "vSlant2", "15", SettingKind::Integer, CentredAxis::None, FIELD(DateSegments.Slant)},
    {"vLeft", "vLeft", "", SettingKind::Integer, CentredAxis::X, FIELD(WindowLeft)},
    {"vTop", "vTop", "", SettingKind::Integer, CentredAxis::Y, FIELD(WindowTop)},
    {"vcbxShowAMPM", "vcbxShowAMPM", "1", SettingKind::Flag, CentredAxis::None, FIELD(ShowAmPm)},
    {"vcbxShowDate", "vcbxShowDate", "1", SettingKind::Flag, CentredAxis::None, FIELD(ShowFaceDate)},
    {"vcbxShowDate2", "vcbxShowDate2", "1", SettingKind::Flag, CentredAxis::None, FIELD(ShowDigitalDate)},
    {"vcbxStayOnTop", "vcbxStayOnTop", "1", SettingKind::Flag, CentredAxis::None, FIELD(StayOnTop)},
}};

#undef FIELD

const SettingKey *findSettingKey(const char *key)
{
    for (const SettingKey &entry : settingKeys) {
        if (std::strcmp(entry.key, key) == 0)
            return &entry;
    }
    return nullptr;
}
