#pragma once

#include <QtCore/QString>

namespace orvanta::kafka::protocol {

// The Kafka protocol's error codes that the callers tell apart, and the lookup
// of every code's name and standard message.
class KafkaErrorCode
{
public:
    static constexpr qint16 UnknownServerError = -1;
    static constexpr qint16 None = 0;
    static constexpr qint16 OffsetOutOfRange = 1;
    static constexpr qint16 CorruptMessage = 2;
    static constexpr qint16 UnknownTopicOrPartition = 3;
    static constexpr qint16 LeaderNotAvailable = 5;
    static constexpr qint16 NotLeaderOrFollower = 6;
    static constexpr qint16 RequestTimedOut = 7;
    static constexpr qint16 BrokerNotAvailable = 8;
    static constexpr qint16 ReplicaNotAvailable = 9;
    static constexpr qint16 NotController = 41;
    static constexpr qint16 TopicAuthorizationFailed = 29;
    static constexpr qint16 GroupAuthorizationFailed = 30;
    static constexpr qint16 ClusterAuthorizationFailed = 31;
    static constexpr qint16 UnsupportedSaslMechanism = 33;
    static constexpr qint16 IllegalSaslState = 34;
    static constexpr qint16 UnsupportedVersion = 35;
    static constexpr qint16 InvalidRequest = 42;
    static constexpr qint16 InvalidConfig = 40;
    static constexpr qint16 PolicyViolation = 44;
    static constexpr qint16 SecurityDisabled = 54;
    static constexpr qint16 SaslAuthenticationFailed = 58;
    static constexpr qint16 NoReassignmentInProgress = 85;
    static constexpr qint16 FencedLeaderEpoch = 74;
    static constexpr qint16 UnknownLeaderEpoch = 75;
    static constexpr qint16 OffsetNotAvailable = 78;

    // "UNKNOWN_TOPIC_OR_PARTITION"; "UNKNOWN_ERROR_CODE_<n>" for a code we do not know.
    static QString name(qint16 code);
    // The standard message; a generic text naming the code for an unknown one.
    static QString message(qint16 code);
    // Whether asking again (after refreshing metadata) may succeed.
    static bool isRetriable(qint16 code);
};

} // namespace orvanta::kafka::protocol
