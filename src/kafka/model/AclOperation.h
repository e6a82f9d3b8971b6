#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QSet>
#include <QtCore/QString>

namespace orvanta::pt::model::kafka {

// The Kafka ACL operations, with the protocol's codes.
enum class AclOperation {
    UNKNOWN = 0,
    ANY = 1,
    ALL = 2,
    READ = 3,
    WRITE = 4,
    CREATE = 5,
    DELETE = 6,
    ALTER = 7,
    DESCRIBE = 8,
    CLUSTER_ACTION = 9,
    DESCRIBE_CONFIGS = 10,
    ALTER_CONFIGS = 11,
    IDEMPOTENT_WRITE = 12,
    CREATE_TOKENS = 13,
    DESCRIBE_TOKENS = 14,
    TWO_PHASE_COMMIT = 15,
};

inline size_t qHash(AclOperation op, size_t seed = 0)
{
    return ::qHash(static_cast<int>(op), seed);
}

inline QString toString(AclOperation op)
{
    static const char* const names[] = { "UNKNOWN", "ANY", "ALL", "READ", "WRITE", "CREATE", "DELETE", "ALTER",
        "DESCRIBE", "CLUSTER_ACTION", "DESCRIBE_CONFIGS", "ALTER_CONFIGS", "IDEMPOTENT_WRITE", "CREATE_TOKENS",
        "DESCRIBE_TOKENS", "TWO_PHASE_COMMIT" };
    const int code = static_cast<int>(op);
    return code >= 0 && code < 16 ? QString::fromLatin1(names[code]) : QStringLiteral("UNKNOWN");
}

// Decodes a broker's authorized-operations bit field (bit N set for the
// operation with code N); the "not provided" value INT32_MIN gives no set.
QSet<AclOperation> aclOperationsFromBits(qint32 bits);

} // namespace orvanta::pt::model::kafka
