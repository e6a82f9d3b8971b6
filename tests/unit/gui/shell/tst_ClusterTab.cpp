#include "gui/app/OrvantaFrame.h"
#include "gui/shell/ClusterTab.h"
#include "unit/common/support/LogCapture.h"
#include "unit/gui/support/ShellTestSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::test;
using Type = model::cluster::ClusterGroupHierarchyType;

namespace {

struct TabFixture : ShellFixture
{
    TabFixture()
    {
        frame = new app::OrvantaFrame(&window, core, *clusterConfigs, dialogs);
        frame->init();
        for (Type type : { Type::OVERVIEW, Type::BROKERS, Type::TOPICS, Type::CONSUMERS, Type::SCHEMA_REGISTRY }) {
            frame->panelRegistry().registerSection(
                type, [this, type](const model::cluster::ClusterContext& cluster, QWidget* parent) {
                    ++made;
                    auto* panel = new QLabel(model::support::enumName(type) + u'@' + cluster.getId(), parent);
                    panel->setObjectName(model::support::enumName(type));
                    return panel;
                });
        }
    }
    void select(const model::cluster::ClusterContext& cluster, Type type)
    {
        store.setActiveCluster(cluster);
        store.setSelectedClusterTreeNode(cluster, treeNode(cluster, type));
        QCoreApplication::processEvents();
    }
    QString panelOf(const model::cluster::ClusterContext& cluster) const
    {
        QWidget* panel = frame->getClusterTab(cluster)->currentPanel();
        return panel ? static_cast<QLabel*>(panel)->text() : QString();
    }

    QWidget window;
    app::OrvantaFrame* frame = nullptr;
    int made = 0;
};

} // namespace

class TestClusterTab : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void panelsAreMadeOnceAndFollowTheSelection()
    {
        TabFixture f;
        const auto a = cluster(QStringLiteral("a"), QStringLiteral("alpha"));
        const auto b = cluster(QStringLiteral("b"), QStringLiteral("beta"));
        f.store.getAllClusterConfigs().setAll({ a, b });
        f.select(a, Type::BROKERS);
        QWidget* brokers = f.frame->getClusterTab(a)->currentPanel();
        QCOMPARE(f.panelOf(a), QStringLiteral("BROKERS@a"));
        QStatusBar* firstBar = f.frame->getClusterTab(a)->statusBar();
        f.select(a, Type::TOPICS);
        QCOMPARE(f.panelOf(a), QStringLiteral("TOPICS@a"));
        f.select(a, Type::BROKERS);
        QCOMPARE(f.frame->getClusterTab(a)->currentPanel(), brokers);
        QCOMPARE(f.made, 2);
        QVERIFY(f.frame->getClusterTab(a)->statusBar() != firstBar);

        // The cluster's own row changes nothing.
        QStatusBar* bar = f.frame->getClusterTab(a)->statusBar();
        f.select(a, Type::CLUSTER_ROOT);
        QCOMPARE(f.frame->getClusterTab(a)->statusBar(), bar);
        QCOMPARE(f.panelOf(a), QStringLiteral("BROKERS@a"));

        // Another cluster's node leaves this tab's panel alone.
        f.select(b, Type::CONSUMERS);
        QCOMPARE(f.panelOf(a), QStringLiteral("BROKERS@a"));
        QCOMPARE(f.panelOf(b), QStringLiteral("CONSUMERS@b"));
    }

    void nodesWithoutPanelEmptyTheCentreAndWarnEachTime()
    {
        TabFixture f;
        orvanta::tests::LogCapture capture;
        const auto a = cluster(QStringLiteral("a"), QStringLiteral("alpha"));
        f.store.getAllClusterConfigs().setAll({ a });
        f.select(a, Type::TOPICS);
        f.select(a, Type::ACL);
        QCOMPARE(f.frame->getClusterTab(a)->currentPanel(), nullptr);
        f.select(a, Type::KSQLDB);
        f.select(a, Type::ACL);
        QCOMPARE(capture.count("No view available for type: ACL"), 2);
        QCOMPARE(capture.count("No view available for type: KSQLDB"), 1);
        f.select(a, Type::TOPICS);
        QCOMPARE(f.panelOf(a), QStringLiteral("TOPICS@a"));
        QCOMPARE(f.made, 1);
    }

    void statusFollowsTheConnectionAndTheTitleNamesTheCluster()
    {
        TabFixture f;
        const auto prod = cluster(QStringLiteral("p"), QStringLiteral("prod"));
        prod.getSuccessfulConnect()->set(true);
        f.store.getAllClusterConfigs().setAll({ prod });
        f.select(prod, Type::TOPICS);
        shell::ClusterTab* tab = f.frame->getClusterTab(prod);
        auto* text = tab->statusBar()->findChild<QLabel*>(QStringLiteral("clusterTabStatusText"));
        QCOMPARE(text->text(), QStringLiteral("Cluster: prod; status: connected"));
        QVERIFY(tab->statusBar()->findChild<QLabel*>(QStringLiteral("connected")));
        QTRY_COMPARE(f.frame->tabPane()->tabText(0), QStringLiteral("prod"));
        QCOMPARE(f.frame->tabPane()->tabToolTip(0), QStringLiteral("prod more..."));
    }

    void aBundleWithoutStateStoreIsRefused()
    {
        TabFixture f;
        const logic::injector::CoreServices empty = logic::injector::CoreServices::builder().build();
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
            new shell::ClusterTab(cluster(QStringLiteral("x"), QStringLiteral("x")), f.frame, empty));
        QCOMPARE(f.frame->tabPane()->count(), 0);
    }
};

QTEST_MAIN(TestClusterTab)
#include "tst_ClusterTab.moc"
