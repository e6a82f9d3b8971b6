// The consumer groups panel of the real application against the kit's broker
// holding 1,000 consumer groups with committed offsets: the time from opening
// the Consumers section to the filled list, from pressing the panel's refresh
// button to the reloaded list, and the longest stall of the GUI thread (1 ms
// heartbeat) while connecting, while opening the section and during a refresh.
//
//   ORVANTA_KIT_ENV=/path/kit.env bench_gui_ConsumerGroups [--groups N] [--repeat R]
//
// The topic ("bench-groups-topic", 3 partitions) and the groups
// ("bench-group-NNNN") are made before and deleted after the run.

#include "benchmark/support/GuiBenchmark.h"
#include "common/binding/ObservableList.h"
#include "e2e/support/AppHarness.h"
#include "gui/panels/consumers/ConsumersView.h"
#include "integration/support/KitEnvironment.h"
#include "logic/injector/ServiceInjector.h"
#include "logic/state/OrvantaStateManager.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <algorithm>
#include <cstdio>
#include <librdkafka/rdkafka.h>

using namespace orvanta;
using namespace orvanta::tests::benchmark;
using orvanta::tests::e2e::AppHarness;

namespace {

const char* kTopic = "bench-groups-topic";
// Shared by groupName and by both counters, so groups made here are told apart from any others the
// broker holds.
const char* kPrefix = "bench-group-";

// Pads the number with zeros to four digits: 7 gives "bench-group-0007". Creation and deletion
// both derive their names here, so the same count reaches the same groups.
QString groupName(int i)
{
    return QString::fromLatin1(kPrefix) + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Needs a producer handle, because the same client that sends the admin request also produces the
// records.
void createTopic(rd_kafka_t* admin)
{
    char error[512];
    // Three partitions match the list built in createGroups, and a replication factor of 1 lets a
    // single broker hold the topic.
    rd_kafka_NewTopic_t* topic = rd_kafka_NewTopic_new(kTopic, 3, 1, error, sizeof error);
    adminRequest(
        admin, [&](rd_kafka_queue_t* queue) { rd_kafka_CreateTopics(admin, &topic, 1, nullptr, queue); },
        RD_KAFKA_EVENT_CREATETOPICS_RESULT);
    rd_kafka_NewTopic_destroy(topic);
    // A new topic's metadata can take a moment to spread after the create request is answered, so
    // producing waits.
    QThread::sleep(2);
    // 300 records over 3 partitions make 100 for each, at offsets 0 to 99 on a new topic. That
    // keeps every offset createGroups commits within the log.
    for (int record = 0; record < 300; ++record) {
        const QByteArray value = QByteArray("record ") + QByteArray::number(record);
        // The partition is set explicitly to keep the spread exact. The value is a temporary that
        // dies with the iteration, so the copy flag makes librdkafka take its own copy.
        rd_kafka_producev(admin, RD_KAFKA_V_TOPIC(kTopic), RD_KAFKA_V_PARTITION(record % 3),
            RD_KAFKA_V_VALUE(const_cast<char*>(value.constData()), size_t(value.size())),
            RD_KAFKA_V_MSGFLAGS(RD_KAFKA_MSG_F_COPY), RD_KAFKA_V_END);
    }
    // rd_kafka_producev only queues a record; the flush waits up to 60 seconds for the deliveries.
    rd_kafka_flush(admin, 60000);
}

// Group i commits i % 100 on each partition, so the lags differ from row to row.
void createGroups(rd_kafka_t* admin, int count)
{
    // Committing offsets is enough to bring a group into being, with no consumer running. On
    // partitions of 100 records, group 250 commits 50 on each and so lags by 50 on each, 150 in
    // all.
    for (int i = 0; i < count; ++i) {
        rd_kafka_topic_partition_list_t* offsets = rd_kafka_topic_partition_list_new(3);
        for (int partition = 0; partition < 3; ++partition)
            rd_kafka_topic_partition_list_add(offsets, kTopic, partition)->offset = i % 100;
        rd_kafka_AlterConsumerGroupOffsets_t* alter
            = rd_kafka_AlterConsumerGroupOffsets_new(groupName(i).toUtf8().constData(), offsets);
        // One request per group, since librdkafka takes a single group in each call of this kind.
        adminRequest(
            admin,
            [&](rd_kafka_queue_t* queue) { rd_kafka_AlterConsumerGroupOffsets(admin, &alter, 1, nullptr, queue); },
            RD_KAFKA_EVENT_ALTERCONSUMERGROUPOFFSETS_RESULT);
        rd_kafka_AlterConsumerGroupOffsets_destroy(alter);
        rd_kafka_topic_partition_list_destroy(offsets);
    }
}

// How many groups of ours the broker lists.
int listedByBroker(rd_kafka_t* admin)
{
    // Asks the broker directly, so main can tell that the groups are visible before the
    // application starts. A poll that times out after 120 seconds yields 0, which main's loop
    // treats as not ready yet.
    rd_kafka_queue_t* queue = rd_kafka_queue_new(admin);
    rd_kafka_ListConsumerGroups(admin, nullptr, queue);
    int count = 0;
    rd_kafka_event_t* event = nullptr;
    while ((event = rd_kafka_queue_poll(queue, 120000)) != nullptr
        && rd_kafka_event_type(event) != RD_KAFKA_EVENT_LISTCONSUMERGROUPS_RESULT)
        rd_kafka_event_destroy(event);
    if (event) {
        // The listings belong to the event, so the ids are read before it is destroyed.
        size_t size = 0;
        const rd_kafka_ConsumerGroupListing_t** listings
            = rd_kafka_ListConsumerGroups_result_valid(rd_kafka_event_ListConsumerGroups_result(event), &size);
        for (size_t i = 0; i < size; ++i)
            count += QByteArray(rd_kafka_ConsumerGroupListing_group_id(listings[i])).startsWith(kPrefix) ? 1 : 0;
        rd_kafka_event_destroy(event);
    }
    rd_kafka_queue_destroy(queue);
    return count;
}

void deleteAll(rd_kafka_t* admin, int count)
{
    // Deletes in requests of at most 100 groups: a count of 250 gives batches of 100, 100 and 50.
    constexpr int kBatch = 100;
    for (int first = 0; first < count; first += kBatch) {
        std::vector<rd_kafka_DeleteGroup_t*> groups;
        for (int i = first; i < std::min(count, first + kBatch); ++i)
            groups.push_back(rd_kafka_DeleteGroup_new(groupName(i).toUtf8().constData()));
        adminRequest(
            admin,
            [&](rd_kafka_queue_t* queue) {
                rd_kafka_DeleteGroups(admin, groups.data(), groups.size(), nullptr, queue);
            },
            RD_KAFKA_EVENT_DELETEGROUPS_RESULT);
        // Frees the elements only; the array itself belongs to the vector.
        rd_kafka_DeleteGroup_destroy_array(groups.data(), groups.size());
    }
    rd_kafka_DeleteTopic_t* topic = rd_kafka_DeleteTopic_new(kTopic);
    adminRequest(
        admin, [&](rd_kafka_queue_t* queue) { rd_kafka_DeleteTopics(admin, &topic, 1, nullptr, queue); },
        RD_KAFKA_EVENT_DELETETOPICS_RESULT);
    rd_kafka_DeleteTopic_destroy(topic);
}

// Counts rows in the model rather than on screen, so rows scrolled out of view count too. Column 0
// has to show the group id.
int listedOfOurs(const QTreeView& table)
{
    int count = 0;
    for (int row = 0; row < table.model()->rowCount(); ++row)
        count += table.model()->index(row, 0).data().toString().startsWith(QLatin1String(kPrefix)) ? 1 : 0;
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object is built, because Qt picks its platform plugin
    // then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimingApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int groups = argument(arguments, QStringLiteral("--groups"), 1000);
    const int repeat = argument(arguments, QStringLiteral("--repeat"), 5);
    const QString bootstrap = orvanta::tests::KitEnvironment::instance().value(QStringLiteral("KAFKA_PLAINTEXT"));
    // Leaves before anything is made on a broker. The exit status 2 differs from the 1 returned
    // for an incomplete list.
    if (bootstrap.isEmpty()) {
        std::fprintf(stderr, "no kit: set ORVANTA_KIT_ENV\n");
        return 2;
    }

    QElapsedTimer clock;
    clock.start();
    rd_kafka_t* admin = kafkaClient(bootstrap);
    createTopic(admin);
    createGroups(admin, groups);
    // The application lists the groups once on opening: wait until the broker lists them all.
    for (int attempt = 0; attempt < 120 && listedByBroker(admin) < groups; ++attempt)
        QThread::msleep(500);
    // The time includes the fixed sleep in createTopic and the wait for the broker's listing. The
    // run goes on even when that wait runs out of attempts.
    std::printf("setup: %d groups made in %lld ms\n", groups, clock.elapsed());

    AppHarness app;
    AppHarness::Options options;
    options.clustersFile = AppHarness::clustersFile(QStringLiteral("bench"), QStringLiteral("bench"), bootstrap);
    app.start(options);
    // The clusters file names one cluster, and the at(0) that follows relies on it having been
    // loaded.
    AppHarness::waitFor([] { return store().getAllClusterConfigs().size() == 1; });
    const auto cluster = store().getAllClusterConfigs().at(0);
    int changes = 0;
    auto watch = store().getClusterConsumers(cluster)->addListener(
        [&changes](const common::binding::ListChange<pt::model::InternalConsumerGroup>&) { ++changes; });

    // Connect, open the Consumers section, wait for every group of ours. The
    // stalls are told apart: while connecting (the cluster tab and its first
    // section), and from opening the Consumers section to its filled list.
    Heartbeat heartbeat;
    heartbeat.start();
    clock.restart();
    AppHarness::connect(QStringLiteral("bench"));
    const qint64 connected = clock.elapsed();
    // Late work from connecting falls into connectStall instead of the opening figure. The connect
    // time was read before this pause and does not include it.
    QTest::qWait(1000);
    const qint64 connectStall = heartbeat.lap();
    application.record(true);
    clock.restart();
    AppHarness::openSection(QStringLiteral("bench"), QStringLiteral("Consumers"));
    gui::panels::consumers::ConsumersView* panel = nullptr;
    AppHarness::waitFor([&panel] {
        panel = AppHarness::find<gui::panels::consumers::ConsumersView>(QStringLiteral("consumerView"));
        return panel && panel->isVisible();
    });
    // The count must match exactly, so groups left by a run with a larger --groups keep it from
    // being reached. Without a panel the wait is skipped and filled stays false.
    const bool filled
        = panel && spinUntil([&] { return listedOfOurs(*panel->table()) == groups; }, std::chrono::seconds(300));
    // repaint() paints before it returns, where update() would only queue the painting, so the
    // time read next includes it.
    if (panel)
        panel->table()->viewport()->repaint();
    const qint64 toFilled = clock.elapsed();
    const qint64 openStall = heartbeat.stop();
    application.record(false);
    std::printf(
        "connect: connected after %lld ms; longest GUI stall while connecting %lld ms\n", connected, connectStall);
    std::printf("open: list filled with %d rows (%d of ours%s) %lld ms after opening the section; longest GUI stall "
                "%lld ms (%s)\n",
        panel ? panel->table()->model()->rowCount() : 0, panel ? listedOfOurs(*panel->table()) : 0,
        filled ? "" : ", INCOMPLETE", toFilled, openStall, qPrintable(application.longest()));
    // Lets work that follows the first fill settle, so it does not count towards the first
    // refresh.
    QTest::qWait(1500);

    QList<qint64> refresh;
    QList<qint64> refreshStall;
    // Runs only after a complete fill, which also guarantees that panel is not null here.
    for (int run = 0; filled && run < repeat; ++run) {
        // Taken before the click, since click() runs its handlers before returning and a change
        // made there would otherwise be missed. Comparing with a snapshot also ignores the changes
        // counted while the list first filled.
        const int before = changes;
        heartbeat.start();
        clock.restart();
        panel->refreshButton()->click();
        spinUntil([&] { return changes > before; }, std::chrono::seconds(300));
        panel->table()->viewport()->repaint();
        refresh << clock.elapsed();
        // Stalls until the mask is gone as well.
        QTest::qWait(300);
        refreshStall << heartbeat.stop();
    }
    std::printf("refresh (button to reloaded list painted): %s\n", qPrintable(figures(refresh)));
    std::printf("longest GUI stall during a refresh: %s\n", qPrintable(figures(refreshStall)));

    // Ends the counting before the application shuts down, so changes made while stopping no
    // longer reach the listener.
    watch.unsubscribe();
    app.stop();
    clock.restart();
    // Takes the same count as createGroups, so each group made is named again for deletion. The
    // clock restarts after the application has stopped and times the deletion alone.
    deleteAll(admin, groups);
    rd_kafka_destroy(admin);
    std::printf("teardown: groups and topic deleted in %lld ms\n", clock.elapsed());
    // An incomplete list fails the run, but only after the topic and groups have been cleaned up.
    return filled ? 0 : 1;
}
