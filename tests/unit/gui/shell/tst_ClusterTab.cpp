#include "gui/app/OrvantaFrame.h"
#include "gui/icon/IconTheme.h"
#include "gui/shell/ClusterTab.h"
#include "gui/theme/ThemeScene.h"
#include "unit/common/support/LogCapture.h"
#include "unit/gui/support/ShellTestSupport.h"
#include "unit/gui/theme/ThemeCheck.h"
#include "widgets/util/StandardIconProvider.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::test;
using Type = model::cluster::ClusterGroupHierarchyType;

namespace {

// Registers makers for five section types. ACL and KSQLDB are left out on purpose of the tests
// that need a node without a panel, so adding them here would break those tests.
struct TabFixture : ShellFixture
{
    TabFixture()
    {
        frame = new app::OrvantaFrame(&window, core, *clusterConfigs, dialogs);
        frame->init();
        for (Type type : { Type::OVERVIEW, Type::BROKERS, Type::TOPICS, Type::CONSUMERS, Type::SCHEMA_REGISTRY }) {
            // type is captured by value because the loop variable changes; this is captured as a
            // pointer, so the fixture must stay where it was built while the makers can run.
            frame->panelRegistry().registerSection(
                type, [this, type](const model::cluster::ClusterContext& cluster, QWidget* parent) {
                    ++made;
                    // Gives texts such as "BROKERS@a", which show both the section and the cluster
                    // the panel was made for.
                    auto* panel = new QLabel(model::support::enumName(type) + u'@' + cluster.getId(), parent);
                    panel->setObjectName(model::support::enumName(type));
                    return panel;
                });
        }
    }
    // The cluster becomes active before its node is selected, and pending events are processed
    // before returning, so that callers can check the result directly.
    void select(const model::cluster::ClusterContext& cluster, Type type)
    {
        store.setActiveCluster(cluster);
        store.setSelectedClusterTreeNode(cluster, treeNode(cluster, type));
        QCoreApplication::processEvents();
    }
    // Gives an empty string when the tab has no panel. The cast relies on the registered makers
    // returning QLabels, and the cluster must already have a tab.
    QString panelOf(const model::cluster::ClusterContext& cluster) const
    {
        QWidget* panel = frame->getClusterTab(cluster)->currentPanel();
        return panel ? static_cast<QLabel*>(panel)->text() : QString();
    }

    // Members of this struct are destroyed before its ShellFixture base, so the window goes while
    // the store still exists.
    QWidget window;
    app::OrvantaFrame* frame = nullptr;
    // Counts the panels of all clusters together, not per tab.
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
        // Three selections, BROKERS, TOPICS and BROKERS again, make two panels: the third finds
        // the one from the first.
        QCOMPARE(f.made, 2);
        // Unlike the panel, the status bar is not kept from the earlier visit. Pointers to it or
        // to its labels must be fetched again after a selection.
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
        // Set up before the first selection so that no warning is missed.
        orvanta::tests::LogCapture capture;
        const auto a = cluster(QStringLiteral("a"), QStringLiteral("alpha"));
        f.store.getAllClusterConfigs().setAll({ a });
        f.select(a, Type::TOPICS);
        f.select(a, Type::ACL);
        QCOMPARE(f.frame->getClusterTab(a)->currentPanel(), nullptr);
        f.select(a, Type::KSQLDB);
        // KSQLDB was selected in between, so this is a new selection of ACL and must warn a second
        // time: the warning is not limited to once per type.
        f.select(a, Type::ACL);
        QCOMPARE(capture.count("No view available for type: ACL"), 2);
        QCOMPARE(capture.count("No view available for type: KSQLDB"), 1);
        f.select(a, Type::TOPICS);
        QCOMPARE(f.panelOf(a), QStringLiteral("TOPICS@a"));
        // The TOPICS panel survives the time when the centre was empty, so coming back to it makes
        // no second one.
        QCOMPARE(f.made, 1);
    }

