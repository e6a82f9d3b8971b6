/*
 * Shows the clusters and their sections as a filterable tree, with a button to add a cluster. Rows
 * come from the view model through a filter proxy, and a delegate paints them by kind and
 * connection. Expansion is not the user's to set: a cluster is open while connected, so clicks and
 * arrow keys ask for a connect or disconnect, and the tree opens or closes when the model reports
 * the change. Selection is bound both ways to the view model's selected node, and a flag holds
 * that binding still while the filter runs. Tree indexes are proxy indexes and must be mapped when
 * they come from the source model.
 */
#include "gui/navigator/ClusterGroupTreeView.h"

#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "gui/action/ActionFactory.h"
#include "gui/connection/ConnectDisconnectClusterAction.h"
#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/navigator/ClusterGroupTreeViewModel.h"
#include "gui/navigator/ClusterTreeItemModel.h"
#include "gui/navigator/actions/DeleteClusterConfigAction.h"
#include "gui/navigator/actions/SaveClusterConfigAction.h"
#include "widgets/binding/WidgetBindings.h"
#include "widgets/controls/table/TooltipText.h"
#include "widgets/icon/IconTint.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::navigator {

using action::StandardActions;
using common::localization::Localization;
using model::cluster::ClusterGroupHierarchyType;
using model::cluster::ClusterGroupTreeNode;

namespace {

// Gives null for an invalid index or a row without a node, so callers test the result.
std::shared_ptr<ClusterGroupTreeNode> nodeOf(const QModelIndex& index)
{
    return index.data(ClusterTreeItemModel::NodeRole).value<std::shared_ptr<ClusterGroupTreeNode>>();
}

// The validity test comes first because an invalid index gives no data, and toInt would turn that
// into 0, a number that could pass for a type.
bool isClusterRow(const QModelIndex& index)
{
    return index.isValid()
        && index.data(ClusterTreeItemModel::TypeRole).toInt() == int(ClusterGroupHierarchyType::CLUSTER_ROOT);
}

// Rows by kind: cluster rows taller, with 24 px icons, on the base colour
// with a green bar at the left while connected and an accent bar while
// selected (green wins on a connected, selected row); section rows with
// 20 px icons.
class ClusterRowDelegate : public QStyledItemDelegate
{
public:
    // The view is kept as a plain pointer. The delegate belongs to the tree, which the view
    // deletes in its own destructor, so the pointer does not outlive its target.
    ClusterRowDelegate(ClusterGroupTreeView* view, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_view(view)
    { }

    // A cluster's signal icon in the colour of its connection, but on a selected row.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only the connection column is tinted. A selected row keeps the icon as the base class
        // set it.
        if (index.column() != ClusterTreeItemModel::ExpansionNodeColumn || option->icon.isNull()
            || option->state.testFlag(QStyle::State_Selected))
            return;
        const QColor color = index.data(ClusterTreeItemModel::ConnectedRole).toBool() ? m_view->connectedColor()
                                                                                      : m_view->disconnectedColor();
        // While no colour has been set it is invalid, and the icon stays untinted.
        if (color.isValid())
            option->icon
                = widgets::icon::tinted(option->icon, option->decorationSize, m_view->devicePixelRatioF(), color);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const bool clusterRow
            = index.data(ClusterTreeItemModel::StyleClassRole).toString() == QLatin1String("cluster-root");
        const int em = option.fontMetrics.height();
        // The padding follows the font. With a font height of 16 and a base height of 20, a
        // cluster row gets 20 + 20 - 4 = 36 pixels and a section row 20 + 14 - 4 = 30; int() cuts
        // the fractions of 20.8 and 14.4.
        size.setHeight(size.height() + int(em * (clusterRow ? 1.3 : 0.9)) - 4);
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool clusterRow
            = index.data(ClusterTreeItemModel::StyleClassRole).toString() == QLatin1String("cluster-root");
        QStyleOptionViewItem styled(option);
        styled.decorationSize = clusterRow ? QSize(24, 24) : QSize(20, 20);
        // Section rows and the connection column need only the icon size and go to the base class.
        // What follows is for the name cell of a cluster row.
        if (!clusterRow || index.column() != ClusterTreeItemModel::MainColumn) {
            QStyledItemDelegate::paint(painter, styled, index);
            return;
        }
        const bool connected = index.data(ClusterTreeItemModel::ConnectedRole).toBool();
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        // Covers the background the view has painted behind this cell, so a connected row shows
        // the base colour there even when selected.
        if (connected) {
            painter->fillRect(option.rect, option.palette.color(QPalette::Base));
        }
        // The bar is drawn by us; the row's own selection fill stays off this cell.
        styled.state.setFlag(QStyle::State_Selected, false);
        // Moves the content clear of the bar: a cell from x = 14 with a width of 200 is painted
        // from 18 with a width of 196.
        styled.rect.adjust(4, 0, 0, 0);
        QStyledItemDelegate::paint(painter, styled, index);
        if (connected || selected) {
            // A connected row keeps its green bar when selected too.
            const QColor bar = connected && m_view->connectedColor().isValid()
                ? m_view->connectedColor()
                : option.palette.color(QPalette::Highlight);
            // Uses the rectangle of the untouched option, so the bar fills the 4 pixels left free
            // above.
            painter->fillRect(QRect(option.rect.left(), option.rect.top(), 4, option.rect.height()), bar);
        }
    }

