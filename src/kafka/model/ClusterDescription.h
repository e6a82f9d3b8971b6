#pragma once

#include "kafka/model/AclOperation.h"
#include "kafka/model/Node.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <optional>

namespace orvanta::pt::model::kafka {

// One describe-cluster answer: the controller, the cluster id, the brokers and
// what the connected principal may do on the cluster (absent unless asked for
// and answered): what the protocol client's describeCluster gives, with an
// empty cluster id as absent. Known in the services as ReactiveAdminClient::ClusterDescription.
struct ClusterDescription
{
    std::optional<Node> controller;
    std::optional<QString> clusterId;
    QList<Node> nodes;
    std::optional<QSet<AclOperation>> authorizedOperations;

    friend bool operator==(const ClusterDescription&, const ClusterDescription&) = default;
    size_t hashValue() const
    {
        size_t h = 1;
        h = h * 59 + (controller ? qHash(*controller) : 43);
        h = h * 59 + (clusterId ? qHash(*clusterId) : 43);
        for (const Node& node : nodes)
            h = h * 31 + qHash(node);
        h = h * 59
            + (authorizedOperations ? qHashRange(authorizedOperations->begin(), authorizedOperations->end()) : 43);
        return h;
    }
    QString toString() const
    {
        QStringList nodeTexts;
        for (const Node& node : nodes)
            nodeTexts << node.toString();
        QString operations = QStringLiteral("null");
        if (authorizedOperations) {
            QStringList names;
            for (AclOperation op : *authorizedOperations)
                names << kafka::toString(op);
            names.sort();
            operations = QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']');
        }
        return QStringLiteral("ReactiveAdminClient.ClusterDescription(controller=%1, clusterId=%2, nodes=[%3], "
                              "authorizedOperations=%4)")
            .arg(controller ? controller->toString() : QStringLiteral("null"),
                clusterId.value_or(QStringLiteral("null")), nodeTexts.join(QStringLiteral(", ")), operations);
    }
};

inline size_t qHash(const ClusterDescription& description, size_t seed = 0)
{
    return description.hashValue() ^ seed;
}

} // namespace orvanta::pt::model::kafka
