#include "inifile.h"

#include "apperror.h"
#include "wholefile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr char utf8Bom[] = "\xEF\xBB\xBF";

// Windows-1252 bytes 0x80 to 0x9F; the rest of the code page is Latin-1. Qt
// has this code page only when it is built with ICU, so it is spelled out
// here. The five bytes the code page leaves undefined map to the C1 controls
// of the same number, as Windows maps them, so every byte reads back as itself.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromCp1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = QChar(byte >= 0x80 && byte < 0xA0 ? cp1252High[byte - 0x80] : char16_t(byte));
    }
    return text;
}

std::optional<QByteArray> toCp1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            bytes.append(static_cast<char>(unit));
            continue;
        }
        const auto *found = std::find(std::begin(cp1252High), std::end(cp1252High), unit);
        if (found == std::end(cp1252High))
            return std::nullopt;
        bytes.append(static_cast<char>(0x80 + (found - std::begin(cp1252High))));
    }
    return bytes;
}

// UTF-8 to text, keeping a U+FEFF at the start of a name or value:
// QString::fromUtf8 would drop it as a byte order mark, so a value written
// with it would not read back. The file's own mark is skipped before this.
std::optional<QString> fromUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// A file saved by a Windows editor holds its code page's bytes, which are
// rarely valid UTF-8; each name and value is read on its own, so a file edited
// in both keeps both readable.
QString decodeBytes(QByteArrayView bytes)
{
    if (std::optional<QString> text = fromUtf8(bytes))
        return *text;
    return fromCp1252(bytes);
}

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Files of bytes: UTF-8, or a Windows code page (a file that is not valid
// UTF-8 as a whole). Text written to a code-page file keeps to the code page
// where it can and reads back the same; any other text goes in as UTF-8.
struct ByteCodec
{
    using Text = QByteArray;
    using View = QByteArrayView;

    bool codePage = false;

    static ByteCodec forContent(const QByteArray &content)
    {
        return {!content.startsWith(utf8Bom) && !fromUtf8(content)};
    }
    static qsizetype markLength(const QByteArray &content)
    {
        return content.startsWith(utf8Bom) ? 3 : 0;
    }
    static char16_t unit(const QByteArray &content, qsizetype i)
    {
        return static_cast<unsigned char>(content[i]);
    }
    static QString decode(QByteArrayView bytes) { return decodeBytes(bytes); }
    QByteArray encode(const QString &text) const
    {
        if (codePage) {
            const std::optional<QByteArray> bytes = toCp1252(text);
            if (bytes && (isAscii(*bytes) || !fromUtf8(*bytes)))
                return *bytes;
        }
        return text.toUtf8();
    }
};

// Files in UTF-16 (with their byte order mark), edited as the code units they
// hold, so that nothing outside the edited value changes, not even a broken
// surrogate.
struct TextCodec
{
    using Text = QString;
    using View = QStringView;

    static qsizetype markLength(const QString &content)
    {
        return content.startsWith(QChar(0xFEFF)) ? 1 : 0;
    }
    static char16_t unit(const QString &content, qsizetype i) { return content[i].unicode(); }
    static QString decode(QStringView text) { return text.toString(); }
    static QString encode(const QString &text) { return text; }
};

enum class Utf16
{
    None,
    LittleEndian,
    BigEndian
};

Utf16 utf16Of(const QByteArray &content)
{
    if (content.startsWith("\xFF\xFE"))
        return Utf16::LittleEndian;
    if (content.startsWith("\xFE\xFF"))
        return Utf16::BigEndian;
    return Utf16::None;
}

// The code units of a UTF-16 file, byte order mark included; an odd last
// byte is left out (and put back by toUtf16).
QString fromUtf16(const QByteArray &content, Utf16 order)
{
    QString text(content.size() / 2, Qt::Uninitialized);
    if (order == Utf16::LittleEndian)
        qFromLittleEndian<char16_t>(content.constData(), text.size(), text.data());
    else
        qFromBigEndian<char16_t>(content.constData(), text.size(), text.data());
    return text;
}

QByteArray toUtf16(const QString &text, Utf16 order, const QByteArray &original)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    if (order == Utf16::LittleEndian)
        qToLittleEndian<char16_t>(text.constData(), text.size(), bytes.data());
    else
        qToBigEndian<char16_t>(text.constData(), text.size(), bytes.data());
    if (original.size() % 2 != 0)
        bytes.append(original.back());
    return bytes;
}

