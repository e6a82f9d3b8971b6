/*
 * Tests the cluster navigator from the store's list of definitions through the view model and item
 * model to the tree view, together with the commands that connect, edit, save and delete clusters.
 * Tests change the list, a cluster's connected flag or the active cluster, and then read rows,
 * roles, selection and store. Direct changes show at once, while commands that work in a task are
 * waited for through their finished signal or a retried check. The fixture's objects refer to each
 * other by raw pointer, so init builds them in order of dependence and cleanup releases them in
 * reverse.
 */
#include "common/event/VeEventBus.h"
#include "common/task/DefaultTaskExecutor.h"
#include "gui/connection/ConnectDisconnectClusterAction.h"
#include "gui/icon/IconTheme.h"
#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/navigator/ClusterGroupTreeView.h"
#include "gui/navigator/ClusterGroupTreeViewModel.h"
#include "gui/navigator/ClusterTreeItemModel.h"
#include "gui/navigator/actions/DeleteClusterConfigAction.h"
#include "gui/navigator/actions/SaveClusterConfigAction.h"
#include "gui/theme/ThemeScene.h"
#include "logic/cluster/ClusterConfigService.h"
#include "logic/cluster/ClusterSessionService.h"
#include "logic/injector/CoreServices.h"
#include "logic/kafka/BrokersFacade.h"
#include "logic/kafka/ConnectionFacade.h"
#include "logic/state/BrokerWithDiskUsage.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/dto/ClusterFeature.h"
#include "model/dto/InternalClusterState.h"
#include "model/dto/Statistics.h"
#include "preferences/OrvantaPreferences.h"
#include "pt/service/ClustersStatisticsScheduler.h"
#include "pt/service/StatisticsCache.h"
#include "unit/common/support/NullDialogService.h"
#include "unit/core/preferences/PreferencesTestSupport.h"
#include "unit/gui/support/ShellTestSupport.h"
#include "unit/gui/theme/ThemeCheck.h"
#include "widgets/util/StandardIconProvider.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTreeView>
#include <thread>

using namespace orvanta;
using gui::navigator::ClusterGroupTreeViewModel;
using gui::navigator::ClusterTreeItemModel;
using model::cluster::ClusterContext;
using model::cluster::ClusterGroupHierarchyType;

namespace {

// Stands in for the dialogs: nothing opens or blocks, and what would have been shown is collected
// for the tests to compare.
struct RecordingDialogs : tests::NullDialogService
{
    void notify(const QString& text) override { notes << text; }
    void showErrorDialogAndWait(const QString& title, const QString& message, std::exception_ptr) override
    {
        // Title and message go into one entry, such as "Save Kafka Cluster|Error saving config
        // file.", while the overload without a title records the bare message.
        errors << title + u'|' + message;
    }
    void showErrorDialogAndWait(const QString& message, std::exception_ptr) override { errors << message; }
    bool showConfirmationDialogAndWait(const QString& title, const QString&, const QString&, const QString&) override
    {
        // Keeps the title of the question and answers at once with the value the test has put in
        // confirm.
        questions << title;
        return confirm;
    }
    QStringList notes;
    QStringList errors;
    QStringList questions;
    bool confirm = true;
};

// A cluster that answers the connection test and fails every statistics read.
struct NoStatisticsCluster : logic::kafka::ConnectionFacade, logic::kafka::BrokersFacade
{
    using ClusterContext = model::cluster::ClusterContext;
    template <typename T> using Result = logic::kafka::KafkaResult<T>;
    // Reports the error as a returned result with a text and an exception inside; nothing is
    // thrown at the caller.
    template <typename T> static Result<T> failed()
    {
        return Result<T>::failure(QStringLiteral("Could not get statistics"),
            std::make_exception_ptr(std::runtime_error("describeCluster timed out")));
    }
    // Success here lets a connect attempt get past its test and on to the statistics, where the
    // failure under test lies.
    Result<bool> testConnection(const ClusterContext&) override { return Result<bool>::success(true); }
    Result<bool> testSchemaRegistry(const ClusterContext&) override { return Result<bool>::success(true); }
    Result<QList<logic::state::BrokerWithDiskUsage>> getBrokersWithDiskUsage(const ClusterContext&, bool) override
    {
        return failed<QList<logic::state::BrokerWithDiskUsage>>();
    }
    Result<pt::model::InternalClusterState> getClusterStats(const ClusterContext&) override
    {
        return failed<pt::model::InternalClusterState>();
    }
    Result<pt::model::Statistics> getStatistics(const ClusterContext&) override
    {
        return failed<pt::model::Statistics>();
    }
};

// Makes a new definition on each call. Copies of one share its connected flag, which is why tests
// can flip the flag on their own copy and see the tree react.
ClusterContext cluster(const QString& name, const QString& bootstrap = QStringLiteral("localhost:1"))
{
    ClusterContext context;
    context.getClusterProperties().setName(name);
    context.getClusterProperties().setBootstrapServers(bootstrap);
    return context;
}

// Texts of the direct children of parent in row order; the default parent stands for the top
// level, which holds the clusters.
QStringList names(const QAbstractItemModel& model, const QModelIndex& parent = {})
{
    QStringList names;
    for (int i = 0; i < model.rowCount(parent); ++i) {
        names << model.index(i, 0, parent).data().toString();
    }
    return names;
}

// Reads the node through a role, so it works on indexes of the item model and on those of the
// view's proxy alike. An invalid index gives a null pointer.
std::shared_ptr<model::cluster::ClusterGroupTreeNode> nodeAt(const QModelIndex& index)
{
    return index.data(ClusterTreeItemModel::NodeRole).value<std::shared_ptr<model::cluster::ClusterGroupTreeNode>>();
}

// Having no active cluster gives nullopt, which differs from an active cluster with an empty name.
std::optional<QString> activeName(logic::state::OrvantaStateManager& store)
{
    const auto active = store.activeClusterProperty().get();
    return active ? std::optional<QString>(active->getClusterProperties().getName()) : std::nullopt;
}

} // namespace

class tst_ClusterNavigator : public QObject
{
    Q_OBJECT

private:
    // Owns the settings environment that the preferences below are built from, so it is made first
    // and released last.
    std::unique_ptr<preferences::test::TestEnvironment> m_env;
    std::unique_ptr<preferences::OrvantaPreferences> m_preferences;
    std::unique_ptr<logic::cluster::ClusterConfigService> m_clusters;
    std::unique_ptr<logic::state::OrvantaStateManager> m_store;
    std::unique_ptr<common::task::DefaultTaskExecutor> m_executor;
    // Held by value, because the service bundle keeps its address for the whole test.
    RecordingDialogs m_dialogs;
    // Not renewed by init, so a test that counts what was made has to clear the record first.
    gui::test::RecordingObjectFactory m_objectFactory;
    // Features come from the statistics the session read while connecting;
    // it has no facades, so nothing here can reach a network.
    std::unique_ptr<pt::service::StatisticsCache> m_statistics;
    std::unique_ptr<logic::cluster::ClusterSessionService> m_session;
    // The bundle points at the objects above without owning them, so it has to go before they do.
    std::unique_ptr<logic::injector::CoreServices> m_core;

