#pragma once

#include <QFile>
#include <QObject>
#include <QString>

// Line-by-line work on one text file: create, open or append to it, read and
// write lines, test for its end, close it. Lines are UTF-8; a line written
// ends in CR LF, a line read ends at LF or CR LF, and a character of code 26
// marks the end of the file. The file can be opened by assigning Active, which
// follows OpenBehaviour, or by one of the three opening methods.
//
// Opening never raises: a file that cannot be opened, and an empty path, leave
// the component inactive. Reading, writing and the end test on an open file
// raise AppError with the reason and the path when they fail. A file still
// open when the component is destroyed is closed.
class TVeltoFileAccess : public QObject
{
    Q_OBJECT

public:
    explicit TVeltoFileAccess(QObject *owner = nullptr);

    // True while a file is open. Assigning the current value does nothing.
    // Assigning true opens FileName according to OpenBehaviour and reads true
    // only when that succeeded; an OpenBehaviour other than 0, 1 or 2 opens
    // nothing and leaves it false. Assigning false closes the file.
    bool Active() const { return m_active; }
    void setActive(bool active);

    // How assigning Active true opens: 0 OpenTextFile, 1 CreateTextFile,
    // 2 AppendTextFile. 0 at creation; assigning only records the value.
    int OpenBehaviour() const { return m_openBehaviour; }
    void setOpenBehaviour(int openBehaviour) { m_openBehaviour = openBehaviour; }

    // 0 read only, 1 write only, 2 read and write; WriteLine writes only with
    // 1 or 2. 2 at creation; assigning only records the value.
    int FileOpenMode() const { return m_fileOpenMode; }
    void setFileOpenMode(int fileOpenMode) { m_fileOpenMode = fileOpenMode; }

    // The file's path, used when an opening method gets an empty name and when
    // Active opens. Empty at creation. Setting it only stores the text.
    const QString &FileName() const { return m_fileName; }
    virtual void setFileName(const QString &fileName);

    // The opening methods take their argument as the path, or FileName when it
    // is empty, and close a file that is open first. OpenTextFile opens for
    // reading from the start; a missing file is created and left open for
    // writing. CreateTextFile creates the file for writing, emptying an
    // existing one. AppendTextFile sets FileOpenMode to 2 and opens for
    // writing after the last character; a missing file is created.
    void OpenTextFile(const QString &fileName = QString());
    void CreateTextFile(const QString &fileName = QString());
    void AppendTextFile(const QString &fileName = QString());

    // Closes the open file, if any, and clears Active.
    void CloseTextFile();

    // The next line without its line end, consuming the line end; the empty
    // text at the end of the file. "No File Open" when inactive. Raises
    // AppError when the file is open for writing or cannot be read.
    QString ReadLine();

    // Writes the line and CR LF when active and FileOpenMode is 1 or 2, else
    // nothing. The line reaches the file before this returns. Raises AppError
    // when the file is open for reading or the write fails.
    void WriteLine(const QString &line);

    // Each read is one ReadLine; each assignment one WriteLine.
    QString ReadLineInQueue() { return ReadLine(); }
    void setWriteLineInQueue(const QString &line) { WriteLine(line); }

    // Whether the next read would find no more of the file: its end or a
    // character of code 26. Raises AppError unless a file is open for reading.
    // (Not named EOF, which is a C library macro.)
    bool Eof();

private:
    enum class OpenFor
    {
        Reading,
        Writing,
        Appending
    };

    // The argument, or FileName when it is empty.
    QString pathFor(const QString &fileName) const;
    void open(const QString &path, OpenFor openFor);

    QFile m_file;
    int m_fileOpenMode = 2;
    int m_openBehaviour = 0;
    bool m_active = false;
    QString m_fileName;
};
