#pragma once

#include "canvas.h"
#include "segmentedleddisplay.h"

#include <QString>
#include <QTime>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

// Every persisted setting, each held as the text stored in Settings.INI and
// converted where it is used.
struct FontSetting
{
    QString Name;
    QString Size;
    QString Color;

    bool operator==(const FontSetting &) const = default;
};

struct MarkSet
{
    QString Visible;
    QString Color;
    QString Step;
    QString Numbers;
    FontSetting Font;
};

struct SegmentLook
{
    QString LitColor;
    QString UnlitColor;
    QString DotSize;
    QString DigitWidth;
    QString DigitHeight;
    QString SegmentSpacing;
    QString SegmentThickness;
    QString Slant;

    bool operator==(const SegmentLook &) const = default;
};

struct ClockSettings
{
    QString AutoStart;
    QString DigitalStyle;
    QString ClockType;
    QString FaceColor1;
    QString FaceColor2;
    QString Diameter;
    MarkSet MainHourMarks;
    MarkSet HourMarks;
    MarkSet MinuteMarks;
    FontSetting DigitalTimeFont;
    FontSetting DigitalDateFont;
    QString DigitalBackColor;
    SegmentLook TimeSegments;
    SegmentLook DateSegments;
    QString WindowLeft;
    QString WindowTop;
    QString ShowAmPm;
    QString ShowFaceDate;
    QString ShowDigitalDate;
    QString StayOnTop;
    QString SmoothEdges;
    QString Locked;          // kept from the menu, not the settings window
    QString AboveFullScreen; // stays above a full-screen window on its monitor
    QString AllDesktops;     // shown on every virtual desktop
    QString Opacity;         // per cent, on a compositing desktop
    // Up to four more lines of the digital panel, each a time zone's time
    // (an IANA name; none when empty) after its label.
    QString Zone1, Zone2, Zone3, Zone4;
    QString ZoneLabel1, ZoneLabel2, ZoneLabel3, ZoneLabel4;
    // Chimes: on the hour, and also on the half and the quarter hours.
    QString Chime, ChimeHalf, ChimeQuarter;
    QString QuietFrom, QuietTo; // "HH:mm", both set for quiet hours
    QString ChimeVolume;        // per cent
};

// Whether a flag is on: exactly "1"; any other text ("0", "01", "true") is off.
inline bool isOn(const QString &flag)
{
    return flag == QLatin1String("1");
}

// Whether the clock draws with smooth edges where the desktop composites
// windows: on unless the user turned it off, so also before any load.
inline bool smoothEdges(const ClockSettings &settings)
{
    return settings.SmoothEdges != QLatin1String("0");
}

// The items of the two radio groups, as the clock draws them.
enum class ClockType
{
    Analog,
    Digital,
    AnalogAndDigital
};

enum class DisplayStyle
{
    SevenSegment,
    StandardFont
};

// How the parts of a clock stand in its window, each centred across it.
enum class Arrangement
{
    Face,
    Panel, // the digital panel: the time box over the date box
    FaceOverPanel
};

// What a clock type draws, and how it is arranged.
struct ClockKind
{
    ClockType type;
    bool face;    // the face pass: the analog face and its hands
    bool digital; // the digital pass: the panel with the time and the date
    Arrangement arrangement;
};

// The kinds, by the item of the clock type group that picks each.
extern const std::array<ClockKind, 3> clockKinds;

// The kind of `type`; null for none, which draws nothing.
const ClockKind *clockKindOf(std::optional<ClockType> type);

// The clock type of item `item` of its group; none for an index outside it,
// which is what a group with nothing selected gives.
std::optional<ClockType> clockTypeAt(int item);

