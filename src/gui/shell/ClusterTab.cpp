/*
 * Shows one cluster's panels, switched by the tree node selected in the state store. Construction
 * has a fixed order: the layout and first panel are made, the tab joins the host's pane, and only
 * then can it report its cluster as active. Each accepted switch takes the panel from a cache or
 * the host's registry and builds a new status bar beneath it. The connection flag of the cluster
 * context updates the status text between switches.
 */
#include "gui/shell/ClusterTab.h"

#include "common/logging/Logger.h"
#include "gui/panels/PanelRegistry.h"
#include "gui/shell/ClusterTabHost.h"
#include "gui/util/ShellIcons.h"
#include "gui/util/UiBindings.h"
#include "logic/injector/CoreServices.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/cluster/ClusterGroupTreeNode.h"
#include "widgets/icon/LabelIcon.h"
#include "widgets/util/NodeUtils.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>
#include <stdexcept>

namespace orvanta::gui::shell {

using model::cluster::ClusterGroupTreeNode;

namespace {

// Called from the initialiser list because m_stateManager is a reference and cannot start out
// null; a missing store ends construction with an exception before any panel is made.
logic::state::OrvantaStateManager& requireStateManager(const logic::injector::CoreServices& coreServices)
{
    if (coreServices.getStateManager() == nullptr) {
        throw std::invalid_argument("ClusterTab needs the state store");
    }
    return *coreServices.getStateManager();
}

// The page stack of the host's tab pane: a tab made inside it is not moved
// there when it is added, a move that restyles every widget of the tab.
QWidget* pageStackOf(const ClusterTabHost* host)
{
    QTabWidget* pane = host ? host->tabPane() : nullptr;
    // Looks up Qt's internal stack by its object name, among direct children only, so that the
    // stack of a tab widget nested in a page is not taken. If it is not found the result is null
    // and the tab starts without a parent.
    return pane
        ? pane->findChild<QStackedWidget*>(QStringLiteral("qt_tabwidget_stackedwidget"), Qt::FindDirectChildrenOnly)
        : nullptr;
}

} // namespace

ClusterTab::ClusterTab(const model::cluster::ClusterContext& clusterContext, ClusterTabHost* host,
    const logic::injector::CoreServices& coreServices)
    : QWidget(pageStackOf(host))
    , m_clusterContext(clusterContext)
    , m_host(host)
    , m_coreServices(coreServices)
    , m_undoManager(coreServices.getUndoManager())
    , m_stateManager(requireStateManager(coreServices))
{
    setupMainPanel();
    setObjectName(QString::number(qint64(QRandomGenerator::global()->generate64())));
    // Only schedules the title, as the tab has no index in the pane before addTab below.
    updateTabTitle();
    m_host->addTab(this, true);
    feedData();
}

ClusterTab::~ClusterTab() = default;

// An empty variant, or one holding another type, gives null, so callers need just one check before
// using the node.
std::shared_ptr<ClusterGroupTreeNode> ClusterTab::treeNodeOf(const QVariant& value)
{
    if (!value.isValid() || !value.canConvert<std::shared_ptr<ClusterGroupTreeNode>>()) {
        return nullptr;
    }
    return value.value<std::shared_ptr<ClusterGroupTreeNode>>();
}

void ClusterTab::setupMainPanel()
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The centre holds the current panel, or nothing.
    auto* centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("clusterTabBorderPane"));
    m_centreLayout = new QVBoxLayout(centre);
    m_centreLayout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(centre, 1);
    if (const auto node = treeNodeOf(m_stateManager.activeClusterTreeNodeProperty().get())) {
        setViewBasedOnType(node->getGroup().getType());
    }
    // Every open tab hears every selection, so the cluster id decides whether it is meant for this
    // one; tabs of other clusters keep their panel.
    util::UiBindings::onChange(m_stateManager.activeClusterTreeNodeProperty(), this, [this](const QVariant& value) {
        const auto node = treeNodeOf(value);
        if (node && node->getGroup().getClusterContext()
            && node->getGroup().getClusterContext()->hasSameId(m_clusterContext)) {
            setViewBasedOnType(node->getGroup().getType());
        }
    });
}