    void statusFollowsTheConnectionAndTheTitleNamesTheCluster()
    {
        TabFixture f;
        const auto prod = cluster(QStringLiteral("p"), QStringLiteral("prod"));
        // Set before the tab exists, so its first status text must already say connected.
        prod.getSuccessfulConnect()->set(true);
        f.store.getAllClusterConfigs().setAll({ prod });
        f.select(prod, Type::TOPICS);
        shell::ClusterTab* tab = f.frame->getClusterTab(prod);
        auto* text = tab->statusBar()->findChild<QLabel*>(QStringLiteral("clusterTabStatusText"));
        QCOMPARE(text->text(), QStringLiteral("Cluster: prod; status: connected"));
        QVERIFY(tab->statusBar()->findChild<QLabel*>(QStringLiteral("connected")));
        // Waits for the title, since it may be set later than the panel; the tooltip is then read
        // at once.
        QTRY_COMPARE(f.frame->tabPane()->tabText(0), QStringLiteral("prod"));
        QCOMPARE(f.frame->tabPane()->tabToolTip(0), QStringLiteral("prod more..."));
    }

    void signalIconIsGreen_data()
    {
        QTest::addColumn<QString>("look");
        QTest::addColumn<bool>("connected");
        // Gives four rows, each look with and without a connection. The stream operator turns the
        // const char* into the QString the look column needs.
        for (const char* look : { "light", "dark" }) {
            QTest::addRow("%s, connected", look) << look << true;
            QTest::addRow("%s, disconnected", look) << look << false;
        }
    }

    // The signal glyph at the status bar's right shows in the theme's
    // connected colour (a green), whatever the connection.
    void signalIconIsGreen()
    {
        QFETCH(QString, look);
        QFETCH(bool, connected);
        // The glyphs by name, as the application has them.
        icon::IconTheme::installIconProvider();
        QWidget root;
        // The scene works on qApp, so the styles also reach the fixture's window, which is not a
        // child of root.
        theme::ThemeScene scene(qApp, &root);
        scene.setStylesheets(colourcheck::sheetsOf(look));
        TabFixture f;
        const auto prod = cluster(QStringLiteral("p"), QStringLiteral("prod"));
        prod.getSuccessfulConnect()->set(connected);
        f.store.getAllClusterConfigs().setAll({ prod });
        f.window.resize(800, 500);
        f.window.show();
        // The label must be laid out and painted for the grab to show the glyph, hence the real
        // size and the wait.
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.select(prod, Type::TOPICS);
        auto* signal = f.frame->getClusterTab(prod)->statusBar()->findChild<QLabel*>(QStringLiteral("connected"));
        QVERIFY(signal);
        QTRY_VERIFY(signal->isVisible());
        // The expected colour is taken from the loaded theme, so the test holds for both looks
        // without a fixed value.
        const QColor green = scene.palette().value(QStringLiteral("-tw-connected"));
        QVERIFY(green.isValid());
        const QImage shot = signal->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int seen = 0;
        for (int y = 0; y < shot.height(); ++y) {
            // Counts exact matches, with rgb() giving full opacity on both sides. Smoothed edge
            // pixels are blends and do not count, which is why the check below asks for ten pixels
            // and not the whole glyph.
            for (int x = 0; x < shot.width(); ++x)
                seen += shot.pixelColor(x, y).rgb() == green.rgb() ? 1 : 0;
        }
        // The stylesheet and the icon provider are shared by the whole process. They are reset
        // before the last check because a failed QVERIFY2 returns from the method at once.
        qApp->setStyleSheet(QString());
        widgets::util::StandardIconProvider::setProvider({});
        QVERIFY2(seen >= 10, qPrintable(QStringLiteral("%1 pixels of %2").arg(seen).arg(green.name())));
    }

    void aBundleWithoutStateStoreIsRefused()
    {
        TabFixture f;
        const logic::injector::CoreServices empty = logic::injector::CoreServices::builder().build();
        // When a constructor throws, the new expression frees the memory itself, so there is
        // nothing to delete. The tab count then shows that the refused tab did not enter the tab
        // pane.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
            new shell::ClusterTab(cluster(QStringLiteral("x"), QStringLiteral("x")), f.frame, empty));
        QCOMPARE(f.frame->tabPane()->count(), 0);
    }
};

QTEST_MAIN(TestClusterTab)
#include "tst_ClusterTab.moc"
