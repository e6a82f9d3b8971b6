/*
 * Builds real side panes over a ShellFixture and checks the panels they hold, the buttons on them
 * and what reaches the preferences. Clicks on panel buttons and toggle actions go in at the widget
 * end; results are read back as widget order, as button states and from preferences opened a
 * second time. One test watches the store's list of visible panes for needless changes, another
 * calls the sorting function directly with no pane at all. The health log test needs a shown
 * window, because it depends on scroll ranges that come from layout.
 */
#include "gui/health/HealthView.h"
#include "gui/health/HealthViewModel.h"
#include "gui/shell/sidepane/SidePane.h"
#include "gui/shell/sidepane/SidePaneComponent.h"
#include "gui/shell/sidepane/SidePaneViewModel.h"
#include "model/dto/Statistics.h"
#include "preferences/SidePanePreferences.h"
#include "unit/gui/support/ShellTestSupport.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::test;
using preferences::OrvantaPreferences;
using preferences::SidePaneType;

namespace {

// The names come in widget order, top panel first, so one comparison checks both which panels are
// present and how they are arranged. A hidden panel has to drop out of count() for the expected
// lists to match.
QStringList order(const shell::sidepane::SidePane& pane)
{
    QStringList ids;
    for (int i = 0; i < pane.count(); ++i) {
        ids << pane.widget(i)->objectName();
    }
    return ids;
}

// The cast is unchecked: index must be below pane.count(), and the widget there must be a
// SidePaneComponent.
shell::sidepane::SidePaneComponent* component(shell::sidepane::SidePane& pane, int index)
{
    return static_cast<shell::sidepane::SidePaneComponent*>(pane.widget(index));
}

} // namespace

