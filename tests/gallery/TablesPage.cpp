// Tables: a column-model table sorted by a numeric column with an expanded
// row, and the key/value table.

#include "GalleryRegistry.h"
#include "widgets/controls/table/ColumnTableModel.h"
#include "widgets/controls/table/KeyValue.h"
#include "widgets/controls/table/KeyValueTableView.h"
#include "widgets/controls/table/RowFilterProxyModel.h"
#include "widgets/controls/table/ViewModelTableRowFactory.h"
#include "widgets/desktop/SystemClipBoardManager.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

using namespace orvanta::widgets::controls;
using namespace orvanta::widgets::controls::table;

namespace gallery_tables {

// Builds a page with two tables. The upper one feeds a list of topics through a column model and a
// proxy into a tree view, which sorts by message count and has one row opened to show its detail
// widget. The lower one is a key/value view that fetches its items through a callback. Topic is
// the row type of the upper table, and its optional numbers stand for figures that are not known.
struct Topic
{
    QString name;
    std::optional<qint32> partitions;
    std::optional<qint64> messages;
    std::optional<qint64> size;
};

// The enumerator values double as column indexes in the view, so Messages is column 3. ColumnCount
// must stay last, since its value, 5, is the number of real columns.
enum class Column { Expander, Name, Partitions, Messages, Size, ColumnCount };

// Gives each column its id and title; the expander has an id but an empty title. The default
// branch covers Size, so a new enumerator without a case of its own would also be titled "Size".
TableColumnType columnType(Column column)
{
    switch (column) {
    case Column::Expander:
        return { "expander", QString() };
    case Column::Name:
        return { "name", "Topic" };
    case Column::Partitions:
        return { "partitions", "Partitions" };
    case Column::Messages:
        return { "messages", "Messages" };
    default:
        return { "size", "Size" };
    }
}

// Tells the model how to read a cell of the given column. The expander column gets an empty
// definition because it shows no data of the topic. The default branch is Size, as in
// columnType().
ColumnDefinition<Topic> columnFor(const TableColumnModelBase<Column>& column)
{
    switch (column.getType()) {
    case Column::Expander:
        return {};
    case Column::Name: {
        ColumnDefinition<Topic> definition;
        definition.value = [](const Topic& t) { return QVariant(t.name); };
        return definition;
    }
    case Column::Partitions:
        return ColumnDefinition<Topic>::numeric(
            [](const Topic& t) { return ColumnFactoryHelper::getReadonlyNumberWrapper(t.partitions); });
    case Column::Messages:
        return ColumnDefinition<Topic>::numeric(
            [](const Topic& t) { return ColumnFactoryHelper::getReadonlyNumberWrapper(t.messages); });
    default: {
        auto definition = ColumnDefinition<Topic>::numeric(
            [](const Topic& t) { return ColumnFactoryHelper::getReadonlyNumberWrapper(t.size); });
        // Replaces only the displayed text; the numeric value set above stays. In an English
        // locale 2048 reads "2.0 kB", as the traditional format divides by 1024, and a topic
        // without a size reads "N/A".
        definition.text = [](const Topic& t) {
            return t.size ? QLocale().formattedDataSize(*t.size, 1, QLocale::DataSizeTraditionalFormat)
                          : QStringLiteral("N/A");
        };
        // The tooltip gives the exact figure that the rounded text hides, such as "2048 bytes".
        // Without a size it is empty.
        definition.tooltip
            = [](const Topic& t) { return t.size ? QStringLiteral("%1 bytes").arg(*t.size) : QString(); };
        return definition;
    }
    }
}

QWidget* columnTable(QWidget* parent)
{
    auto* group = new QGroupBox(QStringLiteral("Topics (column model, sorted by messages, one row expanded)"), parent);
    auto* layout = new QVBoxLayout(group);
    // The list is shared by all pages built in this run and is filled anew on each call.
    static auto list = std::make_shared<ColumnTableModel<Topic, Column>::List>();
    // The 3000000000 messages of "inventory" do not fit in 32 bits, and "dead-letters" has no
    // figures at all, so both wide and missing numbers are on show.
    list->setAll({ { "orders", 12, 1234567, 30000000000LL }, { "payments", 6, 98765, 1048576 }, { "audit", 1, 7, 2048 },
        { "dead-letters", std::nullopt, std::nullopt, std::nullopt }, { "inventory", 24, 3000000000LL, 912345678 } });
    auto* model = new ColumnTableModel<Topic, Column>(columnFor, group);
    // The name identifies a row, so two topics must not share one.
    model->setRowKey([](const Topic& t) { return t.name; });
    model->setSource(list);
    auto* proxy = new RowFilterProxyModel(group);
    proxy->setSourceModel(model);
    auto* view = new QTreeView(group);
    view->setModel(proxy);
    view->setSortingEnabled(true);
    // Largest count first: inventory, orders, payments, audit.
    view->sortByColumn(int(Column::Messages), Qt::DescendingOrder);
    ViewModelTableRowFactory<Topic>()
        .withExpanderColumn(int(Column::Expander),
            [](const QModelIndex& row) {
                // Column 1 is the name, so the detail finds its topic whichever column the index
                // points to.
                auto* detail = new QLabel(
                    QStringLiteral("Partitions of %1: 0, 1, 2 …").arg(row.siblingAtColumn(1).data().toString()));
                detail->setContentsMargins(40, 6, 6, 6);
                return detail;
            })
        .install(view);
    view->header()->resizeSection(int(Column::Expander), 40);
    view->header()->resizeSection(int(Column::Name), 160);
    // The expander is looked up among the view's children, so the row factory has to be installed
    // before this line. Otherwise the result is null and the loop below has nothing to call.
    auto* expander = view->findChild<RowExpander*>();
    // Rows are those of the sorted proxy, not of the list, so "payments" is searched for by name
    // instead of by a fixed row number.
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        if (index.siblingAtColumn(1).data().toString() == QStringLiteral("payments")) {
            expander->setExpanded(index, true);
        }
    }
    layout->addWidget(view);
    return group;
}

