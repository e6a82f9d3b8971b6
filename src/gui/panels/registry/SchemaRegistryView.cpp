#include "gui/panels/registry/SchemaRegistryView.h"

#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "gui/action/ActionFactory.h"
#include "gui/action/StandardActions.h"
#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/panels/registry/CompatibilityInfoCombo.h"
#include "gui/panels/registry/RegistryDialogs.h"
#include "gui/panels/registry/SchemaRegistryViewModel.h"
#include "gui/panels/registry/SchemaTableModels.h"
#include "gui/panels/registry/SchemaWindowView.h"
#include "gui/panels/registry/actions/SchemaCreateUpdateAction.h"
#include "gui/panels/registry/actions/SchemaRemoveAction.h"
#include "gui/util/UiBindings.h"
#include "logic/state/OrvantaStateManager.h"
#include "widgets/controls/SearchTextBar.h"
#include "widgets/controls/codearea/CodeAreaUtil.h"
#include "widgets/controls/codearea/JSONCodeArea.h"
#include "widgets/controls/table/ViewModelTableRowFactory.h"
#include "widgets/icon/VeStandardIcons.h"
#include "widgets/util/NodeUtils.h"

#include <QtCore/QTimer>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace orvanta::gui::panels::registry {

using action::StandardActions;
using common::localization::Localization;
using Schema = pt::sr::model::SubjectWithCompatibilityLevel;

namespace {

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    widgets::util::NodeUtils::addStyleClass(label, QStringLiteral("bold"));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QFrame* verticalSeparator(QWidget* parent)
{
    auto* separator = new QFrame(parent);
    separator->setFrameShape(QFrame::VLine);
    return separator;
}

// A placeholder text over an empty table.
void addPlaceholder(QTableView* table, const QString& text)
{
    auto* placeholder = new QLabel(text, table->viewport());
    placeholder->setObjectName(QStringLiteral("placeholder"));
    placeholder->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(table->viewport());
    layout->addWidget(placeholder);
    auto update = [table, placeholder] { placeholder->setVisible(table->model()->rowCount() == 0); };
    QAbstractItemModel* model = table->model();
    for (auto signal : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved }) {
        QObject::connect(model, signal, placeholder, update);
    }
    QObject::connect(model, &QAbstractItemModel::modelReset, placeholder, update);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, placeholder, update);
    update();
}

// The width a cell of the table needs to show the text in full, as its
// delegate lays the text out.
int cellWidth(const QTableView& table, const QString& text)
{
    QStyleOptionViewItem option;
    option.initFrom(&table);
    option.font = table.font();
    option.fontMetrics = QFontMetrics(option.font);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.text = text;
    const QSize size = table.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &table);
    return size.width() + (table.showGrid() ? 1 : 0);
}

void setUpTable(QTableView* table)
{
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSortingEnabled(true);
    table->sortByColumn(-1, Qt::AscendingOrder);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

QAction* menuItem(QMenu* menu, const char* id, StandardActions::Id action, action::SimpleCommand* command)
{
    action::ActionFactory factory(keyboard::WindowKeyBindings::of(menu));
    command->setParent(menu);
    QAction* item = factory.createMenuItem(QString::fromLatin1(id), action, command, menu);
    item->setIcon(QIcon());
    item->setIconVisibleInMenu(false);
    menu->addAction(item);
    return item;
}

} // namespace

bool SchemaRegistryView::hasRegistry(const model::cluster::ClusterContext& cluster)
{
    const auto& registry = cluster.getClusterProperties().getConfluentSchemaRegistrySecurity();
    return registry.isUseSchemaRegistry() && !registry.getSchemaRegistryUrl().value_or(QString()).trimmed().isEmpty();
}

