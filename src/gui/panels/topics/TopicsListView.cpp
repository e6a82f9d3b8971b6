/*
 * Shows the topics of one cluster in a filtered table and keeps the table's selected row in step
 * with the topic selected in the view model. Topics flow from the view model through the table
 * model and the filtering proxy to the view. Selection flows both ways: a user's click goes to the
 * view model, and a change there is shown in the table. Two flags, m_filtering and m_rowsChanging,
 * mark the moments when the view moves the selection by itself, so that such moves are not taken
 * for clicks.
 */
#include "gui/panels/topics/TopicsListView.h"

#include "common/logging/Logger.h"
#include "gui/action/ActionFactory.h"
#include "gui/action/StandardActions.h"
#include "gui/keyboard/WindowKeyBindings.h"
#include "gui/panels/PanelRegistry.h"
#include "gui/panels/topics/TopicsPanel.h"
#include "gui/panels/topics/TopicsViewModel.h"
#include "gui/panels/topics/actions/TopicClearAllMessagesAction.h"
#include "gui/panels/topics/actions/TopicCreateUpdateAction.h"
#include "gui/panels/topics/actions/TopicProduceMessageAction.h"
#include "gui/panels/topics/actions/TopicRecreateAction.h"
#include "gui/panels/topics/actions/TopicRemoveAction.h"
#include "logic/state/OrvantaStateManager.h"
#include "ui_TopicsList.h"
#include "widgets/controls/CustomTextField.h"
#include "widgets/controls/table/RowFilterProxyModel.h"
#include "widgets/controls/table/ViewModelTableRowFactory.h"
#include "widgets/util/NodeUtils.h"
#include "widgets/util/StandardIconProvider.h"

#include <QtCore/QTimer>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::panels::topics {

using pt::model::InternalTopic;
using widgets::controls::table::ItemRole;
using widgets::controls::table::RowFilterProxyModel;

TopicsListView::TopicsListView(const Services& services, model::cluster::ClusterContext context, TopicEvents events,
    const panels::PanelRegistry* panels, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_events(std::move(events))
    , m_context(std::move(context))
    , m_panels(panels)
    , m_ui(std::make_unique<Ui::TopicsList>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("topicsListView"));
    m_viewModel = new TopicsViewModel(
        m_services, m_context, async::TaskRunner(m_services, async::Mask::MainWindow, this), this);
    m_ui->filterBarLayout->setAlignment(Qt::AlignCenter);
    m_ui->refreshButton->setIcon(widgets::util::StandardIconProvider::icon(QStringLiteral("REFRESH")));
    connect(m_ui->refreshButton, &QToolButton::clicked, this, &TopicsListView::refreshTopics);

    m_filterTimer = new QTimer(this);
    // Each keystroke restarts the single-shot timer, so the filter is applied once, after typing
    // has paused for kFilterDelayMs, and not for every letter.
    m_filterTimer->setSingleShot(true);
    m_filterTimer->setInterval(kFilterDelayMs);
    connect(m_ui->topicFilterField, &QLineEdit::textChanged, m_filterTimer, qOverload<>(&QTimer::start));
    connect(m_filterTimer, &QTimer::timeout, this, [this] {
        const QString text = m_ui->topicFilterField->text();
        common::logging::logger("TopicsListView")->debug("Filter: {}", text.toStdString());
        m_viewModel->setFilterText(text);
    });

    m_model = new TopicListTableModel(&TopicListTableColumnFactory::createColumn, this);
    // The name is a topic's identity across reloads; it is also what proxyRowOf searches by.
    m_model->setRowKey([](const InternalTopic& topic) { return topic.getName(); });
    // A reload of thousands of topics repaints only the rows whose count changed.
    m_model->setShownEqual([](const InternalTopic& left, const InternalTopic& right) {
        return TopicListTableColumnFactory::messageCount(left) == TopicListTableColumnFactory::messageCount(right);
    });
    m_model->setSource(m_viewModel->topics());
    // A view in single selection moves the selection to a neighbour of a
    // removed selected row; that is not a choice of the user. Connected
    // before and after the proxy, so these run around the view's handling.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { m_rowsChanging = true; });
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_rowsChanging = true; });
    m_proxy = new RowFilterProxyModel(this);
    // Names sort by character codes, capitals first, as the store lists them.
    m_proxy->setSortCaseSensitivity(Qt::CaseSensitive);
    m_proxy->setSourceModel(m_model);
    // Connected after setSourceModel, in which the proxy connects its own handlers: rowsRemoved
    // looks up proxy rows, which are current only once the proxy has dealt with the change.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &TopicsListView::rowsRemoved);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TopicsListView::rowsRemoved);

    QTableView* table = m_ui->topicListTable;
    table->setModel(m_proxy);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSortingEnabled(true);
    // Enabling sorting sorts at once by the header's current section. Column -1 undoes that, so
    // the list keeps the source order until a header is clicked.
    table->sortByColumn(-1, Qt::AscendingOrder);
    table->verticalHeader()->hide();
    QHeaderView* header = table->horizontalHeader();
    // The columns share the list's width: the name takes what the count leaves.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(int(TopicListColumn::TOPIC_NAME), QHeaderView::Stretch);
    header->setSectionResizeMode(int(TopicListColumn::MESSAGE_COUNT), QHeaderView::ResizeToContents);
    widgets::controls::table::ViewModelTableRowFactory<InternalTopic>()
        .withContextMenu([this](const InternalTopic& topic) { return createContextMenuForGroup(topic); })
        .install(table);

    m_placeholder = new QLabel(QStringLiteral("No topics to display"), table->viewport());
    m_placeholder->setObjectName(QStringLiteral("placeholder"));
    m_placeholder->setAlignment(Qt::AlignCenter);
    // The layout keeps the label centred over the empty table when the viewport is resized.
    auto* placeholderLayout = new QVBoxLayout(table->viewport());
    placeholderLayout->addWidget(m_placeholder);
    for (auto signal : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved }) {
        connect(m_proxy, signal, this, &TopicsListView::updatePlaceholder);
    }
    // Sorting and filtering can change the proxy without a plain insert or removal, so resets and
    // layout changes are followed too.
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &TopicsListView::updatePlaceholder);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &TopicsListView::updatePlaceholder);
    updatePlaceholder();

    // Must come after setModel, which gives the table a new selection model; a connection to the
    // earlier one would hear nothing.
    connect(
        table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TopicsListView::tableSelectionChanged);
    connect(m_viewModel, &TopicsViewModel::selectedTopicChanged, this, &TopicsListView::storeSelectionChanged);
    connect(m_viewModel, &TopicsViewModel::filterTextChanged, this, &TopicsListView::applyFilter);
    // A reloaded list shows the selected topic's row again.
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &TopicsListView::storeSelectionChanged);
    // Covers a selected topic whose row appears only later, for instance when it is listed again
    // after a reload.
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &TopicsListView::storeSelectionChanged);
}