class TestSidePane : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsShowClustersAboveHealth()
    {
        ShellFixture f;
        shell::sidepane::SidePane pane(f.store, *f.preferences);
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments; a list of one entry needs none.
        QCOMPARE(order(pane), (QStringList { "kafkaClustersSidePaneComponent", "healthSidePaneComponent" }));
        auto* top = component(pane, 0);
        auto* bottom = component(pane, 1);
        // The ends of the column limit the moves: the first panel has nowhere to go up and the
        // last nowhere to go down. With two panels that leaves each with exactly one enabled move
        // button.
        QVERIFY(!top->upButton()->isEnabled());
        QVERIFY(top->downButton()->isEnabled());
        QVERIFY(bottom->upButton()->isEnabled());
        QVERIFY(!bottom->downButton()->isEnabled());
        QCOMPARE(top->upButton()->toolTip(), QStringLiteral("Move panel up"));
        QCOMPARE(top->hideButton()->toolTip(), QStringLiteral("Hide panel"));
        QVERIFY(bottom->findChild<QWidget*>(QStringLiteral("healthView")));
        QVERIFY(top->findChild<QTreeView*>(QStringLiteral("clusterGroupTreeView")));
    }

    // Each side pane makes its navigator with the factory it was given; none
    // is left behind for the next pane.
    void theNavigatorComesFromTheGivenFactory()
    {
        ShellFixture f;
        // Declared before the pane, so the counter outlives the factory that holds a reference to
        // it.
        int made = 0;
        shell::sidepane::SidePane pane(
            f.store, *f.preferences, shell::sidepane::SidePaneContentFactory([&made]() -> QWidget* {
                ++made;
                auto* navigator = new QWidget;
                navigator->setObjectName(QStringLiteral("madeNavigator"));
                return navigator;
            }));
        QVERIFY(component(pane, 0)->findChild<QWidget*>(QStringLiteral("madeNavigator")));
        QCOMPARE(made, 1);
        // Built on the same store and preferences while the first pane still exists. Without a
        // factory the panel has to fall back to the cluster tree.
        shell::sidepane::SidePane plain(f.store, *f.preferences);
        QVERIFY(!component(plain, 0)->findChild<QWidget*>(QStringLiteral("madeNavigator")));
        QVERIFY(component(plain, 0)->findChild<QTreeView*>(QStringLiteral("clusterGroupTreeView")));
    }

    void aSingleVisiblePanelCannotMove()
    {
        ShellFixture f;
        shell::sidepane::SidePane pane(f.store, *f.preferences);
        // Index 1 is the health panel in the default order. Once it is hidden, the remaining panel
        // is first and last at once, so both of its move buttons go off while hiding stays
        // possible.
        component(pane, 1)->hideButton()->click();
        QCOMPARE(order(pane), QStringList { "kafkaClustersSidePaneComponent" });
        QVERIFY(!component(pane, 0)->upButton()->isEnabled());
        QVERIFY(!component(pane, 0)->downButton()->isEnabled());
        QVERIFY(component(pane, 0)->hideButton()->isEnabled());
    }

    void movingUpIsStoredAndSurvivesARestart()
    {
        ShellFixture f;
        {
            // The inner scope destroys this pane before the preferences are opened again, as
            // closing the application would.
            shell::sidepane::SidePane pane(f.store, *f.preferences);
            component(pane, 1)->upButton()->click();
            QCOMPARE(order(pane), (QStringList { "healthSidePaneComponent", "kafkaClustersSidePaneComponent" }));
            const auto positions = f.preferences->getSidePanePreferences().preferredPositions();
            // Positions count from 0 at the top, so after the move health has 0 and the clusters
            // have 1. Both entries are checked because a move changes the place of the neighbour
            // too.
            QCOMPARE(positions.value(SidePaneType::HEALTH), 0);
            QCOMPARE(positions.value(SidePaneType::KAFKA_CLUSTERS), 1);
            // A move changes no visibility.
            QCOMPARE(f.preferences->getSidePanePreferences().visiblePanes().size(), 2);
        }
        auto restarted = f.reopenPreferences();
        // A new store carries nothing over from f.store, so the order checked below has to come
        // from the reopened preferences.
        logic::state::OrvantaStateManager store;
        shell::sidepane::SidePane pane(store, *restarted);
        QCOMPARE(order(pane), (QStringList { "healthSidePaneComponent", "kafkaClustersSidePaneComponent" }));
    }

    void hidingAndTogglingAreStoredAndReuseThePanel()
    {
        ShellFixture f;
        shell::sidepane::SidePane pane(f.store, *f.preferences);
        // Kept to compare addresses later: hiding must not destroy the panel, and showing must
        // bring back this very widget, not a new one.
        QWidget* health = component(pane, 1);
        QAction* toggle = pane.toggleActionFor(SidePaneType::HEALTH);
        QVERIFY(toggle->isChecked());
        component(pane, 1)->hideButton()->click();
        QVERIFY(!toggle->isChecked());
        // Reading through a second preferences object shows that the value was stored, not just
        // held in memory by the first.
        QCOMPARE(f.reopenPreferences()->get(OrvantaPreferences::GROUP_SIDEPANE_VISIBLE), QStringLiteral("false"));

        toggle->trigger();
        QVERIFY(toggle->isChecked());
        // The panel returns to its former place below the clusters, since hiding it did not alter
        // the preferred positions.
        QCOMPARE(order(pane), (QStringList { "kafkaClustersSidePaneComponent", "healthSidePaneComponent" }));
        QCOMPARE(pane.widget(1), health);
        QCOMPARE(f.reopenPreferences()->get(OrvantaPreferences::GROUP_SIDEPANE_VISIBLE), QStringLiteral("true"));
    }

    // Lines that arrive while the health log is hidden are in view when it
    // shows again.
    void theHealthLogShowsItsEndWhenShownAgain()
    {
        ShellFixture f;
        shell::sidepane::SidePane pane(f.store, *f.preferences);
        // The pane gets a fixed size and is really shown, so that the log is laid out and ten
        // blocks are more than it can display. Without that overflow the scroll bar's maximum
        // would stay 0.
        pane.resize(260, 500);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        auto* log = pane.findChild<health::HealthView*>();
        QVERIFY(log);
        QScrollBar* bar = log->console()->verticalScrollBar();
        // appendBlock is static and is given no view, so blocks can be added whether the log is
        // visible or not.
        const auto append = [](int blocks) {
            for (int i = 0; i < blocks; ++i)
                health::HealthViewModel::appendBlock(pt::model::Statistics::empty());
        };
        append(10);
        // The maximum must be above 0 first: in an empty range the value equals the maximum anyway
        // (0 and 0), and the check would pass with nothing scrolled.
        QTRY_VERIFY(bar->maximum() > 0 && bar->value() == bar->maximum());
        const int before = bar->maximum();
        QAction* toggle = pane.toggleActionFor(SidePaneType::HEALTH);
        toggle->trigger();
        QVERIFY(!log->isVisible());
        const int requests = log->scrollRequests();
        append(10);
        // Each block asks for one scroll, hidden or not, so ten blocks raise the counter by
        // exactly ten.
        QCOMPARE(log->scrollRequests(), requests + 10);
        // The log scrolls while it is hidden.
        QTRY_COMPARE(log->pendingScrolls(), 0);
        toggle->trigger();
        QVERIFY(log->isVisible());
        // Waits for the range to grow past its old end. Otherwise the next check could pass on the
        // old range, with the bar at the former maximum and the new lines still below.
        QTRY_VERIFY(bar->maximum() > before);
        QTRY_COMPARE(bar->value(), bar->maximum());
    }

    void showingAVisiblePaneChangesNothing()
    {
        ShellFixture f;
        shell::sidepane::SidePane pane(f.store, *f.preferences);
        int changes = 0;
        auto subscription = f.store.getVisibleSidePaneComponents().addListener([&](const auto&) { ++changes; });
        // Health is visible by default, so this request is already met and the list must not
        // notify its listeners.
        pane.viewModel().show(SidePaneType::HEALTH);
        QCOMPARE(changes, 0);
        QCOMPARE(pane.count(), 2);
        // The listener writes to a local counter that is destroyed before the pane and the store,
        // so it is removed first.
        subscription.unsubscribe();
    }

    void equalPositionsKeepTheOrderOfAdding()
    {
        // Starts in the reverse of the declaration order, so a tie at position 3 that was broken
        // by type instead of by the incoming order would show up.
        QList<SidePaneType> panes { SidePaneType::HEALTH, SidePaneType::KAFKA_CLUSTERS };
        shell::sidepane::SidePaneViewModel::sortByPreferredIndex(
            panes, { { SidePaneType::HEALTH, 3 }, { SidePaneType::KAFKA_CLUSTERS, 3 } });
        QCOMPARE(panes, (QList<SidePaneType> { SidePaneType::HEALTH, SidePaneType::KAFKA_CLUSTERS }));
        // Without stored positions the declaration order counts.
        shell::sidepane::SidePaneViewModel::sortByPreferredIndex(panes, {});
        QCOMPARE(panes, (QList<SidePaneType> { SidePaneType::KAFKA_CLUSTERS, SidePaneType::HEALTH }));
    }
};

// The test class is declared in this .cpp, so the moc output has to be included here for its
// meta-object to be linked in.
QTEST_MAIN(TestSidePane)
#include "tst_SidePane.moc"
