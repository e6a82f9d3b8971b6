#include "kafka/model/AclOperation.h"

#include <limits>

namespace orvanta::pt::model::kafka {

QSet<AclOperation> aclOperationsFromBits(qint32 bits)
{
    QSet<AclOperation> ops;
    if (bits == std::numeric_limits<qint32>::min())
        return ops;
    const auto ubits = static_cast<quint32>(bits);
    constexpr int last = static_cast<int>(AclOperation::TWO_PHASE_COMMIT);
    for (int code = 0; code <= last; ++code) {
        if (ubits & (1u << code))
            ops.insert(static_cast<AclOperation>(code));
    }
    // Codes this client does not know count as UNKNOWN, as the Kafka admin client does.
    if ((ubits >> (last + 1)) != 0)
        ops.insert(AclOperation::UNKNOWN);
    return ops;
}

} // namespace orvanta::pt::model::kafka
