#pragma once

#include <QtCore/QString>
#include <exception>
#include <stdexcept>

namespace orvanta::common::exception {

// Base of the common library's exceptions: a message and an optional cause.
class CausedException : public std::runtime_error
{
public:
    explicit CausedException(const QString& message, std::exception_ptr cause = nullptr);

    QString message() const { return m_message; }
    std::exception_ptr cause() const { return m_cause; }

    // The name shown in exception details ("VeFxException: message").
    virtual QString typeName() const { return QStringLiteral("CausedException"); }

private:
    QString m_message;
    std::exception_ptr m_cause;
};

// Texts of an exception held in an exception_ptr.
class ExceptionText
{
public:
    // The message of the exception; "" for nullptr, "Unknown exception" for non-std exceptions.
    static QString message(const std::exception_ptr& error);
    // "Type: message", the text form of an exception.
    static QString textForm(const std::exception_ptr& error);
    // The text form followed by one "Caused by: ..." line per cause; the details
    // that error dialogs show below their message.
    static QString details(const std::exception_ptr& error);
    // What a user reads first: the innermost cause's own message, without
    // the type names a failure chain wrote into it ("KafkaException: ..."),
    // then, after an empty line, the text that preceded them ("Error
    // connecting to cluster"). The chain itself belongs in the details.
    static QString userMessage(const std::exception_ptr& error);
    // The cause of an exception (CausedException or std::nested_exception), or nullptr.
    static std::exception_ptr causeOf(const std::exception_ptr& error);
};

} // namespace orvanta::common::exception
