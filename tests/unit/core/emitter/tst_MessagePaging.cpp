/*
 * Checks how Kafka messages are paged: which offsets are polled next, how polled records are
 * sorted, filtered and sent to a sink, and how a cursor carries the position over to the next
 * page. Most tests feed hand-made records or offsets straight into one class and read the result
 * from a RecordingSink, a tracking cursor or a returned range, so no broker is needed. Offsets
 * link the parts: sending tracks them, registering the cursor turns them into a start position,
 * and the emitters split the distance to the end or the beginning into ranges. The last tests
 * cover rate limiting, stopping a stream and the result builder.
 */
#include "logic/kafka/util/MessagesResult.h"
#include "pt/emitter/BackwardEmitter.h"
#include "pt/emitter/ForwardEmitter.h"
#include "pt/emitter/MessageSink.h"
#include "pt/emitter/MessageStream.h"
#include "pt/emitter/MessagesProcessing.h"
#include "pt/emitter/PollingCursorsStorage.h"
#include "pt/emitter/RateLimitedSink.h"
#include "pt/serdes/builtin/StringSerde.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <atomic>
#include <stop_token>
#include <thread>

using namespace orvanta::pt;
using namespace orvanta::pt::emitter;
using model::ConsumerPosition;
using model::PollingModeDTO;
using model::TopicMessageEventDTO;
using Type = TopicMessageEventDTO::TypeEnum;
using serdes::ConsumedRecord;

namespace {

// Keeps the events in order of arrival. The cancelled flag is a plain bool, set by the test before
// sending on the same thread.
class RecordingSink : public MessageSink
{
public:
    QList<TopicMessageEventDTO> events;
    bool cancelled = false;
    bool completed = false;

    void next(const TopicMessageEventDTO& event) override { events.append(event); }
    void complete() override { completed = true; }
    void error(std::exception_ptr) override { }
    bool isCancelled() const override { return cancelled; }

    // Reduces the events to the keys of the messages, skipping phases, totals and the final event.
    // A message without a key shows as "-", so it still takes up a place in the list.
    QStringList messages() const
    {
        QStringList keys;
        for (const auto& event : events) {
            if (event.getType() == Type::MESSAGE)
                keys.append(event.getMessage()->getKey().value_or(QStringLiteral("-")));
        }
        return keys;
    }
};

// Builds a record whose key names its place unless a key is given: partition 0, offset 105 gets
// the key 0/105. Tests can then read the order and the choice of records from the keys alone.
ConsumedRecord record(int partition, qint64 offset, qint64 timestamp, std::optional<QByteArray> key = std::nullopt,
    std::optional<QByteArray> value = std::nullopt)
{
    ConsumedRecord r;
    r.topic = QStringLiteral("t");
    r.partition = partition;
    r.offset = offset;
    r.timestamp = timestamp;
    r.timestampType = ConsumedRecord::TimestampType::CreateTime;
    if (!key)
        key = QStringLiteral("%1/%2").arg(partition).arg(offset).toUtf8();
    // Read after the default has been filled in, so the key is set by now and needs no null check,
    // unlike the value.
    r.serializedKeySize = int(key->size());
    r.key = key;
    // A missing value gets size -1, Kafka's mark for null, which keeps it apart from an empty
    // value of size 0.
    r.serializedValueSize = value ? int(value->size()) : -1;
    r.value = value;
    return r;
}

// Keys and values are both decoded as plain strings, so a record's key comes back as the text that
// record() gave it. The serde is a local, so the deserializers it hands out must work after it is
// gone.
Cursor::Deserializer stringDeserializer()
{
    serdes::builtin::StringSerde serde;
    using Target = serdes::api::Serde::Target;
    const QString name = serdes::builtin::StringSerde::name();
    return std::make_shared<const serdes::ConsumerRecordDeserializer>(name,
        serde.deserializer(QStringLiteral("t"), Target::KEY), name,
        serde.deserializer(QStringLiteral("t"), Target::VALUE), name,
        serde.deserializer(QStringLiteral("t"), Target::KEY), serde.deserializer(QStringLiteral("t"), Target::VALUE));
}

// Writes records in the form of the default keys, partition/offset, so that expected orders can be
// given as short strings.
QStringList order(const QList<ConsumedRecord>& records)
{
    QStringList result;
    for (const auto& r : records)
        result.append(QStringLiteral("%1/%2").arg(r.partition).arg(r.offset));
    return result;
}

TopicPartition tp(int partition)
{
    return TopicPartition { QStringLiteral("t"), partition };
}

// The two empty values are the timestamp and the offsets; tests that need a timestamp build the
// position themselves.
ConsumerPosition position(PollingModeDTO mode, QList<TopicPartition> partitions = {})
{
    return ConsumerPosition(mode, QStringLiteral("t"), std::move(partitions), std::nullopt, std::nullopt);
}

using Range = RangePollingEmitter::PollingRange;
using FromTo = RangePollingEmitter::FromToOffset;

} // namespace

