// A theme switch and a font size change in the real application, as saving
// the preferences makes them: the time from the changed setting to the main
// window painted in the new look, and the longest stall of the GUI thread
// (1 ms heartbeat) during it, with the longest event deliveries named. Light
// and dark (and two font sizes) alternate. The peer, in the same rounds, is
// the earlier way of applying the composed sheet: the application's sheet
// replaced in place, which Qt answers by polishing every widget once for
// itself and once for each of its ancestors.
//
//   [ORVANTA_KIT_ENV=/path/kit.env] bench_gui_Theme [--repeat R]
//
// With a kit the window holds a connected cluster's tab whose sections have
// each been opened once, the Topics section last; without one, the bare
// window with its navigator.

#include "benchmark/support/GuiBenchmark.h"
#include "e2e/support/AppHarness.h"
#include "gui/app/OrvantaGUI.h"
#include "integration/support/KitEnvironment.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <cstdio>

using namespace orvanta;
using namespace orvanta::tests::benchmark;
using orvanta::tests::e2e::AppHarness;

namespace {

struct Run
{
    QList<qint64> took;
    QList<qint64> stalls;
    QString longest;
};

// Changes the setting, waits until the window shows the change and paints it.
bool measure(TimingApplication& application, QWidget* window, Heartbeat& heartbeat, Run& run,
    const std::function<void()>& change, const std::function<bool()>& applied)
{
    QCoreApplication::processEvents();
    application.record(true);
    heartbeat.start();
    QElapsedTimer clock;
    clock.start();
    change();
    const bool done = spinUntil(applied, std::chrono::seconds(30));
    window->repaint();
    const qint64 took = clock.elapsed();
    QCoreApplication::processEvents();
    run.stalls << heartbeat.stop();
    application.record(false);
    run.took << took;
    if (run.longest.isEmpty() || run.stalls.last() == *std::max_element(run.stalls.begin(), run.stalls.end()))
        run.longest = application.longest();
    return done;
}

void print(const char* what, const Run& run)
{
    std::printf("%s: %s; stall %s\n  longest deliveries of the slowest: %s\n", what, qPrintable(figures(run.took)),
        qPrintable(figures(run.stalls)), qPrintable(run.longest));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    TimingApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int repeat = std::max(1, argument(arguments, QStringLiteral("--repeat"), 6));
    const QString bootstrap = orvanta::tests::KitEnvironment::instance().value(QStringLiteral("KAFKA_PLAINTEXT"));

    AppHarness app;
    AppHarness::Options options;
    options.clustersFile = AppHarness::clustersFile(QStringLiteral("bench-theme"), QStringLiteral("bench"),
        bootstrap.isEmpty() ? QStringLiteral("127.0.0.1:1") : bootstrap);
    if (!app.start(options)) {
        std::fprintf(stderr, "the application did not start\n");
        return 1;
    }
    if (!bootstrap.isEmpty()) {
        if (!AppHarness::connect(QStringLiteral("bench"))) {
            std::fprintf(stderr, "the cluster did not connect\n");
            return 1;
        }
        // Each section once, so that its panel exists; the Topics section stays open.
        for (const char* section : { "Overview", "Brokers", "Consumers", "Schema Registry", "Topics" }) {
            AppHarness::openSection(QStringLiteral("bench"), QString::fromLatin1(section));
            QTest::qWait(500);
        }
    }
    QWidget* window = app.mainWindow();
    // The start's own work settles first.
    QTest::qWait(1500);
    std::printf("window: %lld widgets%s\n", qlonglong(window->findChildren<QWidget*>().size()),
        bootstrap.isEmpty() ? " (no kit: bare window)" : ", a cluster's sections opened");

    auto& workspace = preferences::OrvantaPreferences::getInstance().getWorkspacePreferences();
    workspace.setOverrideDefaultFontSize(true);
    workspace.setMainFontSize(9);
    QTest::qWait(200);
    const auto isDark = [] { return QApplication::palette().color(QPalette::Window) == QColor("#3f475e"); };
    Heartbeat heartbeat;
    Run toDark;
    Run toLight;
    Run larger;
    Run smaller;
    Run inPlace;
    bool ok = true;
    // The two composed sheets, for the peer.
    workspace.setTheme("Dark.css");
    ok = spinUntil(isDark, std::chrono::seconds(30));
    const QString darkSheet = qApp->styleSheet();
    workspace.setTheme(QString());
    ok = ok && spinUntil([&] { return !isDark(); }, std::chrono::seconds(30));
    const QString lightSheet = qApp->styleSheet();
    for (int round = 0; round < repeat; ++round) {
        for (const QString* sheet : { &darkSheet, &lightSheet }) {
            ok = ok
                && measure(
                    application, window, heartbeat, inPlace, [&] { qApp->setStyleSheet(*sheet); }, [] { return true; });
        }
        ok = ok
            && measure(
                application, window, heartbeat, toDark, [&] { workspace.setTheme("Dark.css"); }, isDark);
        ok = ok
            && measure(
                application, window, heartbeat, toLight, [&] { workspace.setTheme(QString()); },
                [&] { return !isDark(); });
        ok = ok
            && measure(
                application, window, heartbeat, larger, [&] { workspace.setMainFontSize(12); },
                [&] { return window->font().pointSize() == 12; });
        ok = ok
            && measure(
                application, window, heartbeat, smaller, [&] { workspace.setMainFontSize(9); },
                [&] { return window->font().pointSize() == 9; });
    }
    print("theme to dark", toDark);
    print("theme to light", toLight);
    print("font 9 to 12 pt", larger);
    print("font 12 to 9 pt", smaller);
    print("peer, the sheet replaced in place (light and dark)", inPlace);
    app.stop();
    return ok ? 0 : 1;
}
