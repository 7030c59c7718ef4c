#pragma once

#include <QString>

#include <exception>

namespace verdalis {

// An error that reaches the user as a message box with its own text: a database that cannot be opened,
// a file that cannot be read, a statement the database rejects. Core code throws it; the window that
// started the operation catches it at the handler and shows the text.
class Failure : public std::exception
{
public:
    explicit Failure(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace verdalis
