// The message engine side by side with kcat on the same records: full read,
// time to the first record, first pages, pages by cursor, a filtered scan,
// Avro decoding and peak memory. Every figure is measured several times,
// kcat and ours in turn, and printed as min and median.
//
//   ORVANTA_KIT_ENV=/path/kit.env bench_MessagePolling [--records N] [--partitions P] [--repeat R]
//                                                      [--topics STAMP] [--full-only] [--fresh-pages]
//
// With --rss-child TOPIC COUNT the program reads COUNT records of TOPIC in
// one page, holding them as a page is held, and prints its resident memory
// before and at the peak (used by the parent for the memory figure).
//
// --fresh-pages: only the first pages from the start (100 and 500), each in a
// process of its own, against a kcat process for the same records, in turn;
// the child (--page-child TOPIC SIZE [connected]) prints the time from the
// call to the page's end, the parent the whole process's. A plain child asks
// with nothing made before the call; a connected one first connects the
// cluster's admin client, as the application does when a cluster is opened,
// and reads through it as the application does.

#include "AvroDecoding.h"
#include "integration/support/KitEnvironment.h"
#include "model/cluster/ClusterContext.h"
#include "pt/emitter/PollingSettings.h"
#include "pt/service/AdminClientService.h"
#include "pt/service/AdminMessagesClusterAccess.h"
#include "pt/service/DeserializationService.h"
#include "pt/service/MessagesService.h"
#include "pt/service/RdKafkaMessagesClusterAccess.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <librdkafka/rdkafka.h>

using namespace orvanta;
using pt::model::ConsumerPosition;
using pt::model::PollingModeDTO;
using Type = pt::model::TopicMessageEventDTO::TypeEnum;

