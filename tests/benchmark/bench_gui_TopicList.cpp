// The topic list of the real application against the kit's broker holding a
// few thousand topics with messages: the time from the tool bar's Connect to
// the filled list, from pressing the list's refresh button to the reloaded
// list, the longest stall of the GUI thread (1 ms heartbeat) while a list
// loads, and the filter latency (last keystroke to the filtered rows painted,
// of which 200 ms are the filter's debounce). It names the longest event
// deliveries of a refresh and times the store taking a freshly loaded list.
//
//   ORVANTA_KIT_ENV=/path/kit.env bench_gui_TopicList [--topics N] [--repeat R]
//
// The topics (one partition each, "bench-list-NNNN") are made before and
// deleted after the run.

#include "benchmark/support/GuiBenchmark.h"
#include "common/binding/ObservableList.h"
#include "e2e/support/AppHarness.h"
#include "gui/panels/topics/TopicsListView.h"
#include "gui/shell/MainToolBar.h"
#include "integration/support/KitEnvironment.h"
#include "logic/injector/ServiceInjector.h"
#include "logic/kafka/KafkaWrapperService.h"
#include "logic/state/OrvantaStateManager.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <algorithm>
#include <cstdio>
#include <librdkafka/rdkafka.h>
#include <thread>

using namespace orvanta;
using namespace orvanta::tests::benchmark;
using orvanta::tests::e2e::AppHarness;

