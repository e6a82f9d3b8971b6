/*
 * Feeds small hand-made cluster descriptions into the internal models and mappers and compares the
 * results with totals worked out by hand. The helpers in the unnamed namespace build nodes,
 * partitions, config entries, groups and log directories; the tests combine them, pass them to a
 * factory or mapper and read the getters, the DTO fields or the text form. Much of the checking
 * concerns absent data, where unknown, zero and empty must stay distinguishable. The tests share
 * no state beyond these helpers, which return new values at each call.
 */
#include "model/dto/InternalBroker.h"
#include "model/dto/InternalBrokerConfig.h"
#include "model/dto/InternalClusterState.h"
#include "model/dto/InternalTopic.h"
#include "model/dto/PartitionsStats.h"
#include "model/exception/NotFoundException.h"
#include "model/mapper/ConsumerGroupMapper.h"
#include "model/mapper/DescribeLogDirsMapper.h"
#include "model/mapper/KafkaSrMapper.h"

#include <QtTest/QTest>

using namespace orvanta::pt::model;
using namespace orvanta::pt::model::kafka;
using orvanta::model::cluster::ClusterContext;
using orvanta::pt::mapper::ConsumerGroupMapper;
using orvanta::pt::mapper::DescribeLogDirsMapper;
using orvanta::pt::mapper::KafkaSrMapper;
using Source = ConfigEntry::ConfigSource;
using Offsets = QMap<TopicPartition, std::int64_t>;
namespace sr = orvanta::pt::sr::model;

namespace {

// The host name follows from the id, so node(7) is host7 on port 9092. Expected hosts and text
// forms in the tests rely on this pattern, and on the rack being absent.
Node node(int id)
{
    return Node { id, QStringLiteral("host%1").arg(id), 9092, std::nullopt };
}

// A partition led by the first of its replicas, with the given in-sync ones.
TopicPartitionInfo partition(int number, QList<int> replicas, QList<int> inSync, bool withLeader = true)
{
    TopicPartitionInfo info;
    info.partition = number;
    for (int id : replicas)
        info.replicas.append(node(id));
    for (int id : inSync)
        info.isr.append(node(id));
    // The check for an empty list comes before first(), which needs at least one element. Passing
    // false for withLeader models a partition that has replicas but is offline.
    if (withLeader && !replicas.isEmpty())
        info.leader = node(replicas.first());
    return info;
}

// The documentation is derived from the name, so a test can tell that it was carried over:
// retention.ms gives "doc of retention.ms". Sensitivity is not set here; a test that needs it sets
// the flag itself.
ConfigEntry entry(
    const QString& name, const QString& value, Source source, QList<ConfigEntry::ConfigSynonym> synonyms = {})
{
    ConfigEntry e(name, value);
    e.source = source;
    e.synonyms = synonyms;
    e.documentation = QStringLiteral("doc of ") + name;
    return e;
}

// The second value, the group instance id, is left absent on purpose of the tests that check how
// an absent id is shown.
MemberDescription member(const QString& id, QSet<TopicPartition> assignment)
{
    return MemberDescription { id, std::nullopt, QStringLiteral("client-") + id, QStringLiteral("/10.0.0.1"),
        assignment };
}

// A stable group with the fixed id g. Without a second argument it has no coordinator, which the
// mapper tests use to check that none is invented.
ConsumerGroupDescription group(QList<MemberDescription> members, std::optional<Node> coordinator = std::nullopt)
{
    ConsumerGroupDescription description;
    description.groupId = QStringLiteral("g");
    description.members = members;
    description.partitionAssignor = QStringLiteral("range");
    description.state = ConsumerGroupState::STABLE;
    description.coordinator = coordinator;
    return description;
}

// The future flag applies to all replicas of the directory, so a test that needs both kinds has to
// use two directories.
LogDirInfo dir(QList<std::pair<TopicPartition, std::int64_t>> replicas, bool future = false)
{
    LogDirInfo info;
    for (const auto& [tp, size] : replicas)
        info.replicaInfos.insert(tp, LogDirInfo::ReplicaInfo { size, 0, future });
    return info;
}

// Starts from the empty statistics and sets status and topics alone; the cluster description and
// log directories keep their empty defaults. Topics are keyed by name, so of two with the same
// name the later one replaces the earlier.
Statistics statisticsOf(QList<TopicDescription> topics)
{
    auto builder = Statistics::empty().toBuilder();
    QMap<QString, TopicDescription> byName;
    for (const TopicDescription& topic : topics)
        byName.insert(topic.name, topic);
    return builder.status(ServerStatusDTO::ONLINE).topicDescriptions(byName).build();
}

} // namespace

