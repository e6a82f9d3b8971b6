/*
 * Sets up the tree views that list consumer groups and their topics, and keeps a selected group id
 * and a table row in step. The setup helpers work on the model the view has at the time of the
 * call, so the model is set first and the helpers run after it. Filter text travels from the field
 * through a delay to a callback, and from there as a predicate into the row filter proxy.
 * GroupRowSelection carries the selection both ways, with a flag that stops a selection made by
 * code from being reported as the user's.
 */
#include "gui/panels/consumers/ConsumerTables.h"

#include "gui/panels/consumers/ConsumersTableColumnModel.h"
#include "widgets/controls/table/RowContextMenuHandler.h"
#include "widgets/controls/table/RowFilterProxyModel.h"

#include <QtCore/QAbstractProxyModel>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::panels::consumers {

// Makes a tree view act as a flat table: no branch decoration, and rows that the user cannot
// expand through the view itself.
void ConsumerTables::configure(QTreeView* view)
{
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(false);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Turning sorting on sorts at once by the header's current indicator, so the indicator is
    // cleared after this call.
    view->setSortingEnabled(true);
    // No column sorted at first: the rows keep the list's order.
    view->header()->setSortIndicator(-1, Qt::AscendingOrder);
    view->header()->setSortIndicatorShown(true);
    view->header()->setSectionsClickable(true);
    view->header()->setStretchLastSection(true);
    view->header()->setSectionResizeMode(QHeaderView::Interactive);
}

// Call it after the view has its model, and once per view: the label follows the signals of the
// model found here, not of one set later, and the layout it installs is the viewport's only one.
QLabel* ConsumerTables::addPlaceholder(QAbstractItemView* view, const QString& text)
{
    auto* label = new QLabel(text, view->viewport());
    label->setObjectName(QStringLiteral("placeholder"));
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(view->viewport());
    layout->addWidget(label);
    QPointer<QLabel> guard(label);
    // Without a model the text shows as well. Every signal below leads to the same fresh row
    // count, so no count is kept that could drift.
    auto update = [view, guard] {
        if (guard)
            guard->setVisible(!view->model() || view->model()->rowCount() == 0);
    };
    QAbstractItemModel* model = view->model();
    if (model) {
        // The label is the context of each connection, so the connections end with it.
        QObject::connect(model, &QAbstractItemModel::rowsInserted, label, update);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, label, update);
        QObject::connect(model, &QAbstractItemModel::modelReset, label, update);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, label, update);
    }
    update();
    return label;
}

// The keys of infoTexts are column numbers. The view's model must be set, since the search for the
// row filter starts from it.
void ConsumerTables::addHeaderInfo(
    QTreeView* view, QHash<int, QString> infoTexts, const widgets::controls::helpers::ObservedValue& showHints)
{
    // Through the header's own tooltip, which the application's tooltip
    // filters show as they show every other. The row filter may sit below
    // other proxies (the row expander's), which pass header data through.
    QAbstractItemModel* model = view->model();
    auto* proxy = qobject_cast<widgets::controls::table::RowFilterProxyModel*>(model);
    // Walks down one proxy at a time: for a view on an expander proxy over the row filter, the
    // first cast fails and the second, on the source model, finds it. A plain model ends the walk
    // with nothing found.
    while (proxy == nullptr && qobject_cast<QAbstractProxyModel*>(model) != nullptr) {
        model = static_cast<QAbstractProxyModel*>(model)->sourceModel();
        proxy = qobject_cast<widgets::controls::table::RowFilterProxyModel*>(model);
    }
    Q_ASSERT(proxy != nullptr);
    if (proxy == nullptr)
        return;
    // The function keeps its own copies of the texts and of showHints, and asks showHints at each
    // call, so switching hints on or off needs no new setup.
    proxy->setHeaderTip([infoTexts = std::move(infoTexts), showHints](int section, const QString& tip) {
        if (!infoTexts.contains(section) || !showHints.get().toBool())
            return tip;
        // A title tip "Lag" with the information "Sum" gives "Lag", an empty line, then "Sum";
        // without a title tip the information stands alone.
        return tip.isEmpty() ? infoTexts.value(section) : tip + QStringLiteral("\n\n") + infoTexts.value(section);
    });
}

