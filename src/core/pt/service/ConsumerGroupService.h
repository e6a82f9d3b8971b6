#pragma once

#include "kafka/model/ConsumerGroupDescription.h"
#include "kafka/model/ConsumerGroupState.h"
#include "model/dto/ConsumerGroupOrderingDTO.h"
#include "model/dto/InternalConsumerGroup.h"
#include "model/dto/InternalTopicConsumerGroup.h"
#include "model/dto/SortOrderDTO.h"
#include "pt/emitter/EnhancedConsumer.h"

#include <QtCore/QFuture>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace orvanta::model::cluster {
class ClusterContext;
class ClusterProperties;
} // namespace orvanta::model::cluster

namespace orvanta::pt::service {

class AdminClientService;
class ReactiveAdminClient;

// The consumer groups of a cluster: the sorted and paged list with offsets and
// lag, one group's details, the groups of a topic, deletion; and the factory
// of the consumers of message queries.
class ConsumerGroupService
{
public:
    using ClusterContext = ::orvanta::model::cluster::ClusterContext;
    using InternalConsumerGroup = model::InternalConsumerGroup;
    using Description = model::kafka::ConsumerGroupDescription;

    struct ConsumerGroupsPage
    {
        QList<InternalConsumerGroup> consumerGroups;
        qint32 totalPages = 0;
        friend bool operator==(const ConsumerGroupsPage&, const ConsumerGroupsPage&) = default;
    };

    struct GroupWithDescr
    {
        InternalConsumerGroup icg;
        Description cgd;
        friend bool operator==(const GroupWithDescr&, const GroupWithDescr&) = default;
    };

    explicit ConsumerGroupService(AdminClientService& adminClientService);

    // Page numbers start at 1; a page number or size below 1 fails.
    QFuture<ConsumerGroupsPage> getConsumerGroupsPage(const ClusterContext& cluster, qint32 pageNum, qint32 perPage,
        model::ConsumerGroupOrderingDTO orderBy, model::SortOrderDTO sortOrderDto);
    // Empty when the cluster does not describe the group.
    QFuture<std::optional<InternalConsumerGroup>> getConsumerGroupDetail(
        const ClusterContext& cluster, const QString& groupId);
    QFuture<QList<model::InternalTopicConsumerGroup>> getConsumerGroupsForTopic(
        const ClusterContext& cluster, const QString& topic);
    QFuture<void> deleteConsumerGroupById(const ClusterContext& cluster, const QString& groupId);

    // A new consumer for a message query; extra properties replace the defaults.
    std::unique_ptr<emitter::EnhancedConsumer> createConsumer(
        const ClusterContext& cluster, const QVariantMap& properties = {});

    // --- the pure steps (public for tests) ---

    // The Java client properties of a message consumer.
    static QMap<QString, QString> consumerProperties(
        const ::orvanta::model::cluster::ClusterProperties& cluster, const QVariantMap& extra, qint64 nowMillis);
    // STABLE 0, COMPLETING_REBALANCE 1, PREPARING_REBALANCE 2, EMPTY 3, DEAD 4, UNKNOWN or none 5.
    static int stateRank(const std::optional<model::kafka::ConsumerGroupState>& state);
    static qint32 totalPages(qsizetype groups, qint32 perPage);
    // Stable sort (ties keep input order in both directions) and one page.
    template <typename T>
    static QList<T> sortAndPaginate(QList<T> items, const std::function<bool(const T&, const T&)>& less, qint32 pageNum,
        qint32 perPage, model::SortOrderDTO direction);
    static bool isConsumerGroupRelatesToTopic(
        const QString& topic, const Description& description, bool hasCommittedOffsets);
    // Builds groups with committed offsets, end offsets and lag, in description order.
    static QFuture<QList<InternalConsumerGroup>> getConsumerGroups(
        const std::shared_ptr<ReactiveAdminClient>& admin, const QList<Description>& descriptions);

private:
    QFuture<std::shared_ptr<ReactiveAdminClient>> client(const ClusterContext& cluster);

    AdminClientService& m_adminClientService;
};

template <typename T>
QList<T> ConsumerGroupService::sortAndPaginate(QList<T> items, const std::function<bool(const T&, const T&)>& less,
    qint32 pageNum, qint32 perPage, model::SortOrderDTO direction)
{
    if (direction == model::SortOrderDTO::ASC)
        std::stable_sort(items.begin(), items.end(), less);
    else
        std::stable_sort(items.begin(), items.end(), [&less](const T& a, const T& b) { return less(b, a); });
    const qint64 skip = (static_cast<qint64>(pageNum) - 1) * static_cast<qint64>(perPage);
    if (skip >= items.size())
        return {};
    return items.mid(static_cast<qsizetype>(skip), perPage);
}

} // namespace orvanta::pt::service
