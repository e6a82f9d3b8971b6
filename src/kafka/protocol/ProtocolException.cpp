/*
 * Builds the client's exceptions, with the name and message of a broker error code looked up in
 * KafkaErrorCode and joined into one text that std::runtime_error holds as UTF-8.
 */
#include "kafka/protocol/ProtocolException.h"

#include "kafka/protocol/KafkaErrorCode.h"

namespace orvanta::kafka::protocol {

ProtocolException::ProtocolException(Kind kind, const QString& message, qint16 errorCode)
    : std::runtime_error(message.toStdString())
    , m_kind(kind)
    , m_errorCode(errorCode)
{ }

ProtocolException ProtocolException::fromErrorCode(qint16 errorCode, const QString& detail)
{
    QString text = KafkaErrorCode::name(errorCode) + QStringLiteral(": ") + KafkaErrorCode::message(errorCode);
    if (!detail.isEmpty())
        text += QStringLiteral(" (") + detail + QLatin1Char(')');
    return ProtocolException(Kind::Kafka, text, errorCode);
}

QString ProtocolException::errorName() const
{
    // Zero is the constructor's default for failures without a broker code, so there is no name.
    return m_errorCode != 0 ? KafkaErrorCode::name(m_errorCode) : QString();
}

} // namespace orvanta::kafka::protocol
