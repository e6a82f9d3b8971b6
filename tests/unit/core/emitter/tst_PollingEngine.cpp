/*
 * Exercises the byte-rate throttling of polls and the value object that holds one poll's records.
 * A throttler passes the byte count of a poll to a limiter, which the throttlers of one supplier
 * may share. Where the length of a wait matters, FakeClock replaces the limiter's time source, so
 * a wait shows up as an added duration and costs no real time. Tests without it measure the steady
 * clock against loose bounds.
 */
#include "pt/emitter/PolledRecords.h"
#include "pt/emitter/PollingThrottler.h"
#include "pt/emitter/RateLimiter.h"

#include <QtTest/QTest>
#include <thread>

using namespace orvanta::pt::emitter;
using namespace orvanta::pt;
using namespace std::chrono_literals;

namespace {

// A clock that only the sleeps move.
struct FakeClock
{
    RateLimiter::Clock::time_point now { std::chrono::hours(1) };
    std::chrono::nanoseconds slept { 0 };

    // Both lambdas capture this, so the FakeClock has to stay alive and in place for as long as
    // the limiter may ask for the time.
    void install(RateLimiter& limiter)
    {
        limiter.setClockForTesting([this] { return now; },
            [this](RateLimiter::Clock::duration step) {
                // Time has to move along with the sleep, or the limiter would still see the moment
                // before its wait at the next request.
                now += step;
                slept += step;
            });
    }
};

serdes::ConsumedRecord record(int partition, qint64 offset, std::optional<QByteArray> key,
    std::optional<QByteArray> value, QList<serdes::api::RecordHeader> headers = {})
{
    serdes::ConsumedRecord r;
    r.topic = QStringLiteral("t");
    r.partition = partition;
    r.offset = offset;
    // The sizes are read before the moves below empty the optionals' contents. An absent key gives
    // -1 and an empty one 0, so the two stay distinct.
    r.serializedKeySize = key ? int(key->size()) : -1;
    r.serializedValueSize = value ? int(value->size()) : -1;
    r.key = std::move(key);
    r.value = std::move(value);
    r.headers = std::move(headers);
    return r;
}

} // namespace

