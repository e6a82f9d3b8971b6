// The Brokers panel with a stand-in brokers facade: the cards, the table
// over the state store's list, the selection shared with the store, the
// lower tabs of the selected broker, refreshes and their failures.

#include "BrokerRows.h"
#include "gui/panels/brokers/BrokerOverviewTabView.h"
#include "gui/panels/brokers/BrokersTableColumnModel.h"
#include "gui/panels/brokers/BrokersView.h"
#include "gui/panels/brokers/BrokersViewModel.h"
#include "gui/panels/brokers/LogDirsTable.h"
#include "preferences/WorkspacePreferences.h"
#include "unit/gui/support/FakeBrokersFacade.h"
#include "unit/gui/support/PanelFixture.h"
#include "widgets/controls/helpers/Card.h"
#include "widgets/controls/helpers/ElidedLabel.h"
#include "widgets/controls/table/KeyValueTableView.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <memory>
#include <optional>

using namespace brokertest;
using orvanta::gui::panels::brokers::BrokersColumn;
using orvanta::gui::panels::brokers::BrokersView;
using orvanta::gui::panels::brokers::Services;
using orvanta::gui::test::PanelFixture;
using orvanta::tests::FakeBrokersFacade;

namespace {

QString cardText(QWidget* panel, const char* card)
{
    auto* found = panel->findChild<orvanta::widgets::controls::helpers::Card*>(QString::fromLatin1(card));
    auto* label = found ? qobject_cast<QLabel*>(found->getBody()) : nullptr;
    return label ? label->text() : QStringLiteral("<none>");
}

// Until the panel's calls have ended and their answers arrived.
void settle(PanelFixture& f)
{
    QTRY_VERIFY(f.idle());
    QTest::qWait(20);
}

QList<int> shownIds(const QTableView* table)
{
    QList<int> ids;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        ids << table->model()->index(row, int(BrokersColumn::BROKER_ID)).data().toInt();
    }
    return ids;
}

QList<BrokerWithDiskUsage> threeBrokers()
{
    const auto spread = distribution({ { 1, 30 }, { 2, 20 }, { 10, 10 } });
    auto first = broker(1, spread, 1536, 3);
    first.brokerConfig = { config("log.dirs", "/data/one"), config("ssl.key.password", "secret", true) };
    first.logDirs = { logDir("/data/one", { 3, 5 }) };
    auto second = broker(2, spread, 500, 1);
    second.brokerConfig = { config("log.dirs", "/data/two") };
    second.logDirsError = QStringLiteral("TimeoutException: Timed out waiting for a node assignment");
    return { broker(10, spread), first, second };
}

// The panel over a stand-in facade with the cluster state and brokers given,
// shown in the fixture's window once open() builds it.
struct Panel
{
    explicit Panel(std::optional<int> controller, const QList<BrokerWithDiskUsage>& brokers = threeBrokers())
    {
        facade.setClusterState(clusterState(controller));
        facade.setBrokers(brokers);
    }
    // Builds the view and waits for its first load.
    BrokersView& open()
    {
        services = Services::from(f.services().brokersFacade(&facade).build());
        view = std::make_unique<BrokersView>(*services, f.cluster, &f.window);
        view->resize(f.window.size());
        f.window.show();
        settle(f);
        return *view;
    }

    PanelFixture f;
    FakeBrokersFacade facade { f.store };
    std::optional<Services> services;
    std::unique_ptr<BrokersView> view;
};

} // namespace

class BrokersPanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The first load fills the cards and the table and tells how many
    // brokers it found.
    void firstLoad()
    {
        Panel panel(2);
        BrokersView& view = panel.open();
        FakeBrokersFacade& facade = panel.facade;
        PanelFixture& f = panel.f;

        QCOMPARE(facade.statsCalls.load(), 1);
        QCOMPARE(facade.brokerCalls.load(), 1);
        QCOMPARE(cardText(&view, "brokerCountCard"), QStringLiteral("3"));
        QCOMPARE(cardText(&view, "controllerCard"), QStringLiteral("2"));
        QCOMPARE(cardText(&view, "versionCard"), QStringLiteral("3.9-IV0"));
        QCOMPARE(cardText(&view, "partitionsCard"), QStringLiteral("14 of 16"));
        QCOMPARE(cardText(&view, "urpCard"), QStringLiteral("2"));
        QCOMPARE(cardText(&view, "inSyncReplicasCard"), QStringLiteral("30 of 32"));
        QCOMPARE(cardText(&view, "outOfSyncReplicasCard"), QStringLiteral("2"));
        QCOMPARE(shownIds(view.brokersTable()), (QList<int> { 10, 1, 2 }));
        QVERIFY(!view.brokersPlaceholder()->isVisible());
        QVERIFY(f.dialogs.notifications.contains(QStringLiteral("Found 3 brokers.")));
        // Nothing selected: no subtitle, the lower tabs cannot be used.
        QCOMPARE(view.subtitle()->text(), QString());
        QVERIFY(!view.lowerTabs()->isEnabled());
        QVERIFY(!view.overviewTab()->cardGrid()->isVisibleTo(&view));
    }

    void emptyClusterAndNoController()
    {
        Panel panel(std::nullopt, {});
        BrokersView& view = panel.open();
        PanelFixture& f = panel.f;
        QCOMPARE(cardText(&view, "controllerCard"), QStringLiteral("-1"));
        QVERIFY(view.brokersPlaceholder()->isVisible());
        QCOMPARE(view.brokersPlaceholder()->text(), QStringLiteral("No brokers to display"));
        QVERIFY(f.dialogs.notifications.contains(QStringLiteral("Found 0 brokers.")));
    }

    // Picking a row selects the broker in the store and shows its figures,
    // settings (sensitive ones masked) and log directories; another row
    // replaces them; one whose directories could not be read says why.
    void selectedBrokerTabs()
    {
        Panel panel(1);
        BrokersView& view = panel.open();
        PanelFixture& f = panel.f;

        view.brokersTable()->selectRow(1);
        const auto selected = f.store.getSelectedBroker(f.cluster)->get();
        QVERIFY(selected);
        QCOMPARE(selected->broker.getId(), 1);
        QCOMPARE(view.subtitle()->text(), QStringLiteral(" / 1"));
        QVERIFY(view.lowerTabs()->isEnabled());
        QVERIFY(view.overviewTab()->cardGrid()->isVisibleTo(&view));
        QCOMPARE(cardText(view.overviewTab(), "segmentSizeCard"), QStringLiteral("1.50 KB"));
        QCOMPARE(cardText(view.overviewTab(), "segmentCountCard"), QStringLiteral("3"));
        QCOMPARE(cardText(view.overviewTab(), "hostCard"), QStringLiteral("host1"));
        QCOMPARE(cardText(view.overviewTab(), "portCard"), QStringLiteral("9091"));
        // The values are drawn whole, not cut to the width of the first text.
        for (const char* card : { "hostCard", "portCard", "segmentSizeCard" }) {
            auto* label = view.overviewTab()
                              ->findChild<orvanta::widgets::controls::helpers::Card*>(QString::fromLatin1(card))
                              ->findChild<orvanta::widgets::controls::helpers::ElidedLabel*>();
            QTRY_COMPARE(label->displayedText(), label->text());
        }

        QTableView* settings = view.settingsTab()->tableView();
        QCOMPARE(settings->model()->rowCount(), 2);
        QCOMPARE(settings->model()->index(1, 1).data().toString(), QStringLiteral("[hidden]"));
        QTableView* dirs = view.logDirsTab()->table();
        QCOMPARE(dirs->model()->rowCount(), 1);
        QCOMPARE(dirs->model()->index(0, 3).data().toString(), QStringLiteral("8"));
        QVERIFY(view.logDirsTab()->errorLabel()->isHidden());

        view.brokersTable()->selectRow(2);
        QCOMPARE(f.store.getSelectedBroker(f.cluster)->get()->broker.getId(), 2);
        QCOMPARE(settings->model()->rowCount(), 1);
        QCOMPARE(cardText(view.overviewTab(), "segmentSizeCard"), QStringLiteral("500 bytes"));
        QVERIFY(!view.logDirsTab()->errorLabel()->isHidden());
        QVERIFY(dirs->isHidden());
        QCOMPARE(view.logDirsTab()->errorLabel()->text(),
            QStringLiteral("The log directories of broker 2 could not be read: TimeoutException: Timed out waiting for "
                           "a node assignment"));

        // A broker the statistics know nothing of: unknown figures, not zero.
        view.brokersTable()->selectRow(0);
        QCOMPARE(cardText(view.overviewTab(), "segmentSizeCard"), QStringLiteral("N/A"));
        QCOMPARE(cardText(view.overviewTab(), "segmentCountCard"), QStringLiteral("N/A"));
        QVERIFY(view.logDirsTab()->errorLabel()->isHidden());
        QVERIFY(!view.logDirsTab()->placeholder()->isHidden());

        // A cleared table selection leaves the store's selection alone.
        view.brokersTable()->clearSelection();
        QCOMPARE(f.store.getSelectedBroker(f.cluster)->get()->broker.getId(), 10);
        QVERIFY(view.lowerTabs()->isEnabled());
    }

    // A refresh with new data re-selects the broker by id and shows its new
    // settings; sorting the table leaves the store's list in its order.
    void refreshKeepsTheSelectionAndSortingTheList()
    {
        Panel panel(1);
        BrokersView& view = panel.open();
        FakeBrokersFacade& facade = panel.facade;
        PanelFixture& f = panel.f;
        view.brokersTable()->selectRow(1);

        auto changed = threeBrokers();
        changed[1].brokerConfig.append(config("num.io.threads", "8"));
        facade.setBrokers(changed);
        view.refreshButton()->click();
        settle(f);
        QCOMPARE(facade.brokerCalls.load(), 2);
        QCOMPARE(f.store.getSelectedBroker(f.cluster)->get()->broker.getId(), 1);
        QTRY_COMPARE(view.settingsTab()->tableView()->model()->rowCount(), 3);
        QVERIFY(view.brokersTable()->selectionModel()->isRowSelected(1));

        view.brokersTable()->sortByColumn(int(BrokersColumn::BROKER_ID), Qt::AscendingOrder);
        QCOMPARE(shownIds(view.brokersTable()), (QList<int> { 1, 2, 10 }));
        QList<int> stored;
        for (const auto& row : f.store.getClusterBrokers(f.cluster)->items()) {
            stored << row.broker.getId();
        }
        QCOMPARE(stored, (QList<int> { 10, 1, 2 }));
        // The selected broker's row stays selected after the sort.
        const QModelIndexList rows = view.brokersTable()->selectionModel()->selectedRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().data().toInt(), 1);
    }

    // Failed loads show their dialogs and leave the panel's data as it was.
    void failuresKeepTheData()
    {
        Panel panel(1);
        BrokersView& view = panel.open();
        FakeBrokersFacade& facade = panel.facade;
        PanelFixture& f = panel.f;
        const qsizetype notified = f.dialogs.notifications.size();

        facade.failClusterState(QStringLiteral("broker gone"));
        facade.failBrokers(QStringLiteral("broker gone"));
        view.refreshButton()->click();
        settle(f);
        QStringList titles;
        for (const auto& shown : f.dialogs.shown) {
            titles << shown.title + u'|' + shown.message;
        }
        QVERIFY2(
            titles.join(u'\n').contains(QStringLiteral("Error retrieving stats.")), qPrintable(titles.join(u'\n')));
        QVERIFY2(titles.join(u'\n').contains(QStringLiteral("Error retrieving brokers list.")),
            qPrintable(titles.join(u'\n')));
        QCOMPARE(f.dialogs.notifications.size(), notified);
        QCOMPARE(cardText(&view, "brokerCountCard"), QStringLiteral("3"));
        QCOMPARE(view.brokersTable()->model()->rowCount(), 3);
    }

    // The skew headers carry their information while hints are on.
    void skewHintsFollowThePreference()
    {
        Panel panel(1);
        PanelFixture& f = panel.f;
        f.preferences.getWorkspacePreferences().setShowAdvancedHints(false);
        BrokersView& view = panel.open();
        auto* model = view.brokersTable()->model();
        const int skew = int(BrokersColumn::LEADER_SKEW);
        QVERIFY(!model->headerData(skew, Qt::Horizontal, Qt::DecorationRole).isValid());
        f.preferences.getWorkspacePreferences().setShowAdvancedHints(true);
        QTRY_VERIFY(model->headerData(skew, Qt::Horizontal, Qt::DecorationRole).isValid());
        QVERIFY(model->headerData(skew, Qt::Horizontal, Qt::ToolTipRole).toString().startsWith("Leader skew occurs"));
    }
};

QTEST_MAIN(BrokersPanelTest)
#include "tst_BrokersPanel.moc"
