// The shared mechanisms and pure rules of the reactive admin client.

#include "kafka/rdkafka/Futures.h"
#include "model/exception/ValidationException.h"
#include "pt/service/ReactiveAdminClient.h"

#include <QtTest/QTest>
#include <atomic>

using namespace orvanta::pt::service;
using orvanta::kafka::rdkafka::Futures;
using orvanta::kafka::rdkafka::KafkaException;
namespace kafka = orvanta::pt::model::kafka;
using Map = QHash<QString, int>;

namespace {

// Makes one partition per flag, numbered by position. A false flag leaves the leader unset, so {
// true, false, true } gives a topic whose partition 1 has no leader.
kafka::TopicDescription topic(const QString& name, const QList<bool>& leaders)
{
    kafka::TopicDescription description;
    description.name = name;
    for (qsizetype i = 0; i < leaders.size(); ++i) {
        kafka::TopicPartitionInfo info;
        info.partition = static_cast<int>(i);
        if (leaders.at(i))
            info.leader = kafka::Node { 1, "h", 9092, std::nullopt };
        description.partitions.append(info);
    }
    return description;
}

// A future that has already failed with the given code, to stand for one key's result among
// several.
QFuture<std::optional<int>> failing(rd_kafka_resp_err_t code)
{
    return Futures::failed<std::optional<int>>(KafkaException(code, QStringLiteral("failed")));
}

} // namespace