enum class SettingKind
{
    Flag,
    Switch, // a flag whose only values are "0" and "1"
    Integer,
    Step,     // an integer other than 0: degrees between two marks
    Diameter, // an integer no larger than the largest face drawn
    Opacity,  // an integer from MinOpacity to 100: per cent
    Volume,   // an integer from MinVolume to 100: per cent
    // A time of day, "HH:mm" in 24 hours, or empty for none.
    TimeOfDay,
    // Item indexes of the two radio groups. A negative index selects nothing
    // and the clock shows nothing, without a word, so the load refuses it;
    // one past the last item selects the last, as the group itself would.
    ClockChoice,   // 0 analog, 1 digital, 2 both
    DisplayChoice, // 0 seven segments, 1 font
    Colour,
    FontName,
    ZoneName, // kept as written: a name the system does not know is left undrawn
    Text      // any text, such as a zone's label
};

// The position keys default to the clock centred on the primary screen.
enum class CentredAxis
{
    None,
    X,
    Y
};

// Where the running clock reads a value while the settings window is open.
enum class ReadFrom
{
    Edited, // the settings being edited, saved or not
    Saved   // the settings as saved, or as a digital page preview stored them
};

struct SettingKey
{
    const char *key;          // the key as the load reads it
    const char *defaultValue; // empty for the centred position keys
    SettingKind kind;
    QString &(*field)(ClockSettings &);
    int savedAt; // the key's place in the order the save writes
    ReadFrom readFrom;
    // The object name of the control that edits the value on the settings
    // window, and the caption the user reads for it, which assistive
    // technology says too; null for the values kept otherwise (the fonts, the
    // position).
    const char *control = nullptr;
    const char *caption = nullptr;
    CentredAxis centred = CentredAxis::None;
    const char *saveSpelling = nullptr; // the letters the save writes, where they differ
    // A key added after the first 52, which files written before it lack. A
    // missing one takes its default and is not written; the save writes it
    // once its value differs from the loaded one or the file holds it.
    bool added = false;

    // The key as the save writes it. Both spellings name the same key.
    const char *savedKey() const { return saveSpelling ? saveSpelling : key; }
};

// Every key of the GENERAL section, in the order the load reads them and the
// settings window fills its controls; the added keys come last.
extern const std::array<SettingKey, 71> settingKeys;

// The keys in the order the save writes them.
extern const std::array<const SettingKey *, settingKeys.size()> saveOrder;

// The index of `key`, a row of settingKeys, in that table.
std::size_t keyIndex(const SettingKey &key);

// The faintest the clock is drawn, in per cent: fainter is hard to find again.
inline constexpr int MinOpacity = 20;

// The softest chime: the switch, not the volume, turns chimes off.
inline constexpr int MinVolume = 1;

// The time of day a TimeOfDay text names, "7:05" or "07:05"; none for an
// empty or malformed text.
std::optional<QTime> timeOfDay(const QString &text);

// The key of `name` in settingKeys; it must be there.
const SettingKey &settingKey(const char *name);

// What the running clock draws from while `edited` is being edited: each
// value from the settings its key reads from.
ClockSettings drawnSettings(const ClockSettings &edited, const ClockSettings &saved);

// Whether `value` converts as a value of `kind` must (flags and font names
// always do, switches only as "0" or "1").
bool isValidSetting(SettingKind kind, const QString &value);

// The item a valid choice `value` of `kind` selects: its index, or the last
// item's for an index past it.
int choiceItem(SettingKind kind, const QString &value);

// A stored font over the one designed for its line: name, size and colour are
// stored; the style stays as designed. Raises AppError for a size or colour
// that does not convert.
CanvasFont storedFont(const FontSetting &setting, CanvasFont designed);

// What the file keeps of `font`: its name, size and colour.
FontSetting fontSetting(const CanvasFont &font);

// The look a seven-segment display takes from the settings: the digital
// background and one of the two segment groups. Raises AppError for a text
// that does not convert.
SegmentDisplayLook displayLook(const QString &backColor, const SegmentLook &segments);

// Sets `display` from the texts one property after another: background, lit
// and unlit colours, dot size, digit width and height, segment spacing and
// thickness, slant (its low 8 bits). A text that does not convert raises its
// error there; what came before it stays set.
void applySegmentLook(SegmentDisplayLook &display, const QString &backColor,
                      const SegmentLook &segments);

