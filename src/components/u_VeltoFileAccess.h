#pragma once

#include <QObject>
#include <QString>

// Access to one text file by name. For now it holds only the file's name,
// which the INI value component builds on.
class TVeltoFileAccess : public QObject
{
    Q_OBJECT

public:
    explicit TVeltoFileAccess(QObject *owner = nullptr);

    // The file's path; empty at creation. Setting it only stores the text.
    const QString &FileName() const { return m_fileName; }
    virtual void setFileName(const QString &fileName);

private:
    QString m_fileName;
};