namespace {

const QString kSerde = QStringLiteral("String (raw)");

// Returns the number that follows the name, so "--records 5000" gives 5000. The fallback is used
// if the name is absent or is the last argument; a following word that is not a number gives 0.
int argument(const QStringList& arguments, const QString& name, int fallback)
{
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
}

// Any client handle can carry admin requests, so the caller passes its producer. Each partition
// gets a single replica, which a one-broker cluster can serve.
bool createTopic(rd_kafka_t* admin, const QString& topic, int partitions)
{
    char error[512];
    rd_kafka_NewTopic_t* newTopic
        = rd_kafka_NewTopic_new(topic.toUtf8().constData(), partitions, 1, error, sizeof error);
    // The answer comes back on a queue of its own. Polling it waits up to 30 seconds and yields
    // null on a timeout, which counts as a failure.
    rd_kafka_queue_t* queue = rd_kafka_queue_new(admin);
    rd_kafka_CreateTopics(admin, &newTopic, 1, nullptr, queue);
    rd_kafka_event_t* event = rd_kafka_queue_poll(queue, 30000);
    const bool ok = event && rd_kafka_event_error(event) == RD_KAFKA_RESP_ERR_NO_ERROR;
    if (event)
        rd_kafka_event_destroy(event);
    rd_kafka_queue_destroy(queue);
    rd_kafka_NewTopic_destroy(newTopic);
    return ok;
}

// Writes `records` records ("key-<i>" and a value of `valueSize` bytes), spread over the partitions.
bool fill(const QString& bootstrap, const QString& topic, int records, int partitions, int valueSize)
{
    char error[512];
    rd_kafka_conf_t* conf = rd_kafka_conf_new();
    rd_kafka_conf_set(conf, "bootstrap.servers", bootstrap.toUtf8().constData(), error, sizeof error);
    // Waiting up to 20 ms lets larger batches form, and the long local queue lets the loop run
    // ahead of the broker; both shorten the preparation.
    rd_kafka_conf_set(conf, "linger.ms", "20", error, sizeof error);
    rd_kafka_conf_set(conf, "queue.buffering.max.messages", "1000000", error, sizeof error);
    rd_kafka_t* producer = rd_kafka_new(RD_KAFKA_PRODUCER, conf, error, sizeof error);
    if (!producer)
        return false;
    // The topic is created first with its partition count, because the loop below addresses
    // partitions by number.
    if (!createTopic(producer, topic, partitions)) {
        rd_kafka_destroy(producer);
        return false;
    }
    const QByteArray topicName = topic.toUtf8();
    const QByteArray value(valueSize, 'v');
    for (int i = 0; i < records; ++i) {
        const QByteArray key = "key-" + QByteArray::number(i);
        // A full local queue is not an error here: the poll gives the producer up to 100 ms to
        // drain, and the same record is tried again. Records go round the partitions, so with
        // three of them record 5 lands in partition 2. The copy flag is needed because the key's
        // buffer dies at the end of each pass.
        while (
            rd_kafka_producev(producer, RD_KAFKA_V_TOPIC(topicName.constData()), RD_KAFKA_V_PARTITION(i % partitions),
                RD_KAFKA_V_MSGFLAGS(RD_KAFKA_MSG_F_COPY), RD_KAFKA_V_KEY(key.constData(), size_t(key.size())),
                RD_KAFKA_V_VALUE(const_cast<char*>(value.constData()), size_t(value.size())), RD_KAFKA_V_END)
            == RD_KAFKA_RESP_ERR__QUEUE_FULL)
            rd_kafka_poll(producer, 100);
    }
    // Producing only queues the records, so the flush has to finish before the handle is
    // destroyed. Running past two minutes makes the whole fill fail.
    const bool flushed = rd_kafka_flush(producer, 120000) == RD_KAFKA_RESP_ERR_NO_ERROR;
    rd_kafka_destroy(producer);
    return flushed;
}

// The outcome of one query. A first-record time of -1 means no record arrived, and the cursor
// stays empty if the DONE event carried none.
struct Run
{
    double totalMs = 0;
    double firstRecordMs = -1;
    qint64 messages = 0;
    std::optional<QString> cursor;
};

// Goes through nanoseconds to keep fractions of a millisecond, which matter for short pages:
// 1500000 ns gives 1.5.
double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Runs one query to its DONE event, timed from the call.
Run runQuery(const std::function<pt::emitter::MessageStream()>& call)
{
    Run result;
    QElapsedTimer timer;
    timer.start();
    // The event callback may run on another thread than the one waiting below, hence the atomics.
    std::atomic<qint64> messages { 0 };
    std::atomic<double> first { -1 };
    std::optional<QString> cursor;
    const pt::emitter::MessageStream stream = call();
    // The old value of the counter is 0 for the first message alone, so the first-record time is
    // set once. A failed query prints a line and still returns what had arrived until then.
    auto subscription = stream.subscribe({ [&](const pt::model::TopicMessageEventDTO& event) {
                                              if (event.getType() == Type::MESSAGE) {
                                                  if (messages++ == 0)
                                                      first = msSince(timer);
                                              } else if (event.getType() == Type::DONE && event.getCursor()) {
                                                  cursor = event.getCursor()->getId();
                                              }
                                          },
        {}, [](std::exception_ptr) { std::fprintf(stderr, "query failed\n"); } });
    // The callbacks hold references to this function's locals, so the wait must come before the
    // results are read and before the function returns.
    subscription->waitForDone(std::chrono::minutes(30));
    result.totalMs = msSince(timer);
    result.firstRecordMs = first;
    result.messages = messages;
    result.cursor = cursor;
    return result;
}

struct Kcat
{
    double totalMs = 0;
    double firstRecordMs = -1;
};

// Runs a command line through the shell; with `firstOnly` it stops at the first output.
Kcat runShell(const QString& command, bool firstOnly = false)
{
    Kcat result;
    QProcess process;
    // A full run sends its output to the null device, so kcat is not slowed by a pipe that this
    // program would have to read. The first-output mode needs the pipe to see the data arrive.
    if (!firstOnly)
        process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral("sh"), { QStringLiteral("-c"), command });
    if (firstOnly) {
        // Waits up to a minute for the first bytes, then ends the process. The time includes
        // starting the shell and kcat, and the total in this mode covers the kill, so callers read
        // the first-record time instead.
        process.waitForReadyRead(60000);
        result.firstRecordMs = msSince(timer);
        process.kill();
    }
    process.waitForFinished(30 * 60 * 1000);
    result.totalMs = msSince(timer);
    return result;
}

