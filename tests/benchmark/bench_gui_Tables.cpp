// A table of 100,000 rows shown in a view: filled in batches from a worker
// thread (as the facade posts its results, paced), sorted by a numeric column and
// filtered by text. Reports the fill, sort and filter times and the longest
// stall of the GUI thread: the longest single pass of its event loop while
// the rows arrive (sorting and filtering are one pass each).
#include "widgets/controls/table/ColumnTableModel.h"
#include "widgets/controls/table/RowExpander.h"
#include "widgets/controls/table/RowFilterProxyModel.h"
#include "widgets/controls/table/ViewModelTableRowFactory.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace orvanta::widgets::controls::table;

namespace {

// Builds a shared list, a column model over it and a filter proxy on top, and shows the proxy
// first in a table view and later also in a tree view. A worker thread appends generated rows to
// the list while the main thread runs the event loop until the model has them. The later phases
// reuse the same proxy in a fixed order, so each one starts from the sort order and rows the phase
// before left behind. The exit code reflects the sort check and the surviving expanded row, not
// the times.
struct Message
{
    QString key;
    qint32 partition = 0;
    qint64 offset = 0;
    qint64 size = 0;
    QDateTime timestamp;
};

enum class Column { Key, Partition, Offset, Size, Timestamp, ColumnCount };

// Indexed by the enum's numeric value, so the entries must stand in the order of Column: Offset is
// 2 and picks the third entry. ColumnCount has no entry and must not be passed.
TableColumnType columnType(Column column)
{
    static const TableColumnType types[] = { { "key", "Key" }, { "partition", "Partition" }, { "offset", "Offset" },
        { "size", "Size" }, { "timestamp", "Timestamp" } };
    return types[int(column)];
}

// The model gets this function in its constructor and learns from it how to read a cell.
// Partition, Offset and Size go through numeric(); Key and Timestamp set only a value getter.
// Timestamp is handled by the default branch, so a column added to the enum without its own case
// would show the timestamp.
ColumnDefinition<Message> columnFor(const TableColumnModelBase<Column>& column)
{
    switch (column.getType()) {
    case Column::Key: {
        ColumnDefinition<Message> definition;
        definition.value = [](const Message& m) { return QVariant(m.key); };
        return definition;
    }
    case Column::Partition:
        return ColumnDefinition<Message>::numeric([](const Message& m) { return QVariant(m.partition); });
    case Column::Offset:
        return ColumnDefinition<Message>::numeric([](const Message& m) { return QVariant(qlonglong(m.offset)); });
    case Column::Size:
        return ColumnDefinition<Message>::numeric([](const Message& m) { return QVariant(qlonglong(m.size)); });
    default: {
        ColumnDefinition<Message> definition;
        definition.value = [](const Message& m) { return QVariant(m.timestamp); };
        return definition;
    }
    }
}

double msSince(const QElapsedTimer& timer)
{
    // Nanoseconds keep the fraction that elapsed() would drop: 1,500,000 ns gives 1.5 ms.
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is constructed, so this has to come first.
    // A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int batchSize = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int paceMs = argc > 3 ? std::atoi(argv[3]) : 25;

    auto list = std::make_shared<ColumnTableModel<Message, Column>::List>();
    ColumnTableModel<Message, Column> model(columnFor);
    model.setRowKey([](const Message& m) { return m.key; });
    model.setSource(list);
    RowFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    QTableView view;
    view.setModel(&proxy);
    // Enabling sorting makes the view sort at once by the header's current section, here while the
    // table is still empty, so the fill is measured with a sorting view.
    view.setSortingEnabled(true);
    view.resize(1000, 700);
    view.show();
    app.processEvents();

    QElapsedTimer fill;
    fill.start();
    // The list is captured as a shared pointer by value, so the thread holds its own share of it;
    // the numbers are copies too.
    std::thread worker([list, rows, batchSize, paceMs] {
        const QDateTime base = QDateTime::currentDateTimeUtc();
        for (int first = 0; first < rows; first += batchSize) {
            QList<Message> batch;
            for (int i = first; i < std::min(rows, first + batchSize); ++i) {
                // With the default 100,000 rows the multiplier shares no factor with the row
                // count, so the keys are distinct but arrive out of order: row 1 gets key-7919 and
                // row 13 gets key-2947. Sizes are scattered likewise, while offsets simply rise
                // and timestamps fall.
                batch.append({ QStringLiteral("key-%1").arg((i * 7919) % rows), i % 12, i, (i * 31) % 100000,
                    base.addMSecs(-i) });
            }
            list->append(batch);
            // Workers hand the GUI a batch at most about every 100 ms; this
            // one four times as often.
            std::this_thread::sleep_for(std::chrono::milliseconds(paceMs));
        }
    });
    double fillStallMs = 0;
    QElapsedTimer pass;
    while (model.rowCount() < rows) {
        pass.start();
        // The 5 ms limit is checked between rounds of events and does not interrupt a running
        // handler, so one long handler shows up in full as a long pass.
        app.processEvents(QEventLoop::AllEvents, 5);
        fillStallMs = std::max(fillStallMs, msSince(pass));
    }
    // Taken before the join, so the worker's last pause is not counted. The other pauses are: 100
    // default batches have 99 pauses of 25 ms between them, so the fill cannot take less than
    // about 2,475 ms.
    const double fillMs = msSince(fill);
    worker.join();

    QElapsedTimer sort;
    sort.start();
    proxy.sort(int(Column::Size), Qt::DescendingOrder);
    // Handles what the sort posted, such as repaints, so that the time covers more than the bare
    // call.
    app.processEvents();
    const double sortMs = msSince(sort);
    // Compares only the first and last rows, through the raw value and not the display text. It
    // has to run before the filter, while the proxy still has a row at rows - 1.
    const bool sorted = proxy.index(0, int(Column::Size)).data(RawValueRole).toLongLong()
        >= proxy.index(rows - 1, int(Column::Size)).data(RawValueRole).toLongLong();

    QElapsedTimer filter;
    filter.start();
    // Of the default keys, 1 + 10 + 100 + 1,000 = 1,111 contain this text: 99, 990 to 999, 9900 to
    // 9999 and 99000 to 99999.
    proxy.setRowPredicate(RowTextFilter::displayTextContains(QStringLiteral("key-99"), { int(Column::Key) }));
    app.processEvents();
    const double filterMs = msSince(filter);
    const int filtered = proxy.rowCount();

    // A refresh while sorted and filtered: one more batch.
    QElapsedTimer append;
    append.start();
    QList<Message> more;
    for (int i = 0; i < batchSize; ++i) {
        // These keys contain the filter text, and their offsets continue after the filled rows, so
        // they repeat neither a key nor an offset.
        more.append({ QStringLiteral("key-99-extra-%1").arg(i), 0, rows + i, i, QDateTime::currentDateTimeUtc() });
    }
    list->append(more);
    app.processEvents();
    const double appendMs = msSince(append);

    // The same rows in an expandable table with one row expanded, sorted again.
    proxy.setRowPredicate({});
    app.processEvents();
    QTreeView expandable;
    expandable.setModel(&proxy);
    ViewModelTableRowFactory<Message>()
        .withExpanderColumn(
            int(Column::Partition), [](const QModelIndex&) { return new QLabel(QStringLiteral("detail")); })
        .install(&expandable);
    expandable.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    expandable.resize(1000, 700);
    expandable.show();
    app.processEvents();
    // The expander is looked up among the view's children, so the factory must have been installed
    // first.
    auto* expander = expandable.findChild<RowExpander*>();
    // The index comes from the view's own model, since a view works only with indexes of the model
    // it holds.
    expander->setExpanded(expandable.model()->index(3, 0), true);
    app.processEvents();
    QElapsedTimer expandedSort;
    expandedSort.start();
    proxy.sort(int(Column::Offset), Qt::AscendingOrder);
    app.processEvents();
    const double expandedSortMs = msSince(expandedSort);
    int expandedRows = 0;
    // The sort moves the expanded row, so all top-level rows are searched. With default rows still
    // in descending size order, row 3 has size 99,996 and offset 64,516, and sorting by offset
    // takes it to row 64,516.
    for (int row = 0; row < expandable.model()->rowCount(); ++row) {
        expandedRows += expandable.isExpanded(expandable.model()->index(row, 0)) ? 1 : 0;
    }

    std::printf("rows %d in batches of %d, one every %d ms\n", rows, batchSize, paceMs);
    std::printf("fill (worker to view, incl. sorting view): %.1f ms, longest GUI stall %.1f ms\n", fillMs, fillStallMs);
    std::printf("sort by a numeric column: %.1f ms (%s)\n", sortMs, sorted ? "ordered" : "NOT ORDERED");
    std::printf("filter by text: %.1f ms, %d rows pass\n", filterMs, filtered);
    std::printf("one more batch while sorted and filtered: %.1f ms\n", appendMs);
    std::printf("sort of the expandable table with one row expanded: %.1f ms, %d row(s) still expanded\n",
        expandedSortMs, expandedRows);
    return sorted && expandedRows == 1 ? 0 : 1;
}
