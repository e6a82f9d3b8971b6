/*
 * Shows a cluster's schema registry: a filterable table of subjects, and tabs with the selected
 * subject's latest schema and its versions. Rows flow from the view model's list through
 * SchemasTableModel and SchemaSubjectFilter into the table. A row picked by the user goes to the
 * view model; a change of the store's selected schema comes back through showSelected() and
 * selectInTable(), where m_syncing keeps the table's own signal from being taken for a new choice.
 * The latest tab is built after the constructor, so code that uses m_latestUi has to cope with it
 * being null.
 */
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
#include "gui/util/ViewMaker.h"
#include "logic/state/OrvantaStateManager.h"
#include "ui_SchemaLatestTab.h"
#include "ui_SchemaRegistry.h"
#include "widgets/controls/SearchTextBar.h"
#include "widgets/controls/codearea/CodeAreaUtil.h"
#include "widgets/controls/codearea/JSONCodeArea.h"
#include "widgets/controls/table/ViewModelTableRowFactory.h"
#include "widgets/icon/VeStandardIcons.h"
#include "widgets/util/NodeUtils.h"
#include "widgets/util/StandardIconProvider.h"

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

// A placeholder text over an empty table.
void addPlaceholder(QTableView* table, const QString& text)
{
    auto* placeholder = new QLabel(text, table->viewport());
    placeholder->setObjectName(QStringLiteral("placeholder"));
    placeholder->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(table->viewport());
    layout->addWidget(placeholder);
    // Counts the rows of the table's own model, so a filter that hides every row brings the text
    // up as well.
    auto update = [table, placeholder] { placeholder->setVisible(table->model()->rowCount() == 0); };
    // The signals are taken from the model in place now, so the table needs its model before this
    // is called, and a model set later would not be followed.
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
    // A shown grid line takes one more pixel of the section.
    return size.width() + (table.showGrid() ? 1 : 0);
}

// Common look of both tables: whole single rows, read only, sortable. It sets the header's stretch
// and resize mode for all sections, so a caller that wants something else for one column has to
// set it afterwards.
void setUpTable(QTableView* table)
{
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSortingEnabled(true);
    // Enabling sorting sorts by the header's current section at once. Column -1 takes that back,
    // so the rows keep the model's order until a title is clicked.
    table->sortByColumn(-1, Qt::AscendingOrder);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

// Adds one action to a context menu. The command becomes a child of the menu and is deleted with
// it, which is why callers create it without a parent.
QAction* menuItem(QMenu* menu, const char* id, StandardActions::Id action, action::SimpleCommand* command)
{
    action::ActionFactory factory(keyboard::WindowKeyBindings::of(menu));
    command->setParent(menu);
    QAction* item = factory.createMenuItem(QString::fromLatin1(id), action, command, menu);
    // Drops the icon so that the menu shows text alone.
    item->setIcon(QIcon());
    item->setIconVisibleInMenu(false);
    menu->addAction(item);
    return item;
}

} // namespace

// Needs both the switch and a usable address: a missing URL counts as empty, and one made of
// blanks trims to empty, so either gives false even when the registry is switched on.
bool SchemaRegistryView::hasRegistry(const model::cluster::ClusterContext& cluster)
{
    const auto& registry = cluster.getClusterProperties().getConfluentSchemaRegistrySecurity();
    return registry.isUseSchemaRegistry() && !registry.getSchemaRegistryUrl().value_or(QString()).trimmed().isEmpty();
}

