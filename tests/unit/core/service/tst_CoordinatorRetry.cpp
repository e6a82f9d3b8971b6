// Group requests that meet a coordinator still loading or moving are sent
// again; other failures, and a coordinator that never comes, end the call.

#include "kafka/protocol/ApiKey.h"
#include "kafka/rdkafka/KafkaAdminHandle.h"
#include "kafka/rdkafka/KafkaClientConfig.h"
#include "pt/service/ReactiveAdminClient.h"
#include "pt/service/ReactiveAdminClientCalls.h"
#include "unit/kafka/protocol/FakeBroker.h"

#include <QtTest/QTest>
#include <atomic>
#include <memory>

using orvanta::kafka::protocol::ApiKey;
using orvanta::kafka::protocol::ProtocolWriter;
using orvanta::kafka::rdkafka::Futures;
using orvanta::kafka::rdkafka::KafkaException;
using orvanta::tests::FakeBroker;
namespace admincalls = orvanta::pt::service::admincalls;

namespace {

// Kept as qint16 constants so that they can serve as case labels for the request key and as
// entries in the version table.
constexpr qint16 kMetadata = qint16(ApiKey::Metadata);
constexpr qint16 kApiVersions = qint16(ApiKey::ApiVersions);
// Our protocol client does not speak it; librdkafka sends it.
constexpr qint16 kListGroups = 16;

// Serves librdkafka on one connection: the versions (metadata up to v1, the
// group listing in v0), metadata that names broker 1 at `brokerPort`, and
// group listings that fail with `code` for the first `failures`, then list
// the group "g".
void serveGroupListing(FakeBroker& b, int brokerPort, int failures, qint16 code, std::atomic<int>& listings)
{
    // Runs until no further request can be read, which ends the script for this connection.
    while (const auto request = b.readRequest()) {
        // A new writer for each request, so that no bytes of an earlier answer end up in the next
        // one.
        ProtocolWriter w;
        switch (request->key) {
        case kApiVersions:
            // Capping the versions keeps the answers below simple: the client may not ask for a
            // layout that this script does not write.
            b.answer(request->correlationId,
                FakeBroker::apiVersionsBody(
                    3, 0, { { kMetadata, 0, 1 }, { kListGroups, 0, 0 }, { kApiVersions, 0, 3 } }));
            break;
        case kMetadata:
            w.writeArrayLength(1);
            w.writeInt32(1);
            w.writeString(QStringLiteral("127.0.0.1"));
            // The port decides where the client sends requests meant for broker 1. The bootstrap
            // server passes another server's port here, not its own.
            w.writeInt32(brokerPort);
            // Version 1 adds a nullable rack to the broker entry and then the controller id, here
            // 1. Written for version 0, these fields would shift everything after them.
            if (request->version >= 1) {
                w.writeNullableString(std::nullopt);
                w.writeInt32(1);
            }
            w.writeArrayLength(0);
            b.answer(request->correlationId, w.data());
            break;
        case kListGroups:
            // fetch_add returns the count before this request. With failures at 2, the requests
            // that see 0 and 1 fail and the one that sees 2 succeeds, leaving the counter at 3.
            if (listings.fetch_add(1) < failures) {
                w.writeInt16(code);
                // The group array is part of the body even when the error code is set, so an empty
                // one follows.
                w.writeArrayLength(0);
            } else {
                w.writeInt16(0);
                w.writeArrayLength(1);
                w.writeString(QStringLiteral("g"));
                w.writeString(QStringLiteral("consumer"));
            }
            b.answer(request->correlationId, w.data());
            break;
        // Any other request is read and left without an answer.
        default:
            break;
        }
    }
}

// A request that fails with `code` on its first `failures` tries, then answers 42.
std::function<QFuture<int>()> failingFirst(
    int failures, rd_kafka_resp_err_t code, std::shared_ptr<std::atomic<int>> tries)
{
    // The counter is captured as a shared pointer, so copies of this function count together and
    // the test can read the total afterwards.
    return [failures, code, tries] {
        if (tries->fetch_add(1) < failures)
            return Futures::failed<int>(KafkaException(code, QStringLiteral("try failed")));
        return Futures::ready(42);
    };
}

} // namespace

