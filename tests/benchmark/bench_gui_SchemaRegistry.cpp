// The Schema Registry panel of the real application against the kit's
// registry holding many subjects of several versions each: the time from
// choosing the navigator's Schema Registry section of a connected cluster to
// the filled subjects table, from the panel's refresh to the reloaded table,
// the filter latency (last keystroke to the filtered rows painted, of which
// 200 ms are the filter's pause), and the longest stall of the GUI thread
// (1 ms heartbeat) during each, with the longest event deliveries named.
//
//   ORVANTA_KIT_ENV=/path/kit.env bench_gui_SchemaRegistry [--subjects N] [--versions V] [--repeat R] [--keep]
//                                                          [--at-once N]
//
// The subjects ("bench-sr-NNNN", Avro records gaining a field with a default
// per version) are registered with curl before the run and deleted after it
// (soft, then hard) unless --keep is given; registering them again is
// harmless, the registry keeps an identical schema's version.

#include "benchmark/support/GuiBenchmark.h"
#include "common/binding/ObservableList.h"
#include "e2e/support/AppHarness.h"
#include "gui/panels/registry/SchemaRegistryView.h"
#include "gui/panels/registry/SchemaRegistryViewModel.h"
#include "gui/panels/registry/SchemaTableModels.h"
#include "gui/shell/MainToolBar.h"
#include "integration/support/KitEnvironment.h"
#include "logic/injector/ServiceInjector.h"
#include "logic/state/OrvantaStateManager.h"
#include "pt/service/SchemaRegistryService.h"
#include "pt/sr/api/RestTransport.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>
#include <algorithm>
#include <cstdio>

using namespace orvanta;
using namespace orvanta::tests::benchmark;
using gui::panels::registry::SchemaRegistryView;
using orvanta::tests::e2e::AppHarness;