struct Line
{
    enum class Kind
    {
        Other,
        Section,
        Key
    };

    qsizetype start = 0; // first unit of the line
    qsizetype end = 0;   // one past the last unit before the line end
    qsizetype next = 0;  // first unit of the following line
    Kind kind = Kind::Other;
    QString name;             // section or key name, trimmed
    qsizetype valueStart = 0; // for keys: first unit of the value
};

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

template<typename Codec>
qsizetype find(const typename Codec::Text &content, char16_t c, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        if (Codec::unit(content, i) == c)
            return i;
    }
    return -1;
}

template<typename Codec>
typename Codec::View slice(const typename Codec::Text &content, qsizetype from, qsizetype to)
{
    return typename Codec::View(content.constData() + from, to - from);
}

bool isLineEnd(char16_t c)
{
    return c == u'\n' || c == u'\r';
}

// Where the line end at `end` is over: CR LF is one line end, and so are LF
// and CR alone, as Windows reads them (old Mac editors end lines in CR).
template<typename Codec> qsizetype pastLineEnd(const typename Codec::Text &content, qsizetype end)
{
    if (end == content.size())
        return end;
    const bool crlf = Codec::unit(content, end) == u'\r' && end + 1 < content.size() &&
                      Codec::unit(content, end + 1) == u'\n';
    return end + (crlf ? 2 : 1);
}

template<typename Codec> std::vector<Line> splitLines(const typename Codec::Text &content)
{
    std::vector<Line> lines;
    qsizetype pos = Codec::markLength(content);
    while (pos < content.size()) {
        Line line;
        line.start = pos;
        line.end = pos;
        while (line.end < content.size() && !isLineEnd(Codec::unit(content, line.end)))
            ++line.end;
        line.next = pastLineEnd<Codec>(content, line.end);

        qsizetype first = line.start;
        while (first < line.end && isBlank(Codec::unit(content, first)))
            ++first;
        const char16_t lead = first < line.end ? Codec::unit(content, first) : u'\0';
        if (lead == u'[') {
            const qsizetype close = find<Codec>(content, u']', first, line.end);
            if (close > first) {
                line.kind = Line::Kind::Section;
                line.name = Codec::decode(slice<Codec>(content, first + 1, close)).trimmed();
            }
        } else if (lead != u';' && lead != u'#') {
            const qsizetype equals = find<Codec>(content, u'=', first, line.end);
            if (equals >= 0) {
                line.kind = Line::Kind::Key;
                line.name = Codec::decode(slice<Codec>(content, first, equals)).trimmed();
                qsizetype value = equals + 1;
                while (value < line.end && isBlank(Codec::unit(content, value)))
                    ++value;
                line.valueStart = value;
            }
        }
        lines.push_back(std::move(line));
        pos = lines.back().next;
    }
    return lines;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the first line holding `key` inside a section named `section`.
std::optional<size_t> findKey(const std::vector<Line> &lines, const QString &section,
                              const QString &key)
{
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        if (line.kind == Line::Kind::Section)
            inSection = sameName(line.name, section);
        else if (inSection && line.kind == Line::Kind::Key && sameName(line.name, key))
            return i;
    }
    return std::nullopt;
}

// Index of the last non-blank line of the first section named `section`.
template<typename Codec>
std::optional<size_t> endOfSection(const std::vector<Line> &lines,
                                   const typename Codec::Text &content, const QString &section)
{
    std::optional<size_t> last;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        if (line.kind == Line::Kind::Section) {
            if (last)
                break;
            if (sameName(line.name, section))
                last = i;
        } else if (last && !content.mid(line.start, line.end - line.start).trimmed().isEmpty()) {
            last = i;
        }
    }
    return last;
}