    // Path of the file the definitions are saved in, for tests that read or block it directly.
    QString configFile() const { return m_clusters->getConfigFilePath(false); }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<preferences::test::TestEnvironment>();
        m_preferences = std::make_unique<preferences::OrvantaPreferences>(m_env->environment);
        m_clusters = logic::cluster::ClusterConfigService::forPreferences(*m_preferences, QStringLiteral("1.0.0"));
        m_store = std::make_unique<logic::state::OrvantaStateManager>();
        m_executor = std::make_unique<common::task::DefaultTaskExecutor>(*m_store);
        // Assigning a fresh object empties the records and sets confirm back to true, while the
        // address stays the same.
        m_dialogs = RecordingDialogs();
        m_statistics = std::make_unique<pt::service::StatisticsCache>();
        logic::cluster::ClusterSessionService::Services sessionServices;
        // The tests keep access to this cache, so they can plant a cluster's statistics before its
        // connected flag changes.
        sessionServices.statistics = m_statistics.get();
        sessionServices.definitions = m_clusters.get();
        sessionServices.store = m_store.get();
        m_session = std::make_unique<logic::cluster::ClusterSessionService>(sessionServices);
        m_core = std::make_unique<logic::injector::CoreServices>(logic::injector::CoreServices::builder()
                                                                     .stateManager(m_store.get())
                                                                     .preferencesService(m_preferences.get())
                                                                     .clusterConfigService(m_clusters.get())
                                                                     .taskExecutor(m_executor.get())
                                                                     .dialogService(&m_dialogs)
                                                                     .clusterSessionService(m_session.get())
                                                                     .objectFactory(&m_objectFactory)
                                                                     .build());
    }

    void cleanup()
    {
        // Reverse order of init: each object goes before the ones it holds pointers to.
        m_core.reset();
        m_session.reset();
        m_statistics.reset();
        m_executor.reset();
        m_store.reset();
        m_clusters.reset();
        m_preferences.reset();
        m_env.reset();
    }

    // The tree follows appends, in-place replacements and removals of the
    // list; a single new or replaced definition ends up selected and active.
    void treeFollowsTheListOfDefinitions()
    {
        // Made while the list is empty, so whatever the tree shows later has come from changes it
        // was told about.
        ClusterGroupTreeViewModel model(gui::navigator::NavigatorServices::from(*m_core));
        const ClusterTreeItemModel& tree = *model.model();
        // A reference to the store's own list; edits to a copy would not reach the tree.
        auto& list = m_store->getAllClusterConfigs();
        QCOMPARE(tree.rowCount(), 0);

        const ClusterContext a = cluster(QStringLiteral("alpha"));
        const ClusterContext b = cluster(QStringLiteral("beta"));
        list.append(a);
        list.append(b);
        QCOMPARE(names(tree), (QStringList { QStringLiteral("alpha"), QStringLiteral("beta") }));
        // Each single append selects the new cluster, so the later of the two is the active one.
        QCOMPARE(activeName(*m_store), QStringLiteral("beta"));
        // The order of these sections is relied on throughout the tests, which address them by
        // row: 1 is Brokers, 2 Topics, 3 Consumers, 4 Schema Registry, 6 KSQL DB and 7 Kafka
        // Connect.
        QCOMPARE(names(tree, tree.index(1, 0)),
            (QStringList { "Overview", "Brokers", "Topics", "Consumers", "Schema Registry", "ACL (coming soon)",
                "KSQL DB (coming soon)", "Kafka Connect (coming soon)" }));

        ClusterContext renamed = a;
        renamed.getClusterProperties().setName(QStringLiteral("alpha-2"));
        list.replace(0, renamed);
        QCOMPARE(names(tree), (QStringList { QStringLiteral("alpha-2"), QStringLiteral("beta") }));
        QCOMPARE(model.selectedClusterGroupTreeNode()->getName(), QStringLiteral("alpha-2"));
        // The active cluster was "beta" until now; replacing row 0 moves selection and active
        // cluster to the replaced definition.
        QCOMPARE(activeName(*m_store), QStringLiteral("alpha-2"));

        // Removing the selected, active cluster leaves none active.
        list.removeAt(0);
        QCOMPARE(names(tree), QStringList { QStringLiteral("beta") });
        // The remaining cluster is not picked as a substitute.
        QVERIFY(!model.selectedClusterGroupTreeNode());
        QVERIFY(!m_store->activeClusterProperty().get());

        // Several at once rebuild the tree and select nothing.
        list.setAll({ cluster(QStringLiteral("c1")), cluster(QStringLiteral("c2")) });
        QCOMPARE(names(tree), (QStringList { QStringLiteral("c1"), QStringLiteral("c2") }));
        QVERIFY(!m_store->activeClusterProperty().get());

        // Removing the last cluster clears the selection and the active cluster.
        list.setAll({ cluster(QStringLiteral("only")) });
        // Made active by hand, so that the removal that follows has an active cluster to clear.
        m_store->setActiveCluster(list.at(0));
        list.removeAt(0);
        QCOMPARE(tree.rowCount(), 0);
        QVERIFY(!model.selectedClusterGroupTreeNode());
        QVERIFY(!m_store->activeClusterProperty().get());
    }

    // Rows change in place for one appended, replaced or removed definition,
    // so rows of other clusters keep their indexes (and the view its
    // expansion and selection); anything else resets. Section rows carry
    // their cluster's name, a replaced one the new name.
    void modelRowsFollowTheStoreInPlace()
    {
        ClusterGroupTreeViewModel viewModel(gui::navigator::NavigatorServices::from(*m_core));
        const ClusterTreeItemModel& tree = *viewModel.model();
        // The spies count the signals that a view reacts to. A reset would show the same names
        // afterwards, but would cost the view its expansion and selection.
        QSignalSpy inserted(&tree, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&tree, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&tree, &QAbstractItemModel::modelReset);
        QSignalSpy empty(&viewModel, &ClusterGroupTreeViewModel::emptyChanged);
        auto& list = m_store->getAllClusterConfigs();
        QVERIFY(viewModel.isEmpty());

        const ClusterContext a = cluster(QStringLiteral("alpha"));
        list.append(a);
        list.append(cluster(QStringLiteral("beta")));
        QCOMPARE(inserted.size(), 2);
        // The signal carries parent, first and last row. An invalid parent means the top level,
        // and the first row of the second insert is 1.
        QVERIFY(!inserted.at(1).at(0).toModelIndex().isValid());
        QCOMPARE(inserted.at(1).at(1).toInt(), 1);
        QCOMPARE(reset.size(), 0);
        // The first append turned empty to not empty; the second changed nothing about that and so
        // gave no signal.
        QCOMPARE(empty.size(), 1);
        QVERIFY(!viewModel.isEmpty());
        // A persistent index follows its row through inserts and removals but becomes invalid on a
        // reset, so it tells the two kinds of change apart.
        const QPersistentModelIndex beta = tree.index(1, 0);

        ClusterContext renamed = a;
        renamed.getClusterProperties().setName(QStringLiteral("alpha-2"));
        list.replace(0, renamed);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(names(tree), (QStringList { "alpha-2", "beta" }));
        QVERIFY(beta.isValid());
        QCOMPARE(beta.row(), 1);
        const QModelIndex topics = tree.index(2, 0, tree.index(0, 0));
        QCOMPARE(topics.data().toString(), QStringLiteral("Topics"));
        // Row 0 was replaced, so its sections must report the new name too; a section still
        // answering "alpha" would belong to the wrong cluster.
        QCOMPARE(topics.data(ClusterTreeItemModel::ClusterNameRole).toString(), QStringLiteral("alpha-2"));
        QCOMPARE(topics.data(ClusterTreeItemModel::TypeRole).toInt(), int(ClusterGroupHierarchyType::TOPICS));
        QCOMPARE(topics.data(ClusterTreeItemModel::StyleClassRole).toString(), QStringLiteral("cluster-child topics"));
        // Going down with index and up with parent must lead back to the same row, which tree
        // views depend on.
        QCOMPARE(tree.parent(topics), tree.index(0, 0));
        QCOMPARE(
            tree.index(0, 0).data(ClusterTreeItemModel::StyleClassRole).toString(), QStringLiteral("cluster-root"));
        // Compares pointers: the model and the selection hold the same node object, not two equal
        // ones.
        QCOMPARE(nodeAt(tree.index(0, 0)), viewModel.selectedClusterGroupTreeNode());
        // indexOf is the inverse of reading the node from an index.
        QCOMPARE(tree.indexOf(*nodeAt(topics)), topics);

        // Starts a new count, so that only the removal below is measured, whatever the replacement
        // has emitted.
        removed.clear();
        list.removeAt(0);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.at(0).at(1).toInt(), 0);
        QCOMPARE(reset.size(), 0);
        // The row of "beta" moved up from 1 to 0 and its index moved with it.
        QCOMPARE(beta.row(), 0);
        // The tree of nodes behind the rows has to shrink together with them.
        QCOMPARE(tree.rootNode()->getChildren().size(), 1);

        list.setAll({ cluster(QStringLiteral("c1")), cluster(QStringLiteral("c2")) });
        QCOMPARE(reset.size(), 1);
        // The reset for two definitions at once ends the index that survived the single changes
        // above.
        QVERIFY(!beta.isValid());
        // Removed from the back, so that the second call still finds its row at 0.
        list.removeAt(1);
        list.removeAt(0);
        QCOMPARE(tree.rowCount(), 0);
        QVERIFY(viewModel.isEmpty());
        // One signal for the first append and one for the last removal. setAll replaced a filled
        // list by a filled one and counts for nothing.
        QCOMPARE(empty.size(), 2);
    }

    void sectionsFollowTheConnectionAndFeatures_data()
    {
        // One enabled flag per section, in the order in which the rows stand in the tree.
        QTest::addColumn<QList<pt::model::ClusterFeature>>("features");
        QTest::addColumn<QList<bool>>("enabled");
        using pt::model::ClusterFeature;
        // Overview, Brokers, Topics, Consumers, Schema Registry, ACL, KSQL DB, Kafka Connect.
        QTest::newRow("none") << QList<ClusterFeature> {}
                              << QList<bool> { true, true, true, true, false, false, false, false };
        QTest::newRow("registry only") << QList<ClusterFeature> { ClusterFeature::SCHEMA_REGISTRY }
                                       << QList<bool> { true, true, true, true, true, false, false, false };
        // Both ACL features are given here and the ACL section must still be off.
        QTest::newRow("all, ACL still off") << QList<ClusterFeature> { ClusterFeature::SCHEMA_REGISTRY,
            ClusterFeature::KSQL_DB, ClusterFeature::KAFKA_CONNECT, ClusterFeature::KAFKA_ACL_VIEW,
            ClusterFeature::KAFKA_ACL_EDIT } << QList<bool> { true, true, true, true, true, false, true, true };
    }

    // A cluster row follows its connected flag; on connect the sections take
    // the features the session holds for the cluster, and keep them after a
    // disconnect. The other cluster of the tree is untouched.
    void sectionsFollowTheConnectionAndFeatures()
    {
        QFETCH(QList<pt::model::ClusterFeature>, features);
        QFETCH(QList<bool>, enabled);
        const ClusterContext a = cluster(QStringLiteral("a"));
        const ClusterContext b = cluster(QStringLiteral("b"));
        // The list is filled before the view model exists, so this also covers a tree built from
        // definitions already there.
        m_store->getAllClusterConfigs().setAll({ a, b });
        ClusterGroupTreeViewModel viewModel(gui::navigator::NavigatorServices::from(*m_core));
        const ClusterTreeItemModel& tree = *viewModel.model();
        // Plain indexes are enough in this test, as no row is inserted, removed or reset after
        // this point.
        const QModelIndex rowA = tree.index(0, 0);
        const QModelIndex rowB = tree.index(1, 0);
        // Each section's enabled flag and its role, which must say the same.
        auto usable = [&tree](const QModelIndex& cluster) {
            QList<bool> flags;
            QList<bool> roles;
            for (int i = 0; i < tree.rowCount(cluster); ++i) {
                const QModelIndex section = tree.index(i, 0, cluster);
                flags << section.flags().testFlag(Qt::ItemIsEnabled);
                roles << section.data(ClusterTreeItemModel::SectionEnabledRole).toBool();
            }
            // If flag and role disagree for a section, an empty list comes back. It equals none of
            // the expected lists of eight, so the comparison in the test fails.
            return flags == roles ? flags : QList<bool> {};
        };
        // Before the first connect the first four sections can be used and the other four cannot.
        const QList<bool> before { true, true, true, true, false, false, false, false };
        QCOMPARE(usable(rowA), before);
        QVERIFY(!rowA.data(ClusterTreeItemModel::ConnectedRole).toBool());

        // Has to be in the cache before the flag changes, because the sections take their features
        // at that moment.
        m_statistics->replace(a, pt::model::Statistics::empty().toBuilder().features(features).build());
        QSignalSpy changed(&tree, &QAbstractItemModel::dataChanged);
        QSignalSpy expanded(&tree, &ClusterTreeItemModel::clusterExpandedChanged);
        // The tree reacts within this call, so the checks below need no event loop.
        a.getSuccessfulConnect()->set(true);
        QVERIFY(rowA.data(ClusterTreeItemModel::ConnectedRole).toBool());
        QCOMPARE(expanded.size(), 1);
        QCOMPARE(expanded.at(0).at(0).toModelIndex(), rowA);
        // Two notices are expected, and the second is for rows below cluster a.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.at(1).at(0).toModelIndex().parent(), rowA);
        QCOMPARE(usable(rowA), enabled);
        // The registry row lists as many features as the session holds for the cluster, whether
        // the row itself is enabled or not.
        QCOMPARE(
            tree.index(4, 0, rowA).data(ClusterTreeItemModel::FeaturesRole).toStringList().size(), features.size());
        QVERIFY(!rowB.data(ClusterTreeItemModel::ConnectedRole).toBool());
        // Cluster b was not connected and must look as it did at the start.
        QCOMPARE(usable(rowB), before);
        QCOMPARE(tree.index(0, ClusterTreeItemModel::ExpansionNodeColumn).data(Qt::ToolTipRole).toString(),
            QStringLiteral("Connected"));
        // A greyed-out registry row says why; a usable one has nothing to say.
        const QString registryTip = tree.index(4, 0, rowA).data(Qt::ToolTipRole).toString();
        // The tooltip must mention the missing registry exactly when section 4 is disabled, so
        // both sides are compared as booleans.
        QCOMPARE(registryTip.contains(QStringLiteral("no Schema Registry")), !enabled.at(4));

        a.getSuccessfulConnect()->set(false);
        QVERIFY(!rowA.data(ClusterTreeItemModel::ConnectedRole).toBool());
        QCOMPARE(tree.index(0, ClusterTreeItemModel::ExpansionNodeColumn).data(Qt::ToolTipRole).toString(),
            QStringLiteral("Disconnected"));
        // The flags still match the features taken at connect, and do not fall back to the state
        // before it.
        QCOMPARE(usable(rowA), enabled);
    }

    // A tree made while its cluster is connected starts collapsed with no
    // features; the next change of the flag sets both.
    void treeMadeWhileConnectedWaitsForTheNextChange()
    {
        const ClusterContext a = cluster(QStringLiteral("a"));
        m_store->getAllClusterConfigs().setAll({ a });
        // Statistics and connected flag are both in place before the view model is made, so the
        // tree has no change to react to.
        m_statistics->replace(a,
            pt::model::Statistics::empty()
                .toBuilder()
                .features({ pt::model::ClusterFeature::SCHEMA_REGISTRY })
                .build());
        a.getSuccessfulConnect()->set(true);
        ClusterGroupTreeViewModel viewModel(gui::navigator::NavigatorServices::from(*m_core));
        const ClusterTreeItemModel& tree = *viewModel.model();
        QVERIFY(!tree.index(0, 0).data(ClusterTreeItemModel::ConnectedRole).toBool());
        QVERIFY(!tree.index(4, 0, tree.index(0, 0)).flags().testFlag(Qt::ItemIsEnabled));
        // Set to false first, so that the next line is a change again; the flag has been true
        // since before the tree existed.
        a.getSuccessfulConnect()->set(false);
        a.getSuccessfulConnect()->set(true);
        QVERIFY(tree.index(0, 0).data(ClusterTreeItemModel::ConnectedRole).toBool());
        QVERIFY(tree.index(4, 0, tree.index(0, 0)).flags().testFlag(Qt::ItemIsEnabled));
    }

    // A connect whose statistics read fails says so once and leaves the
    // optional sections off; a later refresh that reads the statistics turns
    // them on, and a failed one after it leaves them as they are.
    void aFailedStatisticsReadIsToldAndALaterRefreshEnablesTheSections()
    {
        // One object serves as both facades. It is declared first and so outlives the session that
        // points to it, which in turn outlives the bundle.
        NoStatisticsCluster kafka;
        logic::cluster::ClusterSessionService::Services services;
        services.connection = &kafka;
        services.brokers = &kafka;
        services.statistics = m_statistics.get();
        // The session announces nothing, so the statistics events in this test are the ones posted
        // by hand further down.
        services.announce = [](const pt::model::Statistics&) {};
        logic::cluster::ClusterSessionService session(services);
        // A bundle of its own, because the fixture's session has no facades and could not run a
        // connect attempt.
        const auto core = logic::injector::CoreServices::builder()
                              .stateManager(m_store.get())
                              .preferencesService(m_preferences.get())
                              .clusterConfigService(m_clusters.get())
                              .taskExecutor(m_executor.get())
                              .dialogService(&m_dialogs)
                              .clusterSessionService(&session)
                              .build();
        const ClusterContext a = cluster(QStringLiteral("a"));
        m_store->getAllClusterConfigs().setAll({ a });
        ClusterGroupTreeViewModel viewModel(gui::navigator::NavigatorServices::from(core));
        const ClusterTreeItemModel& tree = *viewModel.model();
        const QModelIndex rowA = tree.index(0, 0);
        // Schema Registry, KSQL DB, Kafka Connect.
        auto optional = [&tree, &rowA] {
            QList<bool> enabled;
            // Section 5, ACL, is left out, as it stays off whatever the features are.
            for (int section : { 4, 6, 7 })
                enabled << tree.index(section, 0, rowA).flags().testFlag(Qt::ItemIsEnabled);
            return enabled;
        };

        m_store->setActiveCluster(a);
        // The last argument chooses the direction: true connects and false disconnects.
        gui::connection::ConnectDisconnectClusterAction connect(gui::connection::ConnectionServices::from(core), true);
        connect.execute();
        // The connection test succeeded, so the flag becomes true despite the failed read. The
        // attempt has to be over as well before the dialogs are counted.
        QTRY_VERIFY_WITH_TIMEOUT(a.getSuccessfulConnect()->get() && !session.isAttemptRunning(a), 10000);
        // Exactly one entry: a connect that failed on several reads must not open a dialog for
        // each.
        QCOMPARE(m_dialogs.errors, QStringList { QStringLiteral("Error retrieving stats.") });
        QCOMPARE(optional(), (QList<bool> { false, false, false }));

        using pt::model::ClusterFeature;
        // Builds the two kinds of refresh: a read one is online with two features, a failed one
        // carries an exception and no features. Both name cluster a, so that the update can be
        // matched to its row.
        const auto statistics = [&a](bool read) {
            auto builder
                = pt::model::Statistics::empty().toBuilder().clusterContext(std::make_shared<ClusterContext>(a));
            if (!read)
                return builder.lastKafkaException(std::make_exception_ptr(std::runtime_error("down"))).build();
            return builder.status(pt::model::ServerStatusDTO::ONLINE)
                .features({ ClusterFeature::SCHEMA_REGISTRY, ClusterFeature::KAFKA_CONNECT })
                .build();
        };
        using StatsUpdatedEvent = pt::service::ClustersStatisticsScheduler::StatsUpdatedEvent;
        common::event::VeEventBus::post(StatsUpdatedEvent(statistics(true)));
        // KSQL DB was not among the features, so the middle flag stays false. The check is retried
        // because the update may arrive through the event loop.
        QTRY_COMPARE(optional(), (QList<bool> { true, false, true }));
        common::event::VeEventBus::post(StatsUpdatedEvent(statistics(false)));
        // The expected flags are the ones already shown, so a retried check would pass at once
        // without waiting. Pending events are handled first to give the failed refresh its chance
        // to do harm.
        QCoreApplication::processEvents();
        QCOMPARE(optional(), (QList<bool> { true, false, true }));
        // Still the one error from the connect; the failed refresh adds no dialog.
        QCOMPARE(m_dialogs.errors.size(), 1);
    }

    // A disconnect releases what was made for the cluster on the worker:
    // closing an admin client waits for its running calls, which a hung
    // broker draws out, and the window must not wait with it. The cluster
    // shows disconnected once the release is done.
    void disconnectReleasesOnTheWorker()
    {
        const ClusterContext a = cluster(QStringLiteral("a"));
        m_store->getAllClusterConfigs().setAll({ a });
        m_store->setActiveCluster(a);
        // The content does not matter here. The entry serves as a marker, whose disappearance from
        // the cache shows that the release has run.
        m_statistics->replace(a, pt::model::Statistics::empty());
        a.getSuccessfulConnect()->set(true);
        gui::connection::ConnectDisconnectClusterAction disconnect(
            gui::connection::ConnectionServices::from(*m_core), false);
        disconnect.execute();
        // This thread handles no events here, so only a worker can release.
        const QDeadlineTimer deadline(60000);
        // Waits without handling events; a release that needed this thread would never happen and
        // the loop would end at its limit of 60 seconds.
        while (m_statistics->contains(a) && !deadline.hasExpired())
            std::this_thread::yield();
        QVERIFY(!m_statistics->contains(a));
        // The release is done, but flag and note are left to this thread, which has not handled an
        // event since execute.
        QVERIFY(a.getSuccessfulConnect()->get());
        QVERIFY(m_dialogs.notes.isEmpty());

        // The retry handles events, and with them the end of the disconnect that was waiting for
        // this thread.
        QTRY_VERIFY_WITH_TIMEOUT(!a.getSuccessfulConnect()->get(), 20000);
        QVERIFY(!m_session->isAttemptRunning(a));
        QCOMPARE(m_dialogs.notes, QStringList { QStringLiteral("Disconnected from a") });
    }

    // The tree expands a cluster while it is connected; a disconnect hides
    // its sections and hands a selected section's selection to the cluster.
    void viewFollowsTheConnectedFlag()
    {
        const ClusterContext a = cluster(QStringLiteral("a"));
        m_store->getAllClusterConfigs().setAll({ a, cluster(QStringLiteral("b")) });
        gui::navigator::ClusterGroupTreeView view(gui::navigator::NavigatorServices::from(*m_core),
            std::make_shared<gui::keyboard::KeyBindingRepository>(false));
        auto* tree = view.tree();
        // Indexes here come from the view's own model, a proxy, and must not be mixed with those
        // of the item model.
        const QModelIndex rowA = tree->model()->index(0, 0);
        QVERIFY(!tree->isExpanded(rowA));
        a.getSuccessfulConnect()->set(true);
        QVERIFY(tree->isExpanded(rowA));
        QVERIFY(!tree->isExpanded(tree->model()->index(1, 0)));

        const QModelIndex topics = tree->model()->index(2, 0, rowA);
        // Stands for the user choosing a section; view model and store have to follow the view.
        tree->setCurrentIndex(topics);
        QCOMPARE(nodeAt(topics), view.viewModel().selectedClusterGroupTreeNode());
        QCOMPARE(activeName(*m_store), QStringLiteral("a"));
        a.getSuccessfulConnect()->set(false);
        QVERIFY(!tree->isExpanded(rowA));
        // The section that was selected is hidden by the collapse, so its cluster takes the
        // selection over and stays active.
        QVERIFY(tree->selectionModel()->isSelected(rowA));
        QCOMPARE(nodeAt(rowA), view.viewModel().selectedClusterGroupTreeNode());
        QCOMPARE(activeName(*m_store), QStringLiteral("a"));
    }

    // The shared theme helper supplies the rows, and with them the look that the test fetches.
    void connectionMarksTakeTheThemeColours_data() { colourcheck::addLooks(); }

    // A connected cluster's bar and signal show in the theme's connected
    // colour, a disconnected cluster's signal in its disconnected grey.
    void connectionMarksTakeTheThemeColours()
    {
        QFETCH(QString, look);
        // The provider applies to the whole process, as does the application's style sheet; both
        // are taken back at the end of the test.
        gui::icon::IconTheme::installIconProvider();
        QWidget root;
        gui::theme::ThemeScene scene(qApp, &root);
        scene.setStylesheets(colourcheck::sheetsOf(look));
        const ClusterContext a = cluster(QStringLiteral("a"));
        m_store->getAllClusterConfigs().setAll({ a, cluster(QStringLiteral("b")) });
        gui::navigator::ClusterGroupTreeView view(gui::navigator::NavigatorServices::from(*m_core),
            std::make_shared<gui::keyboard::KeyBindingRepository>(false));
        a.getSuccessfulConnect()->set(true);
        view.resize(320, 500);
        view.show();
        // The rows need their final layout before the picture is taken and their rectangles are
        // asked for.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTreeView* tree = view.tree();
        // One picture for all checks; the rows are cut out of it.
        const QImage shot = tree->viewport()->grab().toImage();
        // Cuts a strip over the full width of the view. The rectangle of an item starts behind the
        // indentation, so its left and right are ignored and only top and height are used.
        const auto rowPicture = [&](int row) {
            const QModelIndex index = tree->model()->index(row, 0);
            const QRect rect = tree->visualRect(index).united(
                tree->visualRect(index.siblingAtColumn(ClusterTreeItemModel::ExpansionNodeColumn)));
            return shot.copy(QRect(0, rect.top(), shot.width(), rect.height()));
        };
        // Both colours are read from the loaded theme, so the test holds for each look. An unknown
        // name would give an invalid colour, which is checked before any pixel is counted.
        const QColor connected = scene.palette().value(QStringLiteral("-tw-connected"));
        const QColor disconnected = scene.palette().value(QStringLiteral("-tw-disconnected"));
        QVERIFY(connected.isValid() && disconnected.isValid());
        // The bar alone covers 4 pixels for each pixel of height, 96 in a row 24 high. More than
        // that is asked for, so the glyph must be coloured too.
        const QImage rowA = rowPicture(0);
        // The 4 px bar over the row's height, and the glyph beside.
        QVERIFY2(colourcheck::pixelsOf(rowA, connected) > 4 * rowA.height(),
            qPrintable(QString::number(colourcheck::pixelsOf(rowA, connected))));
        // The last top-level row is cluster b, which was never connected.
        const int rowB = tree->model()->rowCount() - 1;
        QVERIFY2(colourcheck::pixelsOf(rowPicture(rowB), disconnected) >= 10, qPrintable(disconnected.name()));
        // Later tests run in the same process and must find neither this style sheet nor this icon
        // provider.
        qApp->setStyleSheet(QString());
        widgets::util::StandardIconProvider::setProvider({});
    }

    // A section selected by the program brings its cluster and sections into
    // view without moving rows that are in view already.
    void selectingASectionScrollsOnlyAsFarAsNeeded()
    {
        // Eight clusters: one near the top is used for the case without scrolling, and the last
        // one for the case that needs it.
        QList<ClusterContext> clusters;
        for (const char* name : { "a", "b", "c", "d", "e", "f", "g", "h" })
            clusters << cluster(QString::fromLatin1(name));
        m_store->getAllClusterConfigs().setAll(clusters);
        gui::navigator::ClusterGroupTreeView view(gui::navigator::NavigatorServices::from(*m_core),
            std::make_shared<gui::keyboard::KeyBindingRepository>(false));
        auto* tree = view.tree();
        // Measured and not fixed, so the room below is counted in rows whatever the font or style.
        // Clusters a and b with eight sections take 10 of the 12.
        const int row = tree->sizeHintForRow(0);
        QVERIFY(row > 0);
        // Room for 12 rows: cluster b and its eight sections fit below a.
        tree->setFixedHeight(12 * row + 2 * tree->frameWidth());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        clusters.at(1).getSuccessfulConnect()->set(true);
        const QModelIndex rowB = tree->model()->index(1, 0);
        QTRY_VERIFY(tree->isExpanded(rowB));
        // Expanding alone must not have scrolled; otherwise the positions compared below would
        // mean nothing.
        QCOMPARE(tree->verticalScrollBar()->value(), 0);
        const QModelIndex topics = tree->model()->index(2, 0, rowB);
        // Where the row stands before the selection, to be compared with where it stands after it.
        const QRect aimed = tree->visualRect(topics);
        // Selected through the view model, as the program does it, and not by a click in the view.
        view.viewModel().setSelectedClusterGroupTreeNode(nodeAt(topics));
        // A scroll put off to the event loop has to happen before the checks, which expect no
        // movement and would otherwise pass too early.
        QCoreApplication::processEvents();
        QCOMPARE(tree->verticalScrollBar()->value(), 0);
        QCOMPARE(tree->visualRect(topics).top(), aimed.top());
        // Asks the other way round as well: the point where the section was still hits the same
        // section.
        QCOMPARE(tree->indexAt(QPoint(aimed.left() + 4, aimed.center().y())), topics);

        // A cluster at the bottom: its sections scroll into view, and so does it.
        clusters.at(7).getSuccessfulConnect()->set(true);
        const QModelIndex rowH = tree->model()->index(7, 0);
        QTRY_VERIFY(tree->isExpanded(rowH));
        // The last section is checked as well as the cluster: the cluster and its eight sections
        // are 9 rows and fit the view together.
        const QModelIndex last = tree->model()->index(tree->model()->rowCount(rowH) - 1, 0, rowH);
        // Brokers, the second section, is selected; scrolling just far enough to show it could
        // leave the sections below it out of view.
        view.viewModel().setSelectedClusterGroupTreeNode(nodeAt(tree->model()->index(1, 0, rowH)));
        QCoreApplication::processEvents();
        const QRect viewport = tree->viewport()->rect();
        QVERIFY(viewport.contains(tree->visualRect(rowH)));
        QVERIFY(viewport.contains(tree->visualRect(last)));
    }

    void filterMatchesClusterNames_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("shown");
        // In the order of the list, which filtering must keep.
        const QStringList all { "Prod-East", "staging", "Local dev" };
        QTest::newRow("empty") << QString() << all;
        // The filter is trimmed and compared without regard to case, so "  pROD " finds
        // "Prod-East".
        QTest::newRow("mixed case with spaces") << QStringLiteral("  pROD ") << QStringList { "Prod-East" };
        // Once trimmed, nothing is left, and that filters nothing out.
        QTest::newRow("spaces only") << QStringLiteral("   ") << all;
        // Each cluster has a Topics section, yet none is shown: the texts of sections do not count
        // as matches.
        QTest::newRow("a section's text") << QStringLiteral("Topics") << QStringList {};
        // The letter stands inside all three names, so a match need not be at the start.
        QTest::newRow("inner part") << QStringLiteral("a") << QStringList { "Prod-East", "staging", "Local dev" };
        QTest::newRow("no match") << QStringLiteral("xyz") << QStringList {};
    }

    // A cluster is kept or hidden with all eight of its sections.
    void filterMatchesClusterNames()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, shown);
        m_store->getAllClusterConfigs().setAll({ cluster(QStringLiteral("Prod-East")),
            cluster(QStringLiteral("staging")), cluster(QStringLiteral("Local dev")) });
        gui::navigator::ClusterGroupTreeView view(gui::navigator::NavigatorServices::from(*m_core),
            std::make_shared<gui::keyboard::KeyBindingRepository>(false));
        // Set after the view has its rows, so clusters already shown have to disappear.
        view.viewModel().setFilterText(filter);
        auto* proxy = view.tree()->model();
        QStringList names;
        for (int i = 0; i < proxy->rowCount(); ++i) {
            const QModelIndex index = proxy->index(i, 0);
            names << index.data().toString();
            // The sections' own texts do not match the filter; they stay because their cluster
            // does.
            QCOMPARE(proxy->rowCount(index), 8);
        }
        QCOMPARE(names, shown);
    }

    // Selecting a section makes its cluster active and is remembered: making
    // another cluster active and this one again re-selects that section.
    void sectionSelectionIsRememberedPerCluster()
    {
        m_store->getAllClusterConfigs().setAll({ cluster(QStringLiteral("one")), cluster(QStringLiteral("two")) });
        ClusterGroupTreeViewModel model(gui::navigator::NavigatorServices::from(*m_core));
        const ClusterTreeItemModel& tree = *model.model();
        // Kept as a pointer, so that the check at the end can ask for this very node and not for
        // an equal one.
        auto topicsOfOne = nodeAt(tree.index(2, 0, tree.index(0, 0)));
        model.setSelectedClusterGroupTreeNode(topicsOfOne);
        QCOMPARE(activeName(*m_store), QStringLiteral("one"));
        // Selecting a cluster row moves the active cluster to "two" and with it away from the
        // remembered section.
        model.setSelectedClusterGroupTreeNode(nodeAt(tree.index(1, 0)));
        QCOMPARE(activeName(*m_store), QStringLiteral("two"));

        // The change comes from the store and not from the tree, as when another part of the
        // program switches clusters.
        m_store->setActiveCluster(m_store->getAllClusterConfigs().at(0));
        QCOMPARE(model.selectedClusterGroupTreeNode(), topicsOfOne);
        QCOMPARE(model.selectedClusterGroupTreeNode()->getGroup().getType(), ClusterGroupHierarchyType::TOPICS);
    }

    // A cluster connected from its row while another cluster's tab shows
    // opens its Topics, so that the tab shown is the one the title names;
    // with no tab open, or a section chosen, the selection stays.
    void connectingWhileAnotherTabShowsOpensTopics_data()
    {
        QTest::addColumn<bool>("otherTabOpen");
        QTest::addColumn<bool>("rootSelected");
        QTest::addColumn<bool>("topicsOpened");
        // The one case that opens Topics needs both conditions: a tab of another cluster is open
        // and the cluster row itself is selected.
        QTest::newRow("another tab shows") << true << true << true;
        QTest::newRow("no tab open") << false << true << false;
        QTest::newRow("a section chosen") << true << false << false;
    }

    void connectingWhileAnotherTabShowsOpensTopics()
    {
        QFETCH(bool, otherTabOpen);
        QFETCH(bool, rootSelected);
        QFETCH(bool, topicsOpened);
        const ClusterContext a = cluster(QStringLiteral("a"));
        const ClusterContext b = cluster(QStringLiteral("b"));
        m_store->getAllClusterConfigs().setAll({ a, b });
        if (otherTabOpen)
            m_store->getOpenClusterTabs().setAll({ a });
        // Made after the open tabs are set, so the view model finds them in place when the cluster
        // connects.
        ClusterGroupTreeViewModel model(gui::navigator::NavigatorServices::from(*m_core));
        const ClusterTreeItemModel& tree = *model.model();
        const QModelIndex rowB = tree.index(1, 0);
        // Consumers is the section chosen, so that an unwanted jump to Topics would be noticed.
        const auto chosen = rootSelected ? nodeAt(rowB) : nodeAt(tree.index(3, 0, rowB));
        model.setSelectedClusterGroupTreeNode(chosen);
        // Selecting a node of b has already made it the active cluster, before it is connected.
        QCOMPARE(activeName(*m_store), QStringLiteral("b"));
        b.getSuccessfulConnect()->set(true);
        const auto selected = model.selectedClusterGroupTreeNode();
        QVERIFY(selected);
        // Compares two booleans, so the same line covers the rows that expect Topics and those
        // that do not.
        QCOMPARE(selected->getGroup().getType() == ClusterGroupHierarchyType::TOPICS, topicsOpened);
        if (!topicsOpened)
            QCOMPARE(selected, chosen);
        // The store's active node, which the main window opens the tab of.
        QCOMPARE(m_store->activeClusterTreeNodeProperty()
                     .get()
                     .value<std::shared_ptr<model::cluster::ClusterGroupTreeNode>>(),
            selected);
        QCOMPARE(activeName(*m_store), QStringLiteral("b"));
    }

    // Which commands are offered: connect only while disconnected,
    // disconnect only while connected, edit only while disconnected, delete
    // whenever a cluster is active.
    void commandsFollowTheActiveClusterAndItsConnection()
    {
        gui::connection::ConnectDisconnectClusterAction connect(
            gui::connection::ConnectionServices::from(*m_core), true);
        gui::connection::ConnectDisconnectClusterAction disconnect(
            gui::connection::ConnectionServices::from(*m_core), false);
        gui::navigator::actions::SaveClusterConfigAction edit(gui::navigator::NavigatorServices::from(*m_core), true);
        gui::navigator::actions::SaveClusterConfigAction add(gui::navigator::NavigatorServices::from(*m_core), false);
        gui::navigator::actions::DeleteClusterConfigAction remove(gui::navigator::NavigatorServices::from(*m_core));
        // Order of the flags: connect, disconnect, edit, delete, add. Evaluated anew on each call.
        auto states = [&] {
            return QList<bool> { connect.isExecutable(), disconnect.isExecutable(), edit.isExecutable(),
                remove.isExecutable(), add.isExecutable() };
        };
        // Without an active cluster only adding is possible.
        QCOMPARE(states(), (QList<bool> { false, false, false, false, true }));

        const ClusterContext a = cluster(QStringLiteral("a"));
        const ClusterContext b = cluster(QStringLiteral("b"));
        m_store->setActiveCluster(a);
        QCOMPARE(states(), (QList<bool> { true, false, true, true, true }));
        // The active cluster stays the same and just its flag changes; the commands have to follow
        // that too.
        a.getSuccessfulConnect()->set(true);
        QCOMPARE(states(), (QList<bool> { false, true, false, true, true }));
        m_store->setActiveCluster(b);
        // Cluster a is still connected at this point, but the commands go by the active one, b.
        QCOMPARE(states(), (QList<bool> { true, false, true, true, true }));
        m_store->setActiveCluster(a);
        a.getSuccessfulConnect()->set(false);
        // Back at the flags that a had before it was connected.
        QCOMPARE(states(), (QList<bool> { true, false, true, true, true }));
    }

    // The add and edit commands make the properties dialog through the
    // bundle's object factory; edit needs a selected cluster.
    void propertiesDialogComesFromTheFactory()
    {
        m_objectFactory.made.clear();
        gui::navigator::actions::SaveClusterConfigAction add(gui::navigator::NavigatorServices::from(*m_core), false);
        add.execute();
        gui::navigator::actions::SaveClusterConfigAction edit(gui::navigator::NavigatorServices::from(*m_core), true);
        // No cluster is active yet, so this makes no dialog. Of the three calls to execute, two
        // leave an entry in the factory's record.
        edit.execute();
        m_store->setActiveCluster(cluster(QStringLiteral("a")));
        edit.execute();
        QCOMPARE(m_objectFactory.made,
            (QStringList { "orvanta::gui::connection::properties::ClusterPropertiesView",
                "orvanta::gui::connection::properties::ClusterPropertiesView" }));
        // Held by QPointer: a dialog deleted along with another one turns null, and deleting null
        // does nothing.
        QList<QPointer<QWidget>> dialogs;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The commands hand no pointer back, so the dialogs are found among the top-level
            // widgets by class name.
            if (widget->inherits("orvanta::gui::connection::properties::ClusterPropertiesView"))
                dialogs << widget;
        }
        qDeleteAll(dialogs);
    }

    // Saving writes the file in a task; the list changes after the write:
    // a new definition is appended, an edited one replaced in place.
    void savingWritesTheFileThenTheList()
    {
        gui::navigator::actions::SaveClusterConfigAction add(gui::navigator::NavigatorServices::from(*m_core), false);
        // The signal tells by its first argument whether the save succeeded.
        QSignalSpy finished(&add, &gui::navigator::actions::SaveClusterConfigAction::finished);
        ClusterContext first = cluster(QStringLiteral("first"), QStringLiteral("broker-1:9092"));
        add.store(first);
        // store returns before the file is written, so list and notes are looked at only after the
        // signal.
        QVERIFY(finished.wait(5000));
        // takeFirst also empties the spy.
        QCOMPARE(finished.takeFirst().at(0).toBool(), true);
        add.store(cluster(QStringLiteral("second")));
        QVERIFY(finished.wait(5000));
        QCOMPARE(m_store->getAllClusterConfigs().size(), 2);
        QCOMPARE(m_dialogs.notes, (QStringList { "Saved cluster config", "Saved cluster config" }));
        // The list holds the definitions as the file's loading makes them,
        // with their runtime parts, not as the dialog handed them over.
        QVERIFY(!first.getPollingSettings());
        // The list's own copy has polling settings though the one handed over has none, so code
        // that needs the runtime parts must take the definition from the list.
        QVERIFY(m_store->getAllClusterConfigs().at(0).getPollingSettings());

        // Read directly from disk, which shows that the definition was written and not just added
        // to the list.
        QFile file(configFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("first"));
        QVERIFY(text.contains("broker-1:9092"));
        file.close();

        // Renaming replaces in place and drops the store's data of the old key.
        m_store->setClusterTopics(first, { pt::model::InternalTopic() });
        // A copy keeps the id of the original, and this is what makes it an edit of the same
        // definition under a new name.
        ClusterContext renamed = first;
        renamed.getClusterProperties().setName(QStringLiteral("renamed"));
        gui::navigator::actions::SaveClusterConfigAction edit(gui::navigator::NavigatorServices::from(*m_core), true);
        QSignalSpy edited(&edit, &gui::navigator::actions::SaveClusterConfigAction::finished);
        edit.store(renamed);
        QVERIFY(edited.wait(5000));
        // Still at row 0: the edited definition takes the place of the old one and is not added at
        // the end.
        QCOMPARE(m_store->getAllClusterConfigs().at(0).getClusterProperties().getName(), QStringLiteral("renamed"));
        QCOMPARE(m_store->getAllClusterConfigs().at(0).getId(), first.getId());
        QVERIFY(m_store->getAllClusterConfigs().at(0).getPollingSettings());
        // One topic was stored above; asking with the old definition now gives an empty list.
        QCOMPARE(m_store->getClusterTopics(first)->size(), 0);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray after = file.readAll();
        QVERIFY(after.contains("renamed"));
        // The old name must be gone from the file as well, or the next start would load both.
        QVERIFY(!after.contains("first"));
    }

    // A failed write shows one error dialog and leaves the list alone.
    void failedWriteChangesNothing()
    {
        // Forces the failure by putting a plain file where the folder should be. Unlike missing
        // permissions, this also stops a process that runs as root.
        const QString folder = QFileInfo(configFile()).absolutePath();
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        gui::navigator::actions::SaveClusterConfigAction add(gui::navigator::NavigatorServices::from(*m_core), false);
        QSignalSpy finished(&add, &gui::navigator::actions::SaveClusterConfigAction::finished);
        add.store(cluster(QStringLiteral("lost")));
        QVERIFY(finished.wait(5000));
        // The signal comes after a failure too, with false, so a waiting caller is not left
        // hanging.
        QCOMPARE(finished.takeFirst().at(0).toBool(), false);
        // The list is changed after a successful write and not before, so there is nothing to roll
        // back.
        QCOMPARE(m_store->getAllClusterConfigs().size(), 0);
        QCOMPARE(m_dialogs.errors, QStringList { "Save Kafka Cluster|Error saving config file." });
        QVERIFY(m_dialogs.notes.isEmpty());
    }

    // Deleting asks first; a connected cluster is disconnected; declining
    // changes nothing.
    void deletingAsksAndDisconnects()
    {
        gui::navigator::actions::SaveClusterConfigAction add(gui::navigator::NavigatorServices::from(*m_core), false);
        QSignalSpy saved(&add, &gui::navigator::actions::SaveClusterConfigAction::finished);
        const ClusterContext doomed = cluster(QStringLiteral("doomed"));
        // Saved through the command and not put into the list directly, so that the file has an
        // entry whose removal can be checked.
        add.store(doomed);
        QVERIFY(saved.wait(5000));
        // Active as the navigator makes it: the definition the list holds.
        m_store->setActiveCluster(m_store->getAllClusterConfigs().items().first());
        // Set on the test's own copy; the check after the deletion reads the same copy to see the
        // disconnect.
        doomed.getSuccessfulConnect()->set(true);

        gui::navigator::actions::DeleteClusterConfigAction remove(gui::navigator::NavigatorServices::from(*m_core));
        QSignalSpy removed(&remove, &gui::navigator::actions::DeleteClusterConfigAction::finished);
        m_dialogs.confirm = false;
        remove.execute();
        // Here the wait has to run out: declining ends the command without a finished signal.
        QVERIFY(!removed.wait(300));
        QCOMPARE(m_store->getAllClusterConfigs().size(), 1);

        m_dialogs.confirm = true;
        remove.execute();
        QVERIFY(removed.wait(5000));
        // Asked once for each call, with the name of the cluster in the title.
        QCOMPARE(m_dialogs.questions, (QStringList { "Delete doomed", "Delete doomed" }));
        QCOMPARE(m_store->getAllClusterConfigs().size(), 0);
        QVERIFY(!doomed.getSuccessfulConnect()->get());
        // The deleted cluster was the active one, so none may be left active.
        QVERIFY(!m_store->activeClusterProperty().get());
        QFile file(configFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The definition has to leave the file too, or it would be back at the next start.
        QVERIFY(!file.readAll().contains("doomed"));
    }

    // The placeholder shows while there is no definition; the context menu
    // is offered on cluster rows only; a secondary press does not select a
    // section row.
    void viewPlaceholderMenuAndPresses()
    {
        gui::navigator::ClusterGroupTreeView view(gui::navigator::NavigatorServices::from(*m_core),
            std::make_shared<gui::keyboard::KeyBindingRepository>(false));
        view.resize(300, 500);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Looked up by object name, so renaming the label in the view breaks this test.
        auto* placeholder = view.findChild<QLabel*>(QStringLiteral("clusterTreePlaceholder"));
        QVERIFY(placeholder && placeholder->isVisible());
        QCOMPARE(placeholder->text(), QStringLiteral("Add a connection"));

        m_store->getAllClusterConfigs().append(cluster(QStringLiteral("menu")));
        // The first definition hides the placeholder at once, without a trip through the event
        // loop.
        QVERIFY(!placeholder->isVisible());
        auto* tree = view.tree();
        const QModelIndex clusterIndex = tree->model()->index(0, 0);
        QVERIFY(tree->selectionModel()->isSelected(clusterIndex));

        // The caller owns the menu. For a section row the result is null, which is checked below.
        std::unique_ptr<QMenu> menu(view.createContextMenuForGroup(clusterIndex));
        QVERIFY(menu);
        QStringList items;
        for (QAction* action : menu->actions()) {
            // Separators have no text of their own to compare, so they are entered as "sep".
            items << (action->isSeparator() ? QStringLiteral("sep") : action->text());
        }
        QCOMPARE(items, (QStringList { "Connect", "Disconnect", "sep", "Edit Connection", "Delete Connection" }));
        QVERIFY(!view.createContextMenuForGroup(tree->model()->index(0, 0, clusterIndex)));

        // Sections are hidden while disconnected; expanding shows them.
        tree->expand(clusterIndex);
        const QModelIndex brokers = tree->model()->index(1, 0, clusterIndex);
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualRect(brokers).center());
        // The press with the right button landed on Brokers, yet the selection stays with the
        // cluster. The left button at the same spot then does select it.
        QVERIFY(tree->selectionModel()->isSelected(clusterIndex));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(brokers).center());
        QVERIFY(tree->selectionModel()->isSelected(brokers));
        // The store keeps the selected node per cluster, wrapped in a variant, and must now hold
        // Brokers for this one.
        QCOMPARE(m_store->getClusterGroupTreeNode(m_store->getAllClusterConfigs().at(0))
                     .value<std::shared_ptr<model::cluster::ClusterGroupTreeNode>>()
                     ->getGroup()
                     .getType(),
            ClusterGroupHierarchyType::BROKERS);

        // The optional sections stay disabled until statistics report them.
        const QModelIndex registry = tree->model()->index(4, 0, clusterIndex);
        QVERIFY(!(registry.flags() & Qt::ItemIsEnabled));
    }
};

QTEST_MAIN(tst_ClusterNavigator)
#include "tst_ClusterNavigator.moc"