// Collects the times of the repeated runs. An empty figure gives 0 for both results, so rows
// without measurements can still be printed.
struct Figure
{
    QList<double> values;
    void add(double value) { values.append(value); }
    double min() const { return values.isEmpty() ? 0 : *std::min_element(values.cbegin(), values.cend()); }
    double median() const
    {
        if (values.isEmpty())
            return 0;
        // Sorts a copy and leaves the order of measurement alone. Values 9, 5, 7 give 7; values 4,
        // 1, 3, 2 give the mean of the middle two, 2.5.
        QList<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const qsizetype n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
};

// The ratio divides our median by kcat's, so below 1 means ours is faster; it is 0 when kcat has
// no figure, as in the topic look-up row. The goal is only printed, not checked.
void printRow(const char* name, const Figure& peer, const Figure& ours, const char* unit, const char* goal)
{
    const double ratio = peer.median() > 0 ? ours.median() / peer.median() : 0;
    std::printf("%-34s %10.1f %10.1f   %10.1f %10.1f  %6.2fx  %-8s %s\n", name, peer.min(), peer.median(), ours.min(),
        ours.median(), ratio, unit, goal);
}

// The field name must include its colon. For "VmRSS:" and a line holding "VmRSS:    12345 kB", the
// rest is trimmed and split at spaces, which leaves 12345. The result is -1 if the file cannot be
// opened or has no such line.
qint64 statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Holds what a query needs, wired together for one cluster. The service refers to the serdes and
// to this object's page size, and the access may refer to the admin clients, so an Engine must
// stay in place and outlive the queries made through it.
struct Engine
{
    pt::service::DeserializationService serdes { {}, {} };
    model::cluster::ClusterContext cluster;
    // The service reads this through a callback, so changing it between queries changes the size
    // of the next page.
    int pageSize = 500;
    std::unique_ptr<pt::service::AdminClientService> admins;
    std::shared_ptr<pt::service::MessagesClusterAccess> access;
    std::unique_ptr<pt::service::MessagesService> service;

    // Over the cluster's admin client (connected here), as the application
    // reads, or over clients of its own.
    explicit Engine(const QString& bootstrap, bool connected = false)
    {
        cluster.getClusterProperties().setName(QStringLiteral("bench"));
        cluster.getClusterProperties().setBootstrapServers(bootstrap);
        cluster.setPollingSettings(pt::emitter::PollingSettings::create(cluster, 1000));
        serdes.add(cluster.getIdName(), pt::serdes::SerdeClusterSettings { QStringLiteral("bench"), {}, {}, {} });
        if (connected) {
            admins = std::make_unique<pt::service::AdminClientService>(nullptr);
            // Asking for the result waits until the connection attempt is over, which keeps that
            // time out of the queries measured later.
            admins->get(cluster).result();
            access = std::make_shared<pt::service::AdminMessagesClusterAccess>(*admins);
        } else {
            access = std::make_shared<pt::service::RdKafkaMessagesClusterAccess>();
        }
        service = std::make_unique<pt::service::MessagesService>(access, serdes, [this] { return pageSize; });
    }

    ~Engine()
    {
        // The service goes first, because it reads through the access, and the access uses the
        // admin clients that are closed next.
        service.reset();
        if (admins)
            admins->close();
    }

