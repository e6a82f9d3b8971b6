// A table of 100,000 rows shown in a view: filled in batches from a worker
// thread (as the facade posts its results), sorted by a numeric column and
// filtered by text. Reports the fill, sort and filter times and the longest
// stall of the GUI thread, measured by a 1 ms heartbeat timer.
#include "widgets/controls/table/ColumnTableModel.h"
#include "widgets/controls/table/RowFilterProxyModel.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>

#include <cstdio>
#include <thread>

using namespace orvanta::widgets::controls::table;

namespace {

struct Message
{
    QString key;
    qint32 partition = 0;
    qint64 offset = 0;
    qint64 size = 0;
    QDateTime timestamp;
};

enum class Column { Key, Partition, Offset, Size, Timestamp, ColumnCount };

TableColumnType columnType(Column column)
{
    static const TableColumnType types[] = { { "key", "Key" }, { "partition", "Partition" }, { "offset", "Offset" },
        { "size", "Size" }, { "timestamp", "Timestamp" } };
    return types[int(column)];
}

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

// The longest gap between two ticks of a 1 ms timer on the GUI thread.
class StallMeter : public QObject
{
public:
    StallMeter()
    {
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    double stopMs()
    {
        m_timer.stop();
        m_longest = std::max(m_longest, m_clock.nsecsElapsed() - m_last);
        return double(m_longest) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int batchSize = argc > 2 ? std::atoi(argv[2]) : 1000;

    auto list = std::make_shared<ColumnTableModel<Message, Column>::List>();
    ColumnTableModel<Message, Column> model(columnFor);
    model.setSource(list);
    RowFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    QTableView view;
    view.setModel(&proxy);
    view.setSortingEnabled(true);
    view.resize(1000, 700);
    view.show();
    app.processEvents();

    StallMeter stall;
    stall.start();
    QElapsedTimer fill;
    fill.start();
    std::thread worker([list, rows, batchSize] {
        const QDateTime base = QDateTime::currentDateTimeUtc();
        for (int first = 0; first < rows; first += batchSize) {
            QList<Message> batch;
            for (int i = first; i < std::min(rows, first + batchSize); ++i) {
                batch.append({ QStringLiteral("key-%1").arg((i * 7919) % rows), i % 12, i, (i * 31) % 100000,
                    base.addMSecs(-i) });
            }
            list->append(batch);
            // Results reach the GUI at most about every 100 ms in the
            // application; here as fast as the worker makes them.
        }
    });
    while (model.rowCount() < rows) {
        app.processEvents(QEventLoop::AllEvents, 5);
    }
    const double fillMs = msSince(fill);
    worker.join();
    const double fillStallMs = stall.stopMs();

    QElapsedTimer sort;
    sort.start();
    proxy.sort(int(Column::Size), Qt::DescendingOrder);
    app.processEvents();
    const double sortMs = msSince(sort);
    const bool sorted = proxy.index(0, int(Column::Size)).data(RawValueRole).toLongLong()
        >= proxy.index(rows - 1, int(Column::Size)).data(RawValueRole).toLongLong();

    QElapsedTimer filter;
    filter.start();
    proxy.setRowPredicate(RowTextFilter::displayTextContains(QStringLiteral("key-99"), { int(Column::Key) }));
    app.processEvents();
    const double filterMs = msSince(filter);
    const int filtered = proxy.rowCount();

    // A refresh while sorted and filtered: one more batch.
    stall.start();
    QElapsedTimer append;
    append.start();
    QList<Message> more;
    for (int i = 0; i < batchSize; ++i) {
        more.append({ QStringLiteral("key-99-extra-%1").arg(i), 0, rows + i, i, QDateTime::currentDateTimeUtc() });
    }
    list->append(more);
    app.processEvents();
    const double appendMs = msSince(append);
    const double appendStallMs = stall.stopMs();

    std::printf("rows %d in batches of %d\n", rows, batchSize);
    std::printf("fill (worker to view, incl. sorting view): %.1f ms, longest GUI stall %.1f ms\n", fillMs, fillStallMs);
    std::printf("sort by a numeric column: %.1f ms (%s)\n", sortMs, sorted ? "ordered" : "NOT ORDERED");
    std::printf("filter by text: %.1f ms, %d rows pass\n", filterMs, filtered);
    std::printf("one more batch while sorted and filtered: %.1f ms, longest GUI stall %.1f ms\n", appendMs, appendStallMs);
    return sorted ? 0 : 1;
}
