#pragma once

#include "kafka/model/OffsetSpec.h"
#include "kafka/model/TopicPartition.h"

#include <QtCore/QFuture>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <memory>
#include <optional>

namespace orvanta::model::cluster {
class ClusterContext;
}

namespace orvanta::pt::service {

class AdminClientService;
class ReactiveAdminClient;

// Moves the committed offsets of an inactive consumer group on one topic: to
// the earliest or latest offsets, to a point in time, or to given offsets
// (kept inside the range the partition holds). A selection of no partition
// is refused; nothing is committed before every look-up has succeeded.
class OffsetsResetService
{
public:
    using ClusterContext = ::orvanta::model::cluster::ClusterContext;
    using TopicPartition = model::kafka::TopicPartition;
    using Offsets = QMap<TopicPartition, qint64>;

    explicit OffsetsResetService(AdminClientService& adminClientService);

    // No partition list: every partition of the topic.
    QFuture<void> resetToEarliest(const ClusterContext& cluster, const QString& group, const QString& topic,
        const std::optional<QList<int>>& partitions);
    QFuture<void> resetToLatest(const ClusterContext& cluster, const QString& group, const QString& topic,
        const std::optional<QList<int>>& partitions);
    QFuture<void> resetToTimestamp(const ClusterContext& cluster, const QString& group, const QString& topic,
        const std::optional<QList<int>>& partitions, qint64 timestamp);
    QFuture<void> resetToOffsets(const ClusterContext& cluster, const QString& group, const QString& topic,
        const QMap<int, qint64>& targetOffsets);

    // --- the pure steps (public for tests) ---

    // Latest offsets overwritten by every offset found for the time.
    static Offsets editTsOffsets(const Offsets& foundTsOffsets, const Offsets& endOffsets);
    // Each target raised to the earliest or lowered to the latest offset.
    static Offsets editOffsetsBounds(const Offsets& targets, const Offsets& earliest, const Offsets& latest);

private:
    QFuture<std::shared_ptr<ReactiveAdminClient>> checkGroupCondition(
        const ClusterContext& cluster, const QString& group);
    // Offsets of the selection; fails when it selects no existing partition.
    static QFuture<Offsets> offsets(const std::shared_ptr<ReactiveAdminClient>& admin, const QString& topic,
        const std::optional<QList<int>>& partitions, model::kafka::OffsetSpec offsetKind);
    QFuture<void> resetTo(const ClusterContext& cluster, const QString& group, const QString& topic,
        const std::optional<QList<int>>& partitions, model::kafka::OffsetSpec offsetKind);

    AdminClientService& m_adminClientService;
};

} // namespace orvanta::pt::service
