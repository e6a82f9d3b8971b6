#pragma once

#include "logic/kafka/protocol/AclOperation.h"
#include "logic/kafka/protocol/BrokerNode.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace orvanta::logic::kafka::protocol {

struct ClusterDescription
{
    QString clusterId;
    std::optional<BrokerNode> controller;
    QList<BrokerNode> nodes;
    // Absent unless asked for and answered by the broker.
    std::optional<QSet<AclOperation>> authorizedOperations;

    friend bool operator==(const ClusterDescription &, const ClusterDescription &) = default;
};

} // namespace orvanta::logic::kafka::protocol
