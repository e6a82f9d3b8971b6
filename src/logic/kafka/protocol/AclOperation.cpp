#include "logic/kafka/protocol/AclOperation.h"

#include <limits>

namespace orvanta::logic::kafka::protocol {

QString aclOperationName(AclOperation op)
{
    switch (op) {
    case AclOperation::Unknown: return QStringLiteral("UNKNOWN");
    case AclOperation::Any: return QStringLiteral("ANY");
    case AclOperation::All: return QStringLiteral("ALL");
    case AclOperation::Read: return QStringLiteral("READ");
    case AclOperation::Write: return QStringLiteral("WRITE");
    case AclOperation::Create: return QStringLiteral("CREATE");
    case AclOperation::Delete: return QStringLiteral("DELETE");
    case AclOperation::Alter: return QStringLiteral("ALTER");
    case AclOperation::Describe: return QStringLiteral("DESCRIBE");
    case AclOperation::ClusterAction: return QStringLiteral("CLUSTER_ACTION");
    case AclOperation::DescribeConfigs: return QStringLiteral("DESCRIBE_CONFIGS");
    case AclOperation::AlterConfigs: return QStringLiteral("ALTER_CONFIGS");
    case AclOperation::IdempotentWrite: return QStringLiteral("IDEMPOTENT_WRITE");
    case AclOperation::CreateTokens: return QStringLiteral("CREATE_TOKENS");
    case AclOperation::DescribeTokens: return QStringLiteral("DESCRIBE_TOKENS");
    case AclOperation::TwoPhaseCommit: return QStringLiteral("TWO_PHASE_COMMIT");
    }
    return QStringLiteral("UNKNOWN");
}

QSet<AclOperation> aclOperationsFromBits(qint32 bits)
{
    QSet<AclOperation> ops;
    if (bits == std::numeric_limits<qint32>::min())
        return ops;
    const auto ubits = static_cast<quint32>(bits);
    for (int code = 0; code <= static_cast<int>(AclOperation::TwoPhaseCommit); ++code) {
        if (ubits & (1u << code))
            ops.insert(static_cast<AclOperation>(code));
    }
    // Codes this client does not know count as UNKNOWN, as the Kafka admin client does.
    if ((ubits >> (static_cast<int>(AclOperation::TwoPhaseCommit) + 1)) != 0)
        ops.insert(AclOperation::Unknown);
    return ops;
}

} // namespace orvanta::logic::kafka::protocol
