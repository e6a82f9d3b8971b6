/*
 * Checks the texts that the developer commands show for memory use and for the state manager. The
 * report functions take their data as arguments and return the text, so exact strings can be
 * compared without opening a dialog. The state report is then run once more as a command, with a
 * scripted dialog service that records what would have been shown.
 */
#include "gui/dev/DeveloperCommands.h"
#include "model/cluster/ClusterContext.h"
#include "unit/gui/support/ShellTestSupport.h"

#include <QtTest/QTest>

using namespace orvanta::gui;
using orvanta::model::cluster::ClusterContext;

class DeveloperCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void memoryReport_data()
    {
        QTest::addColumn<quint64>("total");
        QTest::addColumn<quint64>("free");
        QTest::addColumn<quint64>("max");
        QTest::addColumn<QString>("figures");
        constexpr quint64 mib = 1048576;
        // Used is derived as total minus free: 4096 - 2560 = 1536.
        QTest::newRow("whole") << 4096 * mib << 2560 * mib << 8192 * mib << "4096|2560|1536|8192";
        // Each figure is truncated on its own.
        QTest::newRow("fractions") << quint64(10.2 * mib) << quint64(4.9 * mib) << 0ull << "10|4|5|0";
    }
    void memoryReport()
    {
        QFETCH(quint64, total);
        QFETCH(quint64, free);
        QFETCH(quint64, max);
        QFETCH(QString, figures);
        // The expected figures stand in the order printed, total, free, used, max, while the input
        // has no used figure.
        const QStringList f = figures.split(u'|');
        QCOMPARE(dev::PrintMemoryAction::report({ total, free, max }),
            QStringLiteral(
                "***** Heap utilization statistics [MB] *****\n\n\tTotal Memory: %1\n\tFree Memory: %2\n\tUsed "
                "Memory: %3\n\tMax Memory: %4")
                .arg(f[0], f[1], f[2], f[3]));
        // Live figures differ from run to run, so only relations that must hold are checked.
        const dev::MemoryFigures now = dev::MemoryFigures::current();
        QVERIFY(now.total >= now.free);
        QVERIFY(now.max > 0);
    }

    void stateReport()
    {
        orvanta::logic::state::OrvantaStateManager store;
        // In an empty store the unset single values print as null, and the two lists print their
        // heading with nothing below it.
        QCOMPARE(dev::PrintStateManagerAction::report(store),
            QStringLiteral("\n***** State Manager *****\n\n\tactiveCluster: null\n\tactiveClusterTreeNode: null"
                           "\n\tallClusterConfigs:\n\topenClusterTabs:"));

        ClusterContext one = test::cluster("c1", "One");
        // The active cluster carries a password in its JAAS text, so the check for "hunter2" below
        // covers a report that really had a secret to leave out.
        one.getClusterProperties().security().setJaasConfig(QStringLiteral("user=\"u\" password=\"hunter2\";"));
        const ClusterContext two = test::cluster("c2", "Two");
        store.getAllClusterConfigs().setAll({ one, two });
        store.getOpenClusterTabs().setAll({ two });
        store.setActiveCluster(one);
        store.setSelectedClusterTreeNode(
            one, test::treeNode(one, orvanta::model::cluster::ClusterGroupHierarchyType::TOPICS));
        const QString text = dev::PrintStateManagerAction::report(store);
        QVERIFY(text.startsWith(QStringLiteral("\n***** State Manager *****\n\n\tactiveCluster: ClusterContext(")));
        QVERIFY(!text.contains(QStringLiteral("hunter2")));
        QVERIFY(text.contains(QStringLiteral("\n\tactiveClusterTreeNode: ClusterTreeNode{")));
        // Matching the end of the text fixes the order of both lists: One then Two under all
        // clusters, and Two alone under open tabs.
        QVERIFY(text.endsWith(QStringLiteral("\n\tallClusterConfigs:\n\t\t") + one.getIdName()
            + QStringLiteral("\n\t\t\tsuccessfulConnectProperty: false\n\t\t") + two.getIdName()
            + QStringLiteral("\n\t\t\tsuccessfulConnectProperty: false\n\topenClusterTabs:\n\t\t") + two.getIdName()
            + QStringLiteral("\n\t\t\tsuccessfulConnectProperty: false")));

        // The command shows it titled "State Manager".
        test::ScriptedDialogService dialogs;
        // The services are given the addresses of store and dialogs, which are declared earlier
        // and so outlive core and the action.
        const auto core
            = orvanta::logic::injector::CoreServices::builder().stateManager(&store).dialogService(&dialogs).build();
        dev::PrintStateManagerAction action(core);
        action.execute();
        // The dialog service records title and text joined by a bar. The store has not changed
        // since text was made, so both reports must be equal.
        QCOMPARE(dialogs.information, QStringList { QStringLiteral("State Manager|") + text });
        dev::DoGcAction().execute();
    }
};

QTEST_MAIN(DeveloperCommandsTest)
#include "tst_DeveloperCommands.moc"