TopicsListView::~TopicsListView() = default;

QLineEdit* TopicsListView::filterField() const
{
    return m_ui->topicFilterField;
}

QToolButton* TopicsListView::refreshButton() const
{
    return m_ui->refreshButton;
}

QTableView* TopicsListView::table() const
{
    return m_ui->topicListTable;
}

QString TopicsListView::filterText() const
{
    // The text the view model holds, not the field's: while the user types it lags behind until
    // the timer fires.
    return m_viewModel->filterText();
}

void TopicsListView::refreshTopics()
{
    m_viewModel->refresh();
}

// The clicked topic is not used: the actions receive the services and the cluster, not a topic.
// Commands and items are built anew for each menu.
QMenu* TopicsListView::createContextMenuForGroup(const InternalTopic&)
{
    using action::StandardActions;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("topicContextMenu"));
    widgets::util::NodeUtils::addStyleClass(menu, QStringLiteral("context-menu"));
    // Without a panel registry the default key bindings are used.
    action::ActionFactory factory(m_panels ? *m_panels->keyBindings() : keyboard::WindowKeyBindings::defaults());
    auto add = [&](const char* id, StandardActions::Id action, action::SimpleCommand* command) {
        // The menu owns the command, so the command is destroyed together with the menu.
        command->setParent(menu);
        QAction* item = factory.createMenuItem(QString::fromLatin1(id), action, command, menu);
        item->setIcon(QIcon());
        item->setIconVisibleInMenu(false);
        menu->addAction(item);
    };
    add("topicProduceMsgBtn", StandardActions::TOPIC_PRODUCE_MESSAGE,
        new actions::TopicProduceMessageAction(m_services, m_context, m_panels));
    menu->addSeparator();
    add("topicClearMessagesBtn", StandardActions::TOPIC_CLEAR_MESSAGES,
        new actions::TopicClearAllMessagesAction(m_services, m_context));
    add("topicEditBtn", StandardActions::TOPIC_EDIT_SETTINGS,
        new actions::TopicCreateUpdateAction(m_services, m_context, true));
    add("topicRecreateBtn", StandardActions::TOPIC_RECREATE,
        new actions::TopicRecreateAction(m_services, m_context, m_events));
    add("topicRemoveBtn", StandardActions::TOPIC_DELETE,
        new actions::TopicRemoveAction(m_services, m_context, m_events));
    return menu;
}