QWidget* keyValueTable(QWidget* parent)
{
    auto* group = new QGroupBox(QStringLiteral("Settings (key/value table)"), parent);
    auto* layout = new QVBoxLayout(group);
    // Static, so it outlives each view that is given it.
    static orvanta::widgets::desktop::SystemClipBoardManager clipboard;
    auto options = KeyValueTableOptions<KeyValue>::builder()
                       .nameFunction([](const KeyValue& kv) { return kv.key; })
                       .valueFunction([](const KeyValue& kv) { return kv.value; })
                       .retrieveLogic([](orvanta::common::binding::ObservableListProperty<KeyValue>& items) {
                           // The last setting has no value, which shows how the table presents a
                           // missing one.
                           items.list().setAll({ { "cleanup.policy", "delete" }, { "retention.ms", "604800000" },
                               { "min.insync.replicas", "2" }, { "compression.type", "producer" },
                               { "message.timestamp.type", std::nullopt } });
                       })
                       .columnKey(QStringLiteral("Name"))
                       .columnValue(QStringLiteral("Value"))
                       .searchFieldPromptText(QStringLiteral("Search settings"))
                       .tablePlaceholderText(QStringLiteral("No settings"))
                       .allowRefresh(true)
                       .build();
    layout->addWidget(new KeyValueTableView(clipboard, options, group));
    return group;
}

QWidget* makeTablesPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Equal stretch factors share the height evenly between the two tables.
    layout->addWidget(columnTable(page), 3);
    layout->addWidget(keyValueTable(page), 3);
    page->resize(900, 720);
    return page;
}

} // namespace gallery_tables

ORVANTA_GALLERY_PAGE("tables", "Tables", gallery_tables::makeTablesPage);
