// Opens the real main window with one cluster definition, opens that
// cluster's tab and writes <out>/main-window.png (main-window-<theme>.png
// with --theme light or dark). With --browse TOPIC it connects to the cluster
// (--bootstrap, the dev cluster's address by default), selects the topic in
// the topic list, searches its oldest messages and selects the first one.

#include "e2e/support/AppHarness.h"

#include "gui/MainToolBar.h"
#include "gui/OrvantaDialogService.h"
#include "gui/cluster/topic/TopicMessageTable.h"
#include "gui/cluster/topic/TopicMessagesTabView.h"
#include "gui/OrvantaFrame.h"
#include "gui/OrvantaGUI.h"
#include "gui/dev/DevNodeInfoTool.h"
#include "gui/help/AboutAction.h"
#include "gui/help/AboutDialogView.h"
#include "gui/help/NewVersionDialog.h"
#include "gui/help/ShowPropertiesView.h"
#include "common/buildinfo/BuildInfo.h"
#include "logic/injector/ServiceInjector.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/cluster/ClusterGroupTreeNode.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <cstdio>

using namespace orvanta;
using tests::e2e::AppHarness;

namespace {

// Connects the active cluster, opens the topic from the list and shows its oldest messages, the first selected.
bool browse(const QString& topic)
{
    auto& store = logic::injector::ServiceInjector::instance().getStateManager();
    const auto active = store.activeClusterProperty().get();
    auto* toolBar = AppHarness::find<gui::MainToolBar>(QStringLiteral("mainToolBar"));
    if (!active || !toolBar || !AppHarness::waitFor([toolBar] { return toolBar->connectAction()->isEnabled(); }))
        return false;
    toolBar->connectAction()->trigger();
    if (!AppHarness::waitFor([active] { return active->getSuccessfulConnect()->get(); }, std::chrono::seconds(60)))
        return false;
    QTableView* list = nullptr;
    QModelIndex row;
    if (!AppHarness::waitFor(
            [&] {
                list = AppHarness::find<QTableView>(QStringLiteral("topicListTable"));
                const auto found = list ? list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, topic, 1,
                                              Qt::MatchExactly)
                                        : QModelIndexList();
                row = found.isEmpty() ? QModelIndex() : found.first();
                return row.isValid();
            },
            std::chrono::seconds(30)))
        return false;
    list->selectRow(row.row());
    // Nothing under the pointer looks hovered.
    QCursor::setPos(0, 0);
    gui::cluster::topic::TopicMessagesTabView* tab = nullptr;
    if (!AppHarness::waitFor([&] {
            tab = AppHarness::find<gui::cluster::topic::TopicMessagesTabView>(QStringLiteral("topicMessagesTab"));
            return tab && tab->isVisible() && tab->getViewModel().selectedValueSerde().has_value();
        }, std::chrono::seconds(30)))
        return false;
    auto* mode = tab->findChild<QComboBox*>(QStringLiteral("searchTypeDropdown"));
    mode->setCurrentIndex(mode->findText(QStringLiteral("Oldest")));
    tab->findChild<QPushButton*>(QStringLiteral("searchBtn"))->click();
    if (!AppHarness::waitFor([tab] { return tab->table()->model()->rowCount() > 0; }, std::chrono::seconds(60)))
        return false;
    tab->table()->selectRow(0);
    return true;
}

// Pictures of the Help menu's windows: about dialog, properties viewer,
// new-version dialog and the inspector's pop-up over the main window.
void helpDialogs(const QDir& out, const QString& suffix)
{
    const auto& core = logic::injector::ServiceInjector::instance().getCoreServices();
    const auto save = [&](QWidget* window, const QString& name) {
        AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(600));
        const QString file = out.filePath(name + suffix + QStringLiteral(".png"));
        window->grab().save(file);
        std::printf("%s\n", qPrintable(file));
    };
    gui::help::AboutAction about(core);
    about.execute();
    save(about.dialog(), QStringLiteral("about"));
    about.dialog()->propertiesButton()->click();
    if (auto* viewer = AppHarness::find<QDialog>(QStringLiteral("showPropertiesView"))) {
        save(viewer, QStringLiteral("properties"));
        viewer->close();
    }
    about.dialog()->close();
    gui::help::NewVersionDialog offer(core.getBuildInfo()->getVersion(), common::buildinfo::Version::parse("9.1.0"), core,
        AppHarness::find<QWidget>(QStringLiteral("mainMenu"))->window());
    offer.show();
    save(&offer, QStringLiteral("new-version"));
    offer.close();
    auto* tool = gui::dev::DevNodeInfoTool::attach(AppHarness::find<QWidget>(QStringLiteral("mainMenu"))->window(), false);
    tool->updateTarget(AppHarness::find<QWidget>(QStringLiteral("mainMenu")), QPoint(100, 100));
    save(tool->popupWindow(), QStringLiteral("inspector"));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({ QStringLiteral("out"), QStringLiteral("Folder for the picture."), QStringLiteral("dir"),
        QDir::currentPath() });
    parser.addOption({ QStringLiteral("no-tab"), QStringLiteral("Leave the cluster tab closed.") });
    parser.addOption({ QStringLiteral("dialog"),
        QStringLiteral("Also picture the tab's close question (dialog[-<theme>].png).") });
    parser.addOption({ QStringLiteral("help-dialogs"),
        QStringLiteral("Also picture the about, properties, new-version and inspector windows.") });
    parser.addOption({ QStringLiteral("theme"), QStringLiteral("light or dark; the saved setting when absent."),
        QStringLiteral("theme") });
    parser.addOption({ QStringLiteral("bootstrap"), QStringLiteral("The cluster's bootstrap servers."),
        QStringLiteral("servers"), QStringLiteral("127.0.0.1:19092") });
    parser.addOption({ QStringLiteral("browse"), QStringLiteral("Connect and browse this topic's messages."),
        QStringLiteral("topic") });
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
                           "{ \"name\" : \"local\", \"bootstrapServers\" : \""
        + parser.value(QStringLiteral("bootstrap")).toUtf8() + "\" } } ] }";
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
    const QString topic = parser.value(QStringLiteral("browse"));
    // The notifications of the browse are gone by the time of the picture.
    if (!topic.isEmpty())
        harness.gui().dialogService().setNotificationDisplayTime(std::chrono::milliseconds(200));
    if (!topic.isEmpty() && !browse(topic)) {
        std::fprintf(stderr, "appshot: could not browse %s\n", qPrintable(topic));
        return 1;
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
    if (parser.isSet(QStringLiteral("help-dialogs")))
        helpDialogs(out, theme.isEmpty() ? QString() : u'-' + theme);
    harness.stop();
    return 0;
}