class tst_MessagePaging : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Records are grouped by partition, ordered by offset inside each group, and then merged by
    // comparing the timestamps of the group heads. In the "heads only" row, partition 0 becomes
    // offsets 1 and 2 with timestamps 500 and 100. Its head, 500, loses to 300 from partition 1,
    // so 1/9 goes first and 0/2 comes last despite having the lowest timestamp.
    void sortForSending_data()
    {
        QTest::addColumn<QList<ConsumedRecord>>("records");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("expected");
        // Partition 0 is given out of order, 6 before 5, so the rows using this list check the
        // sorting inside a partition as well as the merge.
        const QList<ConsumedRecord> mixed { record(0, 6, 300), record(1, 7, 200), record(0, 5, 100) };
        QTest::newRow("merge by timestamp") << mixed << true << QStringList { "0/5", "1/7", "0/6" };
        QTest::newRow("descending") << mixed << false << QStringList { "0/6", "1/7", "0/5" };
        // Only group heads are compared: offset order inside a partition holds.
        QTest::newRow("heads only") << QList<ConsumedRecord> { record(0, 2, 100), record(1, 9, 300), record(0, 1, 500) }
                                    << true << QStringList { "1/9", "0/1", "0/2" };
        QTest::newRow("empty") << QList<ConsumedRecord> {} << true << QStringList {};
    }
    void sortForSending()
    {
        QFETCH(QList<ConsumedRecord>, records);
        QFETCH(bool, ascending);
        QFETCH(QStringList, expected);
        QCOMPARE(order(MessagesProcessing::sortForSending(records, ascending)), expected);
    }

    // A limit of 3 and 10 matching records: three MESSAGE events; the others
    // are neither decoded nor tracked. Rejected records are tracked, records
    // whose filter failed are counted and tracked too.
    void sendHonoursLimitFilterAndTracking()
    {
        PollingCursorsStorage storage;
        auto deserializer = stringDeserializer();
        QList<ConsumedRecord> records;
        for (int i = 0; i < 10; ++i)
            records.append(record(0, 100 + i, 1000 + i));
        {
            auto tracking
                = storage.createNewCursor(deserializer, position(PollingModeDTO::EARLIEST), MessageFilters::noop(), 3);
            // The starting offset is replaced as soon as a record of the partition is tracked,
            // which the check for 102 below relies on.
            tracking->initOffsets({ { tp(0), 100 } });
            MessagesProcessing processing(ConsumingStats(), deserializer, MessageFilters::noop(), 3, true);
            RecordingSink sink;
            processing.send(sink, records, tracking.get());
            QCOMPARE(sink.messages(), (QStringList { "0/100", "0/101", "0/102" }));
            // The limit counts messages sent, and the third one reaches it.
            QVERIFY(processing.limitReached());
            // The tracked offset stops at the last message sent, not at 109, the last one polled.
            // Otherwise the next page would skip offsets 103 to 109.
            QCOMPARE(tracking->getOffsetsMap(0).value(tp(0)), 102);
        }
        {
            // Keeps keys that end in an even digit and throws for 0/105. Of the offsets 100 to
            // 105, three pass, 101 and 103 are rejected, and 105 counts as a filter error.
            auto rejectOdd = std::make_shared<const std::function<bool(const model::TopicMessageDTO&)>>(
                [](const model::TopicMessageDTO& m) {
                    if (m.getKey() == QStringLiteral("0/105"))
                        throw std::runtime_error("filter failed");
                    return m.getKey()->back().digitValue() % 2 == 0;
                });
            // No starting offsets are set this time; tracking a record is enough to create the
            // entry for its partition.
            auto tracking = storage.createNewCursor(deserializer, position(PollingModeDTO::EARLIEST), rejectOdd, 100);
            MessagesProcessing processing(ConsumingStats(), deserializer, rejectOdd, 100, true);
            RecordingSink sink;
            processing.send(sink, records.mid(0, 6), tracking.get());
            QCOMPARE(sink.messages(), (QStringList { "0/100", "0/102", "0/104" }));
            QCOMPARE(processing.consumingStats().filterApplyErrors(), 1);
            // Offset 105 is tracked although its filter threw, so a record that breaks the filter
            // is not read again on the next page.
            QCOMPARE(tracking->getOffsetsMap(0).value(tp(0)), 105);
        }
        {
            // A sink that fails is no filter error; the record still counts as read.
            struct FailingSink : RecordingSink
            {
                void next(const TopicMessageEventDTO& event) override
                {
                    // Fails on the third record, after two have been recorded, so the test can
                    // tell what came before the failure from the failure itself.
                    if (event.getMessage() && event.getMessage()->getKey() == QStringLiteral("0/102"))
                        throw std::runtime_error("subscriber gone");
                    RecordingSink::next(event);
                }
            };
            auto tracking = storage.createNewCursor(
                deserializer, position(PollingModeDTO::EARLIEST), MessageFilters::noop(), 100);
            MessagesProcessing processing(ConsumingStats(), deserializer, MessageFilters::noop(), 100, true);
            FailingSink sink;
            // The sink's exception does not leave send(); if it did, the test would end here.
            processing.send(sink, records.mid(0, 3), tracking.get());
            QCOMPARE(sink.messages(), (QStringList { "0/100", "0/101" }));
            QCOMPARE(processing.consumingStats().filterApplyErrors(), 0);
            // Tracked up to 102 although that message was never recorded: the offset moves on even
            // when delivery fails.
            QCOMPARE(tracking->getOffsetsMap(0).value(tp(0)), 102);
        }
        {
            // Without a limit, limitReached() has to stay false. The sink is cancelled before the
            // first call, so records, phase and finish events must all be dropped, and the null
            // cursor does no harm on this path.
            MessagesProcessing processing(ConsumingStats(), deserializer, MessageFilters::noop(), std::nullopt, true);
            RecordingSink sink;
            sink.cancelled = true;
            processing.send(sink, records, nullptr);
            processing.sendPhase(sink, QStringLiteral("x"));
            processing.sendFinishEvents(sink, nullptr);
            QVERIFY(sink.events.isEmpty());
            QVERIFY(!processing.limitReached());
        }
    }

    void consumingTotalsAndDone()
    {
        MessagesProcessing processing(ConsumingStats(), stringDeserializer(), MessageFilters::noop(), 10, true);
        RecordingSink sink;
        // The arguments are the record count, the bytes and the time of one poll. Totals add up
        // over the polls: 4 + 1 records and 40 + 2 bytes.
        processing.sentConsumingInfo(sink, PolledRecords(4, 40, std::chrono::microseconds(2500), {}));
        processing.sentConsumingInfo(sink, PolledRecords(1, 2, std::chrono::milliseconds(3), {}));
        processing.sendFinishEvents(sink, nullptr);
        QCOMPARE(sink.events.size(), 3);
        // Event 1 belongs to the second poll and so already holds the sums of both.
        const auto& last = *sink.events.at(1).getConsuming();
        const auto& done = sink.events.at(2);
        QCOMPARE(done.getType(), Type::DONE);
        // No tracking cursor was passed, so there is no next page to offer.
        QVERIFY(!done.getCursor());
        // The closing event repeats the running totals instead of starting from zero.
        QCOMPARE(done.getConsuming()->getBytesConsumed(), last.getBytesConsumed());
        QCOMPARE(*last.getBytesConsumed(), 42);
        QCOMPARE(*last.getMessagesConsumed(), 5);
        QCOMPARE(*last.getElapsedMs(), 5); // 2 ms (fraction dropped) + 3 ms
        QCOMPARE(*last.getIsCancelled(), false);
    }

    void containsStringFilter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("key");
        QTest::addColumn<std::optional<QString>>("content");
        QTest::addColumn<bool>("accepted");
        const std::optional<QString> none;
        QTest::newRow("key matches") << "abc" << std::optional<QString>("xabcx") << none << true;
        QTest::newRow("case-sensitive") << "abc" << std::optional<QString>("ABC") << none << false;
        QTest::newRow("content matches") << "lo w" << std::optional<QString>("k")
                                         << std::optional<QString>("hello world") << true;
        // An absent key and an absent content match nothing, not even the empty text. The next row
        // shows the difference: a key that is present contains the empty text and is accepted.
        QTest::newRow("neither") << "" << none << none << false;
        QTest::newRow("empty text, key present") << "" << std::optional<QString>("k") << none << true;
    }
    void containsStringFilter()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QString>, key);
        QFETCH(std::optional<QString>, content);
        QFETCH(bool, accepted);
        model::TopicMessageDTO message;
        message.setKey(key);
        message.setContent(content);
        QCOMPARE((*MessageFilters::containsStringFilter(text))(message), accepted);
        // Joined with the filter that accepts everything, the result must stay the same, for
        // accepted and rejected messages alike.
        QCOMPARE((*MessageFilters::both(MessageFilters::noop(), MessageFilters::containsStringFilter(text)))(message),
            accepted);
    }

    void cursorNextPosition_data()
    {
        QTest::addColumn<PollingModeDTO>("mode");
        QTest::addColumn<PollingModeDTO>("nextMode");
        QTest::addColumn<qint64>("handledNext");
        QTest::addColumn<qint64>("untouchedNext");
        // Partition 0 handled up to 40, partition 1 untouched at its seek offset 100.
        QTest::newRow("earliest") << PollingModeDTO::EARLIEST << PollingModeDTO::FROM_OFFSET << 41LL << 100LL;
        // Forward modes continue after the last handled offset, so 40 becomes 41. An untouched
        // partition keeps its seek offset of 100, since nothing there has been read.
        QTest::newRow("from timestamp") << PollingModeDTO::FROM_TIMESTAMP << PollingModeDTO::FROM_OFFSET << 41LL
                                        << 100LL;
        // Backward modes keep 40 as it is: the upper end of a backward range is exclusive, so the
        // next page ends at 39 and does not repeat 40.
        QTest::newRow("latest") << PollingModeDTO::LATEST << PollingModeDTO::TO_OFFSET << 40LL << 100LL;
        QTest::newRow("to offset") << PollingModeDTO::TO_OFFSET << PollingModeDTO::TO_OFFSET << 40LL << 100LL;
    }
    void cursorNextPosition()
    {
        QFETCH(PollingModeDTO, mode);
        QFETCH(PollingModeDTO, nextMode);
        QFETCH(qint64, handledNext);
        QFETCH(qint64, untouchedNext);
        PollingCursorsStorage storage;
        // Carries a timestamp on purpose. The next position must drop it, because from the second
        // page on the offsets say where to read.
        const ConsumerPosition original(mode, QStringLiteral("t"), {}, 12345, std::nullopt);
        auto tracking = storage.createNewCursor(
            stringDeserializer(), original, MessageFilters::noop(), 7, QStringLiteral("id:c"));
        // Both partitions get a starting offset, but the next line tracks only partition 0; 30
        // therefore gives way to 40, while partition 1 stays at 100.
        tracking->initOffsets({ { tp(0), 30 }, { tp(1), 100 } });
        tracking->trackOffset(QStringLiteral("t"), 0, 40);
        const QString id = tracking->registerCursor();
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{8}$")).match(id).hasMatch());
        const std::optional<Cursor> cursor = storage.getCursor(id);
        QVERIFY(cursor);
        const ConsumerPosition& next = cursor->consumerPosition();
        QCOMPARE(next.pollingMode(), nextMode);
        QVERIFY(!next.timestamp());
        // The partition list stays empty, as in the original position; the partitions to read are
        // found in the offsets.
        QVERIFY(next.partitions().isEmpty());
        QCOMPARE(next.offsets()->tpOffsets()->value(tp(0)), handledNext);
        QCOMPARE(next.offsets()->tpOffsets()->value(tp(1)), untouchedNext);
        QCOMPARE(cursor->limit(), 7);
        QCOMPARE(cursor->clusterIdName(), QStringLiteral("id:c"));
        // Compared up to the @ alone, since the text after it is not fixed by this test.
        QVERIFY(cursor->toString().startsWith(QStringLiteral("Cursor[deserializer=ConsumerRecordDeserializer@")));
        // A second lookup still finds the cursor, so reading a page does not use up its id.
        QCOMPARE(*storage.getCursor(id), *cursor);
    }

    // Tailing follows new messages and has no next page. Creating the tracking object is still
    // allowed; the logic_error comes when it is asked to register a cursor.
    void tailingHasNoCursor()
    {
        PollingCursorsStorage storage;
        auto tracking = storage.createNewCursor(
            stringDeserializer(), position(PollingModeDTO::TAILING), MessageFilters::noop(), 1);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, tracking->registerCursor());
    }

    void storageEvictsLeastRecentlyUsed()
    {
        PollingCursorsStorage storage(3);
        QCOMPARE(PollingCursorsStorage::MAX_SIZE, 10000);
        // The same cursor is registered again and again. Each call must give a new id, or the
        // storage would not fill up to its limit.
        const Cursor cursor(stringDeserializer(), position(PollingModeDTO::LATEST), MessageFilters::noop(), 1);
        const QString a = storage.register_(cursor);
        const QString b = storage.register_(cursor);
        const QString c = storage.register_(cursor);
        QVERIFY(storage.getCursor(a)); // a is now the most recent
        const QString d = storage.register_(cursor);
        // Adding d to a full storage drops one entry. After the lookup of a, the order from oldest
        // to newest is b, c, a, so b goes. Ranked by time of registration alone, a would have been
        // dropped.
        QCOMPARE(storage.size(), 3);
        QVERIFY(!storage.getCursor(b));
        QVERIFY(storage.getCursor(a));
        QVERIFY(storage.getCursor(c));
        QVERIFY(storage.getCursor(d));
        // An unknown id gives an empty result, the same as an evicted one, so a caller cannot tell
        // the two apart.
        QVERIFY(!storage.getCursor(QStringLiteral("never123")));
    }

    void forwardRanges()
    {
        // The null collaborators are never touched: nextPollingRange() works from its arguments
        // and the page size of 100 given here.
        ForwardEmitter emitter({}, position(PollingModeDTO::EARLIEST), 100, nullptr, nullptr, nullptr);
        const OffsetsInfo info({ tp(0), tp(1), tp(2) }, { { tp(0), 0 }, { tp(1), 10 }, { tp(2), 0 } },
            { { tp(0), 1000 }, { tp(1), 20 }, { tp(2), 50 } });
        const SeekOperations seek(info, { { tp(0), 0 }, { tp(1), 10 }, { tp(2), 0 } });
        const Range first = emitter.nextPollingRange(nullptr, seek);
        // The page is shared among the partitions and rounded up: 100 over 3 gives 34. Partition 1
        // holds just the offsets 10 to 19, so its range is cut at its end, 20.
        QCOMPARE(
            first, (Range { { tp(0), FromTo { 0, 34 } }, { tp(1), FromTo { 10, 20 } }, { tp(2), FromTo { 0, 34 } } }));
        // Partition 1 finished: it is left out, but still counts for this pass's size.
        const Range second = emitter.nextPollingRange(&first, seek);
        // Each range begins where the previous one ended. The share is still 34, as the first pass
        // had three partitions, and partition 2 is cut at 50.
        QCOMPARE(second, (Range { { tp(0), FromTo { 34, 68 } }, { tp(2), FromTo { 34, 50 } } }));
        const Range third = emitter.nextPollingRange(&second, seek);
        // The second pass had two partitions, so the share grows to 100 / 2 = 50 and partition 0
        // runs from 68 to 118.
        QCOMPARE(third, (Range { { tp(0), FromTo { 68, 118 } } }));
        // A seek offset at the end gives no range.
        const SeekOperations atEnd(info, { { tp(0), 1000 } });
        QVERIFY(emitter.nextPollingRange(nullptr, atEnd).isEmpty());
        // Partitions without a seek offset are not polled, even though the offsets info knows
        // their bounds.
        QVERIFY(emitter.nextPollingRange(nullptr, SeekOperations(info, {})).isEmpty());
    }

    void backwardRanges()
    {
        BackwardEmitter emitter({}, position(PollingModeDTO::LATEST), 10, nullptr, nullptr, nullptr);
        const OffsetsInfo info({ tp(0), tp(1) }, { { tp(0), 0 }, { tp(1), 0 } }, { { tp(0), 10 }, { tp(1), 1000 } });
        const SeekOperations seek(info, { { tp(0), 10 }, { tp(1), 1000 } });
        const Range first = emitter.nextPollingRange(nullptr, seek);
        // Ranges are taken from the end backwards: a page of 10 over 2 partitions gives 5 each, so
        // partition 0 covers 5 to 10 and partition 1 covers 995 to 1000.
        QCOMPARE(first, (Range { { tp(0), FromTo { 5, 10 } }, { tp(1), FromTo { 995, 1000 } } }));
        const Range second = emitter.nextPollingRange(&first, seek);
        // The start of the last range becomes the end of the next one, which stays out of the
        // range, so no offset is read twice.
        QCOMPARE(second, (Range { { tp(0), FromTo { 0, 5 } }, { tp(1), FromTo { 990, 995 } } }));
        const Range third = emitter.nextPollingRange(&second, seek);
        // Partition 0 reached its beginning in the second pass and drops out. The share is still
        // 5, because that pass had two partitions.
        QCOMPARE(third, (Range { { tp(1), FromTo { 985, 990 } } }));
        QCOMPARE((FromTo { 5, 10 }.toString()), QStringLiteral("FromToOffset[from=5, to=10]"));
    }

    // Messages wait for their permit; phases and totals that find none are
    // coalesced, the newest passed on first when the next message goes.
    void rateLimitedSinkCoalescesStatusEvents()
    {
        // Twenty permits a second means one every 50 ms.
        auto limiter = std::make_shared<RateLimiter>(20.0);
        RateLimiter::Clock::time_point now { std::chrono::hours(1) };
        std::chrono::nanoseconds slept { 0 };
        // Time moves only when the limiter sleeps, so the test takes no real time and the waiting
        // can be compared exactly. The lambdas refer to now and slept, which therefore have to
        // outlive the limiter's use of them.
        limiter->setClockForTesting([&] { return now; },
            [&](RateLimiter::Clock::duration step) {
                now += step;
                slept += step;
            });
        RecordingSink inner;
        RateLimitedSink sink(inner, limiter);
        // Puts the same number into the totals and into the message key, so an event can be
        // recognised whichever of the two a check reads.
        auto event = [](Type type, int total) {
            TopicMessageEventDTO e;
            e.setType(type);
            model::TopicMessageConsumingDTO consuming;
            consuming.setMessagesConsumed(total);
            e.setConsuming(consuming);
            model::TopicMessageDTO message;
            message.setKey(QString::number(total));
            e.setMessage(message);
            return e;
        };
        sink.next(event(Type::CONSUMING, 1)); // passes at once
        sink.next(event(Type::CONSUMING, 2)); // no permit: kept
        sink.next(event(Type::CONSUMING, 3)); // replaces 2
        QCOMPARE(inner.events.size(), 1);
        sink.next(event(Type::MESSAGE, 9));
        // The kept total and the message make two new events. Total 2 never arrives, because 3
        // took its place while waiting.
        QCOMPARE(inner.events.size(), 3);
        QCOMPARE(*inner.events.at(1).getConsuming()->getMessagesConsumed(), 3);
        QCOMPARE(inner.messages(), QStringList { "9" });
        // Two waits of 50 ms, matching the two events passed on by the last call. The three totals
        // before it never slept.
        QCOMPARE(slept, std::chrono::nanoseconds(std::chrono::milliseconds(100)));
    }

    // A stop request cancels a collecting stream: what came until then is the list.
    void aStopRequestEndsTheCollectedList()
    {
        // Atomic because the reader thread sets it while the test thread polls it.
        std::atomic<bool> emitted { false };
        const MessageStream endless([&emitted](MessageSink& sink) {
            TopicMessageEventDTO event;
            event.setType(Type::MESSAGE);
            sink.next(event);
            emitted = true;
            // Runs until the sink reports cancellation. If the stop request did not reach the
            // sink, this loop would never end and join() below would hang.
            while (!sink.isCancelled())
                std::this_thread::yield();
        });
        std::stop_source stop;
        QList<TopicMessageEventDTO> collected;
        std::thread reader([&] { collected = endless.collectList(stop.get_token()); });
        // Waits until the event has been handed over before stopping. A stop sent earlier could
        // cancel the stream first and leave the list empty.
        QTRY_VERIFY(emitted);
        stop.request_stop();
        // The list is written by the reader thread, so it may be read only after the join.
        reader.join();
        QCOMPARE(collected.size(), 1);
    }

    void messagesResultBuilder()
    {
        using orvanta::logic::kafka::util::MessagesResult;
        model::TopicMessageNextPageCursorDTO cursor;
        cursor.setId(QStringLiteral("abcdEFGH"));
        // An empty list of messages still keeps its cursor: a page without matches can have a next
        // page.
        const MessagesResult result = MessagesResult::builder().messages({}).cursor(cursor).build();
        QVERIFY(result.getMessages().isEmpty());
        QCOMPARE(result.getCursor()->getId(), std::optional<QString>(QStringLiteral("abcdEFGH")));
    }
};

// Needs no GUI: the tests use a QCoreApplication and, in one case, a thread of their own.
QTEST_GUILESS_MAIN(tst_MessagePaging)
#include "tst_MessagePaging.moc"
