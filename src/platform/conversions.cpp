/*
 * Turns text into integers and colour values, and colour values into text or QColor and back. Two
 * tables carry the colour work: colorTable pairs names with values and is searched from the top in
 * both directions, while systemPalette is indexed directly by the low bits of a system colour.
 * Text that matches no colour name falls through to the integer parser, whose empty result
 * StrToInt turns into an AppError. The palette is read at each conversion, so a changed palette
 * shows in the next call.
 */
#include "conversions.h"

#include "apperror.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <optional>

namespace {

struct NamedColor
{
    const char *name;
    TColor value;
};

// The index goes below a top byte of 0xFF, the mark toQColor tests for: 15 gives 0xFF00000F. As a
// signed TColor the result is negative.
constexpr TColor systemColor(int index)
{
    return static_cast<TColor>(0xFF000000u | static_cast<unsigned>(index));
}

// The colour names the settings file knows: the standard, extended and system
// colours and the two specials. Each value appears once.
constexpr std::array<NamedColor, 52> colorTable{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clScrollBar", systemColor(0)},
    {"clBackground", systemColor(1)},
    {"clActiveCaption", systemColor(2)},
    {"clInactiveCaption", systemColor(3)},
    {"clMenu", systemColor(4)},
    {"clWindow", systemColor(5)},
    {"clWindowFrame", systemColor(6)},
    {"clMenuText", systemColor(7)},
    {"clWindowText", systemColor(8)},
    {"clCaptionText", systemColor(9)},
    {"clActiveBorder", systemColor(10)},
    {"clInactiveBorder", systemColor(11)},
    {"clAppWorkSpace", systemColor(12)},
    {"clHighlight", systemColor(13)},
    {"clHighlightText", systemColor(14)},
    {"clBtnFace", systemColor(15)},
    {"clBtnShadow", systemColor(16)},
    {"clGrayText", systemColor(17)},
    {"clBtnText", systemColor(18)},
    {"clInactiveCaptionText", systemColor(19)},
    {"clBtnHighlight", systemColor(20)},
    {"cl3DDkShadow", systemColor(21)},
    {"cl3DLight", systemColor(22)},
    {"clInfoText", systemColor(23)},
    {"clInfoBk", systemColor(24)},
    {"clHotLight", systemColor(26)},
    {"clGradientActiveCaption", systemColor(27)},
    {"clGradientInactiveCaption", systemColor(28)},
    {"clMenuHighlight", systemColor(29)},
    {"clMenuBar", systemColor(30)},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
}};

// Gives 0 to 15, or -1 for a character that is no hex digit, on which parseInteger rejects the
// whole text.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Reads blanks, sign, prefix and digits in that order, and must use up the whole text. Returns no
// value instead of throwing, which leaves the error to StrToInt.
std::optional<std::int32_t> parseInteger(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // The sign has been taken already, so "-$10" is -16. A "0" counts as part of a prefix only
    // when an x follows; otherwise it stays as the first decimal digit.
    bool hex = false;
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    // Nothing left to read: this rejects the empty text, blanks alone, a lone sign and a bare
    // prefix such as "$".
    if (i == n)
        return std::nullopt;

    // Hexadecimal covers the full 32 bits ("$FFFFFFFF" is -1); decimal is
    // limited to the signed range.
    const std::uint64_t limit = hex ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    std::uint64_t value = 0;
    for (; i < n; ++i) {
        // QChar::isDigit also accepts the decimal digits of other scripts, for which subtracting
        // '0' would give nonsense; the test against 128 keeps to ASCII.
        const int digit =
            hex ? hexDigit(text[i])
                : (text[i].isDigit() && text[i].unicode() < 128 ? text[i].unicode() - '0' : -1);
        if (digit < 0)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        // Checked after each digit, so the value is at most 0xFFFFFFFF before the next
        // multiplication and cannot overflow 64 bits, however long the text is.
        if (value > limit)
            return std::nullopt;
    }
    const auto bits = static_cast<std::uint32_t>(value);
    // Negating in unsigned arithmetic avoids signed overflow at the lowest value: for
    // "-2147483648" the bits are 0x80000000 and stay so, which is the right result. With hex it
    // wraps, so "-$FFFFFFFF" gives 1.
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

} // namespace

QString invalidIntegerMessage(const QString &text)
{
    return QCoreApplication::translate("Conversions", "'%1' is not a valid integer value")
        .arg(text);
}

std::int32_t StrToInt(const QString &text)
{
    if (const auto value = parseInteger(text))
        return *value;
    throw AppError(invalidIntegerMessage(text));
}

