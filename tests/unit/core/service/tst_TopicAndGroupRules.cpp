// The pure rules of the topic, consumer-group and offset-reset services: new
// replica lists, settings kept on re-creation, group paging and sorting,
// groups of a topic, offset merging and clamping, consumer properties.

#include "kafka/model/ConsumerGroupListing.h"
#include "model/cluster/ClusterProperties.h"
#include "model/dto/InternalPartition.h"
#include "model/dto/InternalReplica.h"
#include "model/dto/InternalTopic.h"
#include "model/dto/InternalTopicConfig.h"
#include "model/exception/ValidationException.h"
#include "pt/service/ConsumerGroupService.h"
#include "pt/service/OffsetsResetService.h"
#include "pt/service/TopicsService.h"

#include <QtTest/QTest>

using namespace orvanta::pt::service;
using orvanta::pt::exception::ValidationException;
namespace kafka = orvanta::pt::model::kafka;
namespace model = orvanta::pt::model;

namespace {

using Lists = QMap<int, QList<int>>;

// The expected results name brokers by id alone, so the rest of a node is filler derived from the
// id: id 2 gives "host2" on port 9092, with the last field left empty.
QList<kafka::Node> brokers(const QList<int>& ids)
{
    QList<kafka::Node> nodes;
    for (int id : ids)
        nodes.append(kafka::Node { id, QStringLiteral("host%1").arg(id), 9092, std::nullopt });
    return nodes;
}

// Partition -> replicas; the leader is the first replica unless given.
model::InternalTopic topic(const Lists& replicas, const QMap<int, std::optional<int>>& leaders = {})
{
    // A QMap walks its keys in ascending order, so partitions are built from the lowest number up,
    // whatever order a row lists them in.
    QMap<std::int32_t, model::InternalPartition> partitions;
    int factor = 0;
    for (auto it = replicas.cbegin(); it != replicas.cend(); ++it) {
        QList<model::InternalReplica> list;
        for (int broker : it.value())
            list.append(model::InternalReplica::builder().broker(broker).build());
        // An entry in the map that holds no value means "this partition has no leader", while a
        // missing entry means "take the first replica". That is why contains() decides here and
        // not the value itself. A partition with no replicas and no entry gets no leader either.
        const std::optional<int> leader = leaders.contains(it.key())
            ? leaders.value(it.key())
            : (it.value().isEmpty() ? std::nullopt : std::optional<int>(it.value().first()));
        partitions.insert(
            it.key(), model::InternalPartition::builder().partition(it.key()).leader(leader).replicas(list).build());
        // Overwritten on each pass, so the size of the last partition's list stands as the topic's
        // factor. The topics built in these tests have lists of equal length in all their
        // partitions; an empty map leaves 0.
        factor = static_cast<int>(it.value().size());
    }
    return model::InternalTopic::builder()
        .name(QStringLiteral("t"))
        .partitionCount(static_cast<std::int32_t>(replicas.size()))
        .replicationFactor(factor)
        .partitions(partitions)
        .build();
}

// Drops the topic name so that a result can be compared with a plain Lists literal. Two topics
// with the same partition number would collapse into one entry, so the topic of the result is
// checked separately.
Lists byPartition(const QMap<kafka::TopicPartition, QList<int>>& result)
{
    Lists lists;
    for (auto it = result.cbegin(); it != result.cend(); ++it)
        lists.insert(it.key().partition, it.value());
    return lists;
}

kafka::TopicPartition tp(int partition)
{
    return kafka::TopicPartition { QStringLiteral("t"), partition };
}

kafka::ConsumerGroupListing listing(const QString& id, std::optional<kafka::ConsumerGroupState> state = std::nullopt)
{
    return kafka::ConsumerGroupListing { id, false, state };
}

} // namespace

// Lets the data tables carry this type. The alias is needed as much as the macro: written out, the
// comma in QMap<int, QList<int>> would be read by this macro and by QFETCH as a separator between
// macro arguments.
Q_DECLARE_METATYPE(Lists)