// Checks the retry on two levels: first the helper with a made-up request that fails a set number
// of times, then the group listing over real connections to scripted brokers. Both count the
// attempts, because a correct result alone would not show a needless or missing retry.
class tst_CoordinatorRetry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Where the call succeeds, tries is failures plus one: three failures and the answer make
    // four.
    void retriesOnlyWhileTheCoordinatorIsNotReady_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<int>("tries");
        QTest::newRow("loading, then ready") << 3 << int(RD_KAFKA_RESP_ERR_COORDINATOR_LOAD_IN_PROGRESS) << true << 4;
        // A coordinator loading for seconds on a busy machine.
        QTest::newRow("not coordinator for a while") << 8 << int(RD_KAFKA_RESP_ERR_NOT_COORDINATOR) << true << 9;
        QTest::newRow("not available, then ready")
            << 1 << int(RD_KAFKA_RESP_ERR_COORDINATOR_NOT_AVAILABLE) << true << 2;
        // A thousand failures are more than the retry limit allows, so the call ends after the
        // first try and kCoordinatorRetries further ones.
        QTest::newRow("never ready") << 1000 << int(RD_KAFKA_RESP_ERR_NOT_COORDINATOR) << false
                                     << admincalls::kCoordinatorRetries + 1;
        // The second try would succeed, so a count of 1 proves that this error was not retried.
        QTest::newRow("other error, no retry") << 1 << int(RD_KAFKA_RESP_ERR_GROUP_ID_NOT_FOUND) << false << 1;
    }

    void retriesOnlyWhileTheCoordinatorIsNotReady()
    {
        QFETCH(int, failures);
        QFETCH(int, code);
        QFETCH(bool, answers);
        QFETCH(int, tries);
        auto count = std::make_shared<std::atomic<int>>(0);
        QFuture<int> result = admincalls::withCoordinatorRetry<int>(
            failingFirst(failures, static_cast<rd_kafka_resp_err_t>(code), count));
        if (answers) {
            QCOMPARE(result.result(), 42);
        } else {
            try {
                // Waits for the end of the retries and rethrows the failure, which must still
                // carry the request's own error code.
                result.result();
                QFAIL("no exception");
            } catch (const KafkaException& failure) {
                QCOMPARE(int(failure.code()), code);
            }
        }
        // Read only after the result has arrived, when no further try is pending.
        QCOMPARE(count->load(), tries);
    }

    // The group listing, through librdkafka against a scripted broker: each
    // broker answers for its own groups, and one whose coordinator is loading
    // answers with an error.
    void listingGroupsWaitsForTheCoordinator_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<int>("listings");
        QTest::newRow("loading twice") << 2 << int(RD_KAFKA_RESP_ERR_COORDINATOR_LOAD_IN_PROGRESS) << true << 3;
        QTest::newRow("not available once") << 1 << int(RD_KAFKA_RESP_ERR_COORDINATOR_NOT_AVAILABLE) << true << 2;
        QTest::newRow("not authorized, no retry")
            << 1 << int(RD_KAFKA_RESP_ERR_GROUP_AUTHORIZATION_FAILED) << false << 1;
    }

    void listingGroupsWaitsForTheCoordinator()
    {
        QFETCH(int, failures);
        QFETCH(int, code);
        QFETCH(bool, answers);
        QFETCH(int, listings);
        // Shared by both scripted brokers, so a listing sent to either one is counted. It is
        // atomic because the scripts may run at the same time.
        std::atomic<int> listed { 0 };
        // Names its own port in the metadata, read from b when the script runs because the broker
        // variable is still being constructed here.
        FakeBroker broker([&](FakeBroker& b) { serveGroupListing(b, b.port(), failures, qint16(code), listed); });
        const int brokerPort = broker.port();
        // Started second, because it has to name the first broker's port. The client connects here
        // and learns from the metadata where broker 1 is.
        FakeBroker bootstrap([&](FakeBroker& b) { serveGroupListing(b, brokerPort, failures, qint16(code), listed); });
        auto handle = std::make_shared<orvanta::kafka::rdkafka::KafkaAdminHandle>(
            orvanta::kafka::rdkafka::KafkaClientConfig::fromJavaProperties({
                { "bootstrap.servers", bootstrap.address() },
                { "request.timeout.ms", "20000" },
                { "default.api.timeout.ms", "20000" },
            }));
        QStringList groups;
        // Stays empty on success, so one comparison covers both whether the call failed and with
        // which code.
        std::optional<int> failure;
        try {
            // result() throws before the loop starts if the listing failed, so groups stays empty
            // in that case.
            for (const auto& listing : orvanta::pt::service::ReactiveAdminClient::listConsumerGroups(handle).result())
                groups.append(listing.groupId);
        } catch (const KafkaException& error) {
            failure = int(error.code());
        }
        QCOMPARE(failure, answers ? std::nullopt : std::optional<int>(code));
        QCOMPARE(groups, answers ? QStringList { QStringLiteral("g") } : QStringList());
        // Two failures and a success make three listings; an error that is not retried leaves the
        // count at one.
        QCOMPARE(listed.load(), listings);
    }

    void theWaitIsBounded()
    {
        // Short first, never more than a second apart, about ten seconds in all.
        unsigned long total = 0;
        // Counts down because the delay is computed from the number of retries left, not from the
        // number already made.
        for (int left = admincalls::kCoordinatorRetries; left > 0; --left) {
            const unsigned long delay = admincalls::coordinatorRetryDelayMs(left);
            QVERIFY(delay >= 200 && delay <= 1000);
            total += delay;
        }
        // With all retries left, the wait is the shortest one allowed, 200 ms.
        QCOMPARE(admincalls::coordinatorRetryDelayMs(admincalls::kCoordinatorRetries), 200ul);
        // The bounds leave room to adjust single delays while keeping the total between 8 and 12
        // seconds.
        QVERIFY2(total >= 8000 && total <= 12000, qPrintable(QString::number(total)));
    }
};

QTEST_GUILESS_MAIN(tst_CoordinatorRetry)
#include "tst_CoordinatorRetry.moc"
