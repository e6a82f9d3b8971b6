/*
 * Turns librdkafka errors and protocol client failures into one exception type that carries a
 * message and an rd_kafka_resp_err_t. The two factory methods only choose the code and the text,
 * and both end in the same constructor. From then on the code alone decides what the exception is:
 * isTimeout() and typeName() read m_code and never look at the message. A new error kind therefore
 * needs a code first, and a row in typeNameOf() if it is to have a name of its own.
 */
#include "kafka/rdkafka/KafkaException.h"

#include "kafka/protocol/ProtocolException.h"

namespace orvanta::kafka::rdkafka {

// toStdString() encodes as UTF-8 and message() decodes what() as UTF-8, so text outside ASCII
// survives the round trip. Changing one side alone would garble it.
KafkaException::KafkaException(rd_kafka_resp_err_t code, const QString& message)
    : std::runtime_error(message.toStdString())
    , m_code(code)
{ }

// Copies the code and the text out of the error and does not destroy it; the caller still owns the
// object and may free it once this returns.
KafkaException KafkaException::fromError(const rd_kafka_error_t* error)
{
    return KafkaException(rd_kafka_error_code(error), QString::fromUtf8(rd_kafka_error_string(error)));
}

KafkaException KafkaException::fromProtocol(const protocol::ProtocolException& failure)
{
    using Kind = protocol::ProtocolException::Kind;
    // Stays in force for a kind that has no case below, which typeNameOf() then reports as
    // "UnknownServerException".
    rd_kafka_resp_err_t code = RD_KAFKA_RESP_ERR_UNKNOWN;
    switch (failure.kind()) {
    case Kind::Kafka:
        // The enum uses the protocol's own numbers for broker errors, so a cast is enough: error
        // code 3 becomes RD_KAFKA_RESP_ERR_UNKNOWN_TOPIC_OR_PART and is named
        // "UnknownTopicOrPartitionException".
        code = static_cast<rd_kafka_resp_err_t>(failure.errorCode());
        break;
    case Kind::Network:
        code = RD_KAFKA_RESP_ERR__TRANSPORT;
        break;
    case Kind::Timeout:
        code = RD_KAFKA_RESP_ERR__TIMED_OUT;
        break;
    case Kind::Cancelled:
        // Cancellation borrows the local code for a handle being destroyed; typeNameOf() turns it
        // into "CancellationException".
        code = RD_KAFKA_RESP_ERR__DESTROY;
        break;
    case Kind::Tls:
        code = RD_KAFKA_RESP_ERR__SSL;
        break;
    case Kind::Authentication:
        code = RD_KAFKA_RESP_ERR__AUTHENTICATION;
        break;
    case Kind::Malformed:
        // This code has no row in typeNameOf(), so a malformed answer carries the general name
        // "KafkaException".
        code = RD_KAFKA_RESP_ERR__BAD_MSG;
        break;
    case Kind::Unsupported:
        // A code of 0 would read as "no error", so it is replaced by UNSUPPORTED_VERSION; any
        // other code is kept as given.
        code = failure.errorCode() != 0 ? static_cast<rd_kafka_resp_err_t>(failure.errorCode())
                                        : RD_KAFKA_RESP_ERR_UNSUPPORTED_VERSION;
        break;
    case Kind::Configuration:
        code = RD_KAFKA_RESP_ERR__INVALID_ARG;
        break;
    }
    return KafkaException(code, failure.message());
}

bool KafkaException::isTimeout() const
{
    // Covers the local time-out, the broker's own time-out answer and the local queue time-out.
    // These are the same three codes that typeNameOf() calls "TimeoutException", so a code added
    // in one place belongs in the other too.
    return m_code == RD_KAFKA_RESP_ERR__TIMED_OUT || m_code == RD_KAFKA_RESP_ERR_REQUEST_TIMED_OUT
        || m_code == RD_KAFKA_RESP_ERR__TIMED_OUT_QUEUE;
}

QString KafkaException::typeName() const
{
    return typeNameOf(m_code);
}

QString KafkaException::typeNameOf(rd_kafka_resp_err_t code)
{
    // Local and broker codes share this switch, and several codes may share one name, so a name
    // cannot be turned back into its code.
    switch (code) {
    case RD_KAFKA_RESP_ERR__TIMED_OUT:
    case RD_KAFKA_RESP_ERR__TIMED_OUT_QUEUE:
    case RD_KAFKA_RESP_ERR_REQUEST_TIMED_OUT:
        return QStringLiteral("TimeoutException");
    case RD_KAFKA_RESP_ERR__TRANSPORT:
    case RD_KAFKA_RESP_ERR__ALL_BROKERS_DOWN:
        return QStringLiteral("NetworkException");
    case RD_KAFKA_RESP_ERR__RESOLVE:
        return QStringLiteral("UnknownHostException");
    case RD_KAFKA_RESP_ERR__SSL:
        return QStringLiteral("SslAuthenticationException");
    case RD_KAFKA_RESP_ERR__AUTHENTICATION:
    case RD_KAFKA_RESP_ERR_SASL_AUTHENTICATION_FAILED:
        return QStringLiteral("SaslAuthenticationException");
    // The local code for a bad argument, which fromProtocol() also uses for configuration
    // failures. A broker's INVALID_CONFIG is a separate case below with a different name.
    case RD_KAFKA_RESP_ERR__INVALID_ARG:
        return QStringLiteral("ConfigException");
    case RD_KAFKA_RESP_ERR__DESTROY:
        return QStringLiteral("CancellationException");
    case RD_KAFKA_RESP_ERR_UNKNOWN:
        return QStringLiteral("UnknownServerException");
    case RD_KAFKA_RESP_ERR_UNKNOWN_TOPIC_OR_PART:
        return QStringLiteral("UnknownTopicOrPartitionException");
    case RD_KAFKA_RESP_ERR_TOPIC_AUTHORIZATION_FAILED:
        return QStringLiteral("TopicAuthorizationException");
    case RD_KAFKA_RESP_ERR_GROUP_AUTHORIZATION_FAILED:
        return QStringLiteral("GroupAuthorizationException");
    case RD_KAFKA_RESP_ERR_CLUSTER_AUTHORIZATION_FAILED:
        return QStringLiteral("ClusterAuthorizationException");
    case RD_KAFKA_RESP_ERR_INVALID_REQUEST:
        return QStringLiteral("InvalidRequestException");
    case RD_KAFKA_RESP_ERR_UNSUPPORTED_VERSION:
        return QStringLiteral("UnsupportedVersionException");
    case RD_KAFKA_RESP_ERR_SECURITY_DISABLED:
        return QStringLiteral("SecurityDisabledException");
    case RD_KAFKA_RESP_ERR_GROUP_ID_NOT_FOUND:
        return QStringLiteral("GroupIdNotFoundException");
    case RD_KAFKA_RESP_ERR_NON_EMPTY_GROUP:
        return QStringLiteral("GroupNotEmptyException");
    case RD_KAFKA_RESP_ERR_TOPIC_ALREADY_EXISTS:
        return QStringLiteral("TopicExistsException");
    case RD_KAFKA_RESP_ERR_INVALID_PARTITIONS:
        return QStringLiteral("InvalidPartitionsException");
    case RD_KAFKA_RESP_ERR_INVALID_REPLICATION_FACTOR:
        return QStringLiteral("InvalidReplicationFactorException");
    case RD_KAFKA_RESP_ERR_INVALID_CONFIG:
        return QStringLiteral("InvalidConfigurationException");
    case RD_KAFKA_RESP_ERR_POLICY_VIOLATION:
        return QStringLiteral("PolicyViolationException");
    case RD_KAFKA_RESP_ERR_LEADER_NOT_AVAILABLE:
        return QStringLiteral("LeaderNotAvailableException");
    case RD_KAFKA_RESP_ERR_NOT_CONTROLLER:
        return QStringLiteral("NotControllerException");
    case RD_KAFKA_RESP_ERR_COORDINATOR_NOT_AVAILABLE:
        return QStringLiteral("CoordinatorNotAvailableException");
    case RD_KAFKA_RESP_ERR_NOT_COORDINATOR:
        return QStringLiteral("NotCoordinatorException");
    case RD_KAFKA_RESP_ERR_OFFSET_OUT_OF_RANGE:
        return QStringLiteral("OffsetOutOfRangeException");
    case RD_KAFKA_RESP_ERR_UNSUPPORTED_SASL_MECHANISM:
        return QStringLiteral("UnsupportedSaslMechanismException");
    default:
        return QStringLiteral("KafkaException");
    }
}

} // namespace orvanta::kafka::rdkafka