    // A row whose name is cut shows the whole name as its tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override
    {
        // A tooltip supplied by the model has precedence and is shown by the base class.
        if (event->type() == QEvent::ToolTip && index.data(Qt::ToolTipRole).toString().isEmpty()) {
            const QString name = index.data(Qt::DisplayRole).toString();
            // The row's wanted width is compared with the cell it got; a name that fits needs no
            // tooltip. The name is passed on as plain text, so characters that look like markup
            // are not interpreted.
            if (!name.isEmpty() && sizeHint(option, index).width() > option.rect.width()) {
                QToolTip::showText(
                    event->globalPos(), widgets::controls::table::TooltipText::plain(name), view, option.rect);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

private:
    ClusterGroupTreeView* m_view;
};

} // namespace

// The widgets must exist before initialize, which sets the model on the tree and connects the
// filter field. The key bindings must not be null, since the button is built from them.
ClusterGroupTreeView::ClusterGroupTreeView(
    const NavigatorServices& services, keyboard::SharedKeyBindings keys, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_keys(std::move(keys))
{
    setObjectName(QStringLiteral("clusterGroupTreeView"));
    createNodes();
    initialize();
}

ClusterGroupTreeView::~ClusterGroupTreeView()
{
    // The tree and proxy go before the models they show.
    m_tree->removeEventFilter(this);
    m_viewport->removeEventFilter(this);
    // Events sent during the teardown still reach eventFilter; with a null viewport its branches
    // are skipped.
    m_viewport = nullptr;
    delete m_tree;
    m_tree = nullptr;
    // The proxy has no parent and is deleted by hand. The view model is a child of this widget and
    // goes later, with the other children.
    delete m_proxy;
}

// Builds the filter field, the tree and the button from top to bottom; the tree takes the spare
// height. Models and most connections follow in initialize.
void ClusterGroupTreeView::createNodes()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* filterBar = new QWidget(this);
    filterBar->setObjectName(QStringLiteral("clusterFilterBar"));
    auto* filterLayout = new QHBoxLayout(filterBar);
    filterLayout->setContentsMargins(8, 4, 8, 4);
    m_filterField = new QLineEdit(filterBar);
    m_filterField->setObjectName(QStringLiteral("clusterSearchField"));
    m_filterField->setPlaceholderText(Localization::lang(QStringLiteral("Filter clusters")));
    m_filterField->setClearButtonEnabled(true);
    filterLayout->addWidget(m_filterField);
    layout->addWidget(filterBar);

    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("clusterTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    // Stops the user from opening or closing rows, as expansion mirrors the connection. Calls to
    // setExpanded in the code still work.
    m_tree->setItemsExpandable(false);
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->setIndentation(14);
    m_tree->setIconSize(QSize(20, 20));
    m_tree->installEventFilter(this);
    // Key events arrive at the tree but mouse and resize events at its viewport, so both are
    // filtered.
    m_viewport = m_tree->viewport();
    m_viewport->installEventFilter(this);
    layout->addWidget(m_tree, 1);

    // A child of the viewport, so it lies over the row area. No layout manages it there;
    // updatePlaceholder and the resize branch of eventFilter give it its size.
    m_placeholder = new QLabel(QStringLiteral("Add a connection"), m_tree->viewport());
    m_placeholder->setObjectName(QStringLiteral("clusterTreePlaceholder"));
    m_placeholder->setAlignment(Qt::AlignCenter);
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Uses the bindings handed to the constructor, because this widget may not yet be in the
    // window that carries them.
    action::ActionFactory factory(*m_keys);
    auto* command = new actions::SaveClusterConfigAction(m_services, false, this);
    m_newButton = factory.createButton(StandardActions::NEW_KAFKA_CLUSTER, command, this);
    m_newButton->setObjectName(QStringLiteral("addNewGroup"));
    m_newButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_newButton);
}

QSize ClusterGroupTreeView::sizeHint() const
{
    // Room for the longest section name below a cluster row, its icon, the
    // connection column and a scroll bar.
    QSize size = QWidget::sizeHint();
    // The widest section name is measured in the tree's current font, so the hint follows the font
    // and the language.
    int names = 0;
    for (const QString& name : ClusterTreeItemModel::sectionNames()) {
        names = std::max(names, m_tree->fontMetrics().horizontalAdvance(name));
    }
    const int margin = m_tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_tree) + 1;
    // Adds up one section row. With a 120 pixel name, a margin of 3, a frame of 1 and a 16 pixel
    // scroll bar: 14 + 20 + 120 + 12 + 40 + 2 + 16 = 224. The result only widens the inherited
    // hint, never narrows it.
    const int rows = m_tree->indentation() + m_tree->iconSize().width() + names + 4 * margin
        + m_tree->header()->sectionSize(ClusterTreeItemModel::ExpansionNodeColumn) + 2 * m_tree->frameWidth()
        + m_tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_tree);
    size.setWidth(std::max(size.width(), rows));
    return size;
}

// The order matters: view model, proxy, tree model, then the connections, and last the selection
// binding, which needs the selection model that setModel creates.
void ClusterGroupTreeView::initialize()
{
    m_viewModel = new ClusterGroupTreeViewModel(m_services, this);
    m_proxy = new ClusterTreeFilterModel(*m_viewModel);
    m_proxy->setSourceModel(m_viewModel->model());
    m_tree->setModel(m_proxy);
    m_tree->setItemDelegate(new ClusterRowDelegate(this, m_tree));
    // Otherwise the header would stretch the last column and not keep it at its fixed width. In a
    // viewport of 300 pixels the name column gets 260 and the connection column 40.
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(ClusterTreeItemModel::MainColumn, QHeaderView::Stretch);
    m_tree->header()->setSectionResizeMode(ClusterTreeItemModel::ExpansionNodeColumn, QHeaderView::Fixed);
    m_tree->header()->resizeSection(ClusterTreeItemModel::ExpansionNodeColumn, 40);

    m_filterTimer = new QTimer(this);
    // Each edit restarts the timer, so the filter runs once typing pauses: keys at 0, 100 and 180
    // ms give one run at 380 ms.
    m_filterTimer->setSingleShot(true);
    m_filterTimer->setInterval(200);
    connect(m_filterTimer, &QTimer::timeout, this, &ClusterGroupTreeView::runFilter);
    connect(m_filterField, &QLineEdit::textChanged, m_filterTimer, qOverload<>(&QTimer::start));

    connect(m_viewModel->model(), &ClusterTreeItemModel::clusterExpandedChanged, this,
        [this](const QModelIndex& index, bool expanded) {
            // The model reports its own index, while the tree and its selection work with those of
            // the proxy.
            const QModelIndex clusterIndex = m_proxy->mapFromSource(index);
            const QModelIndex selected = m_tree->selectionModel()->selectedRows().value(0);
            if (!expanded && selected.isValid() && selected.parent() == clusterIndex) {
                // A section about to be hidden hands the selection to its cluster.
                m_tree->selectionModel()->setCurrentIndex(
                    clusterIndex, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            }
            // Done after the selection has moved, so the selected row is still visible at the
            // moment of the collapse.
            m_tree->setExpanded(clusterIndex, expanded);
        });
    // A reset makes the tree forget which rows were open, so the expansion is set again from the
    // connected state. The tree connected itself to the proxy in setModel, before these
    // connections, and so has handled the change when this runs.
    auto refresh = [this] {
        applyExpansion();
        updatePlaceholder();
    };
    connect(m_proxy, &QAbstractItemModel::modelReset, this, refresh);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, refresh);
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, [this] {
        applyExpansion();
        updatePlaceholder();
    });
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &ClusterGroupTreeView::updatePlaceholder);
    connect(m_viewModel, &ClusterGroupTreeViewModel::emptyChanged, this, &ClusterGroupTreeView::updatePlaceholder);
    connect(m_tree, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        // A single click acts only on the connection column; on the name it just selects.
        if (isClusterRow(index) && index.column() == ClusterTreeItemModel::ExpansionNodeColumn) {
            connectOrDisconnect(index);
        }
    });
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        // Sections and the empty area give no menu. exec returns once the menu has closed, and the
        // deletion then waits for the event loop.
        if (QMenu* menu = createContextMenuForGroup(m_tree->indexAt(position))) {
            menu->exec(m_tree->viewport()->mapToGlobal(position));
            menu->deleteLater();
        }
    });
    // The connections above report only later changes, so rows already present are handled here
    // once.
    applyExpansion();
    updatePlaceholder();
    // The tree's selection and the selected node follow each other.
    widgets::binding::WidgetBindings::bindContentBidirectional(m_tree->selectionModel(), m_viewModel,
        &ClusterGroupTreeViewModel::selectedClusterGroupTreeNode,
        &ClusterGroupTreeViewModel::selectedClusterGroupTreeNodeChanged,
        std::function<void(const std::shared_ptr<ClusterGroupTreeNode>&)>(
            [this](const std::shared_ptr<ClusterGroupTreeNode>& node) { selectNodeByTreeNode(node, true); }),
        std::function<void(QItemSelectionModel&)>([this](QItemSelectionModel&) { updateSelection(); }));
}