SchemaRegistryView::SchemaRegistryView(logic::injector::CoreServices core, model::cluster::ClusterContext cluster,
    keyboard::SharedKeyBindings keys, QWidget* parent)
    : QWidget(parent)
    , m_core(core)
    , m_cluster(std::move(cluster))
    , m_keys(std::move(keys))
    , m_viewModel(new SchemaRegistryViewModel(
          m_core, m_cluster, async::TaskRunner(m_core, async::Mask::MainWindow, this), this))
{
    setObjectName(QStringLiteral("schemaRegistryView"));
    widgets::util::NodeUtils::addStyleClass(this, QStringLiteral("main-panel"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(buildHeader());
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("schemaRegistrySplit"));
    split->addWidget(buildTop());
    split->addWidget(buildTabs());
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
    split->setSizes({ 650, 350 });
    root->addWidget(split, 1);

    auto& store = *m_core.getStateManager();
    util::UiBindings::onChange(*store.getSelectedSchema(m_cluster), this, [this](const std::optional<Schema>& schema) {
        showSelected(schema);
        selectInTable(schema);
    });
    connect(m_viewModel, &SchemaRegistryViewModel::selectionChanged, this, [this] {
        m_subTitle->setText(m_viewModel->subTitle());
        m_idValue->setText(m_viewModel->schemaIdText());
        m_versionValue->setText(m_viewModel->schemaVersionText());
        m_tabs->setEnabled(m_viewModel->hasSelection());
    });
    connect(m_viewModel, &SchemaRegistryViewModel::defaultCompatibilityChanged, this,
        [this] { m_defaultCompatibility->compatibilityCombo()->setLevel(m_viewModel->defaultCompatibility()); });
    connect(m_defaultCompatibility->compatibilityCombo(), &CompatibilityInfoCombo::levelChosen, this,
        [this](pt::sr::model::Compatibility level) {
            if (!m_viewModel->setDefaultCompatibility(level)) {
                // The level in force stays shown until the registry took the new one.
                m_defaultCompatibility->compatibilityCombo()->setLevel(m_viewModel->defaultCompatibility());
            }
        });
    m_tabs->setEnabled(m_viewModel->hasSelection());
    showSelected(m_viewModel->selectedSchema());

    // Nothing can be read while the cluster is disconnected: read on connecting.
    auto* connected = m_cluster.getSuccessfulConnect();
    if (connected == nullptr || connected->get()) {
        m_viewModel->refreshSchemas();
    }
    if (connected != nullptr) {
        connect(connected, &model::support::ObservableBool::changed, this, [this](bool now) {
            if (now) {
                m_viewModel->refreshSchemas();
            }
        });
    }
}

QWidget* SchemaRegistryView::buildHeader()
{
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("headerBox"));
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(10, 0, 0, 0);
    auto* title = new QLabel(Localization::lang(QStringLiteral("Schema Registry")), header);
    widgets::util::NodeUtils::addStyleClass(title, QStringLiteral("main-panel-header"));
    m_subTitle = new QLabel(header);
    m_subTitle->setObjectName(QStringLiteral("paneSubTitle"));
    widgets::util::NodeUtils::addStyleClass(m_subTitle, QStringLiteral("main-panel-subheader"));
    layout->addWidget(title);
    layout->addWidget(m_subTitle);
    layout->addStretch(1);
    m_defaultCompatibility = new CompatibilityHbox(header);
    m_defaultCompatibility->setObjectName(QStringLiteral("defaultCompatibilityHbox"));
    layout->addWidget(m_defaultCompatibility);
    auto* toolBar = new QToolBar(header);
    toolBar->setObjectName(QStringLiteral("schemaRegistryToolBar"));
    widgets::util::NodeUtils::addStyleClass(toolBar, QStringLiteral("mainToolbar"));
    widgets::util::NodeUtils::addStyleClass(toolBar, QStringLiteral("tab-content-toolbar"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->addSeparator();
    action::ActionFactory factory(*m_keys);
    QToolButton* create = factory.createButton(StandardActions::SCHEMA_CREATE,
        new actions::SchemaCreateUpdateAction(m_core, m_cluster, false, toolBar), toolBar);
    create->setObjectName(QStringLiteral("createSchemaButton"));
    toolBar->addWidget(create);
    layout->addWidget(toolBar);
    return header;
}

QWidget* SchemaRegistryView::buildTop()
{
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("topVbox"));
    auto* layout = new QVBoxLayout(top);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* searchBox = new QWidget(top);
    searchBox->setObjectName(QStringLiteral("searchHbox"));
    widgets::util::NodeUtils::addStyleClass(searchBox, QStringLiteral("filter-bar"));
    auto* searchLayout = new QHBoxLayout(searchBox);
    searchLayout->setSpacing(20);
    m_searchField = new QLineEdit(searchBox);
    m_searchField->setObjectName(QStringLiteral("consumersSearchField"));
    m_searchField->setPlaceholderText(Localization::lang(QStringLiteral("Filter schemas")));
    m_searchField->setClearButtonEnabled(true);
    searchLayout->addWidget(m_searchField, 1);
    auto* schemaToolBar = new QToolBar(searchBox);
    schemaToolBar->setObjectName(QStringLiteral("schemaToolBar"));
    widgets::util::NodeUtils::addStyleClass(schemaToolBar, QStringLiteral("mainToolbar"));
    widgets::util::NodeUtils::addStyleClass(schemaToolBar, QStringLiteral("tab-content-toolbar"));
    action::ActionFactory factory(*m_keys);
    schemaToolBar->addWidget(
        factory.createIconButton(QStringLiteral("editSchemaMenuItem"), StandardActions::SCHEMA_EDIT,
            new actions::SchemaCreateUpdateAction(m_core, m_cluster, true, schemaToolBar), schemaToolBar));
    schemaToolBar->addSeparator();
    schemaToolBar->addWidget(factory.createIconButton(QStringLiteral("deleteSchemaMenuItem"),
        StandardActions::SCHEMA_DELETE,
        new actions::SchemaRemoveAction(m_core, m_cluster, std::nullopt, std::nullopt, schemaToolBar), schemaToolBar));
    searchLayout->addWidget(schemaToolBar);
    QToolButton* refresh
        = widgets::util::NodeUtils::getRefreshButton(Localization::lang(QStringLiteral("Refresh")), searchBox);
    connect(refresh, &QToolButton::clicked, m_viewModel, &SchemaRegistryViewModel::refreshSchemas);
    searchLayout->addWidget(refresh);
    layout->addWidget(searchBox);

    m_filterPause = new QTimer(this);
    m_filterPause->setSingleShot(true);
    m_filterPause->setInterval(200);
    connect(m_searchField, &QLineEdit::textChanged, m_filterPause, qOverload<>(&QTimer::start));
    connect(m_filterPause, &QTimer::timeout, this, &SchemaRegistryView::applyFilterNow);

    m_model = new SchemasTableModel(&SchemaColumns::subjects, this);
    m_model->setRowKey(subjectOf);
    m_model->setSource(m_viewModel->latestSchemas());
    m_filter = new SchemaSubjectFilter(this);
    m_filter->setSourceModel(m_model);
    m_table = new QTableView(top);
    m_table->setObjectName(QStringLiteral("schemasTable"));
    m_table->setModel(m_filter);
    setUpTable(m_table);
    // The subject takes the width the other columns leave. Those are sized
    // when rows first arrive, not fitted to every row on every change: that
    // measured all rows of a large registry on the GUI thread each time.
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->horizontalHeader()->setSectionResizeMode(int(SchemasColumn::SUBJECT), QHeaderView::Stretch);
    fitColumns();
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &SchemaRegistryView::fitColumns);
    connect(m_model, &QAbstractItemModel::modelReset, this, &SchemaRegistryView::fitColumns);
    addPlaceholder(m_table, QStringLiteral("No schemas to display; is a schema registry configured?"));
    widgets::controls::table::ViewModelTableRowFactory<Schema>()
        .withContextMenu([this](const Schema& row) {
            auto* menu = new QMenu(this);
            menu->setObjectName(QStringLiteral("schemaContextMenu"));
            widgets::util::NodeUtils::addStyleClass(menu, QStringLiteral("context-menu"));
            menuItem(menu, "editSchemaMenuItem", StandardActions::SCHEMA_EDIT,
                new actions::SchemaCreateUpdateAction(m_core, m_cluster, true));
            menu->addSeparator();
            menuItem(menu, "deleteSchemaMenuItem", StandardActions::SCHEMA_DELETE,
                new actions::SchemaRemoveAction(m_core, m_cluster, row, std::nullopt));
            return menu;
        })
        .install(m_table);
    layout->addWidget(m_table, 1);

    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& index, const QModelIndex& previous) {
            if (m_syncing) {
                return;
            }
            // The current row's subject left the store: the table moves on by itself, the user did not.
            if (const auto gone = SchemasTableModel::itemOf(previous)) {
                bool listed = false;
                for (const auto& schema : m_viewModel->latestSchemas()->items()) {
                    listed = listed || subjectOf(schema) == subjectOf(*gone);
                }
                if (!listed) {
                    return;
                }
            }
            const auto row = SchemasTableModel::itemOf(index);
            const auto selected = m_viewModel->selectedSchema();
            if (selected && row && *selected == *row) {
                return;
            }
            m_viewModel->schemaSelected(row ? std::optional<QString>(subjectOf(*row)) : std::nullopt);
        });
    // Rows leaving the table move its current row elsewhere; that is not the user's choice.
    connect(m_filter, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { m_syncing = true; });
    connect(m_filter, &QAbstractItemModel::rowsRemoved, this, [this] {
        m_syncing = false;
        if (!m_viewModel->selectedSchema()) {
            m_table->selectionModel()->clear();
        }
        selectInTable(m_viewModel->selectedSchema());
    });
    // A reloaded list shows the selected subject's row again.
    connect(m_filter, &QAbstractItemModel::modelReset, this, [this] { selectInTable(m_viewModel->selectedSchema()); });
    connect(
        m_filter, &QAbstractItemModel::rowsInserted, this, [this] { selectInTable(m_viewModel->selectedSchema()); });
    return top;
}

