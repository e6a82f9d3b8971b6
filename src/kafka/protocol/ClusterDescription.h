#pragma once

#include "kafka/protocol/AclOperation.h"
#include "kafka/protocol/KafkaTypes.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <optional>

namespace orvanta::kafka::protocol {

struct ClusterDescription
{
    QString clusterId;
    std::optional<Node> controller;
    QList<Node> nodes;
    // Absent unless asked for and answered by the broker.
    std::optional<QSet<AclOperation>> authorizedOperations;

    friend bool operator==(const ClusterDescription&, const ClusterDescription&) = default;
};

} // namespace orvanta::kafka::protocol