SchemaRegistryView::SchemaRegistryView(
    Services services, model::cluster::ClusterContext cluster, keyboard::SharedKeyBindings keys, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_cluster(std::move(cluster))
    , m_keys(std::move(keys))
    , m_ui(std::make_unique<Ui::SchemaRegistry>())
    , m_viewModel(new SchemaRegistryViewModel(
          m_services, m_cluster, async::TaskRunner(m_services, async::Mask::MainWindow, this), this))
{
    // The form makes every part in its final parent: moving a made part to
    // another parent restyles all of its widgets again.
    m_ui->setupUi(this);
    // The order below matters: setupTable() creates m_filter, which selectInTable() walks, so it
    // runs before the store's selection is bound.
    setObjectName(QStringLiteral("schemaRegistryView"));
    setupToolBars();
    setupTable();
    // The stretch factors steer how later resizing is shared, in favour of the first part;
    // setSizes() gives the starting split of 65 to 35 percent.
    m_ui->schemaRegistrySplit->setStretchFactor(0, 4);
    m_ui->schemaRegistrySplit->setStretchFactor(1, 1);
    m_ui->schemaRegistrySplit->setSizes({ 650, 350 });

    auto& store = *m_services.getStateManager();
    // Runs on changes of the store's selection wherever they come from, so a selection made
    // outside this table also reaches the tabs and the current row.
    util::UiBindings::onChange(*store.getSelectedSchema(m_cluster), this, [this](const std::optional<Schema>& schema) {
        showSelected(schema);
        selectInTable(schema);
    });
    connect(m_viewModel, &SchemaRegistryViewModel::selectionChanged, this, &SchemaRegistryView::showSelectionTexts);
    CompatibilityInfoCombo* defaultLevel = m_ui->defaultCompatibilityHbox->compatibilityCombo();
    tieToHints(defaultLevel, m_services);
    connect(m_viewModel, &SchemaRegistryViewModel::defaultCompatibilityChanged, this,
        [this, defaultLevel] { defaultLevel->setLevel(m_viewModel->defaultCompatibility()); });
    connect(defaultLevel, &CompatibilityInfoCombo::levelChosen, this,
        [this, defaultLevel](pt::sr::model::Compatibility level) {
            if (!m_viewModel->setDefaultCompatibility(level)) {
                // The level in force stays shown until the registry took the new one.
                defaultLevel->setLevel(m_viewModel->defaultCompatibility());
            }
        });
    // Sets the texts and the enabled state for the selection as it is now, since selectionChanged
    // reports later changes only.
    showSelectionTexts();
    // The latest tab's contents follow once the panel has been placed and shown,
    // so opening the panel does not stall on widgets that show nothing yet.
    QTimer::singleShot(0, this, &SchemaRegistryView::buildLatestTab);

    // Nothing can be read while the cluster is disconnected: read on connecting.
    auto* connected = m_cluster.getSuccessfulConnect();
    // A null observable counts as connected. Otherwise the present value is tested here, because
    // the changed signal connected below does not report a state reached earlier.
    if (connected == nullptr || connected->get()) {
        m_viewModel->refreshSchemas();
    }
    if (connected != nullptr) {
        // Each reconnect reads the list again; a disconnect leaves the shown rows as they are.
        connect(connected, &model::support::ObservableBool::changed, this, [this](bool now) {
            if (now) {
                m_viewModel->refreshSchemas();
            }
        });
    }
}

SchemaRegistryView::~SchemaRegistryView() = default;

QTableView* SchemaRegistryView::subjectsTable() const
{
    return m_ui->schemasTable;
}

// The commands get their toolbar as parent and so live as long as the bar that shows their
// buttons.
void SchemaRegistryView::setupToolBars()
{
    action::ActionFactory factory(*m_keys);
    QToolBar* registryBar = m_ui->schemaRegistryToolBar;
    registryBar->addSeparator();
    QToolButton* create = factory.createButton(StandardActions::SCHEMA_CREATE,
        new actions::SchemaCreateUpdateAction(m_services, m_cluster, false, registryBar), registryBar);
    create->setObjectName(QStringLiteral("createSchemaButton"));
    registryBar->addWidget(create);

    // These two buttons carry no row: edit is told apart from create by the true flag, and delete
    // gets neither schema nor version, whereas the context menu's delete passes the row it was
    // opened on.
    QToolBar* schemaBar = m_ui->schemaToolBar;
    schemaBar->addWidget(factory.createIconButton(QStringLiteral("editSchemaMenuItem"), StandardActions::SCHEMA_EDIT,
        new actions::SchemaCreateUpdateAction(m_services, m_cluster, true, schemaBar), schemaBar));
    schemaBar->addSeparator();
    schemaBar->addWidget(
        factory.createIconButton(QStringLiteral("deleteSchemaMenuItem"), StandardActions::SCHEMA_DELETE,
            new actions::SchemaRemoveAction(m_services, m_cluster, std::nullopt, std::nullopt, schemaBar), schemaBar));

    m_ui->refreshButton->setIcon(widgets::util::StandardIconProvider::icon(QStringLiteral("REFRESH")));
    connect(m_ui->refreshButton, &QToolButton::clicked, m_viewModel, &SchemaRegistryViewModel::refreshSchemas);
}

void SchemaRegistryView::setupTable()
{
    // Each text change restarts the 200 ms single-shot timer, so the filter runs once typing
    // pauses. With changes at 0, 100 and 250 ms it runs once, at about 450 ms.
    m_filterPause = new QTimer(this);
    m_filterPause->setSingleShot(true);
    m_filterPause->setInterval(200);
    connect(m_ui->consumersSearchField, &QLineEdit::textChanged, m_filterPause, qOverload<>(&QTimer::start));
    connect(m_filterPause, &QTimer::timeout, this, &SchemaRegistryView::applyFilterNow);

    m_model = new SchemasTableModel(&SchemaColumns::subjects, this);
    // The subject identifies a row, here as in the selection code below.
    m_model->setRowKey(subjectOf);
    m_model->setSource(m_viewModel->latestSchemas());
    m_filter = new SchemaSubjectFilter(this);
    m_filter->setSourceModel(m_model);
    QTableView* table = m_ui->schemasTable;
    table->setModel(m_filter);
    setUpTable(table);
    // The subject takes the width the other columns leave. Those are sized
    // when rows first arrive, not fitted to every row on every change: that
    // measured all rows of a large registry on the GUI thread each time.
    table->horizontalHeader()->setStretchLastSection(false);
    // Comes after setModel(), because the section has to exist, and after setUpTable(), which
    // would set this column back to Interactive.
    table->horizontalHeader()->setSectionResizeMode(int(SchemasColumn::SUBJECT), QHeaderView::Stretch);
    // Rows that were already in the source raised their signals before the connections below, so
    // they are fitted by this direct call.
    fitColumns();
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &SchemaRegistryView::fitColumns);
    connect(m_model, &QAbstractItemModel::modelReset, this, &SchemaRegistryView::fitColumns);
    addPlaceholder(table, QStringLiteral("No schemas to display; is a schema registry configured?"));
    widgets::controls::table::ViewModelTableRowFactory<Schema>()
        .withContextMenu([this](const Schema& row) {
            auto* menu = new QMenu(this);
            menu->setObjectName(QStringLiteral("schemaContextMenu"));
            widgets::util::NodeUtils::addStyleClass(menu, QStringLiteral("context-menu"));
            menuItem(menu, "editSchemaMenuItem", StandardActions::SCHEMA_EDIT,
                new actions::SchemaCreateUpdateAction(m_services, m_cluster, true));
            menu->addSeparator();
            menuItem(menu, "deleteSchemaMenuItem", StandardActions::SCHEMA_DELETE,
                new actions::SchemaRemoveAction(m_services, m_cluster, row, std::nullopt));
            return menu;
        })
        .install(table);

    // Passes the user's choice of row to the view model. The early returns filter out changes made
    // by this class, by a vanished subject, or to the row that is selected already.
    connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& index, const QModelIndex& previous) {
            if (m_syncing) {
                return;
            }
            // The current row's subject left the store: the table moves on by itself, the user did not.
            if (const auto gone = SchemasTableModel::itemOf(previous)) {
                bool listed = false;
                // Example: orders is current and leaves the store, and the view makes its
                // neighbour current. orders is no longer found here, so the neighbour is not
                // reported as a choice.
                for (const auto& schema : m_viewModel->latestSchemas()->items()) {
                    listed = listed || subjectOf(schema) == subjectOf(*gone);
                }
                if (!listed) {
                    return;
                }
            }
            const auto row = SchemasTableModel::itemOf(index);
            const auto selected = m_viewModel->selectedSchema();
            // The whole schemas are compared, not just the subjects, so a row whose data differs
            // from the stored selection is still passed on.
            if (selected && row && *selected == *row) {
                return;
            }
            // Without a current row the selection is cleared.
            m_viewModel->schemaSelected(row ? std::optional<QString>(subjectOf(*row)) : std::nullopt);
        });
    // Rows leaving the table move its current row elsewhere; that is not the user's choice.
    connect(m_filter, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { m_syncing = true; });
    connect(m_filter, &QAbstractItemModel::rowsRemoved, this, [this] {
        m_syncing = false;
        // With nothing selected in the store, the row the view moved to is dropped too; otherwise
        // the table would mark a subject that the tabs do not show.
        if (!m_viewModel->selectedSchema()) {
            m_ui->schemasTable->selectionModel()->clear();
        }
        selectInTable(m_viewModel->selectedSchema());
    });
    // A reloaded list shows the selected subject's row again.
    connect(m_filter, &QAbstractItemModel::modelReset, this, [this] { selectInTable(m_viewModel->selectedSchema()); });
    // Inserted rows may bring the selected subject back into view, for instance when the filter
    // text is cleared.
    connect(
        m_filter, &QAbstractItemModel::rowsInserted, this, [this] { selectInTable(m_viewModel->selectedSchema()); });
}