class tst_PollingEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // 1000 bytes/s and polls of 5000 bytes: the first passes at once, every
    // later one waits about five seconds; the debug message is logged once.
    void limiterPaysLargeRequestsAfterwards()
    {
        auto limiter = std::make_shared<RateLimiter>(1000.0);
        FakeClock clock;
        clock.install(*limiter);
        PollingThrottler throttler(QStringLiteral("cluster"), limiter);
        throttler.throttleAfterPoll(5000);
        QCOMPARE(clock.slept, 0ns);
        // A debt alone does not count as throttled: the flag turns true once a poll has really
        // waited.
        QVERIFY(!throttler.throttled());
        throttler.throttleAfterPoll(5000);
        QCOMPARE(clock.slept, 5s);
        QVERIFY(throttler.throttled());
        throttler.throttleAfterPoll(5000);
        // slept is a running total, so the third poll's own wait is 10 s - 5 s = 5 s, the price of
        // the second poll's 5000 bytes at 1000 bytes/s.
        QCOMPARE(clock.slept, 10s);
    }

    void nothingPolledDoesNotTouchTheLimiter()
    {
        auto limiter = std::make_shared<RateLimiter>(1.0);
        FakeClock clock;
        clock.install(*limiter);
        PollingThrottler throttler(QStringLiteral("c"), limiter);
        // At one byte per second a single permit taken here would make the first real poll below
        // wait.
        for (int bytes : { 0, -5, 0 })
            throttler.throttleAfterPoll(bytes);
        throttler.throttleAfterPoll(1);
        // The poll of one byte passes at once but leaves a debt of one second. A zero poll must
        // not reach the limiter, or it would have to pay that debt.
        throttler.throttleAfterPoll(0);
        QCOMPARE(clock.slept, 0ns);
        QVERIFY(!throttler.throttled());
    }

    void cancellationCutsTheWaitShort()
    {
        auto limiter = std::make_shared<RateLimiter>(10.0);
        limiter->acquire(100); // the next one would wait ten seconds
        const auto start = std::chrono::steady_clock::now();
        // The callback reports cancellation when first asked. No FakeClock is installed, so a
        // limiter that ignored it would really sleep and break the one-second bound.
        limiter->acquire(1, [] { return true; });
        QVERIFY(std::chrono::steady_clock::now() - start < 1s);
    }

    void tryAcquireNeverWaits()
    {
        auto limiter = std::make_shared<RateLimiter>(20.0);
        FakeClock clock;
        clock.install(*limiter);
        QVERIFY(limiter->tryAcquire());
        QVERIFY(!limiter->tryAcquire());
        // At 20 permits a second one permit takes 1/20 s = 50 ms, so this step is just enough. It
        // moves now directly, which leaves slept to show a wait inside tryAcquire.
        clock.now += 50ms;
        QVERIFY(limiter->tryAcquire());
        QCOMPARE(clock.slept, 0ns);
    }

    void supplierSharesOneLimiterPerCluster_data()
    {
        QTest::addColumn<std::optional<std::int64_t>>("rate");
        QTest::addColumn<bool>("shared");
        QTest::newRow("absent") << std::optional<std::int64_t>() << false;
        QTest::newRow("zero") << std::optional<std::int64_t>(0) << false;
        QTest::newRow("negative") << std::optional<std::int64_t>(-10) << false;
        QTest::newRow("one") << std::optional<std::int64_t>(1) << true;
        QTest::newRow("large") << std::optional<std::int64_t>(1'000'000) << true;
    }
    void supplierSharesOneLimiterPerCluster()
    {
        QFETCH(std::optional<std::int64_t>, rate);
        QFETCH(bool, shared);
        const auto supplier = PollingThrottler::throttlerSupplier(QStringLiteral("prod"), rate);
        const auto first = supplier();
        const auto second = supplier();
        // The supplier makes a new throttler per call, since each keeps its own throttled state;
        // with a positive rate they have the limiter in common.
        QVERIFY(first != second);
        QCOMPARE(first->rateLimiter() == second->rateLimiter(), shared);
        QCOMPARE(first->clusterName(), shared ? QStringLiteral("prod") : QStringLiteral("noop"));
        if (shared) {
            QCOMPARE(first->rateLimiter()->rate(), double(*rate));
            // Another cluster's supplier has a limiter of its own.
            QVERIFY(PollingThrottler::throttlerSupplier(QStringLiteral("other"), rate)()->rateLimiter()
                != first->rateLimiter());
        } else {
            QCOMPARE(first->rateLimiter()->rate(), 9.223372036854776E18);
            const auto start = std::chrono::steady_clock::now();
            // Two polls of the largest int come to about 4.3e9 bytes, which at 9.2e18 bytes/s cost
            // less than a nanosecond.
            first->throttleAfterPoll(std::numeric_limits<int>::max());
            first->throttleAfterPoll(std::numeric_limits<int>::max());
            QVERIFY(!first->throttled());
            // At any real rate these bytes would take days.
            QVERIFY(std::chrono::steady_clock::now() - start < 30s);
        }
    }

    void sharedLimiterHoldsConcurrentPollsToTheRate()
    {
        const auto supplier = PollingThrottler::throttlerSupplier(QStringLiteral("c"), 2000);
        auto a = supplier();
        auto b = supplier();
        const auto start = std::chrono::steady_clock::now();
        std::thread other([&] {
            for (int i = 0; i < 3; ++i)
                a->throttleAfterPoll(100);
        });
        for (int i = 0; i < 3; ++i)
            b->throttleAfterPoll(100);
        // The thread uses locals by reference and its polls belong to the measured time, so it is
        // joined before the clock is read. Six grants have five gaps of 100/2000 s = 50 ms. With a
        // limiter each, both sides would finish after about 100 ms and miss the bound.
        other.join();
        // 600 bytes at 2000 bytes/s: the last 100-byte grant comes after about 250 ms.
        QVERIFY(std::chrono::steady_clock::now() - start >= 200ms);
    }

    void polledSize_data()
    {
        QTest::addColumn<QList<serdes::ConsumedRecord>>("records");
        QTest::addColumn<int>("bytes");
        QTest::newRow("empty batch") << QList<serdes::ConsumedRecord> {} << 0;
        QTest::newRow("key and value") << QList<serdes::ConsumedRecord> { record(0, 0, "abc", "12345") } << 8;
        QTest::newRow("absent key and value count 0")
            << QList<serdes::ConsumedRecord> { record(0, 0, std::nullopt, std::nullopt) } << 0;
        QTest::newRow("empty value counts 0") << QList<serdes::ConsumedRecord> { record(0, 0, "k", QByteArray()) } << 1;
        QTest::newRow("header without value counts its key") << QList<serdes::ConsumedRecord> {
            record(0, 0, std::nullopt, "v", { { QStringLiteral("abc"), std::nullopt } })
        } << 4;
        // In UTF-8 é takes 2 bytes and € takes 3, which with the value's 2 makes 7. Counting
        // QString characters would give 4.
        QTest::newRow("non-ASCII header key counts UTF-8 bytes") << QList<serdes::ConsumedRecord> {
            record(0, 0, std::nullopt, std::nullopt, { { QStringLiteral("é€"), "xy" } })
        } << 7;
        // The first record has 1 + 1 bytes, the second 2 for its key and 1 + 1 for its header: 6
        // in all.
        QTest::newRow("several records") << QList<serdes::ConsumedRecord> { record(0, 0, "a", "b"),
            record(1, 4, "cc", std::nullopt, { { QStringLiteral("h"), "1" } }) }
                                         << 6;
    }
    void polledSize()
    {
        QFETCH(QList<serdes::ConsumedRecord>, records);
        QFETCH(int, bytes);
        const PolledRecords polled = PolledRecords::create(records, 3ms);
        QCOMPARE(polled.bytes(), bytes);
        QCOMPARE(polled.count(), records.size());
        QCOMPARE(polled.elapsed(), std::chrono::nanoseconds(3ms));
    }

    void polledRecordsPerPartitionAndText()
    {
        const PolledRecords polled
            = PolledRecords::create({ record(1, 7, "a", "b"), record(0, 5, "c", "d"), record(1, 8, "e", "f") }, 250ms);
        // The record of partition 0 lies between the two wanted ones, so this also shows that
        // filtering keeps the poll order.
        const auto ofOne = polled.records(TopicPartition { QStringLiteral("t"), 1 });
        QCOMPARE(ofOne.size(), 2);
        QCOMPARE(ofOne.at(0).offset, 7);
        QCOMPARE(ofOne.at(1).offset, 8);
        // Records are listed in poll order, not grouped by partition, as topic-partition@offset.
        // The duration is in ISO-8601 form, so 250 ms reads PT0.25S.
        QCOMPARE(polled.toString(),
            QStringLiteral("PolledRecords[count=3, bytes=6, elapsed=PT0.25S, records=[t-1@7, t-0@5, t-1@8]]"));
        QCOMPARE(PolledRecords::create({}, 0ms).toString(),
            QStringLiteral("PolledRecords[count=0, bytes=0, elapsed=PT0S, records=[]]"));
    }
};

// The Q_OBJECT class is defined in a source file, so the moc output must be included after it for
// its slots to be found.
QTEST_GUILESS_MAIN(tst_PollingEngine)
#include "tst_PollingEngine.moc"
