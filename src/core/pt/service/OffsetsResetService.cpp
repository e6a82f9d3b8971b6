#include "pt/service/OffsetsResetService.h"

#include "common/logging/Logger.h"
#include "common/util/ToMap.h"
#include "kafka/model/ConsumerGroupDescription.h"
#include "kafka/model/ConsumerGroupState.h"
#include "kafka/rdkafka/Futures.h"
#include "model/cluster/ClusterContext.h"
#include "model/exception/NotFoundException.h"
#include "model/exception/TopicNotFoundException.h"
#include "model/exception/ValidationException.h"
#include "pt/service/AdminClientService.h"
#include "pt/service/ReactiveAdminClient.h"

#include <QtCore/QStringList>

namespace orvanta::pt::service {

namespace kafka = model::kafka;
using orvanta::kafka::rdkafka::Futures;

namespace {

const QString NO_PARTITIONS = QStringLiteral("No partitions selected: choose at least one partition of topic '%1'");

using ::orvanta::common::util::toMap;

} // namespace

OffsetsResetService::OffsetsResetService(AdminClientService& adminClientService)
    : m_adminClientService(adminClientService)
{ }

QFuture<std::shared_ptr<ReactiveAdminClient>> OffsetsResetService::checkGroupCondition(
    const ClusterContext& cluster, const QString& group)
{
    QFuture<std::shared_ptr<ReactiveAdminClient>> client;
    try {
        client = m_adminClientService.get(cluster);
    } catch (...) {
        return Futures::failed<std::shared_ptr<ReactiveAdminClient>>(std::current_exception());
    }
    return Futures::flatMap(client, [group](const std::shared_ptr<ReactiveAdminClient>& admin) {
        return Futures::flatMap(admin->listConsumerGroupNames(), [admin, group](const QList<QString>& names) {
            if (!names.contains(group))
                throw exception::NotFoundException(QStringLiteral("Consumer group not found"));
            return Futures::map(admin->describeConsumerGroups({ group }),
                [admin, group](const QHash<QString, kafka::ConsumerGroupDescription>& described) {
                    auto found = described.constFind(group);
                    if (found == described.cend())
                        throw exception::NotFoundException(QStringLiteral("Consumer group not found"));
                    if (found->state != kafka::ConsumerGroupState::DEAD
                        && found->state != kafka::ConsumerGroupState::EMPTY)
                        throw exception::ValidationException(
                            QStringLiteral("Group's offsets can only be tweaked if the group is "
                                           "inactive, but the group is %1")
                                .arg(kafka::toString(found->state)));
                    return admin;
                });
        });
    });
}

QFuture<OffsetsResetService::Offsets> OffsetsResetService::offsets(const std::shared_ptr<ReactiveAdminClient>& admin,
    const QString& topic, const std::optional<QList<int>>& partitions, kafka::OffsetSpec offsetKind)
{
    if (!partitions) {
        return Futures::map(admin->listTopicOffsets(topic, offsetKind, true),
            [topic](const std::optional<QHash<TopicPartition, qint64>>& found) {
                if (!found)
                    throw exception::TopicNotFoundException(QStringLiteral("Topic '%1' not found").arg(topic));
                return toMap(*found);
            });
    }
    QList<TopicPartition> chosen;
    for (int partition : *partitions)
        chosen.append(TopicPartition { topic, partition });
    return Futures::map(admin->listOffsets(chosen, offsetKind, true),
        [](const QHash<TopicPartition, qint64>& found) { return toMap(found); });
}

QFuture<void> OffsetsResetService::resetTo(const ClusterContext& cluster, const QString& group, const QString& topic,
    const std::optional<QList<int>>& partitions, kafka::OffsetSpec offsetKind)
{
    if (partitions && partitions->isEmpty())
        return Futures::failed<void>(exception::ValidationException(NO_PARTITIONS.arg(topic)));
    return Futures::flatMap(
        checkGroupCondition(cluster, group), [=](const std::shared_ptr<ReactiveAdminClient>& admin) {
            // The latest offsets tell which chosen partitions exist.
            QFuture<Offsets> latest = offsets(admin, topic, partitions, kafka::OffsetSpec::latest());
            return Futures::flatMap(latest, [=](const Offsets& end) {
                if (partitions) {
                    QStringList missing;
                    for (int partition : *partitions) {
                        if (!end.contains(TopicPartition { topic, partition }))
                            missing << QString::number(partition);
                    }
                    if (!missing.isEmpty())
                        throw exception::ValidationException(QStringLiteral("Topic '%1' has no partition %2")
                                                                 .arg(topic, missing.join(QStringLiteral(", "))));
                }
                if (end.isEmpty())
                    throw exception::ValidationException(NO_PARTITIONS.arg(topic));
                QFuture<Offsets> target;
                if (offsetKind.isLatest()) {
                    target = Futures::ready(end);
                } else {
                    QList<int> present;
                    for (auto it = end.cbegin(); it != end.cend(); ++it)
                        present.append(it.key().partition);
                    target = offsets(admin, topic, present, offsetKind);
                    if (!offsetKind.isEarliest())
                        target
                            = Futures::map(target, [end](const Offsets& found) { return editTsOffsets(found, end); });
                }
                return Futures::flatMap(target, [admin, group](const Offsets& newOffsets) {
                    return admin->alterConsumerGroupOffsets(group, newOffsets);
                });
            });
        });
}

QFuture<void> OffsetsResetService::resetToEarliest(const ClusterContext& cluster, const QString& group,
    const QString& topic, const std::optional<QList<int>>& partitions)
{
    return resetTo(cluster, group, topic, partitions, kafka::OffsetSpec::earliest());
}

QFuture<void> OffsetsResetService::resetToLatest(const ClusterContext& cluster, const QString& group,
    const QString& topic, const std::optional<QList<int>>& partitions)
{
    return resetTo(cluster, group, topic, partitions, kafka::OffsetSpec::latest());
}

QFuture<void> OffsetsResetService::resetToTimestamp(const ClusterContext& cluster, const QString& group,
    const QString& topic, const std::optional<QList<int>>& partitions, qint64 timestamp)
{
    if (timestamp < 0)
        return Futures::failed<void>(
            exception::ValidationException(QStringLiteral("Invalid timestamp %1").arg(timestamp)));
    return resetTo(cluster, group, topic, partitions, kafka::OffsetSpec::forTimestamp(timestamp));
}

QFuture<void> OffsetsResetService::resetToOffsets(
    const ClusterContext& cluster, const QString& group, const QString& topic, const QMap<int, qint64>& targetOffsets)
{
    if (targetOffsets.isEmpty())
        return Futures::failed<void>(exception::ValidationException(NO_PARTITIONS.arg(topic)));
    Offsets targets;
    for (auto it = targetOffsets.cbegin(); it != targetOffsets.cend(); ++it)
        targets.insert(TopicPartition { topic, it.key() }, it.value());
    const QList<int> partitions = targetOffsets.keys();
    return Futures::flatMap(
        checkGroupCondition(cluster, group), [=](const std::shared_ptr<ReactiveAdminClient>& admin) {
            QFuture<Offsets> earliest = offsets(admin, topic, partitions, kafka::OffsetSpec::earliest());
            return Futures::flatMap(earliest, [=](const Offsets& first) {
                return Futures::flatMap(
                    offsets(admin, topic, partitions, kafka::OffsetSpec::latest()), [=](const Offsets& last) {
                        QStringList missing;
                        for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
                            if (!first.contains(it.key()) || !last.contains(it.key()))
                                missing << QString::number(it.key().partition);
                        }
                        if (!missing.isEmpty())
                            throw exception::ValidationException(QStringLiteral("Topic '%1' has no partition %2")
                                                                     .arg(topic, missing.join(QStringLiteral(", "))));
                        return admin->alterConsumerGroupOffsets(group, editOffsetsBounds(targets, first, last));
                    });
            });
        });
}

OffsetsResetService::Offsets OffsetsResetService::editTsOffsets(
    const Offsets& foundTsOffsets, const Offsets& endOffsets)
{
    Offsets result = endOffsets;
    for (auto it = foundTsOffsets.cbegin(); it != foundTsOffsets.cend(); ++it)
        result.insert(it.key(), it.value());
    return result;
}

OffsetsResetService::Offsets OffsetsResetService::editOffsetsBounds(
    const Offsets& targets, const Offsets& earliest, const Offsets& latest)
{
    auto log = common::logging::logger("OffsetsResetService");
    Offsets result;
    for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
        qint64 offset = it.value();
        const auto low = earliest.constFind(it.key());
        const auto high = latest.constFind(it.key());
        if (low != earliest.cend() && *low > offset) {
            log->warn(
                "Offset for partition {} is lower than earliest offset, resetting to earliest", it.key().toString());
            offset = *low;
        } else if (high != latest.cend() && *high < offset) {
            log->warn(
                "Offset for partition {} is greater than latest offset, resetting to latest", it.key().toString());
            offset = *high;
        }
        result.insert(it.key(), offset);
    }
    return result;
}

} // namespace orvanta::pt::service