namespace {

const char* kPrefix = "bench-sr-";

QString subjectName(int i)
{
    return QString::fromLatin1(kPrefix) + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
}

// A string in double quotes for a curl config file.
QByteArray quoted(const QByteArray& text)
{
    QByteArray out = text;
    out.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + out + '"';
}

// Version v (1-based) of subject i: a record with v - 1 optional fields, so
// every version reads the data of every other one.
QByteArray schemaBody(int i, int version)
{
    QByteArray schema = "{\"type\":\"record\",\"name\":\"Bench" + QByteArray::number(i)
        + "\",\"namespace\":\"bench\",\"fields\":[{\"name\":\"id\",\"type\":\"long\"}";
    for (int field = 1; field < version; ++field) {
        schema += ",{\"name\":\"f" + QByteArray::number(field) + "\",\"type\":\"string\",\"default\":\"\"}";
    }
    schema += "]}";
    QByteArray escaped = schema;
    escaped.replace('"', "\\\"");
    return "{\"schema\":\"" + escaped + "\"}";
}

struct Request
{
    QByteArray method;
    QString url;
    QByteArray body;
};

// Sends the requests one after the other with one curl process over
// loopback (the kit's registry times out on concurrent registrations); the
// number answered with a 2xx status.
int send(const QList<Request>& requests)
{
    QByteArray config;
    for (const Request& request : requests) {
        if (!config.isEmpty()) {
            config += "next\n";
        }
        config += "url = " + quoted(request.url.toUtf8()) + "\nrequest = " + quoted(request.method) + "\n";
        if (!request.body.isEmpty()) {
            config += "header = \"Content-Type: application/vnd.schemaregistry.v1+json\"\ndata-binary = "
                + quoted(request.body) + "\n";
        }
        config += "output = \"/dev/null\"\nwrite-out = \"%{http_code}\\n\"\n";
    }
    QProcess curl;
    curl.start(QStringLiteral("curl"),
        { QStringLiteral("-s"), QStringLiteral("--no-progress-meter"), QStringLiteral("--max-time"),
            QStringLiteral("60"), QStringLiteral("-K"), QStringLiteral("-") });
    curl.write(config);
    curl.closeWriteChannel();
    if (!curl.waitForFinished(600000)) {
        curl.kill();
        curl.waitForFinished();
        return 0;
    }
    int ok = 0;
    for (const QByteArray& line : curl.readAllStandardOutput().split('\n')) {
        ok += line.startsWith('2') ? 1 : 0;
    }
    return ok;
}

// Registers version by version, every subject's next version in one round.
int seed(const QString& registry, int subjects, int versions)
{
    int ok = 0;
    for (int version = 1; version <= versions; ++version) {
        QList<Request> round;
        for (int i = 0; i < subjects; ++i) {
            round.append(
                { "POST", registry + QStringLiteral("/subjects/") + subjectName(i) + QStringLiteral("/versions"),
                    schemaBody(i, version) });
        }
        ok += send(round);
    }
    return ok;
}

void removeSubjects(const QString& registry, int subjects)
{
    for (const QString& suffix : { QString(), QStringLiteral("?permanent=true") }) {
        QList<Request> round;
        for (int i = 0; i < subjects; ++i) {
            round.append({ "DELETE", registry + QStringLiteral("/subjects/") + subjectName(i) + suffix, {} });
        }
        send(round);
    }
}

int listedOfOurs(const QTableView& table)
{
    int count = 0;
    for (int row = 0; row < table.model()->rowCount(); ++row) {
        count += table.model()->index(row, 0).data().toString().startsWith(QLatin1String(kPrefix)) ? 1 : 0;
    }
    return count;
}

QModelIndex childTitled(const QAbstractItemModel& model, const QModelIndex& parent, const QString& title)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (index.data().toString() == title) {
            return index;
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    TimingApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int subjects = std::clamp(argument(arguments, QStringLiteral("--subjects"), 1000), 1, 9999);
    const int versions = std::clamp(argument(arguments, QStringLiteral("--versions"), 5), 1, 50);
    const int repeat = std::max(1, argument(arguments, QStringLiteral("--repeat"), 5));
    const bool keep = arguments.contains(QStringLiteral("--keep"));
    const auto& kit = orvanta::tests::KitEnvironment::instance();
    const QString bootstrap = kit.value(QStringLiteral("KAFKA_PLAINTEXT"));
    const QString registry = kit.value(QStringLiteral("SCHEMA_REGISTRY_URL"));
    if (bootstrap.isEmpty() || registry.isEmpty()) {
        std::fprintf(stderr, "no kit with a registry: set ORVANTA_KIT_ENV\n");
        return 2;
    }

    QElapsedTimer clock;
    clock.start();
    const int registered = seed(registry, subjects, versions);
    std::printf(
        "setup: %d of %d registrations answered 2xx in %lld ms\n", registered, subjects * versions, clock.elapsed());
    if (registered != subjects * versions) {
        removeSubjects(registry, subjects);
        return 1;
    }

    AppHarness app;
    AppHarness::Options options;
    options.clustersFile
        = AppHarness::clustersFile(QStringLiteral("bench-sr"), QStringLiteral("bench"), bootstrap, registry);
    if (!app.start(options)) {
        std::fprintf(stderr, "the application did not start\n");
        return 1;
    }
    if (!AppHarness::connect(QStringLiteral("bench"))) {
        std::fprintf(stderr, "the cluster did not connect\n");
        return 1;
    }
    const auto cluster = *store().activeClusterProperty().get();
    auto* tree = AppHarness::find<QTreeView>(QStringLiteral("clusterTree"));
    QModelIndex clusterRow;
    for (int row = 0; row < tree->model()->rowCount(); ++row) {
        if (tree->model()->index(row, 0).data().toString() == QStringLiteral("bench")) {
            clusterRow = tree->model()->index(row, 0);
        }
    }
    const QModelIndex section = childTitled(*tree->model(), clusterRow, QStringLiteral("Schema Registry"));
    if (!section.isValid()) {
        std::fprintf(stderr, "no Schema Registry section\n");
        return 1;
    }
    // The connection's own work settles first.
    QTest::qWait(1500);

    Heartbeat heartbeat;
    int changes = 0;
    auto watch = store().getLatestSchemas(cluster)->addListener(
        [&changes](const common::binding::ListChange<pt::sr::model::SubjectWithCompatibilityLevel>&) { ++changes; });

    // Choose the section, wait for every subject of ours in the table.
    application.record(true);
    heartbeat.start();
    clock.restart();
    tree->setCurrentIndex(section);
    SchemaRegistryView* panel = nullptr;
    // Chosen again, as a user clicks again, when no panel shows after a while.
    int chosenAgain = 0;
    QElapsedTimer sinceChoice;
    sinceChoice.start();
    spinUntil(
        [&] {
            panel = AppHarness::find<SchemaRegistryView>(QStringLiteral("schemaRegistryView"));
            if ((!panel || !panel->isVisible()) && sinceChoice.elapsed() > 3000) {
                ++chosenAgain;
                tree->setCurrentIndex(clusterRow);
                tree->setCurrentIndex(section);
                sinceChoice.restart();
            }
            return panel && panel->isVisible();
        },
        std::chrono::seconds(30));
    const qint64 shown = clock.elapsed();
    const qint64 buildStall = heartbeat.lap();
    const QString buildEvents = application.longest();
    application.record(true);
    const bool filled = panel
        && spinUntil([&] { return listedOfOurs(*panel->subjectsTable()) == subjects; }, std::chrono::seconds(120));
    if (panel) {
        panel->subjectsTable()->viewport()->repaint();
    }
    const qint64 toFilled = clock.elapsed();
    // Stalls until the mask and the notification are gone as well.
    QTest::qWait(500);
    const qint64 fillStall = heartbeat.stop();
    application.record(false);
    if (!panel) {
        std::fprintf(stderr, "the panel did not show\n");
        return 1;
    }
    std::printf("open: panel shown %lld ms after choosing the section%s; table filled with %d rows (%d of ours%s) "
                "after %lld ms; longest GUI stall %lld ms (%lld ms while the panel was built and shown, %lld ms "
                "from then until the table was filled)\n",
        shown, chosenAgain > 0 ? " (chosen again)" : "", panel->subjectsTable()->model()->rowCount(),
        listedOfOurs(*panel->subjectsTable()), filled ? "" : ", INCOMPLETE", toFilled, std::max(buildStall, fillStall),
        buildStall, fillStall);
    std::printf("longest event deliveries while the panel was built: %s\n", qPrintable(buildEvents));
    std::printf("longest event deliveries while the table filled: %s\n", qPrintable(application.longest()));
    QTest::qWait(1000);

    // Refreshes alternate between the panel's way (the subjects read --at-once
    // at a time over kept connections, the table filled as answers come) and
    // the earlier one (six at once, a connection per request, the table set
    // once all are read).
    auto& registryService = logic::injector::ServiceInjector::instance().getSchemaRegistryService();
    const int panelsOwn = registryService.subjectReadsAtOnce();
    const int atOnce = argument(arguments, QStringLiteral("--at-once"), panelsOwn);
    int refreshes = 0;
    QObject::connect(panel->viewModel(), &gui::panels::registry::SchemaRegistryViewModel::refreshed, panel,
        [&refreshes] { ++refreshes; });
    Figures refresh;
    Figures refreshFirstRows;
    Figures refreshStall;
    Figures refreshEarlier;
    Figures refreshEarlierStall;
    for (int run = 0; run < 2 * repeat; ++run) {
        const bool earlier = run % 2 == 1;
        registryService.setSubjectReadsAtOnce(earlier ? 6 : atOnce);
        pt::sr::api::RestTransport::setConnectionReuse(!earlier);
        panel->viewModel()->setFillAsRead(!earlier);
        // A table emptied first shows when the first rows arrive.
        store().setLatestSchemas(cluster, {});
        const int before = changes;
        const int refreshedBefore = refreshes;
        application.record(true);
        heartbeat.start();
        clock.restart();
        panel->viewModel()->refreshSchemas();
        qint64 firstRows = -1;
        spinUntil(
            [&] {
                if (firstRows < 0 && changes > before)
                    firstRows = clock.elapsed();
                return refreshes > refreshedBefore;
            },
            std::chrono::seconds(120));
        panel->subjectsTable()->viewport()->repaint();
        (earlier ? refreshEarlier : refresh).add(clock.elapsed());
        if (!earlier)
            refreshFirstRows.add(firstRows);
        QTest::qWait(500);
        (earlier ? refreshEarlierStall : refreshStall).add(heartbeat.stop());
        application.record(false);
        if (run == 2 * repeat - 2) {
            std::printf("longest event deliveries of the last refresh: %s\n", qPrintable(application.longest()));
        }
    }
    registryService.setSubjectReadsAtOnce(panelsOwn);
    pt::sr::api::RestTransport::setConnectionReuse(true);
    panel->viewModel()->setFillAsRead(true);
    std::printf("refresh of an emptied table, %d subjects at once over kept connections, filled as read "
                "(request to whole table painted): %s; first rows after %s\n",
        atOnce, qPrintable(refresh.text()), qPrintable(refreshFirstRows.text()));
    std::printf("refresh, earlier way (6 at once, a connection per request, set once): %s\n",
        qPrintable(refreshEarlier.text()));
    std::printf("longest GUI stall during a refresh: %s (earlier way: %s)\n", qPrintable(refreshStall.text()),
        qPrintable(refreshEarlierStall.text()));

    // Filter latency: from the last keystroke to the filtered rows painted.
    auto* field = panel->findChild<QLineEdit*>(QStringLiteral("consumersSearchField"));
    Figures filter;
    Figures filterStall;
    const QStringList texts { QStringLiteral("SR-1"), QStringLiteral("sr-09"), QStringLiteral("bench-sr-0999"),
        QStringLiteral("no such subject"), QString() };
    application.record(true);
    for (int run = 0; run < repeat; ++run) {
        for (const QString& text : texts) {
            heartbeat.start();
            clock.restart();
            field->setText(text);
            spinUntil([&] { return panel->filterModel()->filterText() == text; }, std::chrono::seconds(5));
            panel->subjectsTable()->viewport()->repaint();
            filter.add(clock.elapsed());
            filterStall.add(heartbeat.stop());
        }
    }
    application.record(false);
    std::printf("filter (last keystroke to rows painted, 200 ms pause included; %lld texts over %d rows): %s\n",
        qlonglong(texts.size()), panel->subjectsTable()->model()->rowCount(), qPrintable(filter.text()));
    std::printf("longest GUI stall while filtering: %s\n", qPrintable(filterStall.text()));
    std::printf("longest event deliveries while filtering: %s\n", qPrintable(application.longest()));

    watch.unsubscribe();
    app.stop();
    if (!keep) {
        clock.restart();
        removeSubjects(registry, subjects);
        std::printf("teardown: subjects deleted in %lld ms\n", clock.elapsed());
    }
    return filled ? 0 : 1;
}
