#pragma once

#include <QtCore/QString>

#include <stdexcept>

namespace orvanta::pt::emitter {

// A failure reported by the Kafka client library, with its error code.
class KafkaClientException : public std::runtime_error
{
public:
    KafkaClientException(int errorCode, const QString& message)
        : std::runtime_error(message.toStdString())
        , m_errorCode(errorCode)
        , m_message(message)
    {
    }

    int errorCode() const noexcept { return m_errorCode; }
    const QString& message() const noexcept { return m_message; }

private:
    int m_errorCode;
    QString m_message;
};

} // namespace orvanta::pt::emitter