// The rules are called as static functions on values made in the test, and the asynchronous
// helpers get futures or small functions in place of requests. No broker is needed, and the tests
// can count calls and choose which of them fail.
class tst_ReactiveAdminClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void kafkaVersion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("major"); // -1: nothing
        QTest::addColumn<int>("minor");
        QTest::newRow("iv") << "3.6-IV2" << 3 << 6;
        QTest::newRow("patch") << "2.8.1" << 2 << 8;
        QTest::newRow("plain") << "2.3" << 2 << 3;
        // The minor part is read as a whole number: 10, not 1.
        QTest::newRow("two-digit minor") << "2.10" << 2 << 10;
        QTest::newRow("major only") << "3" << 3 << 0;
        // This is the text that ConfigRelatedInfo falls back to when no version is known, so it
        // has to parse, here as 1.0.
        QTest::newRow("unknown") << "1.0-UNKNOWN" << 1 << 0;
        QTest::newRow("text") << "abc" << -1 << 0;
        QTest::newRow("empty") << "" << -1 << 0;
    }
    void kafkaVersion()
    {
        QFETCH(QString, text);
        QFETCH(int, major);
        QFETCH(int, minor);
        const std::optional<KafkaVersion> parsed = KafkaVersion::parse(text);
        // A major of -1 in the row means that parsing must give nothing, and in that case there is
        // no value to compare.
        QCOMPARE(parsed.has_value(), major >= 0);
        if (parsed)
            QCOMPARE(*parsed, KafkaVersion(major, minor));
    }

    void versionRules()
    {
        // This feature has no minimum version, so the lookup gives an empty result. The helper
        // below must not be used with it.
        QVERIFY(!minimumVersion(SupportedFeature::AUTHORIZED_SECURITY_ENABLED));
        // Dereferences both optionals, so it needs a version text that parses and a feature that
        // has a minimum.
        auto supports = [](const char* version, SupportedFeature feature) {
            return *KafkaVersion::parse(QString::fromLatin1(version)) >= *minimumVersion(feature);
        };
        QVERIFY(supports("2.3", SupportedFeature::INCREMENTAL_ALTER_CONFIGS));
        QVERIFY(!supports("2.3", SupportedFeature::CONFIG_DOCUMENTATION_RETRIEVAL));
        // The patch number does not lift 2.2.9 to 2.3: only major and minor count.
        QVERIFY(!supports("2.2.9", SupportedFeature::INCREMENTAL_ALTER_CONFIGS));
        // Compared part by part: 2.10 is after 2.6, 10.0 after 2.6.
        QVERIFY(supports("2.10", SupportedFeature::CLIENT_QUOTA_MANAGEMENT));
        QVERIFY(supports("10.0", SupportedFeature::CLIENT_QUOTA_MANAGEMENT));
        // The major part decides first, so 1.10 stays below the minimum although its minor number
        // is high.
        QVERIFY(!supports("1.10", SupportedFeature::INCREMENTAL_ALTER_CONFIGS));
    }

    void factsFromBrokerConfig_data()
    {
        QTest::addColumn<QList<kafka::ConfigEntry>>("entries");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("deletion");
        // Without any entry the version falls back to the unknown text, and topic deletion counts
        // as allowed.
        QTest::newRow("empty") << QList<kafka::ConfigEntry> {} << "1.0-UNKNOWN" << true;
        QTest::newRow("version, no deletion entry")
            << QList<kafka::ConfigEntry> { { "inter.broker.protocol.version", "3.9-IV0" } } << "3.9-IV0" << true;
        // The value is compared without regard to case.
        QTest::newRow("FALSE") << QList<kafka::ConfigEntry> { { "delete.topic.enable", "FALSE" } } << "1.0-UNKNOWN"
                               << false;
        QTest::newRow("TRUE") << QList<kafka::ConfigEntry> { { "delete.topic.enable", "TRUE" } } << "1.0-UNKNOWN"
                              << true;
        // Only "true" allows deletion; any other text, even one that sounds like consent, turns it
        // off.
        QTest::newRow("yes") << QList<kafka::ConfigEntry> { { "delete.topic.enable", "yes" } } << "1.0-UNKNOWN"
                             << false;
        // An entry without a value is not the same as no entry: here deletion is off, while a
        // missing entry leaves it on.
        QTest::newRow("no value") << QList<kafka::ConfigEntry> { { "delete.topic.enable", std::nullopt } }
                                  << "1.0-UNKNOWN" << false;
        // The second name merely ends with the version key and still matches. As it comes later,
        // its 3.1 replaces 2.8.
        QTest::newRow("later version entry wins") << QList<kafka::ConfigEntry> {
            { "inter.broker.protocol.version", "2.8" }, { "x.inter.broker.protocol.version", "3.1" }
        } << "3.1" << true;
    }
    void factsFromBrokerConfig()
    {
        QFETCH(QList<kafka::ConfigEntry>, entries);
        QFETCH(QString, version);
        QFETCH(bool, deletion);
        const ConfigRelatedInfo info = ConfigRelatedInfo::fromBrokerConfig(entries);
        QCOMPARE(info.version, version);
        QCOMPARE(info.topicDeletionIsAllowed, deletion);
    }

    void exceptionFilterLeavesOutOnlyListedKinds()
    {
        using List = QList<std::pair<QString, QFuture<std::optional<int>>>>;
        const QSet<rd_kafka_resp_err_t> unknownTopic { RD_KAFKA_RESP_ERR_UNKNOWN_TOPIC_OR_PART };
        // One entry of each kind: a value, a success without a value, and a failure of the listed
        // kind. Only the first may reach the map; the other two are left out without an error.
        const List entries { { "ok", Futures::ready(std::optional<int>(1)) },
            { "empty", Futures::ready(std::optional<int>()) },
            { "gone", failing(RD_KAFKA_RESP_ERR_UNKNOWN_TOPIC_OR_PART) } };
        const Map result
            = Futures::take(ReactiveAdminClient::toMonoWithExceptionFilter<QString, int>(entries, unknownTopic));
        QCOMPARE(result, (Map { { "ok", 1 } }));

        // Another kind fails the whole.
        List denied = entries;
        // The other entries are unchanged, so this one failure alone makes the whole call fail.
        denied.append({ "denied", failing(RD_KAFKA_RESP_ERR_TOPIC_AUTHORIZATION_FAILED) });
        QVERIFY_THROWS_EXCEPTION(KafkaException,
            Futures::take(ReactiveAdminClient::toMonoWithExceptionFilter<QString, int>(denied, unknownTopic)));
        // A generic failure is not absorbed: topics never vanish on an unexpected error.
        List generic = entries;
        generic.append({ "broken", failing(RD_KAFKA_RESP_ERR__TRANSPORT) });
        QVERIFY_THROWS_EXCEPTION(KafkaException,
            Futures::take(ReactiveAdminClient::toMonoWithExceptionFilter<QString, int>(generic, unknownTopic)));
        // No keys: an empty map at once.
        QVERIFY(Futures::take(ReactiveAdminClient::toMonoWithExceptionFilter<QString, int>(List {}, unknownTopic))
                    .isEmpty());
    }

    void partitionCallsChunks_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("chunk");
        QTest::addColumn<int>("concurrency");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("450 by 200") << 450 << 200 << 1 << QList<int> { 200, 200, 50 };
        // No items still lead to one call, with an empty part.
        QTest::newRow("none") << 0 << 200 << 1 << QList<int> { 0 };
        QTest::newRow("26 groups") << 26 << 25 << 4 << QList<int> { 25, 1 };
        // Four full chunks and a rest of one make five calls. With a limit of four, at least one
        // has to wait for another to finish.
        QTest::newRow("101 groups") << 101 << 25 << 4 << QList<int> { 25, 25, 25, 25, 1 };
    }
    void partitionCallsChunks()
    {
        QFETCH(int, items);
        QFETCH(int, chunk);
        QFETCH(int, concurrency);
        QFETCH(QList<int>, sizes);
        QList<QString> keys;
        for (int i = 0; i < items; ++i)
            keys.append(QString::number(i));
        // Guards seen, because calls may be started from different threads when chunks run side by
        // side.
        std::mutex mutex;
        QList<int> seen;
        std::atomic<int> running { 0 };
        std::atomic<int> maxRunning { 0 };
        const std::function<QFuture<Map>(const QList<QString>&)> call = [&](const QList<QString>& part) {
            {
                std::lock_guard lock(mutex);
                seen.append(static_cast<int>(part.size()));
            }
            // Counted before the work is handed over, so a call that is still waiting to run is
            // included.
            const int now = ++running;
            maxRunning = std::max(maxRunning.load(), now);
            // The part is captured by value because the work may outlive the argument it came
            // from. The counter is captured by reference, which holds because the test waits for
            // the merged result.
            return orvanta::kafka::rdkafka::KafkaAdminHandle::run([&running, part] {
                // Keeps each call open for a while, so that calls running side by side really
                // overlap and show in maxRunning.
                QThread::msleep(20);
                Map result;
                for (const QString& key : part)
                    result.insert(key, key.toInt());
                // Counted down before the result is returned, so a chunk started in response does
                // not find this one still counted.
                --running;
                return result;
            });
        };
        const Map merged = Futures::take(ReactiveAdminClient::partitionCalls<QString, Map>(
            keys, chunk, concurrency, call, ReactiveAdminClient::mapMerger<Map>()));
        // The keys are all different, so a merged size equal to the item count means that no chunk
        // was lost.
        QCOMPARE(merged.size(), items);
        // With several calls at once the order in which they start is not fixed, so the sizes are
        // compared sorted.
        QList<int> sortedSeen = seen, sortedSizes = sizes;
        std::sort(sortedSeen.begin(), sortedSeen.end());
        std::sort(sortedSizes.begin(), sortedSizes.end());
        QCOMPARE(sortedSeen, sortedSizes);
        QVERIFY(maxRunning <= concurrency);
        // With a limit of one the chunks must also come in order, so the unsorted sizes are
        // compared as well.
        if (concurrency == 1)
            QCOMPARE(seen, sizes); // in order, one after another
    }

    void partitionCallsFailureFailsTheWhole()
    {
        QList<QString> keys;
        for (int i = 0; i < 450; ++i)
            keys.append(QString::number(i));
        int calls = 0;
        const std::function<QFuture<Map>(const QList<QString>&)> call = [&](const QList<QString>&) {
            // The first chunk succeeds and the second fails. 450 keys in chunks of 200 would need
            // three calls, so a count of 2 shows that the failure stopped the run.
            return ++calls == 2 ? Futures::failed<Map>(KafkaException(RD_KAFKA_RESP_ERR__TIMED_OUT, "late"))
                                : Futures::ready(Map { { QString::number(calls), calls } });
        };
        // This form takes no concurrency limit, and the plain int counter relies on the calls
        // coming one after another.
        QVERIFY_THROWS_EXCEPTION(KafkaException,
            Futures::take(ReactiveAdminClient::partitionCalls<QString, Map>(
                keys, 200, call, ReactiveAdminClient::mapMerger<Map>())));
        QCOMPARE(calls, 2); // the third chunk is never asked
    }

    void mapMergerSecondWins()
    {
        const Map merged = ReactiveAdminClient::mapMerger<Map>()(Map { { "a", 1 }, { "b", 2 } }, Map { { "b", 3 } });
        // The key found in both maps takes its value from the second one, and the key found only
        // in the first is kept.
        QCOMPARE(merged, (Map { { "a", 1 }, { "b", 3 } }));
    }

    void leaderCheck()
    {
        // Topic t has no leader for partition 1; topic u is complete.
        const QList<kafka::TopicDescription> topics { topic("t", { true, false, true }), topic("u", { true, true }) };
        const auto only = [](const kafka::TopicPartition& tp) { return tp.partition == 0; };
        // Flag off: the topic with a leaderless partition drops out whole, even
        // though only its healthy partition 0 was asked for.
        const QSet<kafka::TopicPartition> kept
            = ReactiveAdminClient::filterPartitionsWithLeaderCheck(topics, only, false);
        // Partition 1 of u is healthy too, but the predicate does not ask for it.
        QCOMPARE(kept, (QSet<kafka::TopicPartition> { { "u", 0 } }));
        try {
            // With the flag on, the same gap is an error that names the partition without a
            // leader, although the predicate accepts only partition 0.
            ReactiveAdminClient::filterPartitionsWithLeaderCheck(topics, only, true);
            QFAIL("no exception");
        } catch (const orvanta::pt::exception::ValidationException& failure) {
            QCOMPARE(failure.message(), QStringLiteral("Topic partition t-1 has no leader"));
        }
    }

    void incrementalOperations()
    {
        using Source = kafka::ConfigEntry::ConfigSource;
        QList<kafka::ConfigEntry> current { { "retention.ms", "5" }, { "cleanup.policy", "compact" },
            { "segment.bytes", "100" } };
        // The source tells a topic's own overrides from inherited defaults. Two entries are
        // overrides here, and segment.bytes is a default.
        current[0].source = Source::DYNAMIC_TOPIC_CONFIG;
        current[1].source = Source::DYNAMIC_TOPIC_CONFIG;
        current[2].source = Source::DEFAULT_CONFIG;
        using Op = ReactiveAdminClient::AlterOperation;
        // The changes describe the full set of overrides wanted. cleanup.policy is not among them
        // and is deleted, retention.ms is set to its new value, and the default segment.bytes is
        // left alone. The deletion comes before the set.
        QCOMPARE(ReactiveAdminClient::incrementalOperations(current, { { "retention.ms", QString("1000") } }),
            (QList<Op> { { Op::Type::DELETE, "cleanup.policy", QString("compact") },
                { Op::Type::SET, "retention.ms", QString("1000") } }));
        // An empty change removes both overrides, in the order of the current entries, and each
        // deletion carries the old value.
        QCOMPARE(ReactiveAdminClient::incrementalOperations(current, {}),
            (QList<Op> { { Op::Type::DELETE, "retention.ms", QString("5") },
                { Op::Type::DELETE, "cleanup.policy", QString("compact") } }));
        // A change without a value deletes the override; with no current entries nothing else goes.
        QCOMPARE(ReactiveAdminClient::incrementalOperations(
                     {}, { { "retention.ms", std::nullopt }, { "segment.ms", QString("60000") } }),
            (QList<Op> { { Op::Type::DELETE, "retention.ms", std::nullopt },
                { Op::Type::SET, "segment.ms", QString("60000") } }));
    }
};

QTEST_GUILESS_MAIN(tst_ReactiveAdminClient)
#include "tst_ReactiveAdminClient.moc"