// Fills the latest tab's pane, once: a further call finds m_latestUi set and returns, so the form
// is not set up twice in the same pane.
void SchemaRegistryView::buildLatestTab()
{
    if (m_latestUi) {
        return;
    }
    m_latestUi = std::make_unique<Ui::SchemaLatestTab>();
    m_latestUi->setupUi(m_ui->currentSchemaTabViewBorderPane);
    QToolButton* view = m_latestUi->viewButton;
    view->setToolTip(Localization::lang(QStringLiteral("View")));
    connect(view, &QToolButton::clicked, this, &SchemaRegistryView::viewSchema);
    // Catches up with selections made before the tab existed. Both methods test m_latestUi, so it
    // has to be set by now.
    showSelectionTexts();
    showSelected(m_viewModel->selectedSchema());
}

// Brings the subtitle, the tabs' enabled state and the id and version labels in line with the view
// model. The labels are skipped until buildLatestTab() has made them; it calls this method again
// for that reason.
void SchemaRegistryView::showSelectionTexts()
{
    m_ui->paneSubTitle->setText(m_viewModel->subTitle());
    m_ui->lowerTabPane->setEnabled(m_viewModel->hasSelection());
    if (m_latestUi) {
        m_latestUi->schemaIdValue->setText(m_viewModel->schemaIdText());
        m_latestUi->schemaVersionValue->setText(m_viewModel->schemaVersionText());
    }
}

