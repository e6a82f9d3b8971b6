// Opens the real main window with one cluster definition, opens that
// cluster's tab and writes <out>/main-window.png (main-window-<theme>.png
// with --theme light or dark).

#include "e2e/support/AppHarness.h"

#include "gui/OrvantaDialogService.h"
#include "gui/OrvantaFrame.h"
#include "gui/OrvantaGUI.h"
#include "logic/injector/ServiceInjector.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/cluster/ClusterGroupTreeNode.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QDialog>

#include <cstdio>

using namespace orvanta;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({ QStringLiteral("out"), QStringLiteral("Folder for the picture."), QStringLiteral("dir"),
        QDir::currentPath() });
    parser.addOption({ QStringLiteral("no-tab"), QStringLiteral("Leave the cluster tab closed.") });
    parser.addOption({ QStringLiteral("dialog"),
        QStringLiteral("Also picture the tab's close question (dialog[-<theme>].png).") });
    parser.addOption({ QStringLiteral("theme"), QStringLiteral("light or dark; the saved setting when absent."),
        QStringLiteral("theme") });
    parser.process(app);
    const QString theme = parser.value(QStringLiteral("theme"));
    if (!theme.isEmpty() && theme != QStringLiteral("light") && theme != QStringLiteral("dark")) {
        std::fprintf(stderr, "appshot: --theme is light or dark, not %s\n", qPrintable(theme));
        return 2;
    }
    const QDir out(parser.value(QStringLiteral("out")));
    out.mkpath(QStringLiteral("."));

    tests::e2e::AppHarness harness;
    tests::e2e::AppHarness::Options options;
    options.clustersFile = "{ \"version\" : \"1.0\", \"clusters\" : [ { \"id\" : \"local-1\", \"clusterProperties\" : "
                           "{ \"name\" : \"local\", \"bootstrapServers\" : \"127.0.0.1:19092\" } } ] }";
    options.screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().size() : QSize(1600, 1000);
    if (!theme.isEmpty()) {
        options.configure = [theme](preferences::OrvantaPreferences& store) {
            store.getWorkspacePreferences().setTheme(theme == QStringLiteral("dark") ? QStringLiteral("Dark.css") : QString());
        };
    }
    harness.start(options);
    auto& store = logic::injector::ServiceInjector::instance().getStateManager();
    tests::e2e::AppHarness::waitFor([&store] { return store.getAllClusterConfigs().size() == 1; });
    if (!parser.isSet(QStringLiteral("no-tab")) && store.getAllClusterConfigs().size() == 1) {
        const auto cluster = store.getAllClusterConfigs().at(0);
        auto context = std::make_shared<model::cluster::ClusterContext>(cluster);
        store.setActiveCluster(cluster);
        store.setSelectedClusterTreeNode(cluster,
            QVariant::fromValue(std::make_shared<model::cluster::ClusterGroupTreeNode>(model::cluster::ClusterNamedGroup(
                model::cluster::ClusterGroupHierarchyType::TOPICS, context, QStringLiteral("Topics"), QString()))));
    }
    tests::e2e::AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(800));
    const QString file = out.filePath(
        theme.isEmpty() ? QStringLiteral("main-window.png") : QStringLiteral("main-window-%1.png").arg(theme));
    if (!harness.mainWindow()->grab().save(file)) {
        std::fprintf(stderr, "appshot: cannot write %s\n", qPrintable(file));
        return 1;
    }
    std::printf("%s\n", qPrintable(file));
    if (parser.isSet(QStringLiteral("dialog")) && harness.gui().frame()->getClusterTabAt(0)) {
        const QString dialogFile = out.filePath(
            theme.isEmpty() ? QStringLiteral("dialog.png") : QStringLiteral("dialog-%1.png").arg(theme));
        QObject::connect(&harness.gui().dialogService(), &gui::OrvantaDialogService::dialogShowing, qApp,
            [dialogFile](QDialog* dialog) {
                QTimer::singleShot(500, dialog, [dialog, dialogFile] {
                    dialog->grab().save(dialogFile);
                    dialog->reject();
                });
            });
        harness.gui().frame()->confirmClose(harness.gui().frame()->getClusterTabAt(0));
        std::printf("%s\n", qPrintable(dialogFile));
    }
    harness.stop();
    return 0;
}
