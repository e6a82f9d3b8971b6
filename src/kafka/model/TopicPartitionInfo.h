#pragma once

#include "kafka/model/Node.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <optional>

namespace orvanta::pt::model::kafka {

// One partition of a topic description: its leader (absent when it has none),
// replicas and in-sync replicas.
struct TopicPartitionInfo
{
    int partition = 0;
    std::optional<Node> leader;
    QList<Node> replicas;
    QList<Node> isr;

    friend bool operator==(const TopicPartitionInfo&, const TopicPartitionInfo&) = default;
    QString toString() const
    {
        auto nodes = [](const QList<Node>& list) {
            QStringList parts;
            for (const Node& node : list)
                parts << node.toString();
            return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
        };
        return QStringLiteral("(partition=%1, leader=%2, replicas=%3, isr=%4)")
            .arg(partition)
            .arg(leader ? leader->toString() : QStringLiteral("null"), nodes(replicas), nodes(isr));
    }
};

} // namespace orvanta::pt::model::kafka