void ClusterGroupTreeView::connectOrDisconnect(const QModelIndex& row)
{
    if (const auto node = nodeOf(row)) {
        m_viewModel->connectOrDisconnect(*node);
    }
}

// Visits the top-level rows, which are the clusters, and opens exactly those that are connected.
// Sections need no visit, as nothing lies below them to open.
void ClusterGroupTreeView::applyExpansion()
{
    for (int i = 0; i < m_proxy->rowCount(); ++i) {
        const QModelIndex index = m_proxy->index(i, 0);
        m_tree->setExpanded(index, index.data(ClusterTreeItemModel::ConnectedRole).toBool());
    }
}

void ClusterGroupTreeView::updatePlaceholder()
{
    m_placeholder->setVisible(m_viewModel->isEmpty());
    // Sized here too, because the label may be shown without a resize of the viewport before it.
    m_placeholder->resize(m_tree->viewport()->size());
}

// Filtering can remove the selected row, and the tree then changes its selection. The flag makes
// updateSelection ignore that, so the view model keeps its node. With cluster A selected, a text
// that hides A leaves A remembered, and clearing the text selects it again.
void ClusterGroupTreeView::runFilter()
{
    log()->debug("Run cluster search {}", m_filterField->text());
    m_filterRunning = true;
    m_viewModel->setFilterText(m_filterField->text());
    m_filterRunning = false;
    applyExpansion();
    // If the node is still filtered out, selectNodeByTreeNode finds no index and leaves the tree
    // as it is.
    if (const auto node = m_viewModel->selectedClusterGroupTreeNode()) {
        selectNodeByTreeNode(node, true);
    }
}

