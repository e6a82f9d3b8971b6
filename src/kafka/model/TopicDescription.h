/*
 * Plain data for one described topic, with a text form that is put together from the texts of its
 * partitions.
 */
#pragma once

#include "kafka/model/AclOperation.h"
#include "kafka/model/TopicPartitionInfo.h"

#include <QtCore/QSet>

namespace orvanta::pt::model::kafka {

// A described topic: name, internal flag, partitions in partition order.
struct TopicDescription
{
    QString name;
    bool internal = false;
    // Equality compares this list in order, so the same partitions in another order make an
    // unequal description.
    QList<TopicPartitionInfo> partitions;
    std::optional<QSet<AclOperation>> authorizedOperations;

    friend bool operator==(const TopicDescription&, const TopicDescription&) = default;
    QString toString() const
    {
        QStringList parts;
        for (const TopicPartitionInfo& partition : partitions)
            parts << partition.toString();
        // Two partitions are written as "(partition=0, ...),(partition=1, ...)", without brackets
        // around the list.
        return QStringLiteral("(name=%1, internal=%2, partitions=%3, authorizedOperations=null)")
            .arg(name, internal ? QStringLiteral("true") : QStringLiteral("false"), parts.join(QLatin1Char(',')));
    }
};

} // namespace orvanta::pt::model::kafka
