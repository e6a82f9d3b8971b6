/*
 * Binds a ColumnTableModel to the topic list that OrvantaStateManager holds for one cluster, with
 * a sorting proxy and a table view on top. The store is written to and the effect is read at the
 * far end, so a refresh passes through the shared list, the model, the proxy and the selection.
 * The row key has to be set for a refresh to be matched to existing rows by name.
 */
#include "logic/state/OrvantaStateManager.h"
#include "widgets/controls/table/ColumnTableModel.h"
#include "widgets/controls/table/RowFilterProxyModel.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QTableView>

using namespace orvanta::widgets::controls::table;
using orvanta::logic::state::OrvantaStateManager;
using orvanta::model::cluster::ClusterContext;
using orvanta::pt::model::InternalTopic;

namespace store_fixture {

// The values double as column numbers for sort(). ColumnCount stays last, so that its value, 2,
// equals the number of real columns.
enum class TopicsColumn { Name, Partitions, ColumnCount };

TableColumnType columnType(TopicsColumn column)
{
    return column == TopicsColumn::Name ? TableColumnType { "name", "Name" }
                                        : TableColumnType { "partitions", "Partitions" };
}

ColumnDefinition<InternalTopic> columnFor(const TableColumnModelBase<TopicsColumn>& column)
{
    if (column.getType() == TopicsColumn::Name) {
        ColumnDefinition<InternalTopic> definition;
        definition.value = [](const InternalTopic& t) { return QVariant(t.getName()); };
        return definition;
    }
    return ColumnDefinition<InternalTopic>::numeric([](const InternalTopic& t) {
        return ColumnFactoryHelper::getReadonlyNumberWrapper(std::optional<qint32>(t.getPartitionCount()));
    });
}

InternalTopic topic(const QString& name, int partitions)
{
    return InternalTopic::builder().name(name).partitionCount(partitions).build();
}

} // namespace store_fixture

using namespace store_fixture;

// A table bound to the state store's topics of a cluster: refreshes update
// rows in place, and clearing the cluster empties the table.
class StoreBindingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheStoresTopics()
    {
        OrvantaStateManager store;
        ClusterContext cluster;
        cluster.setId("c1");
        cluster.getClusterProperties().setName("local");
        store.setClusterTopics(cluster, { topic("orders", 3), topic("audit", 1) });

        ColumnTableModel<InternalTopic, TopicsColumn> model(columnFor);
        // The name identifies a topic across refreshes, so a changed partition count is an update
        // of the same row.
        model.setRowKey([](const InternalTopic& t) { return t.getName(); });
        model.setSource(store.getClusterTopics(cluster));
        RowFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.sort(int(TopicsColumn::Partitions), Qt::DescendingOrder);
        QTableView view;
        view.setModel(&proxy);
        // With partitions descending, orders (3) is row 0 and audit (1) is row 1.
        view.selectRow(1);
        QCOMPARE(view.selectionModel()->selectedRows().at(0).data().toString(), QStringLiteral("audit"));

        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // The whole list is handed over again with audit raised from 1 to 12 and one topic added.
        // A model reset would drop the selection, hence the spy.
        store.setClusterTopics(cluster, { topic("orders", 3), topic("audit", 12), topic("new", 2) });
        QCOMPARE(reset.count(), 0);
        QCOMPARE(proxy.rowCount(), 3);
        // Compared as numbers, 12 comes before 3 and 2; compared as text, "12" would come last.
        QCOMPARE(proxy.index(0, 0).data().toString(), QStringLiteral("audit"));
        QCOMPARE(view.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(view.selectionModel()->selectedRows().at(0).data().toString(), QStringLiteral("audit"));
        // The store's list keeps the order it was given.
        QCOMPARE(store.getClusterTopics(cluster)->at(0).getName(), QStringLiteral("orders"));

        // The model is not given a new source here; it sees the list it already follows become
        // empty.
        store.clearClusterData(cluster);
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_MAIN(StoreBindingTest)
#include "tst_StoreBinding.moc"