// The tree-to-model half of the selection binding. An empty selection sets the node to null; a row
// that has no node changes nothing.
void ClusterGroupTreeView::updateSelection()
{
    if (m_filterRunning) {
        return;
    }
    const QModelIndexList selected = m_tree->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        log()->debug("Updating cluster node selection with null or empty selection");
        m_viewModel->setSelectedClusterGroupTreeNode(nullptr);
        return;
    }
    if (const auto node = nodeOf(selected.first())) {
        // Looked up for the log line only; a node without a cluster context is selected all the
        // same.
        const auto& context = node->getGroup().getClusterContext();
        log()->debug("Selecting: {}", context ? context->getIdName() : QStringLiteral("null"));
        m_viewModel->setSelectedClusterGroupTreeNode(node);
    }
}

// Searches the visible rows depth first and returns the first match in column 0, or an invalid
// index when the filter hides the node.
QModelIndex ClusterGroupTreeView::findProxyIndex(const ClusterGroupTreeNode& node) const
{
    // Held in a std::function so that the lambda can call itself. It captures by reference and is
    // used only within this call.
    std::function<QModelIndex(const QModelIndex&)> search = [&](const QModelIndex& parent) -> QModelIndex {
        for (int i = 0; i < m_proxy->rowCount(parent); ++i) {
            const QModelIndex index = m_proxy->index(i, 0, parent);
            const auto shown = nodeOf(index);
            // Equality is accepted beside identity, so an equal node held in another object still
            // finds its row.
            if (shown && (shown.get() == &node || *shown == node)) {
                return index;
            }
            if (const QModelIndex found = search(index); found.isValid()) {
                return found;
            }
        }
        return {};
    };
    return search({});
}