QWidget* SchemaRegistryView::buildTabs()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("lowerTabPane"));
    m_tabs->setMinimumHeight(70);
    auto* latest = new QWidget(m_tabs);
    latest->setObjectName(QStringLiteral("currentSchemaTabViewBorderPane"));
    auto* latestLayout = new QVBoxLayout(latest);
    latestLayout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget(latest);
    widgets::util::NodeUtils::addStyleClass(bar, QStringLiteral("message-top-bar"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(5, 5, 5, 5);
    barLayout->setSpacing(5);
    auto* idVersion = new QWidget(bar);
    idVersion->setObjectName(QStringLiteral("keySchemaIdVersion"));
    auto* idLayout = new QHBoxLayout(idVersion);
    idLayout->setContentsMargins(0, 0, 0, 0);
    idLayout->setSpacing(5);
    idLayout->addWidget(boldLabel(Localization::lang(QStringLiteral("Schema ID:")), idVersion));
    m_idValue = new QLabel(idVersion);
    m_idValue->setObjectName(QStringLiteral("schemaIdValue"));
    idLayout->addWidget(m_idValue);
    idLayout->addWidget(verticalSeparator(idVersion));
    idLayout->addWidget(boldLabel(Localization::lang(QStringLiteral("Version:")), idVersion));
    m_versionValue = new QLabel(idVersion);
    m_versionValue->setObjectName(QStringLiteral("schemaVersionValue"));
    idLayout->addWidget(m_versionValue);
    barLayout->addWidget(idVersion);
    barLayout->addStretch(1);
    m_searchTextBar = new widgets::controls::SearchTextBar(bar);
    barLayout->addWidget(m_searchTextBar);
    barLayout->addWidget(verticalSeparator(bar));
    QToolButton* view = widgets::icon::VeStandardIcons::EYE_OUTLINE.asButtonNoBorderAccent(bar);
    view->setObjectName(QStringLiteral("viewButton"));
    view->setToolTip(Localization::lang(QStringLiteral("View")));
    connect(view, &QToolButton::clicked, this, &SchemaRegistryView::viewSchema);
    barLayout->addWidget(view);
    latestLayout->addWidget(bar);
    m_latestPane = new QWidget(latest);
    m_latestPane->setObjectName(QStringLiteral("latestSchemaPane"));
    latestLayout->addWidget(m_latestPane, 1);
    m_tabs->addTab(latest, QStringLiteral("Latest"));

    m_versionsPane = new QWidget(m_tabs);
    m_versionsPane->setObjectName(QStringLiteral("allSchemaVersionsTabViewBorderPane"));
    auto* versionsLayout = new QVBoxLayout(m_versionsPane);
    versionsLayout->setContentsMargins(0, 0, 0, 0);
    m_tabs->addTab(m_versionsPane, QStringLiteral("All Versions"));
    return m_tabs;
}

void SchemaRegistryView::fitColumns()
{
    if (m_columnsFitted) {
        return;
    }
    // The first rows, and the rows of the widest numbers wherever they are.
    const QList<Schema>& items = m_model->rows();
    QList<int> sample;
    int largestId = -1;
    int largestVersion = -1;
    for (int row = 0; row < int(items.size()); ++row) {
        if (row < kFitSampleRows) {
            sample << row;
        }
        const auto id = items.at(row).schemaSubject.getId();
        if (id && (largestId < 0 || *id > *items.at(largestId).schemaSubject.getId())) {
            largestId = row;
        }
        const int version = SchemaColumns::versionNumber(items.at(row));
        if (version >= 0 && (largestVersion < 0 || version > SchemaColumns::versionNumber(items.at(largestVersion)))) {
            largestVersion = row;
        }
    }
    for (const int row : { largestId, largestVersion }) {
        if (row >= kFitSampleRows) {
            sample << row;
        }
    }
    QHeaderView* header = m_table->horizontalHeader();
    for (int column = 0; column < int(SchemasColumn::ColumnCount); ++column) {
        if (column == int(SchemasColumn::SUBJECT)) {
            continue;
        }
        QStringList texts;
        for (const int row : std::as_const(sample)) {
            texts << m_model->index(row, column).data().toString();
        }
        // Every text the column can show, however few rows the sample holds.
        if (column == int(SchemasColumn::TYPE)) {
            texts << SchemaColumns::typeText(Schema());
            for (const auto type : pt::sr::model::schemaTypeValues()) {
                texts << pt::sr::model::toString(type);
            }
        } else if (column == int(SchemasColumn::COMPATIBILITY)) {
            texts << SchemaColumns::compatibilityText(Schema());
            for (const auto level : pt::sr::model::compatibilityValues()) {
                texts << pt::sr::model::toString(level);
            }
        }
        int width = header->sectionSizeHint(column);
        for (const QString& text : std::as_const(texts)) {
            width = std::max(width, cellWidth(*m_table, text));
        }
        header->resizeSection(column, width);
    }
    // Sized for good once real rows were seen; until then from the titles.
    m_columnsFitted = !items.isEmpty();
}

void SchemaRegistryView::applyFilterNow()
{
    m_filterPause->stop();
    m_filter->setFilterText(m_searchField->text());
}

void SchemaRegistryView::showSelected(const std::optional<Schema>& schema)
{
    if (!schema) {
        return; // the tabs keep the last subject while disabled
    }
    auto* code = widgets::controls::codearea::CodeAreaUtil::addJsonCodeAreaInPane(
        m_latestPane, schema->schemaSubject.getSchema().value_or(QString()), false);
    code->setObjectName(QStringLiteral("latestSchemaCodeArea"));
    m_searchTextBar->setCodeArea(code);
    const QString subject = subjectOf(*schema);
    if (subject == m_shownSubject && m_versionsPane->findChild<SchemaVersionsTable*>()) {
        return; // the versions table follows the store's list by itself
    }
    m_shownSubject = subject;
    for (auto* old : m_versionsPane->findChildren<SchemaVersionsTable*>(QString(), Qt::FindDirectChildrenOnly)) {
        old->deleteLater();
        old->hide();
    }
    m_versionsPane->layout()->addWidget(new SchemaVersionsTable(m_core, m_cluster, subject, m_versionsPane));
}

void SchemaRegistryView::selectInTable(const std::optional<Schema>& schema)
{
    if (!schema) {
        return;
    }
    const QString subject = subjectOf(*schema);
    for (int row = 0; row < m_filter->rowCount(); ++row) {
        const QModelIndex index = m_filter->index(row, 0);
        const auto item = SchemasTableModel::itemOf(index);
        if (item && subjectOf(*item) == subject) {
            if (m_table->currentIndex().row() != row) {
                m_syncing = true;
                m_table->selectionModel()->setCurrentIndex(
                    index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                m_syncing = false;
                m_table->scrollTo(index);
            }
            return;
        }
    }
}

void SchemaRegistryView::viewSchema()
{
    const auto selected = m_viewModel->selectedSchema();
    if (!selected) {
        return;
    }
    auto* window = new SchemaWindowView(*selected);
    m_core.getDialogService()->showCustomDialog(*window);
}

SchemaVersionsTable::SchemaVersionsTable(
    logic::injector::CoreServices core, model::cluster::ClusterContext cluster, const QString& subject, QWidget* parent)
    : QWidget(parent)
    , m_core(core)
    , m_cluster(std::move(cluster))
{
    setObjectName(QStringLiteral("allSchemaVersionsTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* model = new SchemaVersionsTableModel(&SchemaColumns::versions, this);
    model->setRowKey([](const Schema& schema) { return schema.schemaSubject.getVersion().value_or(QString()); });
    model->setSource(m_core.getStateManager()->getAllSchemaVersionsBySubject(m_cluster, subject));
    auto* sorted = new QSortFilterProxyModel(this);
    sorted->setSortRole(widgets::controls::table::RawValueRole);
    sorted->setSourceModel(model);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("schemaVersionsTable"));
    m_table->setModel(sorted);
    setUpTable(m_table);
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionResizeMode(int(SchemaVersionsColumn::VIEW), QHeaderView::Fixed);
    header->resizeSection(int(SchemaVersionsColumn::VIEW), 48);
    addPlaceholder(m_table, QStringLiteral("No schema versions to display"));
    // One View button per row.
    auto placeButtons = [this, sorted] {
        for (int row = 0; row < sorted->rowCount(); ++row) {
            const QModelIndex index = sorted->index(row, int(SchemaVersionsColumn::VIEW));
            if (m_table->indexWidget(index)) {
                continue;
            }
            QToolButton* button = widgets::icon::VeStandardIcons::EYE_OUTLINE.asButtonNoBorderAccent();
            button->setObjectName(QStringLiteral("viewVersionButton"));
            button->setToolTip(Localization::lang(QStringLiteral("View")));
            const QPersistentModelIndex persistent(index);
            connect(button, &QToolButton::clicked, this, [this, persistent] {
                if (const auto row = SchemaVersionsTableModel::itemOf(persistent)) {
                    m_core.getDialogService()->showCustomDialog(*new SchemaWindowView(*row));
                }
            });
            m_table->setIndexWidget(index, button);
        }
    };
    for (auto signal : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved }) {
        connect(sorted, signal, this, placeButtons);
    }
    connect(sorted, &QAbstractItemModel::modelReset, this, placeButtons);
    connect(sorted, &QAbstractItemModel::layoutChanged, this, placeButtons);
    placeButtons();
    widgets::controls::table::ViewModelTableRowFactory<Schema>()
        .withContextMenu([this](const Schema& row) {
            auto* menu = new QMenu(this);
            menu->setObjectName(QStringLiteral("schemaVersionContextMenu"));
            widgets::util::NodeUtils::addStyleClass(menu, QStringLiteral("context-menu"));
            menuItem(menu, "deleteSchemaMenuItem", StandardActions::SCHEMA_DELETE_VERSION,
                new actions::SchemaRemoveAction(m_core, m_cluster, row, row.schemaSubject.getVersion()));
            return menu;
        })
        .install(m_table);
    layout->addWidget(m_table, 1);
}

} // namespace orvanta::gui::panels::registry
