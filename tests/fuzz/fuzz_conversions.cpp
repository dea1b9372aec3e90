// StrToInt, Trim and the colour conversions over any text, taken both as UTF-8
// and as raw UTF-16 (which reaches every QChar, lone surrogates too).
#include "apperror.h"
#include "conversions.h"
#include "fuzzcheck.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace {

// The plain decimal case worked out another way: blanks, an optional sign and
// ASCII digits only. nullopt for any other text.
std::optional<std::optional<std::int32_t>> plainDecimal(const QString &text)
{
    QByteArray ascii;
    for (const QChar c : text) {
        if (c.unicode() > 127)
            return std::nullopt;
        ascii += static_cast<char>(c.unicode());
    }
    qsizetype i = 0;
    while (i < ascii.size() && ascii[i] == ' ')
        ++i;
    const bool negative = i < ascii.size() && ascii[i] == '-';
    if (i < ascii.size() && (ascii[i] == '+' || ascii[i] == '-'))
        ++i;
    const QByteArray digits = ascii.mid(i);
    if (digits.isEmpty())
        return std::nullopt;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(digits.constData(), digits.constData() + digits.size(), magnitude);
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    if (error != std::errc() || end != digits.constData() + digits.size() || magnitude > limit)
        return std::optional<std::int32_t>();
    const long long value =
        negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return std::optional<std::int32_t>(static_cast<std::int32_t>(value));
}

std::optional<std::int32_t> tryStrToInt(const QString &text)
{
    try {
        return StrToInt(text);
    } catch (const AppError &error) {
        FUZZ_CHECK(error.message() == invalidIntegerMessage(text));
        return std::nullopt;
    }
}

void checkText(const QString &text)
{
    const std::optional<std::int32_t> value = tryStrToInt(text);
    if (const auto reference = plainDecimal(text))
        FUZZ_CHECK(*reference == value);
    if (value) {
        FUZZ_CHECK(StrToInt(QString::number(*value)) == *value);
        FUZZ_CHECK(StrToInt(QStringLiteral("$") +
                            QString::number(static_cast<std::uint32_t>(*value), 16)) == *value);
    }

    const QString trimmed = Trim(text);
    FUZZ_CHECK(Trim(trimmed) == trimmed);
    FUZZ_CHECK(text.contains(trimmed));
    FUZZ_CHECK(trimmed.isEmpty() ||
               (trimmed.front().unicode() > 32 && trimmed.back().unicode() > 32));

    try {
        const TColor color = StringToColor(text);
        FUZZ_CHECK(StringToColor(ColorToString(color)) == color);
    } catch (const AppError &) {
        FUZZ_CHECK(!value); // a text StrToInt takes is always a colour
    }
}

void checkColor(TColor color)
{
    const QString name = ColorToString(color);
    FUZZ_CHECK(StringToColor(name) == color);
    FUZZ_CHECK(StringToColor(name.toLower()) == color);
    // A system colour is drawn in the palette's colour of its role; any other
    // value in its own three bytes.
    const auto bits = static_cast<std::uint32_t>(color);
    const bool system = (bits >> 24) == 0xFF && (bits & 0xFFFFFF) <= 30;
    FUZZ_CHECK(system || ColorToRGB(color) == (color & 0xFFFFFF));
    FUZZ_CHECK(fromQColor(toQColor(color)) == ColorToRGB(color));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    checkText(QString::fromUtf8(bytes, static_cast<qsizetype>(size)));
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    checkText(QString::fromStdU16String(units));
    if (size >= 4) {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = bits << 8 | data[i];
        checkColor(static_cast<TColor>(bits));
    }
    return 0;
}
