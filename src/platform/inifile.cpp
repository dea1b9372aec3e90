#include "inifile.h"

#include "apperror.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <optional>
#include <vector>

namespace {

constexpr char utf8Bom[] = "\xEF\xBB\xBF";

struct Line
{
    enum class Kind
    {
        Other,
        Section,
        Key
    };

    qsizetype start = 0; // first byte of the line
    qsizetype end = 0;   // one past the last byte before the line end
    qsizetype next = 0;  // first byte of the following line
    Kind kind = Kind::Other;
    QString name;             // section or key name, trimmed
    qsizetype valueStart = 0; // for keys: first byte of the value
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// UTF-8 to text, keeping a U+FEFF at the start of a name or value:
// QString::fromUtf8 would drop it as a byte order mark, so a value written
// with it would not read back. The file's own mark is skipped before this.
QString decode(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    return decoder(bytes);
}

std::vector<Line> splitLines(const QByteArray &content)
{
    std::vector<Line> lines;
    qsizetype pos = content.startsWith(utf8Bom) ? 3 : 0;
    while (pos < content.size()) {
        Line line;
        line.start = pos;
        const qsizetype newline = content.indexOf('\n', pos);
        line.next = newline < 0 ? content.size() : newline + 1;
        line.end = newline < 0 ? content.size() : newline;
        if (line.end > line.start && content[line.end - 1] == '\r')
            --line.end;

        qsizetype first = line.start;
        while (first < line.end && isBlank(content[first]))
            ++first;
        const QByteArrayView text(content.constData() + first, line.end - first);
        if (text.startsWith('[')) {
            const qsizetype close = text.indexOf(']');
            if (close > 0) {
                line.kind = Line::Kind::Section;
                line.name = decode(text.sliced(1, close - 1)).trimmed();
            }
        } else if (!text.startsWith(';') && !text.startsWith('#')) {
            const qsizetype equals = text.indexOf('=');
            if (equals >= 0) {
                line.kind = Line::Kind::Key;
                line.name = decode(text.first(equals)).trimmed();
                qsizetype value = first + equals + 1;
                while (value < line.end && isBlank(content[value]))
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
std::optional<size_t> endOfSection(const std::vector<Line> &lines, const QByteArray &content,
                                   const QString &section)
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

QByteArray lineEnding(const QByteArray &content)
{
    const qsizetype newline = content.indexOf('\n');
    return newline > 0 && content[newline - 1] == '\r' ? QByteArrayLiteral("\r\n")
                                                       : QByteArrayLiteral("\n");
}

bool endsWithNewline(const QByteArray &content)
{
    return content.endsWith('\n');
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
        throw AppError(QStringLiteral("'%1' cannot be written as a section name").arg(section));
    if (badName(key) || key.contains(u'=') || key.startsWith(u'[') || key.startsWith(u';') ||
        key.startsWith(u'#'))
        throw AppError(QStringLiteral("'%1' cannot be written as a key name").arg(key));
    if (hasLineBreak(value))
        throw AppError(QStringLiteral("The value of '%1' holds a line break and cannot be written "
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
    const std::vector<Line> lines = splitLines(content);
    const auto index = findKey(lines, section, key);
    if (!index)
        return defaultValue;
    const Line &line = lines[*index];
    return decode(QByteArrayView(content).sliced(line.valueStart, line.end - line.valueStart))
        .trimmed()
        .left(MaxValueLength);
}

QByteArray IniFile::writeTo(const QByteArray &content, const QString &section, const QString &key,
                            const QString &value)
{
    refuseUnwritable(section, key, value);

    const std::vector<Line> lines = splitLines(content);
    // Blanks before a value are skipped when it is read, and so are not
    // written: they would stay before the value and pile up with every write.
    QByteArray newValue = value.toUtf8();
    qsizetype blanks = 0;
    while (blanks < newValue.size() && isBlank(newValue[blanks]))
        ++blanks;
    newValue.remove(0, blanks);
    if (const auto index = findKey(lines, section, key)) {
        const Line &line = lines[*index];
        QByteArray result = content;
        result.replace(line.valueStart, line.end - line.valueStart, newValue);
        return result;
    }

    const QByteArray eol = lineEnding(content);
    const QByteArray keyLine = key.toUtf8() + '=' + newValue;
    if (const auto last = endOfSection(lines, content, section)) {
        const Line &line = lines[*last];
        QByteArray result = content;
        const bool atEnd = line.next == content.size() && !endsWithNewline(content);
        if (atEnd)
            result.append(eol + keyLine); // keep the file without a final line end
        else
            result.insert(line.next, keyLine + eol);
        return result;
    }

    QByteArray result = content;
    if (!result.isEmpty() && !endsWithNewline(result) && result != utf8Bom)
        result.append(eol);
    result.append('[' + section.toUtf8() + ']' + eol + keyLine + eol);
    return result;
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return defaultValue;
    return readFrom(file.readAll(), section, key, defaultValue);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value) const
{
    writeStrings(section, {{key, value}});
}

void IniFile::writeStrings(const QString &section,
                           const QList<std::pair<QString, QString>> &keysAndValues) const
{
    const auto unableToWrite = [this] {
        return AppError(QStringLiteral("Unable to write to %1").arg(m_fileName));
    };

    QByteArray content;
    QFile existing(m_fileName);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            throw unableToWrite();
        content = existing.readAll();
        existing.close();
    }
    QByteArray updated = content;
    for (const auto &[key, value] : keysAndValues)
        updated = writeTo(updated, section, key, value);
    if (updated == content && existing.exists())
        return;

    if (refusesWrite(m_fileName))
        throw unableToWrite();
    // Written beside the old file and renamed over it, so a crash never leaves
    // a truncated file behind.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(updated) != updated.size() || !file.commit())
        throw unableToWrite();
}
