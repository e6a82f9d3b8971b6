#pragma once

#include <QtCore/QString>
#include <librdkafka/rdkafka.h>
#include <stdexcept>

namespace orvanta::kafka::protocol {
class ProtocolException;
}

namespace orvanta::kafka::rdkafka {

// A failure of a Kafka client call. The code is librdkafka's error code: the
// Kafka protocol's error codes for errors a broker answered, librdkafka's
// negative local codes (time-out, transport, authentication, ...) otherwise.
// Error kinds are told apart by their code; a kind never stands for another.
class KafkaException : public std::runtime_error
{
public:
    KafkaException(rd_kafka_resp_err_t code, const QString& message);

    static KafkaException fromError(const rd_kafka_error_t* error);
    // Carries over the broker's error code, or the local code closest to the
    // protocol client's failure kind.
    static KafkaException fromProtocol(const protocol::ProtocolException& failure);

    rd_kafka_resp_err_t code() const { return m_code; }
    QString message() const { return QString::fromUtf8(what()); }
    // The short name of the error kind, e.g. "TimeoutException",
    // "UnknownTopicOrPartitionException"; "KafkaException" for codes without one.
    QString typeName() const;
    bool isTimeout() const;

    static QString typeNameOf(rd_kafka_resp_err_t code);

private:
    rd_kafka_resp_err_t m_code;
};

} // namespace orvanta::kafka::rdkafka
