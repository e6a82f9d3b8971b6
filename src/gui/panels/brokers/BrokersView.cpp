/*
 * Lays out the brokers section: cluster and partition cards on top, the brokers table in the
 * middle and tabs about the selected broker below. BrokersViewModel holds the data and the
 * selection, and this view keeps the table and the tabs in step with it. A click travels from the
 * table through the proxy to the view model, whose selectionChanged signal then updates the tabs,
 * the subtitle and the highlighted row. The way back from view model to table is guarded by a flag
 * so that the two do not feed each other. Refreshing goes through the view model as well.
 */
#include "gui/panels/brokers/BrokersView.h"

#include "common/localization/Localization.h"
#include "gui/panels/brokers/BrokerConfigTableOptions.h"
#include "gui/panels/brokers/BrokerOverviewTabView.h"
#include "gui/panels/brokers/BrokerOverviewTabViewModel.h"
#include "gui/panels/brokers/BrokersTableColumnModel.h"
#include "gui/panels/brokers/BrokersViewModel.h"
#include "gui/panels/brokers/LogDirsTable.h"
#include "logic/state/OrvantaStateManager.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "ui_Brokers.h"
#include "widgets/controls/helpers/Card.h"
#include "widgets/controls/helpers/ObservedValue.h"
#include "widgets/controls/table/KeyValueTableView.h"
#include "widgets/controls/table/RowFilterProxyModel.h"
#include "widgets/util/NodeUtils.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace orvanta::gui::panels::brokers {

using common::localization::Localization;
using logic::state::BrokerWithDiskUsage;
using widgets::controls::helpers::Card;
using widgets::controls::helpers::ObservedValue;
using widgets::controls::table::RowKeyRole;
using widgets::util::NodeUtils;

BrokersView::BrokersView(const Services& services, model::cluster::ClusterContext cluster, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_ui(std::make_unique<Ui::Brokers>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("brokersView"));
    // Created before the cards, the table and the tabs, since all of them take data from it. The
    // view is its QObject parent and deletes it.
    m_viewModel = new BrokersViewModel(
        m_services, std::move(cluster), async::TaskRunner(m_services, async::Mask::MainWindow, this), this);

    m_ui->paneTitle->setText(Localization::lang(QStringLiteral("Brokers")));
    NodeUtils::addStyleClass(m_ui->paneTitle, QStringLiteral("main-panel-header"));
    NodeUtils::addStyleClass(m_ui->paneSubTitle, QStringLiteral("main-panel-subheader"));

    NodeUtils::addStyleClass(m_ui->refreshButton, QStringLiteral("icon-button"));
    m_ui->refreshButton->setToolTip(Localization::lang(QStringLiteral("Refresh")));
    connect(m_ui->refreshButton, &QToolButton::clicked, this, &BrokersView::refreshData);

    m_ui->partitionsTitle->setText(Localization::lang(QStringLiteral("Partitions")));
    NodeUtils::addStyleClass(m_ui->partitionsTitle, QStringLiteral("title-4"));
    setupCards();
    setupTable();

    QObject* workspace = &m_services.getPreferencesService()->getWorkspacePreferences();
    m_overviewModel = new BrokerOverviewTabViewModel(this);
    m_overviewTab = new BrokerOverviewTabView(m_overviewModel, workspace, m_ui->overviewViewTab);
    m_ui->overviewViewBorderPane->addWidget(m_overviewTab);
    // Shown once by hand, because the connection below reports only later changes and a selection
    // may already exist.
    m_overviewModel->show(m_viewModel->selectedBroker());
    connect(m_viewModel, &BrokersViewModel::selectionChanged, this,
        [this] { m_overviewModel->show(m_viewModel->selectedBroker()); });

    // The list is handed over once and not again when the selection changes, so the view model has
    // to refill this same list for another broker's directories to appear. The settings table
    // below depends on its list in the same way.
    m_logDirsTab = new LogDirsTable(m_viewModel->selectedBrokerLogDirs(), m_ui->logDirsViewTab);
    m_ui->logDirsViewBorderPane->addWidget(m_logDirsTab);

    const BrokerConfigTableOptions options(m_viewModel->selectedBrokerConfig());
    m_settingsTab = new widgets::controls::table::KeyValueTableView(
        *m_services.getClipBoardManager(), options.getOptions(), m_ui->settingsViewTab);
    m_settingsTab->setObjectName(QStringLiteral("brokerSettingsTable"));
    m_ui->settingsViewBorderPane->addWidget(m_settingsTab);

    // Gathers what depends on the selection but is not bound to a list: the subtitle, the enabled
    // state of the lower tabs and the log directory error. Without a selected broker the whole tab
    // pane is disabled.
    auto followSelection = [this] {
        m_ui->paneSubTitle->setText(m_viewModel->subtitle());
        m_ui->brokersLowerTabPane->setEnabled(m_viewModel->brokerSelected());
        m_logDirsTab->setError(m_viewModel->logDirsError());
    };
    connect(m_viewModel, &BrokersViewModel::selectionChanged, this, followSelection);

    // The lower tabs get room for the overview's cards; the table takes any
    // height the window gains.
    m_ui->splitPane->setStretchFactor(0, 1);
    m_ui->splitPane->setStretchFactor(1, 0);
    m_ui->brokersTable->setMinimumHeight(80);
    followSelection();
    // Comes last, so that the models and connections are in place before the first results can
    // arrive.
    refreshData();
}