QString Trim(const QString &text)
{
    // The range shrinks from both ends; the tests of first against last stop it at an empty range
    // when the text is all blanks. Tabs and line breaks go too, whereas parseInteger skips spaces
    // alone.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

QString ColorToString(TColor color)
{
    for (const auto &entry : colorTable) {
        if (entry.value == color)
            return QString::fromLatin1(entry.name);
    }
    // The unsigned cast shows the bits as they stand, padded to eight digits: 0x123456 becomes
    // "$00123456", and system index 25, which has no name in the table, "$FF000019".
    return QStringLiteral("$%1")
        .arg(static_cast<std::uint32_t>(color), 8, 16, QChar(u'0'))
        .toUpper();
}

// Reads back what ColorToString writes, names and "$" form alike. Blanks are not trimmed before
// the name comparison, so " clRed" matches no name and ends in the AppError from StrToInt.
TColor StringToColor(const QString &text)
{
    for (const auto &entry : colorTable) {
        if (text.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.value;
    }
    return StrToInt(text);
}

namespace {

// One row of systemPalette. A row's position is its system colour index, so rows cannot be moved
// or dropped; index 25 keeps a row for that reason, though colorTable has no name for it.
struct PaletteColor
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// This desktop's colour for each system colour index, by the role it plays:
// window and button faces, their texts, highlights, shadows, tool tips.
constexpr std::array<PaletteColor, 31> systemPalette{{
    {QPalette::Active, QPalette::Button},            // clScrollBar
    {QPalette::Active, QPalette::Window},            // clBackground
    {QPalette::Active, QPalette::Highlight},         // clActiveCaption
    {QPalette::Inactive, QPalette::Highlight},       // clInactiveCaption
    {QPalette::Active, QPalette::Window},            // clMenu
    {QPalette::Active, QPalette::Base},              // clWindow
    {QPalette::Active, QPalette::Shadow},            // clWindowFrame
    {QPalette::Active, QPalette::WindowText},        // clMenuText
    {QPalette::Active, QPalette::Text},              // clWindowText
    {QPalette::Active, QPalette::HighlightedText},   // clCaptionText
    {QPalette::Active, QPalette::Window},            // clActiveBorder
    {QPalette::Inactive, QPalette::Window},          // clInactiveBorder
    {QPalette::Active, QPalette::Dark},              // clAppWorkSpace
    {QPalette::Active, QPalette::Highlight},         // clHighlight
    {QPalette::Active, QPalette::HighlightedText},   // clHighlightText
    {QPalette::Active, QPalette::Button},            // clBtnFace
    {QPalette::Active, QPalette::Dark},              // clBtnShadow
    {QPalette::Disabled, QPalette::Text},            // clGrayText
    {QPalette::Active, QPalette::ButtonText},        // clBtnText
    {QPalette::Inactive, QPalette::HighlightedText}, // clInactiveCaptionText
    {QPalette::Active, QPalette::Light},             // clBtnHighlight
    {QPalette::Active, QPalette::Shadow},            // cl3DDkShadow
    {QPalette::Active, QPalette::Midlight},          // cl3DLight
    {QPalette::Active, QPalette::ToolTipText},       // clInfoText
    {QPalette::Active, QPalette::ToolTipBase},       // clInfoBk
    {QPalette::Active, QPalette::Window},            // no colour of its own
    {QPalette::Active, QPalette::Link},              // clHotLight
    {QPalette::Active, QPalette::Highlight},         // clGradientActiveCaption
    {QPalette::Inactive, QPalette::Highlight},       // clGradientInactiveCaption
    {QPalette::Active, QPalette::Highlight},         // clMenuHighlight
    {QPalette::Active, QPalette::Window},            // clMenuBar
}};

} // namespace

QColor toQColor(TColor color)
{
    const auto bits = static_cast<std::uint32_t>(color);
    // The size test keeps the lookup inside the table. A value marked 0xFF with an index of 31 or
    // more is treated as a plain colour below.
    if ((bits >> 24) == 0xFF && (bits & 0xFFFFFF) < systemPalette.size()) {
        const PaletteColor &entry = systemPalette[bits & 0xFFFFFF];
        return QGuiApplication::palette().color(entry.group, entry.role).toRgb();
    }
    // Red is the lowest byte here: 0x0000FF gives QColor(255, 0, 0). With the top byte dropped,
    // clNone comes out white and clDefault black.
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

TColor fromQColor(const QColor &color)
{
    // The colour may be held in another model such as HSV, so it is brought to RGB first. Alpha is
    // not carried over, and the top byte of the result is 0.
    const QColor rgb = color.toRgb();
    return static_cast<TColor>(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}

// The way through QColor resolves system colours: clBtnFace comes back as the palette's active
// Button colour, while clNavy returns unchanged.
TColor ColorToRGB(TColor color)
{
    return fromQColor(toQColor(color));
}
