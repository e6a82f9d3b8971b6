/*
 * Exercises the panel that shows the selected topic beside the list: its cache of detail views,
 * the splitter, the overview tab and the settings tab. Selecting a topic in the store makes the
 * panel build or reuse that topic's views, and those views load their own data through the
 * fixture's facade. A replaced event for a topic takes its views out of the cache again. As loads
 * end later than the calls that start them, answers are set beforehand and results are read after
 * waiting.
 */
#include "TopicFixture.h"
#include "gui/panels/topics/TopicsListView.h"
#include "gui/panels/topics/TopicsView.h"
#include "gui/panels/topics/overview/TopicOverviewTabView.h"
#include "gui/panels/topics/overview/TopicOverviewTabViewModel.h"
#include "gui/panels/topics/overview/table/TopicPartitionTable.h"
#include "gui/panels/topics/tasks/TopicViewEvents.h"
#include "unit/gui/support/FormChecks.h"
#include "widgets/controls/InfoLabel.h"
#include "widgets/controls/helpers/Card.h"
#include "widgets/controls/table/KeyValueTableView.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace topictest;
using orvanta::gui::panels::topics::TopicsView;
using orvanta::gui::panels::topics::overview::TopicOverviewTabView;
using orvanta::gui::panels::topics::overview::table::TopicPartitionColumn;
using orvanta::gui::panels::topics::overview::table::TopicPartitionTable;
using orvanta::pt::model::kafka::ConfigEntry;

namespace {

// Collects the display texts of one column in the order the table currently shows, so an index
// into the result is a row position and equals the partition number only while the table is
// unsorted.
QStringList column(QTableView* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        texts << table->model()->index(row, column).data().toString();
    }
    return texts;
}

} // namespace

