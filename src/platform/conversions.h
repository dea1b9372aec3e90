#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

// Text conversions with the accepted forms and error texts the settings file
// has always used. Every failure raises AppError.

// A colour value: red in the lowest byte, then green, then blue ($00BBGGRR).
// The top byte marks system colours ($FF0000nn) and the specials clNone and
// clDefault.
using TColor = std::int32_t;

namespace Colors {
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clCream = 0xF0FBFF;
} // namespace Colors

// The error text of a failed integer conversion of `text`.
QString invalidIntegerMessage(const QString &text);

// Decimal integer with an optional sign after leading blanks, or hexadecimal
// after "$", "x" or "0x". Anything else, a trailing blank, the empty text and
// a value outside 32 bits raise "'<text>' is not a valid integer value".
std::int32_t StrToInt(const QString &text);

// Removes characters with codes 32 and below from both ends.
QString Trim(const QString &text);

// The colour's name from the colour table, or "$" and 8 upper-case hex digits.
QString ColorToString(TColor color);

// The value of a colour name (any letter case), else StrToInt of the text.
TColor StringToColor(const QString &text);

// Conversions to and from QColor. A system colour is this desktop's palette
// colour of the same role; for the other values with a top byte (clNone,
// clDefault) the top byte is ignored.
QColor toQColor(TColor color);
TColor fromQColor(const QColor &color);

// The colour as it is drawn, in $00BBGGRR: a system colour becomes this
// desktop's colour of its role; any other value loses its top byte.
TColor ColorToRGB(TColor color);