    std::function<pt::emitter::MessageStream()> earliest(
        const QString& topic, int size, std::optional<QString> filter = {})
    {
        // The page size is set when the callable runs, not when it is made, so callables for
        // different sizes can exist side by side. Inside runQuery this also puts the whole request
        // within the measured time.
        return [this, topic, size, filter] {
            pageSize = size;
            return service->loadMessages(cluster, topic,
                ConsumerPosition::create(PollingModeDTO::EARLIEST, topic, {}, {}, {}), filter, kSerde, kSerde);
        };
    }
};

// The engine is built before the query is timed, so the printed time leaves out its setup, and in
// connected mode the connection too. The output is one line such as "page 12.345 100"; a short
// page gives exit code 1.
int pageChild(const QString& bootstrap, const QString& topic, int size, bool connected)
{
    Engine engine(bootstrap, connected);
    const Run page = runQuery(engine.earliest(topic, size));
    std::printf("page %.3f %lld\n", page.totalMs, page.messages);
    return page.messages == size ? 0 : 1;
}

// The fresh-process first pages, ours and kcat's in turn.
int freshPages(const QString& bootstrap, const QString& topic, int repeat)
{
    const QString kcat = QStringLiteral("kcat -C -b %1 -t %2 -q -e ").arg(bootstrap, topic);
    // The children run this same program and inherit its environment, so they find the broker
    // settings the same way.
    const QString self = QCoreApplication::applicationFilePath();
    for (const int size : { 100, 500 }) {
        Figure peer, oursProcess, oursCall, oursConnected;
        auto child = [&](bool connected) {
            QProcess process;
            QElapsedTimer timer;
            timer.start();
            QStringList arguments { QStringLiteral("--page-child"), topic, QString::number(size) };
            if (connected)
                arguments.append(QStringLiteral("connected"));
            process.start(self, arguments);
            process.waitForFinished(60000);
            // A connected child spends part of its life connecting the admin client, so its
            // process time would not compare with kcat's and is not recorded.
            if (!connected)
                oursProcess.add(msSince(timer));
            // Only the last line is parsed, so earlier output does no harm. A child that printed
            // no page line adds nothing to the figures timed from the call.
            const QList<QByteArray> line = process.readAllStandardOutput().trimmed().split('\n').last().split(' ');
            if (line.value(0) == "page")
                (connected ? oursConnected : oursCall).add(line.value(1).toDouble());
        };
        for (int round = 0; round < repeat; ++round) {
            auto theirs = [&] { peer.add(runShell(kcat + QStringLiteral("-o beginning -c %1").arg(size)).totalMs); };
            // Odd rounds run the three in reverse order, so none of them regularly profits from
            // what the one before it left in the broker's caches.
            if (round % 2 == 0) {
                theirs();
                child(false);
                child(true);
            } else {
                child(true);
                child(false);
                theirs();
            }
        }
        const QByteArray name = "fresh first page of " + QByteArray::number(size);
        // All three rows are set against the same kcat figure, the time of its whole process.
        printRow(QByteArray(name + " (process)").constData(), peer, oursProcess, "ms", "ratio <= 1");
        printRow(QByteArray(name + " (from the call)").constData(), peer, oursCall, "ms", "ratio <= 1");
        printRow(QByteArray(name + " (connected)").constData(), peer, oursConnected, "ms", "ratio <= 1");
    }
    return 0;
}

int rssChild(const QString& bootstrap, const QString& topic, int count)
{
    Engine engine(bootstrap);
    // A first small query loads what every query needs, so that "before" counts it.
    runQuery(engine.earliest(topic, 1));
    const qint64 before = statusKb("VmRSS:");
    QList<pt::model::TopicMessageEventDTO> page;
    // One page takes all the records, and collectList keeps them in memory together, which is the
    // state whose peak is wanted.
    engine.pageSize = count;
    page = engine.service
               ->loadMessages(engine.cluster, topic,
                   ConsumerPosition::create(PollingModeDTO::EARLIEST, topic, {}, {}, {}), {}, kSerde, kSerde)
               .collectList();
    // VmHWM is the highest resident size since the process began and does not fall again. That is
    // why each figure needs a new process. The parent expects exactly the four words printed next.
    const qint64 peak = statusKb("VmHWM:");
    std::printf("rss %lld %lld %lld\n", before, peak, qint64(page.size()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const tests::KitEnvironment kit(qEnvironmentVariable("ORVANTA_KIT_ENV"));
    const QString bootstrap = kit.value(QStringLiteral("KAFKA_PLAINTEXT"));
    if (bootstrap.isEmpty()) {
        std::fprintf(stderr, "no broker: set ORVANTA_KIT_ENV (%s)\n", qPrintable(kit.loadError()));
        return 2;
    }
    // The child modes are handled before the other options, so a child writes no topics of its
    // own. Both need two values after the flag.
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--rss-child")); at >= 0 && at + 2 < arguments.size())
        return rssChild(bootstrap, arguments.at(at + 1), arguments.at(at + 2).toInt());
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--page-child")); at >= 0 && at + 2 < arguments.size())
        return pageChild(bootstrap, arguments.at(at + 1), arguments.at(at + 2).toInt(),
            arguments.value(at + 3) == QStringLiteral("connected"));

    const int records = argument(arguments, QStringLiteral("--records"), 1'000'000);
    const int partitions = argument(arguments, QStringLiteral("--partitions"), 3);
    // At least one round runs, even for a repeat of 0 or less.
    const int repeat = std::max(1, argument(arguments, QStringLiteral("--repeat"), 3));
    const int memoryRecords = argument(arguments, QStringLiteral("--memory-records"), 100'000);
    // With --topics STAMP the topics an earlier run wrote (and printed) are read again.
    const qsizetype reuseAt = arguments.indexOf(QStringLiteral("--topics"));
    const bool reuse = reuseAt >= 0 && reuseAt + 1 < arguments.size();
    // A new run takes the current time in milliseconds as its stamp, which gives it topics of its
    // own. The stamp is printed below so that a later run can pass it to --topics.
    const QString stamp = reuse ? arguments.at(reuseAt + 1) : QString::number(QDateTime::currentMSecsSinceEpoch());
    const QString topic = QStringLiteral("bench-") + stamp;
    const QString bigTopic = QStringLiteral("bench-1k-") + stamp;
    QElapsedTimer timer;
    timer.start();
    // With reuse the fill is skipped. The record counts still come from this command line, so they
    // should match those of the run that wrote the topics: they set the page sizes and the
    // expected totals. A value of 90 bytes and a key of up to 10 make the 100 bytes reported
    // below.
    if (!reuse
        && (!fill(bootstrap, topic, records, partitions, 90)
            || !fill(bootstrap, bigTopic, memoryRecords, partitions, 1000))) {
        std::fprintf(stderr, "could not write the records\n");
        return 1;
    }
    std::printf(
        "%s %d records of 100 bytes and %d of 1 KB over %d partitions in %lld ms (--topics %s); %d runs each\n\n",
        reuse ? "reading" : "wrote", records, memoryRecords, partitions, timer.elapsed(), qPrintable(stamp), repeat);

    if (arguments.contains(QStringLiteral("--fresh-pages"))) {
        std::printf(
            "%-34s %21s   %21s  %7s  %-8s %s\n", "", "kcat min / median", "ours min / median", "ratio", "unit", "goal");
        return freshPages(bootstrap, topic, repeat);
    }
    Engine engine(bootstrap);
    // --full-only: our full read alone, for a profiler.
    if (arguments.contains(QStringLiteral("--full-only"))) {
        for (int round = 0; round < repeat; ++round) {
            // The page size equals the number of records, so the whole topic is read as one page.
            const Run full = runQuery(engine.earliest(topic, records));
            std::printf("full read: %.1f ms, first record %.1f ms, %lld records\n", full.totalMs, full.firstRecordMs,
                full.messages);
        }
        return 0;
    }
    const QString kcat = QStringLiteral("kcat -C -b %1 -t %2 -q -e ").arg(bootstrap, topic);
    // As a substring this matches key-99999 and key-999990 to key-999999, 11 keys out of the
    // default million. The values consist of the letter v and cannot match.
    const QString needle = QStringLiteral("key-99999");

    Figure kcatFull, oursFull, kcatFirst, oursFirst, kcatPage100, oursPage100, kcatPage500, oursPage500;
    Figure kcatNext, oursNext, kcatGrep, oursGrep, oursLookup;
    qint64 fullMessages = 0;
    qint64 filteredMessages = 0;
    for (int round = 0; round < repeat; ++round) {
        // kcat first in even rounds, ours first in odd ones.
        const bool peerFirst = round % 2 == 0;
        // Runs one measurement of each side, in an order fixed for the round, so neither side
        // regularly reads records that the other has just brought into the broker's cache.
        auto both = [peerFirst](const std::function<void()>& peer, const std::function<void()>& ours) {
            if (peerFirst) {
                peer();
                ours();
            } else {
                ours();
                peer();
            }
        };
        both([&] { kcatFull.add(runShell(kcat + QStringLiteral("-o beginning -f '%k %s\\n'")).totalMs); },
            [&] {
                // One read fills two figures, the full time and the time to the first record; kcat
                // needs a run of its own for the second.
                const Run full = runQuery(engine.earliest(topic, records));
                oursFull.add(full.totalMs);
                oursFirst.add(full.firstRecordMs);
                fullMessages = full.messages;
            });
        kcatFirst.add(runShell(kcat + QStringLiteral("-o beginning -f '%k %s\\n'"), true).firstRecordMs);
        both([&] { kcatPage100.add(runShell(kcat + QStringLiteral("-o beginning -c 100")).totalMs); },
            [&] { oursPage100.add(runQuery(engine.earliest(topic, 100)).totalMs); });
        both([&] { kcatPage500.add(runShell(kcat + QStringLiteral("-o beginning -c 500")).totalMs); },
            [&] { oursPage500.add(runQuery(engine.earliest(topic, 500)).totalMs); });
        // The topic look-up a page starts with (its own client); it runs while the page's consumer connects.
        {
            QElapsedTimer lookup;
            lookup.start();
            // The answer is dropped, as only the time counts. The figure has no kcat counterpart,
            // so its row shows a ratio of 0.
            engine.access->describeTopic(engine.cluster, topic);
            oursLookup.add(double(lookup.nsecsElapsed()) / 1e6);
        }
        // Ten pages of 500 by cursor; kcat reads the same amount as ten processes.
        both(
            [&] {
                // Each process starts at an offset of partition 0, from 500 up to 5000, and stops
                // after 500 records. The time of each is one value of the figure, just as each
                // page is on our side.
                for (int page = 1; page <= 10; ++page)
                    kcatNext.add(runShell(kcat + QStringLiteral("-p 0 -o %1 -c 500").arg(page * 500)).totalMs);
            },
            [&] {
                // The first page supplies the starting cursor and is not counted. Each later page
                // brings the cursor for the next, and the loop ends early if a page has none. The
                // page size stays at the 500 set by this call.
                Run page = runQuery(engine.earliest(topic, 500));
                for (int i = 0; i < 10 && page.cursor; ++i) {
                    const QString id = *page.cursor;
                    page = runQuery([&] { return engine.service->loadMessages(engine.cluster, topic, id); });
                    oursNext.add(page.totalMs);
                }
            });
        both(
            [&] {
                // The shell runs the pipeline, so the time lasts until grep has seen all of kcat's
                // output.
                kcatGrep.add(runShell(kcat + QStringLiteral("-o beginning -f '%k %s\\n' | grep -F ") + needle).totalMs);
            },
            [&] {
                // The page size is the full record count, so the page cannot fill up before the
                // filter has seen the whole topic.
                const Run filtered = runQuery(engine.earliest(topic, records, needle));
                oursGrep.add(filtered.totalMs);
                filteredMessages = filtered.messages;
            });
    }

    std::printf(
        "%-34s %21s   %21s  %7s  %-8s %s\n", "", "kcat min / median", "ours min / median", "ratio", "unit", "goal");
    printRow("full read", kcatFull, oursFull, "ms", "ratio <= 1.1");
    printRow("first record of the full read", kcatFirst, oursFirst, "ms", "ours < 100 ms");
    printRow("first page of 100", kcatPage100, oursPage100, "ms", "ours < 50 ms");
    printRow("first page of 500", kcatPage500, oursPage500, "ms", "ours < 50 ms");
    printRow("page of 500 by cursor", kcatNext, oursNext, "ms", "");
    printRow("topic look-up (overlapped in a page)", Figure(), oursLookup, "ms", "");
    printRow("filtered scan (kcat | grep)", kcatGrep, oursGrep, "ms", "ratio <= 1.5");
    std::printf(
        "(full read: %lld of %d records; filtered scan: %lld matches)\n", fullMessages, records, filteredMessages);

    // This part needs no broker: it decodes one sample 200000 times per round. kcat has no
    // counterpart, so its columns show a dash.
    Figure avro;
    for (int round = 0; round < repeat; ++round)
        avro.add(benchmark::avroRecordsPerSecond(200000));
    std::printf("%-34s %21s   %10.0f %10.0f  %7s  %-8s %s\n", "Avro through the registry serde", "-", avro.min(),
        avro.median(), "", "rec/s", ">= 400000 per core");

    // Peak memory in a process of its own, and kcat's for the same records.
    Figure oursRss, kcatRss;
    // The divisor for both memory figures: 1000 bytes of value and about 10 of key per record. For
    // 100000 records that is 101000000 / 1024, about 98633 KB.
    const double payloadKb = double(memoryRecords) * (1000 + 10) / 1024.0;
    for (int round = 0; round < repeat; ++round) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--rss-child"), bigTopic, QString::number(memoryRecords) });
        child.waitForFinished(10 * 60 * 1000);
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
        // A child that failed or printed something else is left out. With 40000 KB before and a
        // peak of 138633 KB, the growth of 98633 KB gives a figure of about 1.0.
        if (fields.size() == 4 && fields[0] == "rss")
            oursRss.add(double(fields[2].toLongLong() - fields[1].toLongLong()) / payloadKb);
        QProcess peer;
        // The time command writes the peak resident size in KB to the error stream after kcat has
        // ended, so the last line there is the figure, whatever kcat wrote before it. kcat's own
        // output is discarded inside the shell.
        peer.start(QStringLiteral("sh"),
            { QStringLiteral("-c"),
                QStringLiteral("/usr/bin/time -f %M kcat -C -b %1 -t %2 -q -e -o beginning "
                               "-f '%k %s\\n' > /dev/null")
                    .arg(bootstrap, bigTopic) });
        peer.waitForFinished(10 * 60 * 1000);
        kcatRss.add(peer.readAllStandardError().trimmed().split('\n').last().toDouble() / payloadKb);
    }
    // The two sides are measured differently, growth for ours and the whole process for kcat, so
    // no ratio is printed.
    std::printf("%-34s %10.2f %10.2f   %10.2f %10.2f  %7s  %-8s %s\n", "peak memory / size of the records",
        kcatRss.min(), kcatRss.median(), oursRss.min(), oursRss.median(), "", "x", "ours <= 2.0 (growth over idle)");
    std::printf("(%d records of 1 KB, %.0f MB; kcat: its whole peak, ours: the peak over the idle process)\n",
        memoryRecords, payloadKb / 1024.0);
    return 0;
}