// Nearly every test works on a Fixture of its own, so store, facade answers and recorded dialogs
// start fresh.
class TopicsPanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void viewsAreMadeOncePerTopicAndDroppedWhenReplaced()
    {
        Fixture f;
        TopicsView panel(f.panelServices, f.context, f.events, nullptr, &f.window);
        f.waitIdle();
        QCOMPARE(panel.paneSubTitle()->text(), QString());
        QVERIFY(!panel.topicDetailsTabPane()->isEnabled());
        // With no topic selected the tabs are disabled, and the one in front is the second, not
        // "Overview" at index 0.
        QCOMPARE(panel.topicDetailsTabPane()->currentIndex(), 1);
        QCOMPARE(panel.topicDetailsTabPane()->tabText(0), QStringLiteral("Overview"));

        const auto a = topic(QStringLiteral("a"));
        const auto b = topic(QStringLiteral("b"));
        f.store.setSelectedTopic(f.context, a);
        QTRY_COMPARE(panel.paneSubTitle()->text(), QStringLiteral(" / a"));
        QVERIFY(panel.topicDetailsTabPane()->isEnabled());
        // Cached views are found by context, topic name and kind of view together, so topics do
        // not share a view.
        QWidget* overviewOfA = panel.cachedView(TopicsView::cacheKey(f.context, QStringLiteral("a"), "overview"));
        QVERIFY(qobject_cast<TopicOverviewTabView*>(overviewOfA));
        // One topic accounts for four views: 4 after a, 8 after b, and still 8 on going back to a.
        QCOMPARE(panel.cacheSize(), 4);
        // Leaves the starting tab so that the check after selecting b can tell a kept tab from one
        // that was reset.
        panel.topicDetailsTabPane()->setCurrentIndex(3);
        f.store.setSelectedTopic(f.context, b);
        QTRY_COMPARE(panel.cacheSize(), 8);
        QCOMPARE(panel.topicDetailsTabPane()->currentIndex(), 3);
        f.store.setSelectedTopic(f.context, a);
        QTRY_COMPARE(panel.paneSubTitle()->text(), QStringLiteral(" / a"));
        // Compares addresses: going back to a must bring out the same widget, not an equal new
        // one.
        QCOMPARE(panel.cachedView(TopicsView::cacheKey(f.context, QStringLiteral("a"), "overview")), overviewOfA);
        QCOMPARE(panel.cacheSize(), 8);
        // Being cached is not enough; the reused view must also be back on the first tab's page,
        // where b's overview was shown meanwhile.
        QVERIFY(overviewOfA->isVisibleTo(panel.topicDetailsTabPane()->widget(0)));

        f.store.setSelectedTopic(f.context, std::nullopt);
        QTRY_COMPARE(panel.paneSubTitle()->text(), QString());
        QVERIFY(!panel.topicDetailsTabPane()->isEnabled());

        // A deleted or re-created topic's views leave the cache.
        f.events->topicReplaced(f.context.getId(), "b");
        // b's four views go and a's four stay. There is no wait, so the event has to be handled
        // within the call.
        QCOMPARE(panel.cacheSize(), 4);
        f.waitIdle();
    }

    // A listener's context may outlive the events it listens to (the
    // registration's go before the last view at the end of a run): its
    // clean-up then leaves them alone.
    void listenerContextMayOutliveTheEvents()
    {
        auto events = std::make_shared<orvanta::gui::panels::topics::tasks::TopicViewEvents>();
        auto context = std::make_unique<QObject>();
        int heard = 0;
        // The QObject marks how long the listener lives; the lambda refers to the local counter,
        // which outlives both.
        events->listen(context.get(), [&heard](const QString&, const QString&) { ++heard; });
        events->topicReplaced(QStringLiteral("c"), QStringLiteral("t"));
        QCOMPARE(heard, 1);
        // This order is the point of the test: the events go first, so the context's destruction
        // meets events that are gone. No check follows; the test passes if both resets simply
        // return.
        events.reset();
        context.reset();
    }

    // The list on the right starts at a fifth of the width and keeps its
    // width when the window changes size.
    void listKeepsItsWidthOnResize()
    {
        Fixture f;
        // The window is the parent and deletes the panel, so the test does not.
        auto* panel = new TopicsView(f.panelServices, f.context, f.events, nullptr, &f.window);
        panel->resize(1000, 600);
        f.window.show();
        // The splitter has meaningful sizes only once the window is on screen and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.waitIdle();
        const QList<int> sizes = panel->split()->sizes();
        QCOMPARE(sizes.size(), 2);
        // Index 1 is the list. Five times its width may be off the total by 20 pixels: with a
        // total of 1000, widths from 196 to 204 pass.
        QVERIFY2(sizes.at(1) * 5 >= sizes.at(0) + sizes.at(1) - 20 && sizes.at(1) * 5 <= sizes.at(0) + sizes.at(1) + 20,
            qPrintable(QStringLiteral("%1 %2").arg(sizes.at(0)).arg(sizes.at(1))));
        panel->resize(1400, 600);
        QTRY_COMPARE(panel->split()->sizes().at(1), sizes.at(1));
        // All 400 added pixels go to the details on the left.
        QCOMPARE(panel->split()->sizes().at(0), sizes.at(0) + 400);
    }

    void overviewCardsAndPartitions()
    {
        Fixture f;
        // Thousands separators depend on the default locale, so it is fixed before the expected
        // "1,235,567" is produced.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Messages add up as 1000 + (5 - 5) + 1234567 + 0 + 0 + 0 = 1235567. The under-replicated
        // and in-sync figures are set directly and not worked out from the partitions.
        auto loaded = topicBuilder(QStringLiteral("t"),
            { partition(0, 0, 1000, { 3, 1, 2 }), partition(1, 5, 5, { 10, 1, 2 }), partition(2, 0, 1234567),
                partition(3, 0, 0), partition(4, 0, 0), partition(5, 0, 0) })
                          .underReplicatedPartitions(1)
                          .inSyncReplicas(8)
                          .replicas(9)
                          .build();
        f.facade.topicResult = Result<InternalTopic>::success(loaded);
        // The view is given a topic without partitions; the figures below come from the facade's
        // answer, which is why the table is still empty on the next line.
        TopicOverviewTabView view(f.panelServices, f.context, topic(QStringLiteral("t")), &f.window);
        QCOMPARE(view.partitionTable()->model()->rowCount(), 0);
        QVERIFY(view.partitionTable()->placeholder()->isVisibleTo(view.partitionTable()));
        f.waitIdle();
        auto& model = view.getViewModel();
        QCOMPARE(model.partitionsOnlineText(), QStringLiteral("6"));
        // Three replicas on partition 0 give the factor, although partitions 2 to 5 have just one
        // each.
        QCOMPARE(model.replicationFactorText(), QStringLiteral("3"));
        QCOMPARE(model.urpText(), QStringLiteral("1"));
        QCOMPARE(model.inSyncReplicasText(), QStringLiteral("8 of 9"));
        QCOMPARE(model.messageCountText(), QStringLiteral("1,235,567"));
        QVERIFY(f.dialogs.notifications.contains(QStringLiteral("Found 6 partitions.")));
        // Tab visits the cards' titles, the refresh button right of them, then the table; also in a
        // view made alone and placed later.
        const auto tabOrderFault = [](QWidget& window, TopicOverviewTabView& overview) {
            QList<std::pair<const char*, QWidget*>> stops;
            for (int i = 0; i < 5; ++i)
                stops.append({ "card title",
                    overview.card(i)->findChild<orvanta::widgets::controls::InfoLabel*>()->getLabel() });
            stops.append({ "refresh button", overview.refreshButton() });
            stops.append({ "partition table", overview.partitionTable() });
            return orvanta::gui::test::tabOrderFault(window, stops);
        };
        QCOMPARE(tabOrderFault(f.window, view), QString());
        {
            // The view is built without a parent and handed to the host afterwards, which then
            // deletes it at the end of this block.
            QWidget host;
            auto* placed = new TopicOverviewTabView(f.panelServices, f.context, topic(QStringLiteral("t")));
            placed->setParent(&host);
            QCOMPARE(tabOrderFault(host, *placed), QString());
            // Lets this view's own load finish while the view still exists.
            f.waitIdle();
        }

        QTableView* table = view.partitionTable();
        QCOMPARE(column(table, int(TopicPartitionColumn::REPLICAS)).first(), QStringLiteral("3, 1, 2"));
        // Offsets in the table are plain digits, unlike the grouped number on the card.
        QCOMPARE(column(table, int(TopicPartitionColumn::NEXT_OFFSET)).at(2), QStringLiteral("1234567"));
        QCOMPARE(column(table, int(TopicPartitionColumn::FIRST_OFFSET)).at(1), QStringLiteral("5"));
        QCOMPARE(column(table, int(TopicPartitionColumn::MESSAGE_COUNT)).at(1), QStringLiteral("0"));
        QCOMPARE(table->model()->headerData(int(TopicPartitionColumn::NEXT_OFFSET), Qt::Horizontal).toString(),
            QStringLiteral("End Offset"));
        // Replicas sort as text: "10, ..." before "3, ...".
        table->sortByColumn(int(TopicPartitionColumn::REPLICAS), Qt::AscendingOrder);
        // Partitions 2 to 5 have the default single replica "1", which as text precedes "10, 1,
        // 2".
        QCOMPARE(column(table, int(TopicPartitionColumn::REPLICAS)).first(), QStringLiteral("1"));
        QVERIFY(column(table, int(TopicPartitionColumn::REPLICAS)).indexOf(QStringLiteral("10, 1, 2"))
            < column(table, int(TopicPartitionColumn::REPLICAS)).indexOf(QStringLiteral("3, 1, 2")));

        // A failed reload keeps what is shown.
        f.facade.topicResult = failed<InternalTopic>(QStringLiteral("Topic not found"));
        view.refreshButton()->click();
        f.waitIdle();
        QCOMPARE(f.dialogs.shown.last().title, QStringLiteral("Error getting topic details"));
        QCOMPARE(model.partitionsOnlineText(), QStringLiteral("6"));
        QCOMPARE(table->model()->rowCount(), 6);
    }

    // The replication factor must not rely on a partition numbered 0: partition 3 alone, with
    // replicas 1 and 2, gives "2", and no partitions at all give "0".
    void topicWithoutPartitionZero()
    {
        Fixture f;
        f.facade.topicResult
            = Result<InternalTopic>::success(topic(QStringLiteral("t"), { partition(3, 0, 1, { 1, 2 }) }));
        TopicOverviewTabView view(f.panelServices, f.context, topic(QStringLiteral("t")), &f.window);
        f.waitIdle();
        QCOMPARE(view.getViewModel().replicationFactorText(), QStringLiteral("2"));
        f.facade.topicResult = Result<InternalTopic>::success(topic(QStringLiteral("t")));
        view.refresh();
        f.waitIdle();
        QCOMPARE(view.getViewModel().replicationFactorText(), QStringLiteral("0"));
        QVERIFY(view.partitionTable()->placeholder()->isVisibleTo(view.partitionTable()));
    }

    void settingsTab()
    {
        Fixture f;
        f.facade.configResult = Result<QList<ConfigEntry>>::success(
            QList<ConfigEntry> { ConfigEntry(QStringLiteral("retention.ms"), QStringLiteral("604800000")),
                ConfigEntry(QStringLiteral("cleanup.policy"), QStringLiteral("DELETE")) });
        f.facade.topicsResult = topics({ topic(QStringLiteral("t")) });
        TopicsView panel(f.panelServices, f.context, f.events, nullptr, &f.window);
        f.waitIdle();
        f.store.setSelectedTopic(f.context, topic(QStringLiteral("t")));
        QWidget* view = nullptr;
        // The assignment inside the check is deliberate: the macro repeats it until the view
        // exists, and the pointer that passed is kept for use below.
        QTRY_VERIFY((view = panel.cachedView(TopicsView::cacheKey(f.context, QStringLiteral("t"), "settings"))));
        f.waitIdle();
        auto* table = qobject_cast<orvanta::widgets::controls::table::KeyValueTableView*>(view);
        QVERIFY(table);
        QCOMPARE(table->searchField()->placeholderText(), QStringLiteral("Filter properties"));
        QCOMPARE(table->tableView()->model()->rowCount(), 2);
        // Lower-case "delete" finds the value "DELETE", so the search covers values as well as
        // names and ignores case.
        table->searchField()->setText(QStringLiteral("delete"));
        QTRY_COMPARE(table->tableView()->model()->rowCount(), 1);
        f.facade.configResult = failed<QList<ConfigEntry>>(QStringLiteral("Topic not found"));
        table->refreshButton()->click();
        // One call came from opening the view and one from the button. The error dialog may follow
        // later than the call, so it is waited for separately.
        QTRY_COMPARE(f.facade.operations().count(QStringLiteral("getTopicConfig")), 2);
        QTRY_VERIFY(!f.dialogs.shown.isEmpty());
        QCOMPARE(f.dialogs.shown.last().message, QStringLiteral("Error retrieving topic settings."));
        table->searchField()->clear();
        // Both rows return once the filter is cleared, which shows that the failed reload left the
        // loaded settings in place.
        QTRY_COMPARE(table->tableView()->model()->rowCount(), 2);
    }
};

QTEST_MAIN(TopicsPanelTest)
#include "tst_TopicsPanel.moc"
