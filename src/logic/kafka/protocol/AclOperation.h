#pragma once

#include <QSet>
#include <QString>

namespace orvanta::logic::kafka::protocol {

// The Kafka ACL operation codes; a broker's authorized-operations bit field
// sets bit N for the operation with code N.
enum class AclOperation {
    Unknown = 0,
    Any = 1,
    All = 2,
    Read = 3,
    Write = 4,
    Create = 5,
    Delete = 6,
    Alter = 7,
    Describe = 8,
    ClusterAction = 9,
    DescribeConfigs = 10,
    AlterConfigs = 11,
    IdempotentWrite = 12,
    CreateTokens = 13,
    DescribeTokens = 14,
    TwoPhaseCommit = 15,
};

inline size_t qHash(AclOperation op, size_t seed = 0)
{
    return ::qHash(static_cast<int>(op), seed);
}

// The Kafka constant name ("ALTER", "DESCRIBE_CONFIGS", ...).
QString aclOperationName(AclOperation op);

// Decodes a bit field; the "not provided" value INT32_MIN gives no set.
QSet<AclOperation> aclOperationsFromBits(qint32 bits);

} // namespace orvanta::logic::kafka::protocol