// Sizes every column but the subject from a sample of rows, the texts a column can hold and its
// title. It takes its rows from m_model, not from the filter, so the search text has no influence
// on the widths. After a run with rows it does nothing more, which keeps widths the user has
// dragged.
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
        // Remembers the row, not the number. Ids 7, 120 and 95 set largestId to 0, then to 1,
        // where it stays. Rows without an id are passed over, and of equal ids the first is kept.
        if (id && (largestId < 0 || *id > *items.at(largestId).schemaSubject.getId())) {
            largestId = row;
        }
        const int version = SchemaColumns::versionNumber(items.at(row));
        // A negative versionNumber() marks a row without a usable number, so it cannot become the
        // largest.
        if (version >= 0 && (largestVersion < 0 || version > SchemaColumns::versionNumber(items.at(largestVersion)))) {
            largestVersion = row;
        }
    }
    for (const int row : { largestId, largestVersion }) {
        // Rows below the limit are in the sample already, and -1, left when no row had a number,
        // fails the test as well. One row may be added for both numbers; it is then just measured
        // twice.
        if (row >= kFitSampleRows) {
            sample << row;
        }
    }
    QHeaderView* header = m_ui->schemasTable->horizontalHeader();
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
            // A default-built schema gives the text shown when no type is set, which the loop over
            // the enum values does not cover.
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
        // Starts from the title's width, so the title stays readable even when all cell texts are
        // shorter.
        int width = header->sectionSizeHint(column);
        for (const QString& text : std::as_const(texts)) {
            width = std::max(width, cellWidth(*m_ui->schemasTable, text));
        }
        header->resizeSection(column, width);
    }
    // Sized for good once real rows were seen; until then from the titles.
    m_columnsFitted = !items.isEmpty();
}