QLineEdit* ConsumerTables::createFilterField(
    QWidget* parent, const QString& prompt, std::function<void(const QString&)> apply)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QStringLiteral("consumersSearchField"));
    field->setClearButtonEnabled(true);
    field->setPlaceholderText(prompt);
    field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Each change restarts the timer: letters typed at 0, 100 and 250 ms lead to one call at about
    // 450 ms. The text is read when the timer fires, so the call gets the latest one.
    auto* timer = new QTimer(field);
    timer->setSingleShot(true);
    timer->setInterval(200);
    QObject::connect(field, &QLineEdit::textChanged, timer, qOverload<>(&QTimer::start));
    QObject::connect(timer, &QTimer::timeout, field, [field, apply = std::move(apply)] { apply(field->text()); });
    return field;
}

// The view needs its model with these columns already set, because the header has no sections to
// configure without them.
void ConsumerTables::configureGroupTable(QTreeView* view, int groupIdColumn, int membersColumn, int lagColumn,
    int coordinatorColumn, const widgets::controls::helpers::ObservedValue& showHints)
{
    configure(view);
    view->header()->setSectionResizeMode(groupIdColumn, QHeaderView::Stretch);
    // Takes back what configure() set, so that the spare width goes to the group id column alone.
    view->header()->setStretchLastSection(false);
    // Columns start as wide as their titles (the table has no rows yet).
    view->header()->resizeSections(QHeaderView::ResizeToContents);
    addPlaceholder(view, QStringLiteral("No consumers to display"));
    addHeaderInfo(view,
        { { membersColumn, ConsumerGroupCells::membersInfo() }, { lagColumn, ConsumerGroupCells::lagInfo() },
            { coordinatorColumn, ConsumerGroupCells::coordinatorInfo() } },
        showHints);
}

void ConsumerTables::filterByGroupId(widgets::controls::table::RowFilterProxyModel* proxy, int groupIdColumn,
    const QString& text, std::function<bool(const QString&)> accepts)
{
    // An empty predicate takes the filter off. Otherwise the text itself is not passed on: accepts
    // must already know what to look for, and it gets the group id as displayed.
    if (text.isEmpty()) {
        proxy->setRowPredicate({});
        return;
    }
    proxy->setRowPredicate([groupIdColumn, accepts = std::move(accepts)](const QAbstractItemModel& source, int row) {
        return accepts(source.index(row, groupIdColumn).data(Qt::DisplayRole).toString());
    });
}

// The table's model must be set before this: setModel() gives a view a new selection model, and
// the connection below would stay with the old one. The object is the table's child and ends with
// it.
GroupRowSelection::GroupRowSelection(
    QTreeView* table, const QWidget* view, GroupIdOf groupIdOf, Selected selected, MenuFor menuFor)
    : QObject(table)
    , m_table(table)
    , m_view(view)
    , m_groupIdOf(std::move(groupIdOf))
    , m_selected(std::move(selected))
{
    // The menu acts on the row that was right-clicked, which becomes the selected row.
    new widgets::controls::table::RowContextMenuHandler(
        table, [this, menuFor = std::move(menuFor)](const QModelIndex& index) -> QMenu* {
            // A row without a group id gets no menu and leaves the selection as it was.
            const std::optional<QString> groupId = m_groupIdOf(index);
            if (!groupId)
                return nullptr;
            // Selecting comes before the menu is made: the selection signal runs at once, so a
            // newly selected group is already reported when menuFor is called.
            m_table->selectionModel()->setCurrentIndex(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return menuFor(*groupId);
        });
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionChanged(); });
}

void GroupRowSelection::selectionChanged()
{
    // Changes while the view is not shown (rows replaced meanwhile, say)
    // are not the user's choice there.
    if (!m_view->isVisible() || m_applying)
        return;
    // An emptied selection is reported too, as nullopt.
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    m_selected(rows.isEmpty() ? std::nullopt : m_groupIdOf(rows.first()));
}

// Marks the first row with this id. The old selection is cleared first, so a group that has no row
// in the table, such as one filtered out, leaves nothing selected; so does nullopt.
void GroupRowSelection::select(const std::optional<QString>& groupId)
{
    // The selection model signals during the calls below, and selectionChanged() returns early
    // while this is set. It has to cover the clearing as well, which would otherwise be reported
    // as no group chosen.
    m_applying = true;
    QAbstractItemModel* model = m_table->model();
    m_table->selectionModel()->clearSelection();
    if (groupId) {
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (m_groupIdOf(index) == groupId) {
                m_table->selectionModel()->setCurrentIndex(
                    index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                break;
            }
        }
    }
    m_applying = false;
}

} // namespace orvanta::gui::panels::consumers