class tst_TopicAndGroupRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the brokers the cluster knows, the present replica lists, the replica count
    // asked for and the lists wanted. The first broker of a present list is the leader, because
    // the topic is built without a leaders map.
    void reassignments_data()
    {
        QTest::addColumn<QList<int>>("brokerIds");
        QTest::addColumn<Lists>("current");
        QTest::addColumn<int>("requested");
        QTest::addColumn<Lists>("expected");
        // Each broker starts with one replica. Partition 0 can take 2 or 3 and gets the lower id,
        // 2, which now counts 2. Partition 1 then finds 1 and 3 at one replica each and takes 1.
        // Partition 2 finds 1 and 2 at two each and takes 1. The counts must therefore be updated
        // after each choice.
        QTest::newRow("add 1->2, least used first")
            << QList<int> { 1, 2, 3 } << Lists { { 0, { 1 } }, { 1, { 2 } }, { 2, { 3 } } } << 2
            << Lists { { 0, { 1, 2 } }, { 1, { 2, 1 } }, { 2, { 3, 1 } } };
        // Each broker starts with three replicas. Partition 0 keeps leader 1 and drops 2, the
        // lower id of a tie. Partition 1 keeps leader 2 and drops 1 from the tie of 1 and 3. In
        // partition 2 both 1 and 2 are down to two, and 1 goes again.
        QTest::newRow("remove 3->2, most used first, leader kept")
            << QList<int> { 1, 2, 3 } << Lists { { 0, { 1, 2, 3 } }, { 1, { 2, 3, 1 } }, { 2, { 3, 1, 2 } } } << 2
            << Lists { { 0, { 1, 3 } }, { 1, { 2, 3 } }, { 2, { 3, 2 } } };
        // The leaders here are 2 and 3, the first in each list, and not the lowest ids, so a rule
        // that kept the lowest id would fail this row.
        QTest::newRow("remove 3->1 keeps only the leader")
            << QList<int> { 1, 2, 3 } << Lists { { 0, { 2, 1, 3 } }, { 1, { 3, 2, 1 } } } << 1
            << Lists { { 0, { 2 } }, { 1, { 3 } } };
        // Broker 3 holds nothing of partition 0, is passed over and keeps its count.
        QTest::newRow("passed-over broker keeps its count")
            << QList<int> { 1, 2, 3 } << Lists { { 0, { 1, 2 } }, { 1, { 3, 1 } }, { 2, { 3, 2 } } } << 1
            << Lists { { 0, { 1 } }, { 1, { 3 } }, { 2, { 3 } } };
        // Broker 9 is not in the cluster description: never chosen for a new
        // replica, and the first to go when replicas are removed.
        QTest::newRow("unknown broker never receives a replica")
            << QList<int> { 1, 2 } << Lists { { 0, { 9 } } } << 2 << Lists { { 0, { 9, 1 } } };
        QTest::newRow("unknown broker's replica removed first")
            << QList<int> { 1, 2, 3 } << Lists { { 0, { 1, 9 } }, { 1, { 2, 3 } } } << 1
            << Lists { { 0, { 1 } }, { 1, { 2 } } };
    }

    void reassignments()
    {
        QFETCH(QList<int>, brokerIds);
        QFETCH(Lists, current);
        QFETCH(int, requested);
        QFETCH(Lists, expected);
        // The call computes a plan from plain values; no cluster is contacted.
        const auto result = TopicsService::getPartitionsReassignments(brokers(brokerIds), topic(current), requested);
        QCOMPARE(byPartition(result), expected);
        // firstKey() needs a map that is not empty. The comparison above leaves the test when it
        // fails, and each expected list has entries, so an empty result never gets this far.
        QCOMPARE(result.firstKey().topic, QStringLiteral("t"));
    }

    void reassignmentRefusals()
    {
        // Without a leader nothing says which replica must stay.
        try {
            // The explicit empty entry for partition 0 overrides the helper's default of the first
            // replica. Going from two replicas to one forces a removal, which is where the leader
            // is needed.
            TopicsService::getPartitionsReassignments(
                brokers({ 1, 2 }), topic({ { 0, { 1, 2 } } }, { { 0, std::nullopt } }), 1);
            QFAIL("no error for a partition without a leader");
        } catch (const ValidationException& e) {
            QCOMPARE(
                e.message(), QStringLiteral("Partition 0 of topic t has no leader, so its replicas cannot be removed"));
        }
        // Adding needs enough known brokers.
        QVERIFY_THROWS_EXCEPTION(
            ValidationException, TopicsService::getPartitionsReassignments(brokers({ 1 }), topic({ { 0, { 1 } } }), 2));
        // Usage counts replicas on unknown brokers without failing.
        const auto usage = TopicsService::getBrokersMap(brokers({ 1, 2 }), { { 0, { 1, 7 } }, { 1, { 7 } } });
        // Broker 7 is counted twice, once for each partition, although it is not among the known
        // brokers. Broker 2 holds nothing and must still appear, with 0: left out of the map, the
        // emptiest broker could not be found as the least used one.
        QCOMPARE(usage, (QMap<int, int> { { 1, 1 }, { 2, 0 }, { 7, 2 } }));
    }

    void recreationKeepsOnlyOverrides()
    {
        // The source is what this test turns on: it tells a value set on the topic itself from one
        // the topic inherits.
        auto config = [](const char* name, const char* value, kafka::ConfigEntry::ConfigSource source) {
            return model::InternalTopicConfig::builder()
                .name(QString::fromLatin1(name))
                .value(QString::fromLatin1(value))
                .source(source)
                .build();
        };
        using S = kafka::ConfigEntry::ConfigSource;
        // Two of the four settings are set on the topic. The other two come from a built-in
        // default and from the broker's own configuration, which a new topic gets again without
        // being told.
        const auto t = model::InternalTopic::builder()
                           .name(QStringLiteral("t"))
                           .topicConfigs({ config("retention.ms", "1000", S::DYNAMIC_TOPIC_CONFIG),
                               config("segment.bytes", "1073741824", S::DEFAULT_CONFIG),
                               config("cleanup.policy", "delete", S::STATIC_BROKER_CONFIG),
                               config("max.message.bytes", "2048", S::DYNAMIC_TOPIC_CONFIG) })
                           .build();
        // Copying the inherited values as well would turn them into overrides, and the new topic
        // would no longer follow later changes of the broker's configuration.
        QCOMPARE(TopicsService::topicOverrides(t),
            (QMap<QString, QString> { { "retention.ms", "1000" }, { "max.message.bytes", "2048" } }));
        // The text has to carry all that is needed to create the topic again by hand: the
        // partition count, the replication factor and the overrides.
        const QString text = TopicsService::describeSettings("t", 3, 2, TopicsService::topicOverrides(t));
        QVERIFY2(text.contains("no longer exists") && text.contains("partitions 3")
                && text.contains("replication factor 2") && text.contains("retention.ms=1000"),
            qPrintable(text));
    }

    // Pages are numbered from 1, and the last one may be short. With page and size both at
    // 2147483647 the start index is close to 2^62, which fits into 64 bits but not into 32.
    void paging()
    {
        QCOMPARE(ConsumerGroupService::totalPages(0, 3), 0);
        QCOMPARE(ConsumerGroupService::totalPages(7, 3), 3);
        QCOMPARE(ConsumerGroupService::totalPages(6, 3), 2);
        // Rounding up as (7 + size - 1) / size would give 2147483653 before the division, more
        // than a 32-bit integer holds.
        QCOMPARE(ConsumerGroupService::totalPages(7, 2147483647), 1);
        const QList<int> seven { 1, 2, 3, 4, 5, 6, 7 };
        std::function<bool(const int&, const int&)> less = [](const int& a, const int& b) { return a < b; };
        // Page 3 of size 3 starts at index 6, so only the seventh element is left. Page 4 would
        // start at index 9, past the end, and gives an empty list, not an error.
        QCOMPARE(ConsumerGroupService::sortAndPaginate(seven, less, 3, 3, model::SortOrderDTO::ASC), QList<int> { 7 });
        QCOMPARE(ConsumerGroupService::sortAndPaginate(seven, less, 4, 3, model::SortOrderDTO::ASC), QList<int> {});
        // The order is applied to the whole list before a page is cut; cutting first would give
        // the same elements here but the wrong ones on smaller pages.
        QCOMPARE(ConsumerGroupService::sortAndPaginate(seven, less, 1, 2147483647, model::SortOrderDTO::DESC),
            (QList<int> { 7, 6, 5, 4, 3, 2, 1 }));
        // A huge page number does not overflow.
        QCOMPARE(ConsumerGroupService::sortAndPaginate(seven, less, 2147483647, 2147483647, model::SortOrderDTO::ASC),
            QList<int> {});
    }

    void sortingByNameAndState()
    {
        using State = kafka::ConsumerGroupState;
        std::function<bool(const kafka::ConsumerGroupListing&, const kafka::ConsumerGroupListing&)> byName
            = [](const auto& a, const auto& b) { return a.groupId < b.groupId; };
        auto ids = [](const QList<kafka::ConsumerGroupListing>& list) {
            QStringList out;
            for (const auto& l : list)
                out << l.groupId;
            return out;
        };
        // Names compare by character code, so the capital "B" comes before "a", and "a" before
        // "ab" because it is a prefix of it.
        QCOMPARE(
            ids(ConsumerGroupService::sortAndPaginate(QList { listing("b"), listing("a"), listing("B"), listing("ab") },
                byName, 1, 10, model::SortOrderDTO::ASC)),
            (QStringList { "B", "a", "ab", "b" }));
        std::function<bool(const kafka::ConsumerGroupListing&, const kafka::ConsumerGroupListing&)> byState
            = [](const auto& a, const auto& b) {
                  return ConsumerGroupService::stateRank(a.state) < ConsumerGroupService::stateRank(b.state);
              };
        // The list is out of rank order and holds pairs of equal rank (e1 and e2, s1 and s2, none
        // and u), which show whether the sort keeps equal elements in their given order.
        const QList groups { listing("none"), listing("e1", State::EMPTY), listing("s1", State::STABLE),
            listing("u", State::UNKNOWN), listing("e2", State::EMPTY), listing("d", State::DEAD),
            listing("c", State::COMPLETING_REBALANCE), listing("p", State::PREPARING_REBALANCE),
            listing("s2", State::STABLE) };
        // A group without a state shares the last rank with UNKNOWN: the two appear as "none", "u"
        // in both directions. Reversing the ascending result would turn each such pair around, so
        // the descending order has to swap the comparison and still sort stably.
        QCOMPARE(ids(ConsumerGroupService::sortAndPaginate(groups, byState, 1, 100, model::SortOrderDTO::ASC)),
            (QStringList { "s1", "s2", "c", "p", "e1", "e2", "d", "none", "u" }));
        // Descending reverses the ranks; equal ranks keep the listing order.
        QCOMPARE(ids(ConsumerGroupService::sortAndPaginate(groups, byState, 1, 100, model::SortOrderDTO::DESC)),
            (QStringList { "none", "u", "d", "e1", "e2", "p", "c", "s1", "s2" }));
    }

    void groupsOfATopic()
    {
        kafka::ConsumerGroupDescription assigned;
        assigned.members.append(kafka::MemberDescription { "m", std::nullopt, "c", "h", { { "orders", 1 } } });
        kafka::ConsumerGroupDescription other;
        // "Orders" differs from the topic only in case, and topic names are case-sensitive, so
        // this group must not match "orders".
        other.members.append(
            kafka::MemberDescription { "m", std::nullopt, "c", "h", { { "Orders", 0 }, { "payments", 0 } } });
        QVERIFY(ConsumerGroupService::isConsumerGroupRelatesToTopic("orders", assigned, false));
        // With the last argument true the group belongs to the topic even without a single member.
        QVERIFY(ConsumerGroupService::isConsumerGroupRelatesToTopic("orders", kafka::ConsumerGroupDescription(), true));
        QVERIFY(!ConsumerGroupService::isConsumerGroupRelatesToTopic("orders", other, false));
    }

    void consumerProperties()
    {
        orvanta::model::cluster::ClusterProperties cluster;
        cluster.setBootstrapServers("broker:9092");
        const auto defaults = ConsumerGroupService::consumerProperties(cluster, {}, 1234567);
        // The number is long enough to show that it goes in as bare digits; a locale's grouping
        // would give 1,234,567.
        QCOMPARE(defaults.value("client.id"), QStringLiteral("orvanta-ui-consumer-1234567"));
        QCOMPARE(defaults.value("auto.offset.reset"), QStringLiteral("earliest"));
        QCOMPARE(defaults.value("enable.auto.commit"), QStringLiteral("false"));
        QCOMPARE(defaults.value("allow.auto.create.topics"), QStringLiteral("false"));
        QCOMPARE(defaults.value("bootstrap.servers"), QStringLiteral("broker:9092"));
        // Properties passed by the caller win over the defaults: "earliest" above becomes
        // "latest".
        const auto latest = ConsumerGroupService::consumerProperties(cluster, { { "auto.offset.reset", "latest" } }, 1);
        QCOMPARE(latest.value("auto.offset.reset"), QStringLiteral("latest"));
    }

    // In the first check the second map only fills gaps: partition 0 keeps its 5 although the
    // second map has 10, and partition 1, absent from the first, takes 20.
    void offsetMerging()
    {
        // Partition 0 has a record after the time; partition 1 does not.
        QCOMPARE(OffsetsResetService::editTsOffsets({ { tp(0), 5 } }, { { tp(0), 10 }, { tp(1), 20 } }),
            (OffsetsResetService::Offsets { { tp(0), 5 }, { tp(1), 20 } }));
        // Both bounds belong to the allowed range: with 10 and 50, an offset of 3 is raised to 10
        // and 99 is lowered to 50, while 10, 50 and 30 stay.
        const OffsetsResetService::Offsets earliest { { tp(0), 10 }, { tp(1), 10 }, { tp(2), 10 }, { tp(3), 10 },
            { tp(4), 10 } };
        const OffsetsResetService::Offsets latest { { tp(0), 50 }, { tp(1), 50 }, { tp(2), 50 }, { tp(3), 50 },
            { tp(4), 50 } };
        // Below, above, equal to either bound, inside.
        QCOMPARE(OffsetsResetService::editOffsetsBounds(
                     { { tp(0), 3 }, { tp(1), 99 }, { tp(2), 10 }, { tp(3), 50 }, { tp(4), 30 } }, earliest, latest),
            (OffsetsResetService::Offsets {
                { tp(0), 10 }, { tp(1), 50 }, { tp(2), 10 }, { tp(3), 50 }, { tp(4), 30 } }));
    }
};

// Runs the slots with a core application only, so no display is needed. The include after it
// brings in the meta-object code for the Q_OBJECT class defined in this source file.
QTEST_GUILESS_MAIN(tst_TopicAndGroupRules)
#include "tst_TopicAndGroupRules.moc"