// Defined here, where the generated Ui class is complete, as unique_ptr requires for deletion.
BrokersView::~BrokersView() = default;

// Places the splitter on the first show, because in the constructor the pane has not yet been laid
// out and its height would be meaningless.
void BrokersView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_splitPlaced) {
        return;
    }
    // Set once and not cleared, so hiding and showing the view again keeps the position the user
    // dragged the splitter to.
    m_splitPlaced = true;
    const int total = m_ui->splitPane->height();
    // The lower part gets its size hint or three tenths of the height, whichever is larger. With a
    // height of 600 and a hint of 250, the minimum share is 180, so the split is 350 to 250. If
    // the hint exceeds the total, the upper size is held at 0 instead of going negative.
    const int lower = std::max(m_ui->brokersLowerTabPane->sizeHint().height(), total * 3 / 10);
    m_ui->splitPane->setSizes({ std::max(total - lower, 0), lower });
}

QTableView* BrokersView::brokersTable() const
{
    return m_ui->brokersTable;
}

QTabWidget* BrokersView::lowerTabs() const
{
    return m_ui->brokersLowerTabPane;
}

QToolButton* BrokersView::refreshButton() const
{
    return m_ui->refreshButton;
}

QLabel* BrokersView::subtitle() const
{
    return m_ui->paneSubTitle;
}

void BrokersView::refreshData()
{
    m_viewModel->refresh();
}

// Fills two rows of cards from the view model. The third string of an entry names the view model
// property to show, so renaming a property there means changing the string here, which the
// compiler does not check.
void BrokersView::setupCards()
{
    const ObservedValue showHints(&m_services.getPreferencesService()->getWorkspacePreferences(), "showAdvancedHints");
    const QList<Card::Entry> clusterCards {
        { "brokerCountCard", "Brokers", "brokerCountText", std::nullopt, QStringLiteral("leftmost-card") },
        { "controllerCard", "Active Controller", "activeControllerText", std::nullopt, std::nullopt },
        { "versionCard", "Version", "clusterVersion", std::nullopt, QStringLiteral("rightmost-card") },
    };
    const QList<Card::Entry> partitionCards {
        { "partitionsCard", "Partitions Online", "partitionsOfText", std::nullopt, QStringLiteral("leftmost-card") },
        { "urpCard", "URP", "urpText",
            QStringLiteral("Under-Replicated Partitions (URPs) are partitions where the number of in-sync replicas "
                           "(ISRs) are less than the configured replication factor for that partition."),
            std::nullopt },
        { "inSyncReplicasCard", "In-sync Replicas", "inSyncOfText",
            QStringLiteral("In-Sync Replicas (ISRs) refer to the set of replicas that are fully caught up with the "
                           "leader replica for a given partition."),
            std::nullopt },
        { "outOfSyncReplicasCard", "Out-of-sync", "outOfSyncText",
            QStringLiteral("Out-of-Sync Replicas (OSRs) are replicas that have fallen behind the leader and are not "
                           "fully caught up with the latest data."),
            QStringLiteral("rightmost-card") },
    };
    auto place = [&](QWidget* pane, const QList<Card::Entry>& entries) {
        // The cast is unchecked, so both panes must keep a grid layout in the form.
        auto* grid = static_cast<QGridLayout*>(pane->layout());
        Card::addRow(pane, grid, entries, m_viewModel, showHints);
        // Equal stretch gives the cards of a row the same share of the width, which assumes one
        // grid column for each entry.
        for (int column = 0; column < entries.size(); ++column) {
            grid->setColumnStretch(column, 1);
        }
    };
    // The cluster's cards share the width beside the refresh button.
    m_ui->topAnchorLayout->setStretch(0, 1);
    place(m_ui->gridPane, clusterCards);
    place(m_ui->gridPane2, partitionCards);
}