// Panels are cached by type and hidden when replaced, which keeps their state across switches. The
// cache holds QPointers: a panel destroyed elsewhere reads as null and is created anew.
void ClusterTab::setViewBasedOnType(Type type)
{
    // Selecting the cluster root leaves the current panel and status bar as they are.
    if (model::cluster::isClusterRoot(type)) {
        return;
    }
    log()->debug("ClusterTab detecting context switch listener: {}", model::support::enumName(type));
    QWidget* panel = m_viewCache.value(int(type));
    if (!panel) {
        QWidget* centre = m_centreLayout->parentWidget();
        panel = m_host->panelRegistry().createSection(type, m_clusterContext, centre);
        if (panel) {
            // Made in the centre: each move to another parent restyles the whole panel.
            if (panel->parentWidget() != centre) {
                panel->setParent(centre);
            }
            m_viewCache.insert(int(type), panel);
        } else {
            // Nothing is cached for such a type, so the registry is asked again next time; until
            // then the centre stays empty.
            log()->warn("No view available for type: {}", model::support::enumName(type));
        }
    }
    if (m_panel && m_panel != panel) {
        m_centreLayout->removeWidget(m_panel);
        m_panel->hide();
    }
    m_panel = panel;
    if (m_statusBar) {
        m_layout->removeWidget(m_statusBar);
        m_statusBar->deleteLater();
    }
    if (panel) {
        m_centreLayout->addWidget(panel);
        // Needed for a cached panel, hidden when it was replaced, and after setParent, which hides
        // a widget too.
        panel->show();
    }
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("clusterTabStatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    auto* text = new QLabel(m_statusBar);
    text->setTextFormat(Qt::PlainText);
    text->setText(statusText());
    text->setObjectName(QStringLiteral("clusterTabStatusText"));
    m_statusBar->addWidget(text, 1);
    auto* signal = new QLabel(m_statusBar);
    signal->setObjectName(QStringLiteral("connected"));
    // The style class gives the glyph the theme's connected colour.
    widgets::util::NodeUtils::addStyleClass(signal, QStringLiteral("connected"));
    widgets::icon::LabelIcon::set(signal, util::ShellIcons::icon(QStringLiteral("SIGNAL")), 16);
    m_statusBar->addPermanentWidget(signal);
    if (auto* flag = m_clusterContext.getSuccessfulConnect()) {
        // The label is the connection's context object, so the connection ends when the old status
        // bar takes its label with it; otherwise each switch would leave one behind.
        connect(flag, &model::support::ObservableBool::changed, text, [this, text] { text->setText(statusText()); });
    }
    m_layout->addWidget(m_statusBar);
}

QString ClusterTab::statusText() const
{
    // A context without a connection flag counts as disconnected.
    const bool connected = m_clusterContext.getSuccessfulConnect() && m_clusterContext.getSuccessfulConnect()->get();
    return QStringLiteral("Cluster: ") + m_clusterContext.getClusterProperties().getName()
        + QStringLiteral("; status: ") + (connected ? QStringLiteral("connected") : QStringLiteral("disconnected"));
}

void ClusterTab::updateTabTitle()
{
    // The zero timer runs once control is back in the event loop, after the constructor has added
    // the tab. With this as its context, it is dropped if the tab is destroyed first.
    QTimer::singleShot(0, this, [this] {
        QTabWidget* tabs = m_host->tabPane();
        const int index = tabs->indexOf(this);
        if (index >= 0) {
            const QString name = m_clusterContext.getClusterProperties().getName();
            tabs->setTabText(index, name);
            tabs->setTabToolTip(index, name + QStringLiteral(" more..."));
        }
    });
}

void ClusterTab::feedData()
{
    QTabWidget* tabs = m_host->tabPane();
    if (tabs->indexOf(this) < 0) {
        return;
    }
    log()->info("In feed data...{}", m_clusterContext.getClusterProperties().getName());
    // Only the tab in front may set the active cluster; one added in the background must not take
    // it over.
    if (tabs->currentWidget() == this) {
        m_stateManager.setActiveCluster(m_clusterContext);
    }
}

} // namespace orvanta::gui::shell