// Takes over the search text at once. Stopping the timer makes a direct call replace a pending
// one, so the same text is not applied again.
void SchemaRegistryView::applyFilterNow()
{
    m_filterPause->stop();
    m_filter->setFilterText(m_ui->consumersSearchField->text());
}

// Fills the tabs for the schema. The schema text is renewed on every call, as a subject may have a
// new latest version, while the versions table is replaced only when the subject changes.
void SchemaRegistryView::showSelected(const std::optional<Schema>& schema)
{
    if (!schema || !m_latestUi) {
        return; // the tabs keep the last subject while disabled; a new tab shows the selection when made
    }
    auto* code = widgets::controls::codearea::CodeAreaUtil::addJsonCodeAreaInPane(
        m_latestUi->latestSchemaPane, schema->schemaSubject.getSchema().value_or(QString()), false);
    code->setObjectName(QStringLiteral("latestSchemaCodeArea"));
    // The search bar has to be pointed at the code area just returned, or it would go on searching
    // the previous one.
    m_latestUi->schemaSearchTextBar->setCodeArea(code);
    const QString subject = subjectOf(*schema);
    QWidget* versionsPane = m_ui->allSchemaVersionsTabViewBorderPane;
    // The findChild() test covers the first call, when there is no table yet whatever
    // m_shownSubject holds.
    if (subject == m_shownSubject && versionsPane->findChild<SchemaVersionsTable*>()) {
        return; // the versions table follows the store's list by itself
    }
    m_shownSubject = subject;
    for (auto* old : versionsPane->findChildren<SchemaVersionsTable*>(QString(), Qt::FindDirectChildrenOnly)) {
        // deleteLater() takes effect back in the event loop, so the old table is hidden now to
        // keep it from showing next to the new one.
        old->deleteLater();
        old->hide();
    }
    versionsPane->layout()->addWidget(new SchemaVersionsTable(m_services, m_cluster, subject, versionsPane));
}

// Makes the row of the schema's subject current, looking through the filtered rows only. If there
// is no schema, or the filter hides its row, the table is left as it is.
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
            QTableView* table = m_ui->schemasTable;
            if (table->currentIndex().row() != row) {
                // setCurrentIndex() emits currentRowChanged before it returns. The flag makes the
                // handler in setupTable() ignore it, so a selection that came from the store is
                // not sent back to it.
                m_syncing = true;
                table->selectionModel()->setCurrentIndex(
                    index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                m_syncing = false;
                table->scrollTo(index);
            }
            return;
        }
    }
}

void SchemaRegistryView::viewSchema()
{
    const auto selected = m_viewModel->selectedSchema();
    if (!selected) {
        // The button can outlast the selection, so a click without one does nothing.
        return;
    }
    auto* window = util::makeView<SchemaWindowView>(m_services.getObjectFactory(), *selected);
    m_services.getDialogService()->showCustomDialog(*window);
}

