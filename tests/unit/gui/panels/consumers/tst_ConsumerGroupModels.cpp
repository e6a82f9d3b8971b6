/*
 * Checks how consumer group data turns into what the consumers panel shows: table cells, per-topic
 * rows, overview figures and the panel's own selection and refresh. The simpler tests build groups
 * in memory and call the column factories, mapper, filter or row builder directly. The view model
 * tests go through a Fixture instead: they write a selection to its store, or start a refresh
 * against its facade, and then read the view model's properties. Store changes are compared at
 * once, while refresh results are waited for because they arrive through the task runner.
 */
#include "ConsumersFixture.h"
#include "gui/async/ViewTask.h"
#include "gui/panels/consumers/ConsumerOverviewTabViewModel.h"
#include "gui/panels/consumers/ConsumerTopicsTabViewModel.h"
#include "gui/panels/consumers/ConsumersTableColumnModel.h"
#include "gui/panels/consumers/ConsumersViewModel.h"
#include "gui/panels/consumers/PartitionsTableColumnModel.h"
#include "model/mapper/ConsumerGroupMapper.h"

#include <QtTest/QtTest>

using namespace consumertest;
using namespace orvanta::gui::panels::consumers;
using orvanta::pt::model::ConsumerGroupTopicPartitionDTO;

namespace {

// Gives the text a table cell would show. A column with its own text function wins; otherwise the
// raw value is turned into a string, so both kinds of column can be compared the same way.
QString cell(const InternalConsumerGroup& g, ConsumerGroupColumn column)
{
    const auto definition = ConsumersTableColumnFactory::createColumn(ConsumerTableColumnModel(column));
    return definition.text ? definition.text(g) : definition.value(g).toString();
}

// Reads the raw value and bypasses the text function, because a cell can show "N/A" while its
// value is a number that still has to sort.
QVariant sortValue(const InternalConsumerGroup& g, ConsumerGroupColumn column)
{
    return ConsumersTableColumnFactory::createColumn(ConsumerTableColumnModel(column)).value(g);
}

// Same rule as cell(), for the columns of the partitions table.
QString partitionCell(const ConsumerGroupTopicPartitionDTO& p, PartitionColumn column)
{
    const auto definition = PartitionsTableColumnFactory::createColumn(PartitionsTableColumnModel(column));
    return definition.text ? definition.text(p) : definition.value(p).toString();
}

// Builds a partition entry by hand, without the mapper. Offsets, member and host stay unset unless
// the caller adds them.
ConsumerGroupTopicPartitionDTO entry(const QString& topic, int partition, std::optional<qint64> lag)
{
    ConsumerGroupTopicPartitionDTO p;
    p.setTopic(topic);
    p.setPartition(partition);
    p.setConsumerLag(lag);
    return p;
}

} // namespace