// The caption of a key's control in the language shown.
QString settingCaption(const SettingKey &key);

// Everything the analog face is drawn from; the diameter and the step texts
// are parsed where it is drawn.
struct FaceMarks
{
    bool shown = true;
    TColor color = Colors::clBlack;
    QString step; // degrees between two marks, as typed

    bool operator==(const FaceMarks &) const = default;
};

struct FaceInput
{
    QString diameter = QStringLiteral("200");
    TColor faceColor1 = Colors::clCream; // centre
    TColor faceColor2 = 0x00FFD98A;      // rim
    FaceMarks mainHourMarks{true, Colors::clNavy, QStringLiteral("90")};
    FaceMarks hourMarks{true, Colors::clBlue, QStringLiteral("30")};
    FaceMarks minuteMarks{true, Colors::clBlack, QStringLiteral("6")};
    bool mainHourNumbers = true;
    bool hourNumbers = true;
    CanvasFont mainHourFont{QStringLiteral("Tahoma"), 20, Colors::clRed, true};
    CanvasFont hourFont{QStringLiteral("Tahoma"), 10, Colors::clNavy, true};

    bool operator==(const FaceInput &) const = default;
};

// Largest diameter drawn, in pixels: the face's image takes 4 bytes a pixel.
inline constexpr int MaxFaceDiameter = 4096;

// The date and AM/PM windows on the face, written two points below the hour
// numbers in their stored font.
struct FaceWindows
{
    bool date = false;
    bool amPm = false;
    FontSetting font;

    bool operator==(const FaceWindows &) const = default;
};

// What a line of the digital panel shows.
enum class LineSource
{
    Time, // "hh:mm:ss", every second
    Date, // "dd-mm-yyyy", once a day
    Zone  // "hh:mm" in a time zone, after the line's label
};

// A line of the digital panel, in its looks as the settings file keeps them.
struct DigitalLine
{
    LineSource source = LineSource::Time;
    SegmentLook segments; // in the seven-segment style
    FontSetting font;     // in the standard-font style
    QString zone;         // for a zone's line: its IANA name
    QString label;        // and what it is called

    bool operator==(const DigitalLine &) const = default;
};

// The digital panel's looks, as the settings file keeps them: the texts are
// converted where they are drawn.
struct DigitalLooks
{
    DisplayStyle style = DisplayStyle::SevenSegment;
    QString backColor;
    std::vector<DigitalLine> lines; // those shown, top to bottom

    bool operator==(const DigitalLooks &) const = default;
};

// A line the panel can show, and the settings it is drawn from.
struct DigitalLineRow
{
    LineSource source;
    QString ClockSettings::*shown; // the flag that shows it; null for always
    SegmentLook ClockSettings::*segments;
    FontSetting ClockSettings::*font;
    QString ClockSettings::*zone = nullptr; // a zone's line: shown for a known zone
    QString ClockSettings::*label = nullptr;
};

// The lines in the order the panel stacks them.
extern const std::array<DigitalLineRow, 6> digitalLineRows;

// The most of a zone's label drawn: a label is a name, not a page.
inline constexpr int MaxLabelLength = 40;

// Whether the system knows the time zone `name`.
bool isKnownZone(const QString &name);
// A zone's name with the city's words apart ("America/New York"), so that
// typing "new york" finds America/New_York; and back.
QString shownZoneName(const QString &id);
QString zoneIdOf(const QString &shown);
// The zone's city, "New York": a new line's label, and what a line without
// one is called where it is spoken.
QString cityOf(const QString &id);

// The clock's input as `s` stores it. Raise AppError for a text that does not
// convert.
std::optional<ClockType> storedClockType(const ClockSettings &s);
FaceInput storedFaceInput(const ClockSettings &s);
FaceWindows storedFaceWindows(const ClockSettings &s);
DigitalLooks storedDigitalLooks(const ClockSettings &s);