// The model-to-tree half of the selection binding, also used after filtering. Null clears the
// selection, while a node that is not shown leaves it unchanged.
void ClusterGroupTreeView::selectNodeByTreeNode(const std::shared_ptr<ClusterGroupTreeNode>& node, bool expandParents)
{
    if (!node) {
        m_tree->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = findProxyIndex(*node);
    if (!index.isValid()) {
        return;
    }
    if (expandParents) {
        // Opens each ancestor from the nearest upwards, since a row below a closed one could not
        // be seen.
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) {
            m_tree->setExpanded(parent, true);
        }
    }
    // The index is in column 0; the Rows flag extends the selection over the whole row, which
    // selectedRows relies on.
    m_tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (index.parent().isValid()) {
        // The cluster and its sections come into view with as little scrolling
        // as that takes: rows the user is about to click stay where they are.
        const QModelIndex cluster = index.parent();
        const int sections = m_proxy->rowCount(cluster);
        if (sections > 0) {
            // The last section is scrolled to first and the cluster second. If the viewport is too
            // low for all of them, the second call wins and the cluster row is the one in view.
            m_tree->scrollTo(m_proxy->index(sections - 1, 0, cluster), QAbstractItemView::EnsureVisible);
        }
        m_tree->scrollTo(cluster, QAbstractItemView::EnsureVisible);
    }
}