// The file's own line end, the first it has; LF for a file of one line.
template<typename Codec> QString lineEnding(const typename Codec::Text &content)
{
    for (qsizetype i = 0; i < content.size(); ++i) {
        if (isLineEnd(Codec::unit(content, i))) {
            const qsizetype length = pastLineEnd<Codec>(content, i) - i;
            return Codec::decode(slice<Codec>(content, i, i + length));
        }
    }
    return QStringLiteral("\n");
}

// The quote that encloses `value`, when one pair does: Windows drops it when
// it reads the value.
std::optional<QChar> enclosingQuote(const QString &value)
{
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == u'"' || value.front() == u'\''))
        return value.front();
    return std::nullopt;
}

// A value as it reads: blanks around it removed, then one pair of enclosing
// quotes.
QString valueOf(const QString &stored)
{
    const QString trimmed = stored.trimmed();
    return enclosingQuote(trimmed) ? trimmed.sliced(1, trimmed.size() - 2) : trimmed;
}

// What goes after the '=' for `value`. Blanks before it are skipped when it
// is read, and so are not written: they would stay before the value and pile
// up with every write. A value that is itself enclosed in quotes is quoted
// once more, or the read would drop its own.
QString storedForm(const QString &value)
{
    const QString trimmed = value.trimmed();
    if (enclosingQuote(trimmed))
        return u'"' + trimmed + u'"';
    qsizetype blanks = 0;
    while (blanks < value.size() && isBlank(value[blanks].unicode()))
        ++blanks;
    return value.sliced(blanks);
}

template<typename Codec>
QString readIn(const typename Codec::Text &content, const QString &section, const QString &key,
               const QString &defaultValue)
{
    const std::vector<Line> lines = splitLines<Codec>(content);
    const auto index = findKey(lines, section, key);
    if (!index)
        return defaultValue;
    const Line &line = lines[*index];
    return valueOf(Codec::decode(slice<Codec>(content, line.valueStart, line.end)))
        .left(IniFile::MaxValueLength);
}

template<typename Codec>
typename Codec::Text writeIn(const Codec &codec, const typename Codec::Text &content,
                             const QString &section, const QString &key, const QString &value)
{
    using Text = typename Codec::Text;
    const std::vector<Line> lines = splitLines<Codec>(content);
    if (const auto index = findKey(lines, section, key)) {
        const Line &line = lines[*index];
        const QString old = Codec::decode(slice<Codec>(content, line.valueStart, line.end));
        // The same text again keeps the line's bytes, whatever their encoding.
        if (valueOf(old) == value.trimmed())
            return content;
        // A value that was quoted stays quoted, as its editor wrote it.
        const std::optional<QChar> quote = enclosingQuote(old.trimmed());
        const QString stored = quote ? *quote + value.trimmed() + *quote : storedForm(value);
        Text result = content;
        result.replace(line.valueStart, line.end - line.valueStart, codec.encode(stored));
        return result;
    }

    const Text eol = codec.encode(lineEnding<Codec>(content));
    // Name and value encoded apart, as they are read apart.
    const Text keyLine =
        codec.encode(key) + codec.encode(QStringLiteral("=")) + codec.encode(storedForm(value));
    if (const auto last = endOfSection<Codec>(lines, content, section)) {
        const Line &line = lines[*last];
        Text result = content;
        const bool atEnd =
            line.next == content.size() && !isLineEnd(Codec::unit(content, content.size() - 1));
        if (atEnd)
            result.append(eol + keyLine); // keep the file without a final line end
        else
            result.insert(line.next, keyLine + eol);
        return result;
    }

    Text result = content;
    const bool onlyMark = result.size() == Codec::markLength(result);
    if (!result.isEmpty() && !onlyMark && !isLineEnd(Codec::unit(result, result.size() - 1)))
        result.append(eol);
    result.append(codec.encode(QStringLiteral("[")) + codec.encode(section) +
                  codec.encode(QStringLiteral("]")) + eol + keyLine + eol);
    return result;
}

