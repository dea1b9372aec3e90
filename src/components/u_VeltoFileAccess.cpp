/*
 * Reads and writes one text file at a time, line by line, through a single QFile. The opening
 * methods settle on a path and end in open, which sets m_active from the result; ReadLine,
 * WriteLine and Eof look at that flag before they touch the file. Text is UTF-8, and lines are
 * written with CR LF ends.
 */
#include "u_VeltoFileAccess.h"

#include "apperror.h"

#include <QFileInfo>

namespace {

// Marks the end of a text file wherever it stands.
constexpr char endOfFileMark = 26;

} // namespace

TVeltoFileAccess::TVeltoFileAccess(QObject *owner)
    : QObject(owner)
{}

void TVeltoFileAccess::setActive(bool active)
{
    // Setting true while a file is open does not reopen it, even after the file name has changed.
    if (active == m_active)
        return;
    if (!active) {
        CloseTextFile();
        return;
    }
    switch (m_openBehaviour) {
    case 0:
        OpenTextFile();
        break;
    case 1:
        CreateTextFile();
        break;
    case 2:
        AppendTextFile();
        break;
    default:
        // Nothing is opened, so the component does not claim an open file.
        break;
    }
}

void TVeltoFileAccess::setFileName(const QString &fileName)
{
    // A file already open stays open; the new name counts at the next opening that passes no name.
    m_fileName = fileName;
}

void TVeltoFileAccess::OpenTextFile(const QString &fileName)
{
    const QString path = pathFor(fileName);
    // A missing file is created empty and is then open for writing, not reading.
    if (!path.isEmpty() && !QFileInfo::exists(path))
        CreateTextFile(path);
    else
        open(path, OpenFor::Reading);
}

void TVeltoFileAccess::CreateTextFile(const QString &fileName)
{
    open(pathFor(fileName), OpenFor::Writing);
}

void TVeltoFileAccess::AppendTextFile(const QString &fileName)
{
    m_fileOpenMode = 2;
    const QString path = pathFor(fileName);
    if (!path.isEmpty() && !QFileInfo::exists(path))
        CreateTextFile(path);
    else
        open(path, OpenFor::Appending);
}

void TVeltoFileAccess::CloseTextFile()
{
    // Every line written has reached the file already, so closing cannot
    // lose anything.
    m_file.close();
    m_active = false;
}

QString TVeltoFileAccess::ReadLine()
{
    if (!m_active)
        return QStringLiteral("No File Open");
    if (!m_file.isReadable())
        throw AppError(tr("Cannot read from %1: it is open for writing").arg(m_file.fileName()));

    // getChar returns false both at the end and on a failure, so an old error must be cleared for
    // the test after the loop to tell them apart.
    m_file.unsetError();
    QByteArray line;
    char c = 0;
    while (m_file.getChar(&c)) {
        if (c == endOfFileMark) {
            // Left in place, so the end test and every later read see it.
            m_file.ungetChar(c);
            break;
        }
        if (c == '\n')
            break;
        // A CR ends the line only together with an LF: "a\rb\r\n" is read as the one line "a\rb".
        if (c == '\r') {
            char next = 0;
            if (m_file.getChar(&next)) {
                if (next == '\n')
                    break;
                m_file.ungetChar(next);
            }
        }
        line += c;
    }
    if (m_file.error() != QFileDevice::NoError)
        throw AppError(tr("Unable to read %1: %2").arg(m_file.fileName(), m_file.errorString()));
    // Decoded only once whole, so no multi-byte character is split. An empty result may be a blank
    // line or the end; Eof tells which.
    return QString::fromUtf8(line);
}

void TVeltoFileAccess::WriteLine(const QString &line)
{
    // Here the line is dropped without an error.
    if (!m_active || (m_fileOpenMode != 1 && m_fileOpenMode != 2))
        return;
    if (!m_file.isWritable())
        throw AppError(tr("Cannot write to %1: it is open for reading").arg(m_file.fileName()));

    const QByteArray bytes = line.toUtf8() + "\r\n";
    // Flushed at once, so a full disk is reported here and not lost at close.
    if (m_file.write(bytes) != bytes.size() || !m_file.flush())
        throw AppError(
            tr("Unable to write to %1: %2").arg(m_file.fileName(), m_file.errorString()));
}

bool TVeltoFileAccess::Eof()
{
    if (!m_active)
        throw AppError(tr("Cannot test for the end of the file: no file is open"));
    if (!m_file.isReadable())
        throw AppError(tr("Cannot read from %1: it is open for writing").arg(m_file.fileName()));

    char next = 0;
    // Peeking leaves the byte for the next ReadLine.
    const qint64 found = m_file.peek(&next, 1);
    if (found < 0)
        throw AppError(tr("Unable to read %1: %2").arg(m_file.fileName(), m_file.errorString()));
    return found == 0 || next == endOfFileMark;
}

QString TVeltoFileAccess::pathFor(const QString &fileName) const
{
    return fileName.isEmpty() ? m_fileName : fileName;
}

void TVeltoFileAccess::open(const QString &path, OpenFor openFor)
{
    // Clears m_active too, so an empty path leaves no file open.
    CloseTextFile();
    // An empty path would name no file here; it opens nothing.
    if (path.isEmpty())
        return;

    // Without QIODevice::Text no line ends are translated, so ReadLine meets the CR itself.
    QIODevice::OpenMode mode;
    switch (openFor) {
    case OpenFor::Reading:
        mode = QIODevice::ReadOnly;
        break;
    case OpenFor::Writing:
        mode = QIODevice::WriteOnly | QIODevice::Truncate;
        break;
    case OpenFor::Appending:
        mode = QIODevice::WriteOnly | QIODevice::Append;
        break;
    }
    m_file.setFileName(path);
    // A failed opening throws nothing and shows only as m_active being false.
    m_active = m_file.open(mode);
}
