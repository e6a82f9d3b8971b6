/*
 * Checks how a command's executable flag is set or bound to a rule, and how the rules from
 * ActionHelper follow the application state. The rules are bindings that read the state store, a
 * tab widget or a list of open clusters. The tests change those sources and read the binding, or a
 * command bound to it, so that control runs from state to rule to command.
 */
#include "gui/action/ActionHelper.h"
#include "gui/action/SimpleCommand.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/dto/InternalTopic.h"
#include "model/support/ObservableBool.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

using namespace orvanta::gui::action;
using orvanta::gui::util::BooleanBinding;
using orvanta::logic::state::OrvantaStateManager;
using orvanta::model::cluster::ClusterContext;

namespace {

class CountingCommand : public SimpleCommand
{
public:
    void execute() override { ++runs; }
    int runs = 0;
};

// Copies of the returned context share their connection property: connectionStateRules() changes x
// after handing it to the store, and the rules see the change.
ClusterContext cluster(const QString& name, bool connected)
{
    ClusterContext context;
    context.getClusterProperties().setName(name);
    context.successfulConnectProperty()->set(connected);
    return context;
}

} // namespace

class tst_Commands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theLastBindWins()
    {
        CountingCommand command;
        QVERIFY(command.isExecutable());
        // The spy starts after the first check, so it counts just the changes made below.
        QSignalSpy changes(&command, &SimpleCommand::executableChanged);

        auto rule = std::make_shared<BooleanBinding>(true);
        command.setExecutable(false);
        command.bindExecutable(rule);
        QVERIFY(command.isExecutable());
        rule->set(false);
        QVERIFY(!command.isExecutable());
        rule->set(true);
        QVERIFY(command.isExecutable());

        // A constant replaces the rule: the rule's changes no longer count.
        command.setExecutable(false);
        rule->set(false);
        // Were the rule still bound, these two changes would switch the command on and add to the
        // signal count.
        rule->set(true);
        QVERIFY(!command.isExecutable());
        // The five are: constant off, bound to a true rule, rule off, rule on, constant off.
        QCOMPARE(changes.size(), 5);

        // execute() does not look at the flag.
        command.execute();
        QCOMPARE(command.runs, 1);
    }

    void connectionStateRules()
    {
        OrvantaStateManager store;
        ClusterContext x = cluster(QStringLiteral("x"), true);
        store.setActiveCluster(x);

        auto connected = ActionHelper::needsActiveAndConnectionState(store, true);
        auto notConnected = ActionHelper::needsActiveAndConnectionState(store, false);
        auto active = ActionHelper::needsActiveCluster(store);
        QVERIFY(connected->get());
        QVERIFY(!notConnected->get());
        QVERIFY(active->get());

        x.successfulConnectProperty()->set(false);
        QVERIFY(!connected->get());
        QVERIFY(notConnected->get());
        x.successfulConnectProperty()->set(true);
        QVERIFY(connected->get());

        // The cluster is fixed when the binding is made.
        ClusterContext y = cluster(QStringLiteral("y"), false);
        store.setActiveCluster(y);
        // The active cluster is now y, which is not connected, yet the rule still reads x.
        QVERIFY(connected->get());
        x.successfulConnectProperty()->set(false);
        QVERIFY(!connected->get());
        // Connected again, so the rule's next fall can come only from there being no active
        // cluster.
        x.successfulConnectProperty()->set(true);

        store.setActiveCluster(std::nullopt);
        QVERIFY(!connected->get());
        // This rule is the negation of the whole condition: no active cluster also counts as not
        // connected.
        QVERIFY(notConnected->get());
        QVERIFY(!active->get());

        // Made while no cluster is active: never connected.
        auto none = ActionHelper::needsActiveAndConnectionState(store, true);
        QVERIFY(!none->get());
        store.setActiveCluster(x);
        // Even a connected cluster cannot turn this rule on, because it was made with no cluster
        // to follow.
        QVERIFY(!none->get());
    }

    void aCommandFollowsItsRule()
    {
        OrvantaStateManager store;
        CountingCommand command;
        // The test keeps no pointer to the rule, so the command itself has to keep it alive.
        command.bindExecutable(ActionHelper::needsActiveCluster(store));
        QVERIFY(!command.isExecutable());
        store.setActiveCluster(cluster(QStringLiteral("a"), false));
        QVERIFY(command.isExecutable());
        store.setActiveCluster(std::nullopt);
        QVERIFY(!command.isExecutable());
    }

    void selectionRulesFollowTheirOwnCluster()
    {
        OrvantaStateManager store;
        const ClusterContext a = cluster(QStringLiteral("a"), true);
        const ClusterContext b = cluster(QStringLiteral("b"), true);
        // The rule is tied to the given cluster; no cluster is active in this store at any point.
        auto topicOfA = ActionHelper::needsSelectedTopic(store, a);
        QVERIFY(!topicOfA->get());

        const auto topic = orvanta::pt::model::InternalTopic::builder().name(QStringLiteral("t")).build();
        // A topic selected in b must not count for a.
        store.setSelectedTopic(b, topic);
        QVERIFY(!topicOfA->get());
        store.setSelectedTopic(a, topic);
        QVERIFY(topicOfA->get());
        store.setSelectedTopic(a, std::nullopt);
        QVERIFY(!topicOfA->get());

        QVERIFY(!ActionHelper::needsSelectedConsumer(store, a)->get());
        QVERIFY(!ActionHelper::needsSelectedSchema(store, a)->get());
    }

    void multipleTabsOfATabWidget()
    {
        QTabWidget tabs;
        auto multi = ActionHelper::isOpenMultiTabs(&tabs);
        QVERIFY(!multi->get());
        tabs.addTab(new QLabel(QStringLiteral("one")), QStringLiteral("one"));
        // Lets a pending update run first; otherwise the next check could pass just because the
        // tab had not been counted yet.
        QCoreApplication::processEvents();
        QVERIFY(!multi->get());
        tabs.addTab(new QLabel(QStringLiteral("two")), QStringLiteral("two"));
        // An added tab may be counted only once events have run, so this waits, while the removal
        // below is seen at once.
        QTRY_VERIFY(multi->get());
        tabs.removeTab(1);
        QVERIFY(!multi->get());
        tabs.addTab(new QLabel(QStringLiteral("three")), QStringLiteral("three"));
        QTRY_VERIFY(multi->get());
        // Deleting the page makes QTabWidget drop its tab without a removeTab() call, and one tab
        // is left.
        delete tabs.widget(0);
        QTRY_VERIFY(!multi->get());
    }

    void multipleTabsOfAList()
    {
        orvanta::common::binding::ObservableList<ClusterContext> open;
        auto multi = ActionHelper::isOpenMultiTabs(open);
        open.append(cluster(QStringLiteral("a"), false));
        QVERIFY(!multi->get());
        open.append(cluster(QStringLiteral("b"), false));
        // The list rule changes within append(), with no event loop turn.
        QVERIFY(multi->get());
        open.removeAt(0);
        QVERIFY(!multi->get());
    }
};

QTEST_MAIN(tst_Commands)
#include "tst_Commands.moc"
