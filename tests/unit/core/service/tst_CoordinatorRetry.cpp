// Group requests that meet a coordinator still loading or moving are sent
// again; other failures, and a coordinator that never comes, end the call.

#include "pt/service/ReactiveAdminClientCalls.h"

#include <QtTest/QTest>
#include <atomic>
#include <memory>

using orvanta::kafka::rdkafka::Futures;
using orvanta::kafka::rdkafka::KafkaException;
namespace admincalls = orvanta::pt::service::admincalls;

namespace {

// A request that fails with `code` on its first `failures` tries, then answers 42.
std::function<QFuture<int>()> failingFirst(
    int failures, rd_kafka_resp_err_t code, std::shared_ptr<std::atomic<int>> tries)
{
    return [failures, code, tries] {
        if (tries->fetch_add(1) < failures)
            return Futures::failed<int>(KafkaException(code, QStringLiteral("try failed")));
        return Futures::ready(42);
    };
}

} // namespace

class tst_CoordinatorRetry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        QTest::newRow("never ready") << 1000 << int(RD_KAFKA_RESP_ERR_NOT_COORDINATOR) << false
                                     << admincalls::kCoordinatorRetries + 1;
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
                result.result();
                QFAIL("no exception");
            } catch (const KafkaException& failure) {
                QCOMPARE(int(failure.code()), code);
            }
        }
        QCOMPARE(count->load(), tries);
    }

    void theWaitIsBounded()
    {
        // Short first, never more than a second apart, about ten seconds in all.
        unsigned long total = 0;
        for (int left = admincalls::kCoordinatorRetries; left > 0; --left) {
            const unsigned long delay = admincalls::coordinatorRetryDelayMs(left);
            QVERIFY(delay >= 200 && delay <= 1000);
            total += delay;
        }
        QCOMPARE(admincalls::coordinatorRetryDelayMs(admincalls::kCoordinatorRetries), 200ul);
        QVERIFY2(total >= 8000 && total <= 12000, qPrintable(QString::number(total)));
    }
};

QTEST_GUILESS_MAIN(tst_CoordinatorRetry)
#include "tst_CoordinatorRetry.moc"
