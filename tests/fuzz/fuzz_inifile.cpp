// The INI engine over any file: the input is a section name, a key name and a
// value, one line each, then the file's bytes (UTF-8, a Windows code page or
// UTF-16 with its byte order mark). Reading never fails; a write
// that is not refused changes only the written line (or adds lines), reads
// back as written, and writing the same again changes nothing.
#include "apperror.h"
#include "fuzzcheck.h"
#include "inifile.h"

#include <QStringDecoder>
#include <optional>

namespace {

// The next line of `input` from `pos`, without its "\n"; the rest when none.
QByteArray takeLine(const QByteArray &input, qsizetype &pos)
{
    const qsizetype newline = input.indexOf('\n', pos);
    const qsizetype end = newline < 0 ? input.size() : newline;
    const QByteArray line = input.mid(pos, end - pos);
    pos = newline < 0 ? input.size() : newline + 1;
    return line;
}

// Everything the write removed from `before` lies inside one line (ended by
// LF, CR LF or a lone CR), after that line's '='; the rest of the bytes (or,
// in a UTF-16 file, of the characters) are the same, in the same order.
template<typename Text> void checkOnlyOneValueChanged(const Text &before, const Text &after)
{
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const Text removed = before.mid(prefix, before.size() - suffix - prefix);
    if (removed.isEmpty())
        return;
    FUZZ_CHECK(!removed.contains('\n') && !removed.contains('\r'));
    const qsizetype lineStart =
        std::max(before.lastIndexOf('\n', prefix - 1), before.lastIndexOf('\r', prefix - 1)) + 1;
    FUZZ_CHECK(before.mid(lineStart, prefix - lineStart).contains('='));
}

// The byte order of a file that starts with a UTF-16 byte order mark.
std::optional<QStringConverter::Encoding> utf16Of(const QByteArray &content)
{
    if (content.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (content.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    qsizetype pos = 0;
    const QString section = QString::fromUtf8(takeLine(input, pos));
    const QString key = QString::fromUtf8(takeLine(input, pos));
    const QString value = QString::fromUtf8(takeLine(input, pos));
    const QByteArray content = input.mid(pos);

    const QString missing = QStringLiteral("\x01missing");
    FUZZ_CHECK(IniFile::readFrom(content, section, key).size() <= IniFile::MaxValueLength);

    QByteArray written;
    try {
        written = IniFile::writeTo(content, section, key, value);
    } catch (const AppError &) {
        return 0; // refused: a name or value that could not read back
    }
    const QString expected = value.trimmed().left(IniFile::MaxValueLength);
    FUZZ_CHECK(IniFile::readFrom(written, section, key, missing) == expected);
    if (const auto utf16 = utf16Of(content)) {
        const QString before = QStringDecoder(*utf16)(content);
        const QString after = QStringDecoder(*utf16)(written);
        checkOnlyOneValueChanged(before, after);
        FUZZ_CHECK(content.size() % 2 == written.size() % 2);
    } else {
        checkOnlyOneValueChanged(content, written);
    }
    FUZZ_CHECK(IniFile::writeTo(written, section, key, value) == written);
    return 0;
}
