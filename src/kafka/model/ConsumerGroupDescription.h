/*
 * Plain data for one described consumer group and its members, compared field by field. The order
 * of the members counts in a comparison, while the order within a member's assignment does not,
 * because that is a set.
 */
#pragma once

#include "kafka/model/AclOperation.h"
#include "kafka/model/ConsumerGroupState.h"
#include "kafka/model/Node.h"
#include "kafka/model/TopicPartition.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <optional>

namespace orvanta::pt::model::kafka {

struct MemberDescription
{
    QString consumerId;
    // Present only for a static member, one that was configured with a group instance id.
    std::optional<QString> groupInstanceId;
    QString clientId;
    QString host;
    // The member's assigned partitions.
    QSet<TopicPartition> assignment;

    friend bool operator==(const MemberDescription&, const MemberDescription&) = default;
};

struct ConsumerGroupDescription
{
    QString groupId;
    bool isSimpleConsumerGroup = false;
    QList<MemberDescription> members;
    QString partitionAssignor;
    ConsumerGroupState state = ConsumerGroupState::UNKNOWN;
    std::optional<Node> coordinator;
    // Absent and an empty set are different answers and compare unequal.
    std::optional<QSet<AclOperation>> authorizedOperations;

    friend bool operator==(const ConsumerGroupDescription&, const ConsumerGroupDescription&) = default;
};

} // namespace orvanta::pt::model::kafka