// Qt Test runs the private slots. The one helper of the class stands in the plain private section
// below, where it is not taken for a test.
class tst_InternalModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Order of the parts and a blank after the comma make no difference, but case does: Delete
    // with a capital is Unknown. The expected column holds the text of the enumerator, not the
    // spelling used in the topic config.
    void cleanupPolicyParsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("policy");
        QTest::newRow("both") << "compact,delete"
                              << "Compact,Delete";
        QTest::newRow("with space") << "compact, delete"
                                    << "Compact,Delete";
        QTest::newRow("reversed") << "delete,compact"
                                  << "Compact,Delete";
        QTest::newRow("capital") << "Delete"
                                 << "Unknown";
        QTest::newRow("empty") << ""
                               << "Unknown";
        QTest::newRow("delete") << "delete"
                                << "Delete";
        QTest::newRow("compact") << "compact"
                                 << "Compact";
    }
    void cleanupPolicyParsing()
    {
        QFETCH(QString, text);
        QFETCH(QString, policy);
        QCOMPARE(orvanta::model::support::toText(cleanupPolicyFromString(text)), policy);
        // The reverse direction gives the config spelling of the combined policy, in lower case
        // and without a blank.
        QCOMPARE(getPolicy(CleanupPolicy::COMPACT_DELETE), QStringLiteral("compact,delete"));
    }

    // Where the default of a topic setting comes from depends on its source. A built-in default is
    // its own current value, even when a synonym exists. A topic override with synonyms from the
    // topic and from the defaults takes the second, syn1; a static broker value takes its synonym
    // syn0; without synonyms there is no default.
    void topicConfigDefaultValue_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QList<int>>("synonymSources");
        QTest::addColumn<QString>("expected");
        QTest::newRow("built-in default")
            << int(Source::DEFAULT_CONFIG) << QList<int> { int(Source::STATIC_BROKER_CONFIG) } << "current";
        QTest::newRow("topic override") << int(Source::DYNAMIC_TOPIC_CONFIG)
                                        << QList<int> { int(Source::DYNAMIC_TOPIC_CONFIG), int(Source::DEFAULT_CONFIG) }
                                        << "syn1";
        QTest::newRow("static broker") << int(Source::STATIC_BROKER_CONFIG)
                                       << QList<int> { int(Source::STATIC_BROKER_CONFIG) } << "syn0";
        QTest::newRow("no synonyms") << int(Source::DYNAMIC_TOPIC_CONFIG) << QList<int> {} << "null";
    }
    void topicConfigDefaultValue()
    {
        QFETCH(int, source);
        QFETCH(QList<int>, synonymSources);
        QFETCH(QString, expected);
        QList<ConfigEntry::ConfigSynonym> synonyms;
        // Each synonym value carries its position in the list, so the result shows which one was
        // picked.
        for (int i = 0; i < synonymSources.size(); ++i)
            synonyms.append(
                { "retention.ms", QStringLiteral("syn%1").arg(i), static_cast<Source>(synonymSources.at(i)) });
        const InternalTopicConfig config
            = InternalTopicConfig::from(entry("retention.ms", "current", static_cast<Source>(source), synonyms));
        // toText turns an absent default into null, which lets one string column cover present and
        // absent results.
        QCOMPARE(orvanta::model::support::toText(config.getDefaultValue()), expected);
        QCOMPARE(config.getDoc(), std::optional<QString>("doc of retention.ms"));
        QCOMPARE(config.getSynonyms(), synonyms);
    }

    void brokerConfigAndTexts()
    {
        const InternalBrokerConfig broker
            = InternalBrokerConfig::from(entry("log.dirs", "/d", Source::STATIC_BROKER_CONFIG));
        QCOMPARE(broker.getName(), QStringLiteral("log.dirs"));
        QCOMPARE(broker.getValue(), std::optional<QString>(QStringLiteral("/d")));
        QVERIFY(broker.getSource() == Source::STATIC_BROKER_CONFIG);
        // Sensitive values never reach a text form (a log line).
        ConfigEntry secret = entry("ssl.key.password", "s3cret", Source::DYNAMIC_BROKER_CONFIG,
            { { "ssl.key.password", QStringLiteral("s3cret"), Source::STATIC_BROKER_CONFIG } });
        // The flag decides about hiding, not the name of the setting. The same text stands in the
        // value and in a synonym, so both places must be masked when the object is printed.
        secret.isSensitive = true;
        QVERIFY(!InternalBrokerConfig::from(secret).toString().contains(QStringLiteral("s3cret")));
        QVERIFY(!InternalTopicConfig::from(secret).toString().contains(QStringLiteral("s3cret")));
        // The topic form prints the default as well, and that is taken from a synonym, so masking
        // the current value alone would still reveal it.
        QVERIFY(InternalTopicConfig::from(secret).toString().contains(
            QStringLiteral("value=[hidden], defaultValue=[hidden]")));
    }

    // Follows one description through the factory. Partition 0 has three replicas with two in
    // sync, partition 1 has two in sync and no leader. That gives 3 + 2 = 5 replicas, 2 + 2 = 4 in
    // sync and one under-replicated partition.
    void topicFromDescription()
    {
        TopicDescription description;
        description.name = QStringLiteral("orders");
        description.partitions = { partition(0, { 1, 2, 3 }, { 1, 2 }), partition(1, { 2, 3 }, { 2, 3 }, false) };
        // Offsets are known for partition 0 alone, so partition 1 can show that missing offsets
        // stay absent.
        const InternalPartitionsOffsets offsets(
            QMap<TopicPartition, InternalPartitionsOffsets::Offsets> { { { "orders", 0 }, { 5, 50 } } });
        LogDirsDescription answer;
        // Broker 1 holds 100 bytes of partition 0, broker 2 holds 100 of partition 0 and 7 of
        // partition 1. The topic therefore has 207 bytes in 3 segments, and partition 0 has 200 in
        // 2. Broker 3 reports nothing although it is listed as a replica.
        answer[1]["/d"] = dir({ { { "orders", 0 }, 100 } });
        answer[2]["/d"] = dir({ { { "orders", 0 }, 100 }, { { "orders", 1 }, 7 } });
        const QList<ConfigEntry> configs { entry("cleanup.policy", "compact, delete", Source::DYNAMIC_TOPIC_CONFIG) };

        const InternalTopic topic
            = InternalTopic::from(description, configs, offsets, InternalLogDirStats(answer), QString(""));
        QVERIFY(!topic.isInternal());
        QCOMPARE(topic.getPartitionCount(), 2);
        QCOMPARE(topic.getReplicas(), 5);
        QCOMPARE(topic.getInSyncReplicas(), 4);
        QCOMPARE(topic.getUnderReplicatedPartitions(), 1);
        QCOMPARE(topic.getReplicationFactor(), 3); // from the first partition
        QCOMPARE(topic.getSegmentSize(), 207);
        QCOMPARE(topic.getSegmentCount(), 3);
        QCOMPARE(topic.getCleanUpPolicy(), std::optional(CleanupPolicy::COMPACT_DELETE));

        const InternalPartition& first = topic.getPartitions().value(0);
        QCOMPARE(first.getLeader(), std::optional<std::int32_t>(1));
        QCOMPARE(first.getOffsetMin(), std::optional<std::int64_t>(5));
        QCOMPARE(first.getOffsetMax(), std::optional<std::int64_t>(50));
        QCOMPARE(first.getSegmentSize(), std::optional<std::int64_t>(200));
        QCOMPARE(first.getSegmentCount(), std::optional<std::int32_t>(2));
        QCOMPARE(first.getReplicas().at(0), InternalReplica::builder().broker(1).leader(true).inSync(true).build());
        // Broker 3 is a replica of partition 0 but missing from its in-sync list, so it must still
        // be present, marked as not in sync.
        QCOMPARE(first.getReplicas().at(2), InternalReplica::builder().broker(3).leader(false).inSync(false).build());

        // Having replicas does not give a partition a leader: the first replica must not be
        // promoted when the description names none.
        const InternalPartition& leaderless = topic.getPartitions().value(1);
        QVERIFY(!leaderless.getLeader());
        QVERIFY(std::none_of(leaderless.getReplicas().cbegin(), leaderless.getReplicas().cend(),
            [](const InternalReplica& r) { return r.isLeader(); }));
        QVERIFY(!leaderless.getOffsetMin() && !leaderless.getOffsetMax());
        QVERIFY(topic.toString().startsWith(QStringLiteral("InternalTopic(name=orders, internal=false, replicas=5, ")));
        QVERIFY(topic.toString().contains(QStringLiteral("cleanUpPolicy=Compact,Delete")));
    }

    void topicEdgeCases()
    {
        // A description without partitions: the replication factor is normally read from the first
        // partition, so this must give 0 instead of reaching into an empty collection. No prefix
        // is passed either, yet the leading underscore makes the topic internal.
        TopicDescription schemas;
        schemas.name = QStringLiteral("_schemas");
        const InternalTopic internal = InternalTopic::from(schemas, {}, {}, {}, std::nullopt);
        QVERIFY(internal.isInternal());
        QCOMPARE(internal.getReplicationFactor(), 0);
        QCOMPARE(internal.getPartitionCount(), 0);
        QVERIFY(internal.getPartitions().isEmpty());
        // A missing cleanup.policy entry gives UNKNOWN as a present value, not an absent optional.
        QCOMPARE(internal.getCleanUpPolicy(), std::optional(CleanupPolicy::UNKNOWN));
        QCOMPARE(internal.getSegmentSize(), 0);

        // The flag in the description is enough to make a topic internal, even when its name does
        // not begin with the prefix. With the flag cleared, the same name and prefix give an
        // ordinary topic.
        TopicDescription marked;
        marked.name = QStringLiteral("plain");
        marked.internal = true;
        QVERIFY(InternalTopic::from(marked, {}, {}, {}, QStringLiteral("_")).isInternal());
        marked.internal = false;
        QVERIFY(!InternalTopic::from(marked, {}, {}, {}, QStringLiteral("_")).isInternal());
        // With no log directory data for an existing partition, its size and segment count are
        // absent, so unknown is not mistaken for zero bytes.
        marked.partitions = { partition(0, { 1 }, { 1 }) };
        const InternalTopic missing = InternalTopic::from(marked, {}, {}, {}, std::nullopt);
        QVERIFY(!missing.getPartitions().value(0).getSegmentSize());
        QVERIFY(!missing.getPartitions().value(0).getSegmentCount());
    }

    // The lag is the sum of end minus committed over partitions where both are known, and no
    // partition counts below zero. For the row behind that is (10 - 5) + (7 - 7) = 5. Nothing
    // committed gives no lag at all, while a commit without a known end gives 0.
    void consumerGroupLag_data()
    {
        QTest::addColumn<Offsets>("committed");
        QTest::addColumn<bool>("withEnds");
        QTest::addColumn<Offsets>("ends");
        QTest::addColumn<QString>("lag");
        const TopicPartition p0 { "t", 0 };
        const TopicPartition p1 { "t", 1 };
        QTest::newRow("none committed") << Offsets {} << true << Offsets { { p0, 3 } } << "null";
        QTest::newRow("behind") << Offsets { { p0, 5 }, { p1, 7 } } << true << Offsets { { p0, 10 }, { p1, 7 } } << "5";
        QTest::newRow("caught up") << Offsets { { p0, 7 } } << true << Offsets { { p0, 7 } } << "0";
        // Partition 1 has a commit but no end offset and is left out, which leaves 6 - 5 = 1.
        QTest::newRow("no end offset") << Offsets { { p0, 5 }, { p1, 1 } } << true << Offsets { { p0, 6 } } << "1";
        QTest::newRow("no end map") << Offsets { { p0, 5 } } << false << Offsets {} << "0";
        // Partition 0 is two past its end and counts as 0, partition 1 adds 4 - 1 = 3. Summing the
        // raw differences would give 1 and hide part of the lag.
        QTest::newRow("past the end") << Offsets { { p0, 12 }, { p1, 1 } } << true << Offsets { { p0, 10 }, { p1, 4 } }
                                      << "3";
    }
    void consumerGroupLag()
    {
        QFETCH(Offsets, committed);
        QFETCH(bool, withEnds);
        QFETCH(Offsets, ends);
        QFETCH(QString, lag);
        // The local name group hides the free function of that name even inside its own
        // initialiser, which is why the call goes through group_.
        const auto group = InternalConsumerGroup::create(
            group_({}), committed, withEnds ? std::optional<Offsets>(ends) : std::nullopt);
        QCOMPARE(orvanta::model::support::toText(group.getConsumerLag()), lag);
    }

    void consumerGroupMembersAndTopics()
    {
        const TopicPartition a0 { "a", 0 };
        const TopicPartition b0 { "b", 0 };
        const TopicPartition c0 { "c", 0 };
        // The member is assigned topics b and c while offsets are committed for a and b. The topic
        // number counts the distinct names of both sources, a, b and c, so the shared b is not
        // counted twice.
        const auto description = group({ member("m1", { b0, c0 }) }, node(4));
        const InternalConsumerGroup g
            = InternalConsumerGroup::create(description, { { a0, 1 }, { b0, 1 } }, Offsets {});
        QCOMPARE(g.getTopicNum(), 3);
        // An absent instance id is turned into a string that is empty but not null. The second
        // check is needed because QString treats null and empty as equal in comparisons.
        QCOMPARE(g.getMembers().at(0).getGroupInstanceId(), QString(""));
        QVERIFY(!g.getMembers().at(0).getGroupInstanceId().isNull());
        // A member without assignments does not make a topic, so the number is 0.
        QCOMPARE(InternalConsumerGroup::create(group({ member("m", {}) }), {}, Offsets {}).getTopicNum(), 0);
        QVERIFY(g.toString().startsWith(QStringLiteral("InternalConsumerGroup(groupId=g, simple=false, members=[")));
        QVERIFY(g.toString().contains(QStringLiteral("state=Stable, coordinator=host4:9092 (id: 4 rack: null))")));

        // The same description and commits with another set of end offsets must give an unequal
        // group.
        const InternalConsumerGroup otherLag
            = InternalConsumerGroup::create(description, { { a0, 1 }, { b0, 1 } }, Offsets { { a0, 5 } });
        QVERIFY(!(g == otherLag));

        // Members count for a topic when they hold one of its partitions. m1 and m2 do, and the
        // additional partition of topic a does not disturb that; m3 holds a topic whose name
        // differs in case and is left out, which gives 2.
        const auto topicDescription = group({ member("m1", { { "orders", 0 } }), member("m2", { { "orders", 1 }, a0 }),
            member("m3", { { "Orders", 0 } }) });
        const InternalTopicConsumerGroup topicGroup
            = InternalTopicConsumerGroup::create("orders", topicDescription, {}, {});
        QCOMPARE(topicGroup.getMembers(), 2);
        QVERIFY(!topicGroup.getConsumerLag());

        const InternalPartitionsOffsets offsets(
            QMap<TopicPartition, InternalPartitionsOffsets::Offsets> { { a0, { 2, 9 } } });
        QCOMPARE(offsets.get("a", 0), std::optional(InternalPartitionsOffsets::Offsets(2, 9)));
        // Asking for a partition that has no entry gives an absent result instead of a pair of
        // zero offsets.
        QVERIFY(!offsets.get("a", 1));
    }

    // The mapper makes a row for each partition that has a commit or is assigned to a member.
    // Commits cover 0, 1, 3 and 4, assignments cover 1 and 2, so five rows are expected and
    // partition 1 must be merged into one.
    void detailsRowsCombineOffsetsAndAssignments()
    {
        const TopicPartition p0 { "t", 0 };
        const TopicPartition p1 { "t", 1 };
        const TopicPartition p2 { "t", 2 };
        const TopicPartition p3 { "t", 3 };
        const TopicPartition p4 { "t", 4 };
        const auto g = InternalConsumerGroup::create(group({ member("m1", { p1, p2 }) }, node(7)),
            { { p0, 4 }, { p1, 6 }, { p3, 40 }, { p4, 12 } }, Offsets { { p0, 10 }, { p1, 6 }, { p4, 10 } });
        const ConsumerGroupDetailsDTO details = ConsumerGroupMapper::toDetailsDto(g);
        // The rows are indexed by partition number so that the checks below do not depend on the
        // order in which the mapper lists them.
        QMap<int, ConsumerGroupTopicPartitionDTO> rows;
        for (const auto& row : *details.getPartitions())
            rows.insert(*row.getPartition(), row);
        QCOMPARE(rows.size(), 5);
        // Partition 0 lags 10 - 4 = 6. It has a commit but no member assigned, so the lag is known
        // while consumer and host are absent.
        QCOMPARE(rows[0].getConsumerLag(), std::optional<std::int64_t>(6));
        QVERIFY(!rows[0].getConsumerId() && !rows[0].getHost());
        QCOMPARE(rows[1].getConsumerId(), std::optional<QString>("m1"));
        QCOMPARE(rows[1].getConsumerLag(), std::optional<std::int64_t>(0));
        QCOMPARE(rows[2].getHost(), std::optional<QString>("/10.0.0.1"));
        // Partition 2 is the opposite case: a member holds it, so the host is known, but nothing
        // was committed and no offset or lag can be stated.
        QVERIFY(!rows[2].getCurrentOffset() && !rows[2].getEndOffset() && !rows[2].getConsumerLag());
        // An unknown end offset stays unknown; a committed offset past the end lags 0.
        QCOMPARE(rows[3].getCurrentOffset(), std::optional<std::int64_t>(40));
        QVERIFY(!rows[3].getEndOffset() && !rows[3].getConsumerLag());
        // The commit 12 lies past the end 10, and the row shows 0 instead of -2.
        QCOMPARE(rows[4].getConsumerLag(), std::optional<std::int64_t>(0));

        QCOMPARE(details.getGroupId(), std::optional<QString>("g"));
        QCOMPARE(details.getMembers(), std::optional<qint32>(1));
        QCOMPARE(details.getState(), std::optional(ConsumerGroupStateDTO::STABLE));
        // The coordinator is made from a node, which knows its id, host and port. Figures such as
        // partition counts and skew stay absent.
        const BrokerDTO& coordinator = *details.getCoordinator();
        QCOMPARE(coordinator.getId(), std::optional<qint32>(7));
        QCOMPARE(coordinator.getHost(), std::optional<QString>("host7"));
        QCOMPARE(coordinator.getPort(), std::optional<qint32>(9092));
        QVERIFY(!coordinator.getPartitions() && !coordinator.getLeadersSkew());

        // convertToConsumerGroup fills an object that already exists. A source without a state
        // must leave the earlier DEAD untouched instead of clearing it.
        ConsumerGroupDTO keep;
        keep.setState(ConsumerGroupStateDTO::DEAD);
        auto noState = InternalConsumerGroup::builder().groupId("x").build();
        ConsumerGroupMapper::convertToConsumerGroup(noState, keep);
        QCOMPARE(keep.getState(), std::optional(ConsumerGroupStateDTO::DEAD));
        QVERIFY(!keep.getCoordinator());
    }

    // Group states are translated to the enumerators with the matching names, shown here for three
    // of them. A group seen from a single topic then goes through its own conversion.
    void stateMappingAndTopicGroups()
    {
        QCOMPARE(
            ConsumerGroupMapper::mapConsumerGroupState(ConsumerGroupState::UNKNOWN), ConsumerGroupStateDTO::UNKNOWN);
        QCOMPARE(ConsumerGroupMapper::mapConsumerGroupState(ConsumerGroupState::DEAD), ConsumerGroupStateDTO::DEAD);
        QCOMPARE(ConsumerGroupMapper::mapConsumerGroupState(ConsumerGroupState::COMPLETING_REBALANCE),
            ConsumerGroupStateDTO::COMPLETING_REBALANCE);
        // One commit at 1 against an end of 3 gives the lag 2 that is expected in the DTO below.
        const auto topicGroup
            = InternalTopicConsumerGroup::create("t", group({}), { { { "t", 0 }, 1 } }, { { { "t", 0 }, 3 } });
        const ConsumerGroupDetailsDTO dto = ConsumerGroupMapper::toDto(topicGroup);
        // The view belongs to one topic, so the topic count is 1, and the partition list is absent
        // because this conversion has no rows to offer.
        QCOMPARE(dto.getTopics(), std::optional<qint32>(1));
        QVERIFY(!dto.getPartitions());
        QCOMPARE(dto.getConsumerLag(), std::optional<qint64>(2));
        QVERIFY(!dto.getCoordinator());
    }

    void schemaMapping()
    {
        // A subject without a schema type is treated as AVRO, both in the DTO and by
        // getSchemaType. Missing references become a present, empty list.
        sr::SchemaSubject plain;
        plain.subject("s").version("3").id(11).schema("{}");
        const SchemaSubjectDTO dto = KafkaSrMapper::toDto(plain, sr::Compatibility::FULL_TRANSITIVE);
        QCOMPARE(dto.getSchemaType(), std::optional(SchemaTypeDTO::AVRO));
        QVERIFY(KafkaSrMapper::getSchemaType(plain) == sr::SchemaType::AVRO);
        QCOMPARE(dto.getCompatibilityLevel(), std::optional<QString>("FULL_TRANSITIVE"));
        QCOMPARE(dto.getReferences(), std::optional(QList<SchemaReferenceDTO>()));
        QVERIFY(dto == KafkaSrMapper::toDto(plain, sr::Compatibility::FULL_TRANSITIVE));
        // The compatibility level takes part in equality: the same subject with another level is a
        // different DTO.
        QVERIFY(!(dto == KafkaSrMapper::toDto(plain, sr::Compatibility::NONE)));
        // A type known to this test alone can be passed to toDto, so the conversion works on
        // whatever has these two members. Their names are part of that contract and cannot be
        // changed freely.
        struct Pair
        {
            sr::SchemaSubject schemaSubject;
            std::optional<sr::Compatibility> compatibilityLevel;
        };
        QVERIFY(KafkaSrMapper::toDto(Pair { plain, sr::Compatibility::FULL_TRANSITIVE }) == dto);
        // An absent level stays absent in the DTO and does not become a default one.
        QVERIFY(!KafkaSrMapper::toDto(Pair { plain, std::nullopt }).getCompatibilityLevel());

        // Starts from a copy of the plain subject, so its id and schema are kept and just the type
        // and references are new.
        sr::SchemaSubject proto = plain;
        proto.schemaType(sr::SchemaType::PROTOBUF);
        sr::SchemaReference first;
        first.name("a.proto").subject("a").version(1);
        sr::SchemaReference second;
        second.name("b.proto").subject("b").version(2);
        proto.references({ first, second });
        const SchemaSubjectDTO protoDto = KafkaSrMapper::toDto(proto, sr::Compatibility::BACKWARD);
        QCOMPARE(protoDto.getSchemaType(), std::optional(SchemaTypeDTO::PROTOBUF));
        QCOMPARE(protoDto.getReferences()->size(), 2);
        // References keep their order, so the second one is found at index 1 with its own name and
        // version.
        QCOMPARE(protoDto.getReferences()->at(1).getName(), std::optional<QString>("b.proto"));
        QCOMPARE(protoDto.getReferences()->at(1).getVersion(), std::optional<qint32>(2));
    }

    // The list has one entry per directory across all brokers: two for broker 1 and one for broker
    // 2. A directory is listed even when it reported an error.
    void logDirectories()
    {
        LogDirsDescription answer;
        answer[1]["/a"] = dir({ { { "t", 0 }, 10 } });
        // Everything in this directory is marked as future. Partition 0 therefore appears in both
        // directories of broker 1, and partition 1 exists as a future replica alone.
        answer[1]["/b"] = dir({ { { "t", 0 }, 10 }, { { "t", 1 }, 4 } }, true);
        LogDirInfo failed = dir({});
        failed.error = QStringLiteral("The storage is offline.");
        answer[2]["/c"] = failed;
        const QList<BrokersLogdirsDTO> dirs = DescribeLogDirsMapper::toBrokerLogDirsList(answer);
        QCOMPARE(dirs.size(), 3);
        QCOMPARE(dirs.at(0).getName(), std::optional<QString>("/a"));
        QVERIFY(!dirs.at(0).getError());
        QCOMPARE(dirs.at(0).getTopics()->size(), 1);
        // The listing itself does not filter future replicas: both partitions of the second
        // directory are shown, grouped under their one topic.
        QCOMPARE(dirs.at(1).getTopics()->at(0).getPartitions()->size(), 2);
        QCOMPARE(dirs.at(1).getTopics()->at(0).getPartitions()->at(0).getBroker(), std::optional<qint32>(1));
        QCOMPARE(dirs.at(2).getError(), std::optional<QString>("The storage is offline."));
        // A failed directory has its error text and an empty list of topics, so a reader can loop
        // over the list without checking for absence.
        QCOMPARE(dirs.at(2).getTopics(), std::optional(QList<BrokerTopicLogdirsDTO>()));
        QVERIFY(DescribeLogDirsMapper::toBrokerLogDirsList({}).isEmpty());

        // Future replicas (a move in progress) are not counted a second time.
        const InternalLogDirStats stats(answer);
        // Only the 10 bytes of the first directory count, for the partition as well as for the
        // broker. Counting the future copy would give 20 bytes in 2 segments.
        QCOMPARE(stats.getPartitionsStats().value({ "t", 0 }), InternalLogDirStats::SegmentStats(10, 1));
        QCOMPARE(stats.getBrokerStats().value(1), InternalLogDirStats::SegmentStats(10, 1));
        // A partition with nothing but a future replica gets no entry at all, not one with zero
        // totals.
        QVERIFY(!stats.getPartitionsStats().contains({ "t", 1 }));
    }

    // Three brokers each hold 100 bytes of two partitions, and the same six replicas are added up
    // in three ways: 600 bytes in 6 for the topic, 300 in 3 for a partition over all brokers, 200
    // in 2 for a broker over all partitions.
    void segmentTotals()
    {
        LogDirsDescription answer;
        for (int broker = 1; broker <= 3; ++broker)
            answer[broker]["/d"] = dir({ { { "t", 0 }, 100 }, { { "t", 1 }, 100 } });
        const InternalLogDirStats stats(answer);
        QCOMPARE(stats.getTopicStats().value("t"), InternalLogDirStats::SegmentStats(600, 6));
        QCOMPARE(stats.getPartitionsStats().value({ "t", 1 }), InternalLogDirStats::SegmentStats(300, 3));
        QCOMPARE(stats.getBrokerStats().value(2), InternalLogDirStats::SegmentStats(200, 2));
    }

    // Partition 0 has three replicas with two in sync, partition 1 has one in sync but no leader.
    // Replicas add up to 4, in-sync ones to 3, which leaves 1 out of sync. A partition is online
    // when it has a leader, so being fully in sync does not help partition 1.
    void partitionCounts()
    {
        TopicDescription t;
        t.name = "t";
        t.partitions = { partition(0, { 1, 2, 3 }, { 1, 2 }), partition(1, { 1 }, { 1 }, false) };
        const PartitionsStats stats(QList<TopicDescription> { t });
        QCOMPARE(stats.getPartitionsCount(), 2);
        QCOMPARE(stats.getReplicasCount(), 4);
        QCOMPARE(stats.getOnlinePartitionCount(), 1);
        QCOMPARE(stats.getOfflinePartitionCount(), 1);
        QCOMPARE(stats.getInSyncReplicasCount(), 3);
        QCOMPARE(stats.getOutOfSyncReplicasCount(), 1);
        QCOMPARE(stats.getUnderReplicatedPartitionCount(), 1);
    }

    void skews()
    {
        TopicDescription t;
        t.name = "t";
        // The four counts add up to 64 partitions, an average of 16 per broker. Skew is the
        // distance from the average in percent: 17 gives 1 / 16 = 6.25, rounded to 6.3, and 15
        // gives -6.3.
        const QList<int> spread { 17, 15, 16, 16 };
        int number = 0;
        for (int broker = 0; broker < 4; ++broker) {
            // Every partition has a single replica that also leads it, so the averages for
            // partitions and for leaders agree. The running number keeps partition ids unique
            // across brokers.
            for (int i = 0; i < spread.at(broker); ++i)
                t.partitions.append(partition(number++, { broker + 1 }, { broker + 1 }));
        }
        // The last argument is the number of partitions needed before a skew is worked out; 64 is
        // above 50.
        const auto distribution = PartitionDistributionStats::create(statisticsOf({ t }), 50);
        QCOMPARE(distribution.getAvgPartitionsPerBroker(), 16.0);
        QCOMPARE(distribution.getAvgLeadersCntPerBroker(), 16.0);
        const QStringList expected { "6.3", "-6.3", "0.0", "0.0" };
        for (int broker = 0; broker < 4; ++broker)
            QCOMPARE(distribution.partitionsSkew(node(broker + 1))->toString(), expected.at(broker));
        // Broker 9 holds nothing, so it is 16 below an average of 16, which is -100 percent. It
        // does not appear among the topics and does not pull the average down.
        QCOMPARE(distribution.partitionsSkew(node(9))->toString(), QStringLiteral("-100.0"));

        // For a broker without partitions the counts are absent, not 0, while its skew can still
        // be stated.
        const InternalBroker idle(node(9), distribution);
        QVERIFY(!idle.getPartitionsLeader() && !idle.getPartitions() && !idle.getInSyncPartitions());
        QCOMPARE(idle.getPartitionsSkew()->toString(), QStringLiteral("-100.0"));
        const InternalBroker busy(node(1), distribution);
        QCOMPARE(busy.getPartitions(), std::optional<std::int32_t>(17));
        QVERIFY(busy.toString().startsWith(
            QStringLiteral("InternalBroker(id=1, host=host1, port=9092, partitionsLeader=17, ")));

        TopicDescription small;
        small.name = "s";
        // The remainder deals 40 partitions over brokers 1 to 3 as 14, 13 and 13. The spread is
        // uneven, but 40 is below the limit of 50, so no skew is given for partitions or leaders.
        for (int i = 0; i < 40; ++i)
            small.partitions.append(partition(i, { i % 3 + 1 }, { i % 3 + 1 }));
        const auto few = PartitionDistributionStats::create(statisticsOf({ small }), 50);
        QVERIFY(!few.isSkewCanBeCalculated());
        QVERIFY(!few.partitionsSkew(node(1)) && !few.leadersSkew(node(2)));
    }

    // Checks the summary of a cluster in three conditions: nothing collected yet, online with
    // data, and failed with an exception.
    void clusterState()
    {
        ClusterContext cluster;
        cluster.getClusterProperties().setName(QStringLiteral("dev"));
        // Before anything is collected the state must be usable as it is: offline, version Unknown
        // and zero counts. The name comes from the cluster properties, not from the statistics.
        const InternalClusterState empty(cluster, Statistics::empty());
        QCOMPARE(empty.getStatus(), ServerStatusDTO::OFFLINE);
        QCOMPARE(empty.getVersion(), QStringLiteral("Unknown"));
        QCOMPARE(empty.getTopicCount(), 0);
        QCOMPARE(empty.getBrokerCount(), 0);
        QVERIFY(!empty.getActiveControllers() && !empty.getLastError() && !empty.getBytesInPerSec());
        // Disk usage is a present, empty list here, unlike the controller, the last error and the
        // byte rate, which are absent.
        QCOMPARE(empty.getDiskUsage(), std::optional(QList<BrokerDiskUsageDTO>()));
        QVERIFY(empty.getFeatures().isEmpty());
        QCOMPARE(empty.getName(), QStringLiteral("dev"));

        TopicDescription t;
        t.name = "t";
        // Broker ids start at 0 in this part, so the controller has id 0. That is a real id and
        // must not be read as no controller. Broker 1 is out of sync, which makes the one
        // partition under-replicated.
        t.partitions = { partition(0, { 0, 1 }, { 0 }) };
        LogDirsDescription answer;
        answer[0]["/d"] = dir({ { { "t", 0 }, 5 } });
        // toBuilder keeps the status and topics already set by the helper, so only the remaining
        // parts are added to the chain.
        const Statistics online
            = statisticsOf({ t })
                  .toBuilder()
                  .clusterDescription(ClusterDescription { node(0), "id", { node(0), node(1) }, std::nullopt })
                  .logDirInfo(InternalLogDirStats(answer))
                  .version("3.9")
                  .features({ ClusterFeature::TOPIC_DELETION })
                  .build();
        const InternalClusterState state(cluster, online);
        QCOMPARE(state.getActiveControllers(), std::optional<std::int32_t>(0));
        QCOMPARE(state.getBrokerCount(), 2);
        QCOMPARE(state.getUnderReplicatedPartitionCount(), 1);
        // The 5 bytes reported by the directory of broker 0 come back as the segment size of the
        // first disk usage entry.
        QCOMPARE(state.getDiskUsage()->at(0).getSegmentSize(), std::optional<qint64>(5));
        QVERIFY(state.toString().startsWith(
            QStringLiteral("InternalClusterState(name=dev, status=online, lastError=null, ")));

        // The exception is stored as a pointer to the thrown object, so its type survives until
        // the state is built. The message and the type name, without its namespace, are both read
        // from it below.
        const Statistics failed = Statistics::empty()
                                      .toBuilder()
                                      .lastKafkaException(std::make_exception_ptr(
                                          orvanta::pt::exception::NotFoundException(QStringLiteral("gone"))))
                                      .build();
        const InternalClusterState offline(cluster, failed);
        QCOMPARE(offline.getLastError()->getMessage(), std::optional<QString>("gone"));
        QVERIFY(offline.getLastError()->getStackTrace()->startsWith(QStringLiteral("NotFoundException: gone")));

        QVERIFY(Statistics::empty() == Statistics::empty());
        // Going through a builder and back without changes must give an equal object; a part that
        // toBuilder forgot to copy would show up here if equality reads it.
        QVERIFY(online.toBuilder().build() == online);
        QVERIFY(!(online == Statistics::empty()));
        // Pins the beginning of the text for empty statistics: absent parts print null, while the
        // features print as an empty list and the cluster description as an object with null
        // inside.
        QVERIFY(Statistics::empty().toString().startsWith(
            QStringLiteral("Statistics(clusterContext=null, status=offline, lastKafkaException=null, version=Unknown, "
                           "features=[], clusterDescription=ReactiveAdminClient.ClusterDescription(controller=null")));
    }

private:
    // Gives the free function group a second name for tests that have a local variable called
    // group. It is static and private, not a slot, so Qt Test leaves it alone.
    static ConsumerGroupDescription group_(QList<MemberDescription> members) { return group(members); }
};

// This main creates a core application without a GUI. The moc output is included below it because
// the class with Q_OBJECT lives in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_InternalModels)
#include "tst_InternalModels.moc"
