#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace orvanta::pt::exception {

// The base of the service-layer exceptions: a message meant for the user and an
// optional cause.
class CustomBaseException : public std::runtime_error
{
public:
    explicit CustomBaseException(const QString& message, std::exception_ptr cause = nullptr);

    const QString& message() const { return m_message; }
    const QString& getMessage() const { return m_message; }
    // The failure that led to this one; empty when there is none.
    const std::exception_ptr& cause() const { return m_cause; }
    const std::exception_ptr& getCause() const { return m_cause; }

private:
    QString m_message;
    std::exception_ptr m_cause;
};

} // namespace orvanta::pt::exception
