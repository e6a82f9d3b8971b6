/*
 * Checks a Qt panel from the outside: the tree it builds out of JSON and the texts on its cards.
 * The tree tests run the static builder on a bare QTreeWidget and compare flattened rows, so they
 * need no panel. The panel test puts a fake brokers facade behind a real view, waits for the
 * background load, reads the cards by object name, then makes the facade fail and refreshes once
 * more. The helpers in the unnamed namespace turn widgets into plain strings, so that a mismatch
 * prints readable text.
 */
#include "gui/panels/overview/OverviewView.h"
#include "gui/panels/overview/OverviewViewModel.h"
#include "model/cluster/ClusterProperties.h"
#include "model/support/SensitiveObjectMapper.h"
#include "unit/gui/panels/brokers/BrokerRows.h"
#include "unit/gui/support/FakeBrokersFacade.h"
#include "unit/gui/support/PanelFixture.h"
#include "widgets/controls/helpers/Card.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

using namespace orvanta;
using gui::panels::overview::OverviewView;
using gui::panels::overview::OverviewViewModel;
using gui::panels::overview::Services;

namespace {

// Every row as "depth:text", depth first.
QStringList rows(QTreeWidgetItem* item, int depth = 0)
{
    // The item passed in is not listed itself, which is why the invisible root can be given. A row
    // goes in before its children: {"a":{"b":1}} gives "0:a", "1:b", "2:1".
    QStringList result;
    for (int i = 0; i < item->childCount(); ++i) {
        result << QString::number(depth) + u':' + item->child(i)->text(0);
        result << rows(item->child(i), depth + 1);
    }
    return result;
}

QString cardText(QWidget* panel, const char* card)
{
    auto* found = panel->findChild<widgets::controls::helpers::Card*>(QString::fromLatin1(card));
    auto* label = found ? qobject_cast<QLabel*>(found->getBody()) : nullptr;
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace

class tst_OverviewView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Objects give their field names, arrays "[i]", values their text, null "null".
    void treeShowsNamesIndexesAndValues()
    {
        const auto json = model::support::Json::parse(R"({"a":{"b":[1,"x"]},"c":null,"d":true})");
        QTreeWidget tree;
        OverviewView::buildTreeView(json, tree.invisibleRootItem());
        // A value is a child of its name or index: the number 1 hangs under "[0]", which hangs
        // under "b", hence its depth of 3.
        QCOMPARE(rows(tree.invisibleRootItem()),
            (QStringList { "0:a", "1:b", "2:[0]", "3:1", "2:[1]", "3:x", "0:c", "1:null", "0:d", "1:true" }));
    }

    // The definition's secrets reach the tree masked, never as their values.
    void secretsAreMasked()
    {
        model::cluster::ClusterProperties properties;
        properties.setName(QStringLiteral("prod"));
        properties.security().setJaasConfig(QStringLiteral("module required username=\"u\" password=\"hunter2\";"));
        properties.security().setTruststorePassword(QStringLiteral("storepass"));
        properties.confluentSchemaRegistrySecurity().setBasicAuthUserPass(QStringLiteral("sr:srpass"));
        QTreeWidget tree;
        OverviewView::buildTreeView(
            model::support::SensitiveObjectMapper().valueToTree(properties), tree.invisibleRootItem());
        const QString all = rows(tree.invisibleRootItem()).join(u'\n');
        // The password fragments are searched for, not the whole values set above, so a partly
        // masked string that still holds "srpass" fails as well.
        for (const char* secret : { "hunter2", "storepass", "srpass" }) {
            QVERIFY2(!all.contains(QString::fromLatin1(secret)), secret);
        }
        // Three secrets were set. The lower bound leaves room for further masked fields.
        QVERIFY(all.count(QStringLiteral("******")) >= 3);
        QVERIFY(all.contains(QStringLiteral("prod")));
    }

    // A load fills every card from the cluster's figures and the tree from
    // the definition; a failed reload says so and keeps what was shown.
    void cardsFollowTheLoadedState()
    {
        gui::test::PanelFixture f;
        // The order of declaration matters: the view is destroyed first, while the facade, the
        // store and the window it was given still exist.
        tests::FakeBrokersFacade facade(f.store);
        facade.setClusterState(brokertest::clusterState(2));
        const auto services = Services::from(f.services().brokersFacade(&facade).build());
        OverviewView view(f.cluster, services, &f.window);
        // The test has not let the event loop run yet, so these are the texts shown before an
        // answer arrives.
        QCOMPARE(cardText(&view, "partitionsCard"), QStringLiteral("0 of 0"));
        QCOMPARE(cardText(&view, "hasAclEditCard"), QStringLiteral("No"));
        QTRY_VERIFY(f.idle());
        QTRY_COMPARE(cardText(&view, "statusCard"), QStringLiteral("online"));
        const QList<std::pair<const char*, QString>> expected {
            { "versionCard", QStringLiteral("3.9-IV0") },
            { "brokerCountCard", QStringLiteral("3") },
            { "controllerCard", QStringLiteral("2") },
            { "topicCountCard", QStringLiteral("1") },
            { "partitionsCard", QStringLiteral("14 of 16") },
            { "urpCard", QStringLiteral("2") },
            { "inSyncCard", QStringLiteral("30 of 32") },
            { "hasKafkaConnectCard", QStringLiteral("(support coming soon)") },
            { "hasKsqlCard", QStringLiteral("(support coming soon)") },
            { "hasSchemaRegistryCard", QStringLiteral("No") },
        };
        for (const auto& [card, text] : expected) {
            QVERIFY2(cardText(&view, card) == text, card);
        }
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("paneSubTitle"))->text(), QStringLiteral(" / local"));
        QVERIFY(rows(view.clusterConfigTree()->invisibleRootItem()).contains(QStringLiteral("1:local")));

        facade.failClusterState(QStringLiteral("broker down"));
        view.refreshButton()->click();
        // The error dialog marks the end of the reload. Checking the cards before it would prove
        // nothing about a failed read.
        QTRY_COMPARE(f.dialogs.ofKind(QStringLiteral("error")).size(), 1);
        QCOMPARE(
            f.dialogs.ofKind(QStringLiteral("error")).first().message, QStringLiteral("Error retrieving overview."));
        // One read from opening the view and one from the click.
        QCOMPARE(facade.statsCalls.load(), 2);
        QCOMPARE(cardText(&view, "partitionsCard"), QStringLiteral("14 of 16"));
    }

    void xOfYAndFlags()
    {
        QCOMPARE(OverviewViewModel::xOfY(10, 12), QStringLiteral("10 of 12"));
        QCOMPARE(OverviewViewModel::xOfY(0, 0), QStringLiteral("0 of 0"));
        QCOMPARE(OverviewViewModel::isSupportedLang(true), QStringLiteral("Yes"));
        QCOMPARE(OverviewViewModel::isSupportedLang(false), QStringLiteral("No"));
    }
};

QTEST_MAIN(tst_OverviewView)
#include "tst_OverviewView.moc"