// The versions of one subject, fixed at construction; showSelected() makes a new table for another
// subject. The store's list feeds the model and a sort proxy sits between model and table, so row
// numbers in the view are the proxy's.
SchemaVersionsTable::SchemaVersionsTable(
    Services services, model::cluster::ClusterContext cluster, const QString& subject, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_cluster(std::move(cluster))
{
    setObjectName(QStringLiteral("allSchemaVersionsTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* model = new SchemaVersionsTableModel(&SchemaColumns::versions, this);
    // Versions tell the rows apart here, since all rows share one subject. A schema without a
    // version gets an empty key.
    model->setRowKey([](const Schema& schema) { return schema.schemaSubject.getVersion().value_or(QString()); });
    model->setSource(m_services.getStateManager()->getAllSchemaVersionsBySubject(m_cluster, subject));
    auto* sorted = new QSortFilterProxyModel(this);
    // Sorting goes by the raw value instead of the shown text; compared as text, version 10 would
    // come before 9.
    sorted->setSortRole(widgets::controls::table::RawValueRole);
    sorted->setSourceModel(model);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("schemaVersionsTable"));
    m_table->setModel(sorted);
    setUpTable(m_table);
    QHeaderView* header = m_table->horizontalHeader();
    // Has to follow setUpTable(), which makes all sections Interactive. The column holds just a
    // button, so dragging it is switched off.
    header->setSectionResizeMode(int(SchemaVersionsColumn::VIEW), QHeaderView::Fixed);
    header->resizeSection(int(SchemaVersionsColumn::VIEW), 48);
    addPlaceholder(m_table, QStringLiteral("No schema versions to display"));
    // One View button per row.
    auto placeButtons = [this, sorted] {
        for (int row = 0; row < sorted->rowCount(); ++row) {
            const QModelIndex index = sorted->index(row, int(SchemaVersionsColumn::VIEW));
            // Runs after each kind of model change, so rows that kept their button are skipped and
            // only the missing ones are made. After a reset the view has dropped its index
            // widgets, and all rows get new ones.
            if (m_table->indexWidget(index)) {
                continue;
            }
            QToolButton* button = widgets::icon::VeStandardIcons::EYE_OUTLINE.asButtonNoBorderAccent();
            button->setObjectName(QStringLiteral("viewVersionButton"));
            button->setToolTip(Localization::lang(QStringLiteral("View")));
            // A plain index would go stale once rows are sorted or inserted. The persistent one
            // follows its row, and when the row is gone it turns invalid, so the click finds no
            // item and opens nothing.
            const QPersistentModelIndex persistent(index);
            connect(button, &QToolButton::clicked, this, [this, persistent] {
                if (const auto row = SchemaVersionsTableModel::itemOf(persistent)) {
                    m_services.getDialogService()->showCustomDialog(
                        *util::makeView<SchemaWindowView>(m_services.getObjectFactory(), *row));
                }
            });
            // The view takes ownership of the button and places it over the cell.
            m_table->setIndexWidget(index, button);
        }
    };
    for (auto signal : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved }) {
        connect(sorted, signal, this, placeButtons);
    }
    connect(sorted, &QAbstractItemModel::modelReset, this, placeButtons);
    connect(sorted, &QAbstractItemModel::layoutChanged, this, placeButtons);
    // Covers the rows the source held before the signals were connected.
    placeButtons();
    widgets::controls::table::ViewModelTableRowFactory<Schema>()
        .withContextMenu([this](const Schema& row) {
            auto* menu = new QMenu(this);
            menu->setObjectName(QStringLiteral("schemaVersionContextMenu"));
            widgets::util::NodeUtils::addStyleClass(menu, QStringLiteral("context-menu"));
            // Passes the row's own version, unlike the subjects table's menu, so the command is
            // about this version and not the whole subject.
            menuItem(menu, "deleteSchemaMenuItem", StandardActions::SCHEMA_DELETE_VERSION,
                new actions::SchemaRemoveAction(m_services, m_cluster, row, row.schemaSubject.getVersion()));
            return menu;
        })
        .install(m_table);
    layout->addWidget(m_table, 1);
}

} // namespace orvanta::gui::panels::registry