// QtTest runs the private slots as separate tests. Those that need a store or facade create their
// own Fixture, so selections and notifications do not carry over from one test to the next.
class tst_ConsumerGroupModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before the other slots. The expected "1,234,567" depends on the default locale's digit
    // grouping, so a machine set to another locale would fail without this.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void groupCells()
    {
        const auto orders = tp(QStringLiteral("orders"), 0);
        // The arguments are id, committed offsets, end offsets. Lag is end minus committed:
        // 1234577 - 10 = 1234567. State and coordinator are left to the helper's defaults, which
        // the checks below expect as STABLE and 1.
        const InternalConsumerGroup lagging = group(QStringLiteral("g"), { { orders, 10 } }, { { orders, 1234577 } });
        QCOMPARE(cell(lagging, ConsumerGroupColumn::CONSUMER_LAG), QStringLiteral("1,234,567"));
        QCOMPARE(cell(lagging, ConsumerGroupColumn::STATE), QStringLiteral("STABLE"));
        QCOMPARE(cell(lagging, ConsumerGroupColumn::COORDINATOR), QStringLiteral("1"));
        QCOMPARE(cell(lagging, ConsumerGroupColumn::NUM_OF_TOPICS), QStringLiteral("1"));

        // No committed offsets: no lag, shown "N/A" and sorted as -1, never 0.
        const InternalConsumerGroup fresh = group(QStringLiteral("f"));
        QCOMPARE(cell(fresh, ConsumerGroupColumn::CONSUMER_LAG), QStringLiteral("N/A"));
        QCOMPARE(sortValue(fresh, ConsumerGroupColumn::CONSUMER_LAG).toLongLong(), -1);

        // A group the cluster reported without state or coordinator.
        const InternalConsumerGroup bare = group(QStringLiteral("b"), {}, {}, {}, std::nullopt, std::nullopt);
        QCOMPARE(cell(bare, ConsumerGroupColumn::STATE), QString());
        QCOMPARE(cell(bare, ConsumerGroupColumn::COORDINATOR), QString());
        // The cell is blank, yet the sort value is still a number, so groups without a coordinator
        // sort below those with an id of 0 or more.
        QCOMPARE(sortValue(bare, ConsumerGroupColumn::COORDINATOR).toLongLong(), -1);

        // Ids and states that narrow columns cut are whole in the tooltip.
        const InternalConsumerGroup rebalancing = group(QStringLiteral("a-rather-long-consumer-group-id"), {}, {}, {},
            kafka::ConsumerGroupState::COMPLETING_REBALANCE);
        // A column without a tooltip function yields an empty string here, so a missing tooltip
        // shows up as a failed comparison instead of a call to an empty function.
        const auto tooltip = [&](ConsumerGroupColumn column) {
            const auto definition = ConsumersTableColumnFactory::createColumn(ConsumerTableColumnModel(column));
            return definition.tooltip ? definition.tooltip(rebalancing) : QString();
        };
        QCOMPARE(tooltip(ConsumerGroupColumn::STATE), QStringLiteral("COMPLETING_REBALANCE"));
        QCOMPARE(tooltip(ConsumerGroupColumn::GROUP_ID), QStringLiteral("a-rather-long-consumer-group-id"));
    }

    void partitionCells()
    {
        const auto p0 = tp(QStringLiteral("t"), 0);
        const auto p1 = tp(QStringLiteral("t"), 1);
        const auto p2 = tp(QStringLiteral("t"), 2);
        // p0: committed past the end; p1: end offset unknown; p2: assigned, nothing committed.
        const auto details = orvanta::pt::mapper::ConsumerGroupMapper::toDetailsDto(
            group(QStringLiteral("g"), { { p0, 12 }, { p1, 4 } }, { { p0, 10 } }, { p2 }));
        // Keyed by partition number so the checks don't depend on the order of the mapper's list.
        // This works because the three partitions belong to one topic; with two topics, equal
        // numbers would overwrite each other.
        QMap<int, ConsumerGroupTopicPartitionDTO> byPartition;
        for (const auto& p : *details.getPartitions())
            byPartition.insert(*p.getPartition(), p);
        // The end offset 10 minus the committed 12 would be -2; a negative lag is shown as 0.
        QCOMPARE(partitionCell(byPartition[0], PartitionColumn::CONSUMER_LAG), QStringLiteral("0"));
        QCOMPARE(partitionCell(byPartition[0], PartitionColumn::END_OFFSET), QStringLiteral("10"));
        QCOMPARE(partitionCell(byPartition[1], PartitionColumn::CURRENT_OFFSET), QStringLiteral("4"));
        QCOMPARE(partitionCell(byPartition[1], PartitionColumn::END_OFFSET), QString());
        // An unknown end offset leaves its own cell blank, but the lag that depends on it reads
        // "N/A", which keeps it apart from a real lag of 0.
        QCOMPARE(partitionCell(byPartition[1], PartitionColumn::CONSUMER_LAG), QStringLiteral("N/A"));
        QCOMPARE(partitionCell(byPartition[1], PartitionColumn::CONSUMER_ID), QString());
        QCOMPARE(partitionCell(byPartition[2], PartitionColumn::CURRENT_OFFSET), QString());
        // Member and host come from the assignment, so p2 has them without a committed offset,
        // while p1, committed but not assigned, has none.
        QCOMPARE(partitionCell(byPartition[2], PartitionColumn::CONSUMER_ID), QStringLiteral("g-member"));
        QCOMPARE(partitionCell(byPartition[2], PartitionColumn::HOST), QStringLiteral("/10.0.0.1"));
        ConsumerGroupTopicPartitionDTO big = entry(QStringLiteral("t"), 3, 1234567);
        big.setCurrentOffset(1234567);
        // The same number is shown in two ways: a lag gets digit grouping, an offset is printed
        // plain.
        QCOMPARE(partitionCell(big, PartitionColumn::CONSUMER_LAG), QStringLiteral("1,234,567"));
        QCOMPARE(partitionCell(big, PartitionColumn::CURRENT_OFFSET), QStringLiteral("1234567"));
    }

    // QtTest pairs this with the test of the same name without "_data" and runs that test once per
    // row. The column names must match the names given to QFETCH.
    void filterMatchesIdsIgnoringCase_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("matches");
        QTest::newRow("empty") << "orders"
                               << "" << true;
        QTest::newRow("upper case, middle") << "my-orders-app"
                                            << "ORD" << true;
        // The filter is not trimmed: "orders " with its blank is not part of "orders". The next
        // row shows the other side, where a lone blank matches an id that contains one.
        QTest::newRow("trailing blank") << "orders"
                                        << "orders " << false;
        QTest::newRow("blank inside") << "my orders"
                                      << " " << true;
        QTest::newRow("absent") << "payments"
                                << "ord" << false;
    }
    void filterMatchesIdsIgnoringCase()
    {
        QFETCH(QString, id);
        QFETCH(QString, filter);
        QFETCH(bool, matches);
        QCOMPARE(ConsumerGroupFilter::matches(id, filter), matches);
    }

    void topicRowsSumKnownLagsOnly()
    {
        // The mapper orders entries by partition; the row keeps that order.
        const auto a0 = tp(QStringLiteral("a"), 0);
        const auto a1 = tp(QStringLiteral("a"), 1);
        const auto a2 = tp(QStringLiteral("a"), 2);
        const auto b0 = tp(QStringLiteral("b"), 0);
        // Only a0 and a2 have both offsets, giving 10 - 5 = 5 and 8 - 1 = 7. a1 and b0 are
        // committed but have no end offset, so their lag is unknown.
        const InternalConsumerGroup g
            = group(QStringLiteral("g"), { { a0, 5 }, { a1, 3 }, { a2, 1 }, { b0, 2 } }, { { a0, 10 }, { a2, 8 } });
        const QList<ConsumerTopicRowModel> rows = ConsumerTopicsTabViewModel::detailsForTableDto(g);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).getTopic(), QStringLiteral("a"));
        QCOMPARE(rows.at(0).getConsumerLag(), std::optional<qint64>(12)); // 5 + unknown + 7
        QCOMPARE(rows.at(0).getPartitions().size(), 3);
        // The partition with unknown lag adds nothing to the sum but still keeps its place in the
        // row.
        QCOMPARE(*rows.at(0).getPartitions().at(1).getPartition(), 1);
        QCOMPARE(rows.at(1).getConsumerLag(), std::nullopt); // no end offset known at all
        QVERIFY(rows.at(0).key() != rows.at(1).key());
        QVERIFY(ConsumerTopicsTabViewModel::detailsForTableDto(group(QStringLiteral("e"))).isEmpty());
    }

    void topicsTabFollowsTheSelection()
    {
        Fixture f;
        const auto t0 = tp(QStringLiteral("orders"), 0);
        const InternalConsumerGroup g = group(QStringLiteral("g"), { { t0, 1 } }, { { t0, 3 } });
        // The view model is built on the store's selection for this context, so the later
        // setSelectedConsumer calls reach it without any direct call.
        ConsumerTopicsTabViewModel vm(f.store.getSelectedConsumer(f.context));
        QCOMPARE(vm.rows()->size(), 0);
        f.store.setSelectedConsumer(f.context, g);
        QCOMPARE(vm.rows()->size(), 1);
        const QString key = vm.rows()->at(0).key();
        f.store.setSelectedConsumer(f.context, std::nullopt);
        QCOMPARE(vm.rows()->size(), 1); // the rows of the group before stay
        f.store.setSelectedConsumer(f.context, g);
        // The very same group is selected again, yet the key differs. A key therefore identifies
        // one row object, not a topic name, and should not be kept across selections.
        QVERIFY(vm.rows()->at(0).key() != key); // new row objects: collapsed again
        vm.setFilterText(QStringLiteral("ORD"));
        QVERIFY(vm.accepts(vm.rows()->at(0)));
        vm.setFilterText(QStringLiteral("x"));
        QVERIFY(!vm.accepts(vm.rows()->at(0)));
    }

    void overviewFigures()
    {
        Fixture f;
        const auto a0 = tp(QStringLiteral("a"), 0);
        const auto b0 = tp(QStringLiteral("b"), 0);
        const auto b1 = tp(QStringLiteral("b"), 1);
        // Topics and partitions are counted over committed and assigned ones together: a0, b0 and
        // b1 make 3 partitions in 2 topics, with b0 counted once although it is in both. The total
        // lag is 1234567 + 0, and b1, without a committed offset, adds nothing.
        const InternalConsumerGroup g
            = group(QStringLiteral("g"), { { a0, 0 }, { b0, 0 } }, { { a0, 1234567 }, { b0, 0 } }, { b0, b1 });
        f.store.setSelectedConsumer(f.context, g);
        // Made while a group is selected: shows it at once.
        ConsumerOverviewTabViewModel vm(f.store.getSelectedConsumer(f.context));
        QVERIFY(vm.hasSelection());
        QCOMPARE(vm.stateText(), QStringLiteral("STABLE"));
        QCOMPARE(vm.members(), 1);
        QCOMPARE(vm.assignedTopics(), 2);
        QCOMPARE(vm.assignedPartitions(), 3);
        QCOMPARE(vm.coordinatorIdText(), QStringLiteral("1"));
        QCOMPARE(vm.totalLagText(), QStringLiteral("1,234,567"));

        // The spy is attached after the first selection, so the single signal it counts comes from
        // clearing that selection.
        QSignalSpy hasSelection(&vm, &ConsumerOverviewTabViewModel::hasSelectionChanged);
        f.store.setSelectedConsumer(f.context, std::nullopt);
        QCOMPARE(hasSelection.size(), 1);
        QCOMPARE(vm.stateText(), QStringLiteral("STABLE")); // kept while hidden

        // Without state, coordinator or offsets: no stale figures, no zero lag.
        f.store.setSelectedConsumer(f.context, group(QStringLiteral("bare"), {}, {}, {}, std::nullopt, std::nullopt));
        // The overview words a missing state as "UNKNOWN" and a missing coordinator as "N/A",
        // whereas the table cells for such a group stay blank.
        QCOMPARE(vm.stateText(), QStringLiteral("UNKNOWN"));
        QCOMPARE(vm.coordinatorIdText(), QStringLiteral("N/A"));
        QCOMPARE(vm.totalLagText(), QStringLiteral("N/A"));
        QCOMPARE(vm.members(), 0);
        QCOMPARE(vm.assignedTopics(), 0);
        QCOMPARE(vm.assignedPartitions(), 0);
    }

    void panelModelSelectsByIdAndRefreshes()
    {
        Fixture f;
        orvanta::gui::async::TaskRunner runner(f.panelServices, orvanta::gui::async::Mask::None, nullptr);
        // The store is filled before the panel model exists, since rowSelected() below is given
        // only an id and needs a listed group to match it.
        f.store.setClusterConsumers(f.context, { group(QStringLiteral("a")) });
        f.store.setSelectedConsumer(f.context, group(QStringLiteral("a")));
        ConsumersViewModel vm(f.panelServices, f.context, runner);
        QVERIFY(!vm.hasSelection()); // building the panel clears the selection
        QCOMPARE(vm.subTitle(), QString());

        vm.rowSelected(QStringLiteral("a"));
        QCOMPARE(vm.subTitle(), QStringLiteral(" / a"));
        // An id that is not in the list clears the selection but leaves the choice remembered from
        // rowSelected() alone, which is why reapplySelection() can bring "a" back.
        vm.consumerSelected(QStringLiteral("unknown"));
        QVERIFY(!vm.hasSelection());
        vm.reapplySelection(); // the panel's own last choice
        QCOMPARE(vm.subTitle(), QStringLiteral(" / a"));

        f.groupsFacade.groups = { group(QStringLiteral("b")), group(QStringLiteral("c")) };
        vm.refreshConsumers();
        // The refresh runs as a task, so this waits for its notification. The store is then
        // compared without waiting, which requires the new list to be in place by the time the
        // notification is seen.
        QTRY_COMPARE(f.dialogs.notifications, QStringList { QStringLiteral("Found 2 consumers.") });
        QCOMPARE(f.storeIds(), (QStringList { QStringLiteral("b"), QStringLiteral("c") }));
        QVERIFY(!vm.hasSelection()); // the selected group is gone

        f.groupsFacade.failConsumers = QStringLiteral("broker down");
        vm.refreshConsumers();
        QTRY_COMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.errorTitles(), QStringList { QStringLiteral("Error retrieving consumers list.") });
        QCOMPARE(f.storeIds().size(), 2); // the list stays
        // Still the one notification from the successful refresh: a failure is told by the error
        // dialog alone.
        QCOMPARE(f.dialogs.notifications.size(), 1);
    }
};

// Generates main() and runs the slots. The moc file has to be included below because the Q_OBJECT
// class is declared in a source file, not a header.
QTEST_MAIN(tst_ConsumerGroupModels)
#include "tst_ConsumerGroupModels.moc"