void TopicsListView::applyFilter(const QString& text)
{
    // Rows leaving the view move the current row elsewhere; that is not a
    // choice of the user.
    m_filtering = true;
    if (text.isEmpty()) {
        // An empty predicate removes the filter, which spares a call per row.
        m_proxy->setRowPredicate({});
    } else {
        // The view model decides by the text it holds, so that text must already be set when the
        // predicate runs. The cast relies on the proxy's source being the TopicListTableModel set
        // in the constructor.
        m_proxy->setRowPredicate([vm = m_viewModel](const QAbstractItemModel& source, int row) {
            return vm->shows(static_cast<const TopicListTableModel&>(source).rowAt(row));
        });
    }
    m_filtering = false;
    // Runs once the rows are settled and the flag is down. If orders is selected, the filter ord
    // selects its row again, while the filter pay hides it and clears the selection in the table
    // and the view model.
    dropHiddenSelection();
    updatePlaceholder();
}

// Passes a user's choice of row on to the view model. An empty selection is not passed on, so
// clearing the highlight alone leaves the selected topic as it was; dropHiddenSelection therefore
// clears the view model itself.
void TopicsListView::tableSelectionChanged()
{
    if (m_filtering || m_rowsChanging) {
        return;
    }
    const QModelIndexList rows = m_ui->topicListTable->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return;
    }
    const auto topic = TopicListTableModel::itemOf(rows.first());
    if (!topic) {
        return;
    }
    // If this is answered by selectedTopicChanged, storeSelectionChanged finds a row already
    // selected and returns, which ends the round trip.
    m_viewModel->selectTopic(*topic);
}

void TopicsListView::storeSelectionChanged()
{
    const auto topic = m_viewModel->selectedTopic();
    if (!topic) {
        // No row stays highlighted for a topic the tool bar no longer acts on.
        m_ui->topicListTable->selectionModel()->clear();
        return;
    }
    // An existing selection is left in place; this is also what keeps the two selection handlers
    // from calling each other without end.
    if (m_ui->topicListTable->selectionModel()->hasSelection()) {
        return;
    }
    // A topic hidden by the filter or not listed has no row; the table then shows no selection and
    // the view model keeps its topic.
    if (const auto row = proxyRowOf(topic->getName())) {
        m_ui->topicListTable->selectRow(*row);
    }
}

// Repairs the selection after rows went or the model was reset. With a, b and c listed and b
// selected, removing a moves b to row 0 and the selection with it, so nothing is left to do.
// Removing b makes the view pick a neighbour, which is cleared again here; the view model is not
// told of either move.
void TopicsListView::rowsRemoved()
{
    // Ends the span opened by the signals sent before the change. This has to happen on every
    // path, otherwise later clicks would be ignored.
    m_rowsChanging = false;
    const auto topic = m_viewModel->selectedTopic();
    const auto row = topic ? proxyRowOf(topic->getName()) : std::nullopt;
    const QModelIndexList selected = m_ui->topicListTable->selectionModel()->selectedRows();
    if (row && !selected.isEmpty() && selected.first().row() == *row) {
        return;
    }
    // The store's topic (when still listed) is the selected row again.
    m_rowsChanging = true;
    // Drops the current index along with the highlight, so the neighbour chosen by the view does
    // not remain the current row.
    m_ui->topicListTable->selectionModel()->clear();
    m_rowsChanging = false;
    if (row) {
        // The flag is down again, so this selection reaches tableSelectionChanged and hands the
        // view model the topic as the reloaded row now holds it.
        m_ui->topicListTable->selectRow(*row);
    }
}

void TopicsListView::dropHiddenSelection()
{
    // The tool bar acts on the store's selected topic: one the filter hides
    // is no longer selected.
    const auto topic = m_viewModel->selectedTopic();
    if (!topic) {
        return;
    }
    if (const auto row = proxyRowOf(topic->getName())) {
        // Still visible, though perhaps on another row than before the filter changed.
        m_ui->topicListTable->selectRow(*row);
        return;
    }
    // Both calls are needed: tableSelectionChanged ignores an empty selection, so clearing the
    // table would not clear the view model.
    m_ui->topicListTable->selectionModel()->clear();
    m_viewModel->clearSelection();
}

void TopicsListView::updatePlaceholder()
{
    // Counts the rows left after filtering, so a filter without a match shows the placeholder as
    // well as an empty cluster does.
    m_placeholder->setVisible(m_proxy->rowCount() == 0);
}

std::optional<int> TopicsListView::proxyRowOf(const QString& topicName) const
{
    // Searches the rows in their shown order, so the result is a proxy row that holds only until
    // the next sort, filter or reload. Column 0 must keep giving the whole name as its display
    // text, since a shortened one would not match.
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        if (m_proxy->index(row, 0).data(Qt::DisplayRole).toString() == topicName) {
            return row;
        }
    }
    return std::nullopt;
}

} // namespace orvanta::gui::panels::topics
