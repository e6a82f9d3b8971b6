#include "pt/service/ConsumerGroupService.h"

#include "kafka/rdkafka/Futures.h"
#include "kafka/rdkafka/KafkaClientConfig.h"
#include "model/cluster/ClusterContext.h"
#include "model/exception/ValidationException.h"
#include "pt/emitter/EnhancedConsumer.h"
#include "pt/emitter/PollingSettings.h"
#include "pt/service/AdminClientService.h"
#include "pt/service/ReactiveAdminClient.h"
#include "pt/util/ConsumerProperties.h"

#include <QtCore/QDateTime>
#include <QtCore/QSet>

namespace orvanta::pt::service {

namespace kafka = model::kafka;
using model::ConsumerGroupOrderingDTO;
using model::SortOrderDTO;
using orvanta::kafka::rdkafka::Futures;

namespace {

template <typename K, typename V> QMap<K, std::int64_t> toOffsetMap(const QHash<K, V>& hash)
{
    QMap<K, std::int64_t> map;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

} // namespace

ConsumerGroupService::ConsumerGroupService(AdminClientService& adminClientService)
    : m_adminClientService(adminClientService)
{ }

QFuture<std::shared_ptr<ReactiveAdminClient>> ConsumerGroupService::client(const ClusterContext& cluster)
{
    try {
        return m_adminClientService.get(cluster);
    } catch (...) {
        return Futures::failed<std::shared_ptr<ReactiveAdminClient>>(std::current_exception());
    }
}

int ConsumerGroupService::stateRank(const std::optional<kafka::ConsumerGroupState>& state)
{
    if (!state)
        return 5;
    switch (*state) {
    case kafka::ConsumerGroupState::STABLE:
        return 0;
    case kafka::ConsumerGroupState::COMPLETING_REBALANCE:
        return 1;
    case kafka::ConsumerGroupState::PREPARING_REBALANCE:
        return 2;
    case kafka::ConsumerGroupState::EMPTY:
        return 3;
    case kafka::ConsumerGroupState::DEAD:
        return 4;
    case kafka::ConsumerGroupState::UNKNOWN:
        break;
    }
    return 5;
}

qint32 ConsumerGroupService::totalPages(qsizetype groups, qint32 perPage)
{
    const qint64 n = groups;
    return static_cast<qint32>(n / perPage + (n % perPage != 0 ? 1 : 0));
}

bool ConsumerGroupService::isConsumerGroupRelatesToTopic(
    const QString& topic, const Description& description, bool hasCommittedOffsets)
{
    if (hasCommittedOffsets)
        return true;
    for (const kafka::MemberDescription& member : description.members) {
        for (const kafka::TopicPartition& partition : member.assignment) {
            if (partition.topic == topic)
                return true;
        }
    }
    return false;
}

QFuture<QList<model::InternalConsumerGroup>> ConsumerGroupService::getConsumerGroups(
    const std::shared_ptr<ReactiveAdminClient>& admin, const QList<Description>& descriptions)
{
    QList<QString> ids;
    for (const Description& description : descriptions)
        ids.append(description.groupId);
    // Committed offsets in chunks of groups (25 per request, 4 in flight).
    return Futures::flatMap(
        admin->listConsumerGroupOffsets(ids, std::nullopt), [admin, descriptions](const GroupOffsetsTable& table) {
            QSet<kafka::TopicPartition> partitions;
            for (const auto& row : table) {
                for (auto it = row.cbegin(); it != row.cend(); ++it)
                    partitions.insert(it.key());
            }
            // One batched end-offsets request for every partition of every group.
            QFuture<QHash<kafka::TopicPartition, qint64>> ends = partitions.isEmpty()
                ? Futures::ready(QHash<kafka::TopicPartition, qint64>())
                : admin->listOffsets(partitions.values(), kafka::OffsetSpec::latest(), false);
            return Futures::map(ends, [descriptions, table](const QHash<kafka::TopicPartition, qint64>& endOffsets) {
                QList<InternalConsumerGroup> groups;
                for (const Description& description : descriptions) {
                    const QMap<kafka::TopicPartition, std::int64_t> committed
                        = toOffsetMap(table.value(description.groupId));
                    QMap<kafka::TopicPartition, std::int64_t> restricted;
                    for (auto it = committed.cbegin(); it != committed.cend(); ++it) {
                        auto end = endOffsets.constFind(it.key());
                        if (end != endOffsets.cend())
                            restricted.insert(it.key(), *end);
                    }
                    groups.append(InternalConsumerGroup::create(description, committed, restricted));
                }
                return groups;
            });
        });
}

QFuture<ConsumerGroupService::ConsumerGroupsPage> ConsumerGroupService::getConsumerGroupsPage(
    const ClusterContext& cluster, qint32 pageNum, qint32 perPage, ConsumerGroupOrderingDTO orderBy,
    SortOrderDTO sortOrderDto)
{
    if (pageNum < 1 || perPage < 1)
        return Futures::failed<ConsumerGroupsPage>(exception::ValidationException(
            QStringLiteral("Invalid page %1 of size %2: both must be at least 1").arg(pageNum).arg(perPage)));
    return Futures::flatMap(client(cluster), [=](const std::shared_ptr<ReactiveAdminClient>& admin) {
        return Futures::flatMap(admin->listConsumerGroups(), [=](const QList<kafka::ConsumerGroupListing>& listings) {
            const qint32 pages = totalPages(listings.size(), perPage);
            auto finish = [pages](const QList<InternalConsumerGroup>& groups) {
                return ConsumerGroupsPage { groups, pages };
            };
            if (orderBy == ConsumerGroupOrderingDTO::NAME || orderBy == ConsumerGroupOrderingDTO::STATE) {
                std::function<bool(const kafka::ConsumerGroupListing&, const kafka::ConsumerGroupListing&)> less;
                if (orderBy == ConsumerGroupOrderingDTO::NAME)
                    less = [](const auto& a, const auto& b) { return a.groupId < b.groupId; };
                else
                    less = [](const auto& a, const auto& b) { return stateRank(a.state) < stateRank(b.state); };
                const QList<kafka::ConsumerGroupListing> page
                    = sortAndPaginate(listings, less, pageNum, perPage, sortOrderDto);
                QList<QString> ids;
                for (const auto& listing : page)
                    ids.append(listing.groupId);
                return Futures::flatMap(
                    admin->describeConsumerGroups(ids), [=](const QHash<QString, Description>& described) {
                        QList<Description> ordered;
                        for (const QString& id : ids) {
                            auto found = described.constFind(id);
                            if (found != described.cend())
                                ordered.append(*found);
                        }
                        return Futures::map(getConsumerGroups(admin, ordered), finish);
                    });
            }
            QList<QString> ids;
            for (const auto& listing : listings)
                ids.append(listing.groupId);
            return Futures::flatMap(
                admin->describeConsumerGroups(ids), [=](const QHash<QString, Description>& described) {
                    const QList<Description> all = described.values();
                    if (orderBy == ConsumerGroupOrderingDTO::MEMBERS) {
                        const QList<Description> page = sortAndPaginate<Description>(
                            all,
                            [](const Description& a, const Description& b) {
                                return a.members.size() < b.members.size();
                            },
                            pageNum, perPage, sortOrderDto);
                        return Futures::map(getConsumerGroups(admin, page), finish);
                    }
                    // Lag and topic count need every group's offsets before the cut.
                    return Futures::map(getConsumerGroups(admin, all), [=](const QList<InternalConsumerGroup>& built) {
                        QList<GroupWithDescr> pairs;
                        for (qsizetype i = 0; i < built.size(); ++i)
                            pairs.append({ built.at(i), all.at(i) });
                        std::function<bool(const GroupWithDescr&, const GroupWithDescr&)> less;
                        if (orderBy == ConsumerGroupOrderingDTO::MESSAGES_BEHIND)
                            less = [](const GroupWithDescr& a, const GroupWithDescr& b) {
                                return a.icg.getConsumerLag().value_or(0) < b.icg.getConsumerLag().value_or(0);
                            };
                        else
                            less = [](const GroupWithDescr& a, const GroupWithDescr& b) {
                                return a.icg.getTopicNum() < b.icg.getTopicNum();
                            };
                        QList<InternalConsumerGroup> page;
                        for (const GroupWithDescr& pair : sortAndPaginate(pairs, less, pageNum, perPage, sortOrderDto))
                            page.append(pair.icg);
                        return finish(page);
                    });
                });
        });
    });
}

QFuture<std::optional<model::InternalConsumerGroup>> ConsumerGroupService::getConsumerGroupDetail(
    const ClusterContext& cluster, const QString& groupId)
{
    using Result = std::optional<InternalConsumerGroup>;
    return Futures::flatMap(client(cluster), [groupId](const std::shared_ptr<ReactiveAdminClient>& admin) {
        return Futures::flatMap(
            admin->describeConsumerGroups({ groupId }), [admin, groupId](const QHash<QString, Description>& described) {
                auto found = described.constFind(groupId);
                if (found == described.cend())
                    return Futures::ready(Result());
                return Futures::map(
                    getConsumerGroups(admin, { *found }), [](const QList<InternalConsumerGroup>& groups) {
                        return groups.isEmpty() ? Result() : Result(groups.first());
                    });
            });
    });
}

QFuture<QList<model::InternalTopicConsumerGroup>> ConsumerGroupService::getConsumerGroupsForTopic(
    const ClusterContext& cluster, const QString& topic)
{
    using End = QHash<kafka::TopicPartition, qint64>;
    return Futures::flatMap(client(cluster), [topic](const std::shared_ptr<ReactiveAdminClient>& admin) {
        return Futures::flatMap(admin->listTopicOffsets(topic, kafka::OffsetSpec::latest(), false),
            [admin, topic](const std::optional<End>& found) {
                const End endOffsets = found.value_or(End());
                return Futures::flatMap(
                    admin->listConsumerGroupNames(), [admin, topic, endOffsets](const QList<QString>& ids) {
                        return Futures::flatMap(admin->describeConsumerGroups(ids),
                            [admin, topic, endOffsets](const QHash<QString, Description>& described) {
                                const QList<Description> descriptions = described.values();
                                QList<QString> described_ids;
                                for (const Description& description : descriptions)
                                    described_ids.append(description.groupId);
                                const QList<kafka::TopicPartition> partitions = endOffsets.keys();
                                QFuture<GroupOffsetsTable> committed = partitions.isEmpty() || described_ids.isEmpty()
                                    ? Futures::ready(GroupOffsetsTable())
                                    : admin->listConsumerGroupOffsets(described_ids, partitions);
                                return Futures::map(
                                    committed, [topic, endOffsets, descriptions](const GroupOffsetsTable& table) {
                                        QList<model::InternalTopicConsumerGroup> groups;
                                        const QMap<kafka::TopicPartition, std::int64_t> ends = toOffsetMap(endOffsets);
                                        for (const Description& description : descriptions) {
                                            const auto row = table.value(description.groupId);
                                            if (!isConsumerGroupRelatesToTopic(topic, description, !row.isEmpty()))
                                                continue;
                                            groups.append(model::InternalTopicConsumerGroup::create(
                                                topic, description, toOffsetMap(row), ends));
                                        }
                                        return groups;
                                    });
                            });
                    });
            });
    });
}

QFuture<void> ConsumerGroupService::deleteConsumerGroupById(const ClusterContext& cluster, const QString& groupId)
{
    return Futures::flatMap(client(cluster), [groupId](const std::shared_ptr<ReactiveAdminClient>& admin) {
        return admin->deleteConsumerGroups({ groupId });
    });
}

QMap<QString, QString> ConsumerGroupService::consumerProperties(
    const ::orvanta::model::cluster::ClusterProperties& cluster, const QVariantMap& extra, qint64 nowMillis)
{
    QMap<QString, QString> properties = util::consumerProperties(cluster, nowMillis);
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        properties.insert(it.key(), it.value().toString());
    return properties;
}

std::unique_ptr<emitter::EnhancedConsumer> ConsumerGroupService::createConsumer(
    const ClusterContext& cluster, const QVariantMap& properties)
{
    const auto& settings = cluster.getPollingSettings();
    return std::make_unique<emitter::EnhancedConsumer>(
        orvanta::kafka::rdkafka::KafkaClientConfig::fromJavaProperties(
            consumerProperties(cluster.getClusterProperties(), properties, QDateTime::currentMSecsSinceEpoch())),
        settings ? settings->getPollingThrottler() : nullptr);
}

} // namespace orvanta::pt::service