namespace {

// Fills a broker with generated topics, starts the application on a configuration with that one
// cluster, and drives its widgets as a user would. Topic names depend only on an index, so
// creating, producing and deleting agree on them as long as they get the same count. Waiting is
// done by running the event loop until a condition on the store or a widget holds, while a
// heartbeat on the same thread records the gaps. The phases build on each other: the connect phase
// finds the list view that the refresh and filter phases use, and the topics are deleted only
// after the application has stopped.
const char* kPrefix = "bench-list-";

// Pads the number to at least four digits: 7 gives bench-list-0007, while 12345 keeps all five.
QString topicName(int i)
{
    return QString::fromLatin1(kPrefix) + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Sends the topics in groups of 250, so the default 2,000 take eight requests, one after the
// other. Each topic gets one partition and a replication factor of 1, which a single broker can
// serve.
void createTopics(rd_kafka_t* admin, int count)
{
    constexpr int kBatch = 250;
    for (int first = 0; first < count; first += kBatch) {
        std::vector<rd_kafka_NewTopic_t*> topics;
        char error[512];
        for (int i = first; i < std::min(count, first + kBatch); ++i) {
            topics.push_back(rd_kafka_NewTopic_new(topicName(i).toUtf8().constData(), 1, 1, error, sizeof error));
        }
        adminRequest(
            admin,
            [&](rd_kafka_queue_t* queue) {
                rd_kafka_CreateTopics(admin, topics.data(), topics.size(), nullptr, queue);
            },
            RD_KAFKA_EVENT_CREATETOPICS_RESULT);
        // The request refers to these objects, so they are released only after adminRequest has
        // returned.
        rd_kafka_NewTopic_destroy_array(topics.data(), topics.size());
    }
}

// Rebuilds the names from the index, so the count must be the one given to createTopics; a smaller
// one would leave topics on the broker.
void deleteTopics(rd_kafka_t* admin, int count)
{
    constexpr int kBatch = 250;
    for (int first = 0; first < count; first += kBatch) {
        std::vector<rd_kafka_DeleteTopic_t*> topics;
        for (int i = first; i < std::min(count, first + kBatch); ++i) {
            topics.push_back(rd_kafka_DeleteTopic_new(topicName(i).toUtf8().constData()));
        }
        adminRequest(
            admin,
            [&](rd_kafka_queue_t* queue) {
                rd_kafka_DeleteTopics(admin, topics.data(), topics.size(), nullptr, queue);
            },
            RD_KAFKA_EVENT_DELETETOPICS_RESULT);
        rd_kafka_DeleteTopic_destroy_array(topics.data(), topics.size());
    }
}

// Topic i gets i % 20 records, so the counts differ from row to row.
void produce(rd_kafka_t* producer, int count)
{
    // For 2,000 topics this makes 100 × 190 = 19,000 records. Topics 0, 20, 40 and so on stay
    // empty.
    for (int i = 0; i < count; ++i) {
        const QByteArray topic = topicName(i).toUtf8();
        for (int record = 0; record < i % 20; ++record) {
            const QByteArray value = QByteArray("record ") + QByteArray::number(record);
            // The copy flag makes the client take its own copy of the value, which is gone after
            // this pass of the loop. A full local queue is the one result that leads to another
            // try: the poll gives it up to 50 ms to drain, then the same record is offered again.
            while (rd_kafka_producev(producer, RD_KAFKA_V_TOPIC(topic.constData()),
                       RD_KAFKA_V_VALUE(const_cast<char*>(value.constData()), size_t(value.size())),
                       RD_KAFKA_V_MSGFLAGS(RD_KAFKA_MSG_F_COPY), RD_KAFKA_V_END)
                == RD_KAFKA_RESP_ERR__QUEUE_FULL) {
                rd_kafka_poll(producer, 50);
            }
        }
        rd_kafka_poll(producer, 0);
    }
    // Producing only queues the records, so this waits up to two minutes for them to be delivered
    // before the application starts to read the topics.
    rd_kafka_flush(producer, 120000);
}

// Counts by name in the first column, so other topics on the broker do not disturb the result. It
// walks the whole model on each call, and the wait for the filled list calls it repeatedly, so
// that cost is part of the measured time.
int listedOfOurs(const QTableView& table)
{
    int count = 0;
    for (int row = 0; row < table.model()->rowCount(); ++row) {
        count += table.model()->index(row, 0).data().toString().startsWith(QLatin1String(kPrefix)) ? 1 : 0;
    }
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimingApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int topics = argument(arguments, QStringLiteral("--topics"), 2000);
    const int repeat = argument(arguments, QStringLiteral("--repeat"), 5);
    const auto& kit = orvanta::tests::KitEnvironment::instance();
    const QString bootstrap = kit.value(QStringLiteral("KAFKA_PLAINTEXT"));
    // Ends before anything is created on a broker. The code 2 sets a missing kit apart from the 1
    // of an incomplete list.
    if (bootstrap.isEmpty()) {
        std::fprintf(stderr, "no kit: set ORVANTA_KIT_ENV\n");
        return 2;
    }

    QElapsedTimer clock;
    clock.start();
    // One handle serves the whole run: it creates the topics, produces the records and deletes the
    // topics at the end.
    rd_kafka_t* admin = kafkaClient(bootstrap, { { "linger.ms", "20" } });
    createTopics(admin, topics);
    // This pause is part of the printed setup time.
    QThread::sleep(2);
    produce(admin, topics);
    std::printf("setup: %d topics made and filled in %lld ms\n", topics, clock.elapsed());

    AppHarness app;
    AppHarness::Options options;
    options.clustersFile = "{ \"version\" : \"1.0\", \"clusters\" : [ { \"id\" : \"bench\", \"clusterProperties\" : "
                           "{ \"name\" : \"bench\", \"bootstrapServers\" : \""
        + bootstrap.toUtf8() + "\" } } ] }";
    app.start(options);
    // The configuration must have reached the store before its first entry is taken below.
    AppHarness::waitFor([] { return store().getAllClusterConfigs().size() == 1; });
    const auto cluster = store().getAllClusterConfigs().at(0);
    auto* tree = AppHarness::find<QTreeView>(QStringLiteral("clusterTree"));
    const QModelIndex clusterRow = tree->model()->index(0, 0);
    tree->setCurrentIndex(clusterRow);
    // Connect is triggered only once the selection in the tree has become the store's active
    // cluster.
    AppHarness::waitFor([] { return store().activeClusterProperty().get().has_value(); });

    Heartbeat heartbeat;
    int changes = 0;
    // Registered before connecting, so the first load is counted too. The listener writes to a
    // local variable by reference and is therefore unsubscribed before main ends.
    auto watch = store().getClusterTopics(cluster)->addListener(
        [&changes](const common::binding::ListChange<pt::model::InternalTopic>&) { ++changes; });

    // Connect, open the Topics section, wait for every topic of ours.
    heartbeat.start();
    clock.restart();
    AppHarness::find<gui::shell::MainToolBar>(QStringLiteral("mainToolBar"))->connectAction()->trigger();
    AppHarness::waitFor([&cluster] { return cluster.getSuccessfulConnect()->get(); }, std::chrono::seconds(60));
    const qint64 connected = clock.elapsed();
    // The section rows are children of the cluster row, so the tree has to be expanded before one
    // of them is selected.
    AppHarness::waitFor([tree, clusterRow] { return tree->isExpanded(clusterRow); });
    tree->setCurrentIndex(tree->model()->index(2, 0, clusterRow));
    gui::panels::topics::TopicsListView* list = nullptr;
    // The view may not exist yet, so the lookup is repeated and its result checked for null before
    // visibility is asked.
    AppHarness::waitFor([&list] {
        list = AppHarness::find<gui::panels::topics::TopicsListView>(QStringLiteral("topicsListView"));
        return list && list->isVisible();
    });
    // Needs the exact number of generated topics. If two minutes pass first, the run goes on, but
    // the output says INCOMPLETE and the exit code is 1.
    const bool filled = spinUntil([&] { return listedOfOurs(*list->table()) == topics; }, std::chrono::seconds(120));
    // Paints at once instead of posting an update, so the time read next includes the painting.
    list->table()->viewport()->repaint();
    const qint64 toFilled = clock.elapsed();
    const qint64 connectStall = heartbeat.stop();
    std::printf("connect: connected after %lld ms; list filled with %d rows (%d of ours%s) %lld ms after Connect; "
                "longest GUI stall %lld ms\n",
        connected, list->table()->model()->rowCount(), listedOfOurs(*list->table()), filled ? "" : ", INCOMPLETE",
        toFilled, connectStall);
    // The masks and notifications of the first load settle.
    QTest::qWait(1500);

    Figures refresh;
    Figures refreshStall;
    for (int run = 0; run < repeat; ++run) {
        // Read before the click, so that a change arriving early is not missed. The wait asks for
        // any higher count, as one refresh may report several changes.
        const int before = changes;
        application.record(true);
        heartbeat.start();
        clock.restart();
        list->refreshButton()->click();
        spinUntil([&] { return changes > before; }, std::chrono::seconds(120));
        list->table()->viewport()->repaint();
        // Taken before the 300 ms wait, which belongs to the stall figure only.
        refresh.add(clock.elapsed());
        // Stalls until the mask is gone as well.
        QTest::qWait(300);
        // A gap is recorded when the next tick arrives, so the wait above also lets the gap left
        // by the repaint be counted.
        refreshStall.add(heartbeat.stop());
        application.record(false);
        // Recording starts with an empty list in each run and keeps it when switched off, so this
        // describes the last refresh alone.
        if (run == repeat - 1) {
            std::printf("longest event deliveries of the last refresh: %s\n", qPrintable(application.longest()));
        }
    }
    {
        // Where the GUI thread's share of a refresh goes: the store taking a
        // freshly loaded list, with the topic list following it.
        auto* facade = &logic::injector::ServiceInjector::instance().getKafkaWrapperService();
        QList<pt::model::InternalTopic> fresh;
        // Loading runs on its own thread and is joined before the clock restarts, so it is not
        // timed. A result without a value leaves the list empty.
        std::thread load([&] { fresh = facade->getTopics(cluster, false).getValue().value_or(fresh); });
        load.join();
        clock.restart();
        store().setClusterTopics(cluster, fresh);
        // Restarting returns the time the store took and begins the next measurement, so the
        // figure printed after it covers the event processing alone.
        const qint64 storeTook = clock.restart();
        QCoreApplication::processEvents();
        std::printf("store takes a fresh list of %lld topics in %lld ms (then events %lld ms)\n",
            qlonglong(fresh.size()), storeTook, clock.elapsed());
    }
    std::printf("refresh (button to reloaded list painted): %s\n", qPrintable(refresh.text()));
    std::printf("longest GUI stall during a refresh: %s\n", qPrintable(refreshStall.text()));

    // Filter latency: from the last keystroke to the filtered rows painted.
    Figures filter;
    Figures filterStall;
    // Among the default 2,000 names, and leaving letter case aside, the first three texts narrow
    // step by step: 1,000 contain list-1, 100 contain list-19 and one contains list-1999. The
    // fourth occurs in none.
    const QStringList texts { QStringLiteral("LIST-1"), QStringLiteral("list-19"), QStringLiteral("list-1999"),
        QStringLiteral("no such topic"), QString() };
    for (int run = 0; run < repeat; ++run) {
        for (const QString& text : texts) {
            heartbeat.start();
            clock.restart();
            list->filterField()->setText(text);
            // The field changes at once but the list's filter text follows after the debounce, so
            // it is the latter that is waited for.
            spinUntil([&] { return list->filterText() == text; }, std::chrono::seconds(5));
            list->table()->viewport()->repaint();
            filter.add(clock.elapsed());
            filterStall.add(heartbeat.stop());
        }
    }
    std::printf("filter (last keystroke to rows painted, 200 ms debounce included; %lld texts of %d rows): %s\n",
        qlonglong(texts.size()), list->table()->model()->rowCount(), qPrintable(filter.text()));
    std::printf("longest GUI stall while filtering: %s\n", qPrintable(filterStall.text()));

    // Ends the counting before the application shuts down.
    watch.unsubscribe();
    app.stop();
    clock.restart();
    // The application has stopped by now, so it does not see its topics vanish.
    deleteTopics(admin, topics);
    rd_kafka_destroy(admin);
    std::printf("teardown: topics deleted in %lld ms\n", clock.elapsed());
    // Only the first fill decides the result; slow refreshes or filters do not fail the run.
    return filled ? 0 : 1;
}
