#pragma once

#include <QString>
#include <exception>

// The one exception type of the program. It carries the user-facing error text
// ("'abc' is not a valid integer value", "Unable to write to ...") that the
// central error report shows.
class AppError : public std::exception
{
public:
    explicit AppError(QString message)
        : m_message(std::move(message))
        , m_utf8(m_message.toUtf8())
    {}

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