// Returns null for anything but a cluster row. The caller shows the menu and deletes it; the
// commands are created with the menu as their parent and go with it.
QMenu* ClusterGroupTreeView::createContextMenuForGroup(const QModelIndex& row)
{
    if (!isClusterRow(row)) {
        return nullptr;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("clusterContextMenu"));
    menu->setProperty("styleClass", QStringLiteral("context-menu"));
    // Looked up through the menu's parents each time a menu is made, so a binding changed since
    // the last one shows up.
    action::ActionFactory factory(keyboard::WindowKeyBindings::of(menu));
    // The null entry marks the place of the separator between the connection commands and the
    // configuration commands.
    QList<QAction*> items {
        factory.createMenuItem(StandardActions::CLUSTER_CONNECT,
            new connection::ConnectDisconnectClusterAction(m_services.connectionServices(), true, menu), menu),
        factory.createMenuItem(StandardActions::CLUSTER_DISCONNECT,
            new connection::ConnectDisconnectClusterAction(m_services.connectionServices(), false, menu), menu),
        nullptr,
        factory.createMenuItem(
            StandardActions::EDIT_KAFKA_CLUSTER, new actions::SaveClusterConfigAction(m_services, true, menu), menu),
        factory.createMenuItem(
            StandardActions::DELETE_KAFKA_CLUSTER, new actions::DeleteClusterConfigAction(m_services, menu), menu),
    };
    for (QAction* item : items) {
        if (!item) {
            menu->addSeparator();
            continue;
        }
        // Clears the icon the factory may have set, so the entries show text alone.
        item->setIcon(QIcon());
        menu->addAction(item);
    }
    return menu;
}

// Returning true keeps the event from the tree. Arrow keys, presses of other buttons on sections
// and left double clicks are kept back; the remaining events go on as usual.
bool ClusterGroupTreeView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_viewport && watched == m_tree && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
            // Gives an invalid index when nothing is selected, which isClusterRow rejects.
            const QModelIndex current = m_tree->selectionModel()->selectedRows().value(0);
            // Only the press acts, so one key stroke makes one request.
            if (isClusterRow(current) && !key->isAutoRepeat()) {
                const bool expanded = m_tree->isExpanded(current);
                // Left acts on an open cluster and disconnects it, Right on a closed one and
                // connects it. The other two pairings ask for what already holds and do nothing.
                if ((key->key() == Qt::Key_Left && expanded) || (key->key() == Qt::Key_Right && !expanded)) {
                    connectOrDisconnect(current);
                }
            }
            // Consumed on section rows and on repeats too, so the tree's own handling of these
            // keys, opening, closing and moving, does not run.
            return true;
        }
    }
    // The release is held back like its press, so the tree does not see half a key stroke.
    if (m_viewport && watched == m_tree && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
            return true;
        }
    }
    if (m_viewport && watched == m_viewport
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = m_tree->indexAt(mouse->position().toPoint());
        // Presses on the empty area are left to the tree.
        if (!index.isValid()) {
            return false;
        }
        if (mouse->button() != Qt::LeftButton) {
            // A right press on a cluster goes through, so that row is selected before its menu
            // opens. On a section it is swallowed and the selection stays put.
            return !isClusterRow(index);
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            // A double click toggles the connection on the name only, because the connection
            // column already acts on a single click.
            if (isClusterRow(index) && index.column() == ClusterTreeItemModel::MainColumn) {
                connectOrDisconnect(index);
            }
            // Swallows left double clicks on sections as well. A single left press falls through
            // to the tree, which selects the row.
            return true;
        }
    }
    if (m_viewport && watched == m_viewport && event->type() == QEvent::Resize && m_placeholder) {
        // Keeps the label centred over the rows; the event itself still reaches the viewport.
        m_placeholder->resize(m_tree->viewport()->size());
    }
    return QWidget::eventFilter(watched, event);
}

// The delegate reads the colour at each paint, so a repaint is enough to show it. An invalid
// colour leaves icons untinted and gives connected rows the highlight colour for their bar.
void ClusterGroupTreeView::setConnectedColor(const QColor& color)
{
    m_connectedColor = color;
    m_tree->viewport()->update();
}

// Used for the icon of clusters that are not connected; the bar does not depend on it.
void ClusterGroupTreeView::setDisconnectedColor(const QColor& color)
{
    m_disconnectedColor = color;
    m_tree->viewport()->update();
}

} // namespace orvanta::gui::navigator