// Refuses what would not read back as written: a line break adds a line of
// its own (a key or section nobody wrote); an empty name, an '=' in a key name,
// a key name that starts like a section or a comment or ']' in a section name
// change which line the text belongs to; names are read without the blanks
// around them, so one with blanks would never be found again.
void refuseUnwritable(const QString &section, const QString &key, const QString &value)
{
    const auto hasLineBreak = [](const QString &text) {
        return text.contains(u'\n') || text.contains(u'\r');
    };
    const auto badName = [&hasLineBreak](const QString &name) {
        return name.isEmpty() || name != name.trimmed() || hasLineBreak(name);
    };
    if (badName(section) || section.contains(u']'))
        throw AppError(
            QCoreApplication::translate("IniFile", "'%1' cannot be written as a section name")
                .arg(section));
    if (badName(key) || key.contains(u'=') || key.startsWith(u'[') || key.startsWith(u';') ||
        key.startsWith(u'#'))
        throw AppError(
            QCoreApplication::translate("IniFile", "'%1' cannot be written as a key name")
                .arg(key));
    if (hasLineBreak(value))
        throw AppError(QCoreApplication::translate(
                           "IniFile", "The value of '%1' holds a line break and cannot be written "
                                      "to the settings file")
                           .arg(key));
}

bool writable(const QFileInfo &info)
{
    return info.isWritable() && (info.permissions() & QFileDevice::WriteOwner);
}

} // namespace

bool IniFile::refusesWrite(const QString &fileName)
{
    // The file is replaced by a new one, so its folder must take new files too.
    const QFileInfo file(fileName);
    const QFileInfo folder(file.absolutePath());
    return !folder.isDir() || !writable(folder) || (file.exists() && !writable(file));
}

IniFile::IniFile(QString fileName)
    : m_fileName(std::move(fileName))
{}

QString IniFile::readFrom(const QByteArray &content, const QString &section, const QString &key,
                          const QString &defaultValue)
{
    if (const Utf16 order = utf16Of(content); order != Utf16::None)
        return readIn<TextCodec>(fromUtf16(content, order), section, key, defaultValue);
    return readIn<ByteCodec>(content, section, key, defaultValue);
}

QByteArray IniFile::writeTo(const QByteArray &content, const QString &section, const QString &key,
                            const QString &value)
{
    refuseUnwritable(section, key, value);
    // A UTF-16 file is edited as text and written back in its own byte order.
    if (const Utf16 order = utf16Of(content); order != Utf16::None) {
        const QString text = fromUtf16(content, order);
        const QString written = writeIn(TextCodec(), text, section, key, value);
        return written == text ? content : toUtf16(written, order, content);
    }
    return writeIn(ByteCodec::forContent(content), content, section, key, value);
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    // A file that cannot be read reads as missing; a write tells why.
    std::optional<QByteArray> content;
    try {
        content = readWholeFile(m_fileName);
    } catch (const AppError &) {
    }
    return content ? readFrom(*content, section, key, defaultValue) : defaultValue;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value) const
{
    writeStrings(section, {{key, value}});
}

void IniFile::writeStrings(const QString &section,
                           const QList<std::pair<QString, QString>> &keysAndValues) const
{
    const auto unableToWrite = [this] {
        return AppError(
            QCoreApplication::translate("IniFile", "Unable to write to %1").arg(m_fileName));
    };

    // What is no settings file (a FIFO, a device, a huge file) is refused
    // here, before anything is written over it.
    const std::optional<QByteArray> content = readWholeFile(m_fileName);
    QByteArray updated = content.value_or(QByteArray());
    for (const auto &[key, value] : keysAndValues)
        updated = writeTo(updated, section, key, value);
    if (content && updated == *content)
        return;

    if (refusesWrite(m_fileName))
        throw unableToWrite();
    // Written beside the old file and renamed over it, so a crash or a full
    // disk never leaves a truncated file behind.
    replaceWholeFile(m_fileName, updated);
}