// Stacks the row filter proxy on the table model and wires the selection in both directions. Row
// numbers seen by the table are proxy rows and need mapping before they are used on m_model.
void BrokersView::setupTable()
{
    m_model = new BrokersTableModel(this);
    m_model->setSource(m_viewModel->brokers());
    m_proxy = new widgets::controls::table::RowFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);

    QTableView* table = m_ui->brokersTable;
    // Has to come before the header and selection calls below: the header has no sections to
    // configure without a model, and setting a model gives the table a new selection model.
    table->setModel(m_proxy);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSortingEnabled(true);
    // Enabling sorting sorts at once by the header's current column. Column -1 undoes that and
    // shows the rows in the view model's order until the user clicks a header.
    table->sortByColumn(-1, Qt::AscendingOrder);
    table->verticalHeader()->hide();
    // The columns share the table's width; the disk usage and the long titles
    // (with their hint icons) keep their whole text.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // These overrides follow the general Stretch mode, which would otherwise reset them.
    for (const BrokersColumn column : { BrokersColumn::DISK_USAGE, BrokersColumn::PARTITION_SKEW,
             BrokersColumn::LEADER_SKEW, BrokersColumn::ONLINE_PARTITIONS })
        table->horizontalHeader()->setSectionResizeMode(int(column), QHeaderView::ResizeToContents);

    const ObservedValue showHints(&m_services.getPreferencesService()->getWorkspacePreferences(), "showAdvancedHints");
    showHints.watch(this, [this](const QVariant& value) { m_model->setShowHints(value.toBool()); });

    m_placeholder = new QLabel(QStringLiteral("No brokers to display"), table->viewport());
    m_placeholder->setObjectName(QStringLiteral("placeholder"));
    m_placeholder->setAlignment(Qt::AlignCenter);
    // The layout sits on the viewport, so the label stays centred over the empty table when it is
    // resized.
    auto* placeholderLayout = new QVBoxLayout(table->viewport());
    placeholderLayout->addWidget(m_placeholder);
    // The two signals share one signature and fit in a list; modelReset has another and is
    // connected separately.
    for (auto signal : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved }) {
        connect(m_proxy, signal, this, &BrokersView::updatePlaceholder);
    }
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &BrokersView::updatePlaceholder);
    // An initially empty table emits no row signal, so the first state is set directly.
    updatePlaceholder();

    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &BrokersView::tableSelectionChanged);
    connect(m_viewModel, &BrokersViewModel::selectionChanged, this, &BrokersView::storeSelectionChanged);
    // Rows that arrive after the selection was made show it again.
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &BrokersView::storeSelectionChanged);
    // A reset drops the table's selection, which is therefore restored from the view model.
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &BrokersView::storeSelectionChanged);
}

// Carries the user's choice from the table to the view model. Changes made by
// storeSelectionChanged() are ignored, since they came from the view model in the first place.
void BrokersView::tableSelectionChanged()
{
    if (m_syncingSelection) {
        return;
    }
    // Single selection mode means there is at most one row, so taking the first loses nothing.
    const QModelIndexList rows = m_ui->brokersTable->selectionModel()->selectedRows();
    // A cleared selection leaves the store's selection as it is.
    if (rows.isEmpty()) {
        return;
    }
    // Sorting moves rows in the proxy only: the top row on screen may be row 2 of the source, and
    // rowAt() needs the latter.
    const QModelIndex source = m_proxy->mapToSource(rows.first());
    if (source.isValid()) {
        m_viewModel->brokerSelected(m_model->rowAt(source.row()));
    }
}

// Highlights the row of the view model's broker, found by its id because row numbers change with
// sorting and refreshing. With no selected broker, or one that is not among the proxy's rows, the
// table's selection is left alone.
void BrokersView::storeSelectionChanged()
{
    const auto selected = m_viewModel->selectedBroker();
    if (!selected) {
        return;
    }
    const QString key = QString::number(selected->broker.getId());
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        const QModelIndex index = m_proxy->index(row, 0);
        if (index.data(RowKeyRole).toString() == key) {
            // An already selected row is not selected again, so a choice that began in the table
            // ends here.
            if (!m_ui->brokersTable->selectionModel()->isRowSelected(row)) {
                // selectRow() emits selectionChanged before it returns, so the flag has to be up
                // around the call. Otherwise tableSelectionChanged() would send the same broker
                // back to the view model.
                m_syncingSelection = true;
                m_ui->brokersTable->selectRow(row);
                m_syncingSelection = false;
            }
            return;
        }
    }
}

void BrokersView::updatePlaceholder()
{
    // Counts proxy rows, so the text also appears when a filter hides every broker.
    m_placeholder->setVisible(m_proxy->rowCount() == 0);
}

} // namespace orvanta::gui::panels::brokers
