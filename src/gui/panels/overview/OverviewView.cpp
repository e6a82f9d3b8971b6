/*
 * Builds the widget of a cluster's Overview section and keeps it filled from an OverviewViewModel.
 * The constructor sets up the form, makes the view model, lays out the cards and then starts the
 * first load; the refresh button starts later ones. The cards are tied to the view model by
 * property name, while the configuration tree is rebuilt in full each time
 * clusterConfigTreeChanged arrives. The view model has to exist before the cards are placed and
 * the signal is connected, since both steps use it.
 */
#include "gui/panels/overview/OverviewView.h"

#include "common/localization/Localization.h"
#include "gui/icon/IconTheme.h"
#include "gui/panels/overview/OverviewViewModel.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "ui_Overview.h"
#include "widgets/controls/helpers/Card.h"
#include "widgets/controls/helpers/ObservedValue.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

namespace orvanta::gui::panels::overview {

using common::localization::Localization;
using widgets::controls::helpers::Card;
using widgets::controls::helpers::ObservedValue;

OverviewView::OverviewView(const model::cluster::ClusterContext& cluster, const Services& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_ui(std::make_unique<Ui::Overview>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("overviewView"));
    // The view is the parent, so Qt deletes the view model together with it. The pointer is
    // therefore a plain one and must not be deleted by hand.
    m_viewModel = new OverviewViewModel(
        cluster, m_services, async::TaskRunner(m_services, async::Mask::MainWindow, this), this);

    m_ui->paneSubTitle->setText(m_viewModel->subtitle());
    connect(m_ui->refreshButton, &QToolButton::clicked, this, &OverviewView::refreshData);
    // The logo sits at the lower right beside the configuration tree, so it
    // covers none of the tree's rows.
    m_ui->logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The image of the set that is sharp at 64 pixels on this screen.
    const qreal ratio = devicePixelRatioF();
    // At a screen ratio of 1.5 this asks for the 96 pixel logo, while the size passed on stays 64
    // by 64.
    m_ui->logo->setPixmap(icon::IconTheme::withReflection(
        icon::IconTheme::getLogoFor(qRound(64 * ratio)), QSize(64, 64), 0.35, 0.5, ratio));

    setupCardData();
    // Connected before the first load starts, so that the result of that load also reaches the
    // tree.
    connect(m_viewModel, &OverviewViewModel::clusterConfigTreeChanged, this, &OverviewView::showConfigTree);
    m_viewModel->refreshOverview();
}

// Defaulted here because ui_Overview.h makes Ui::Overview a complete type. The header only
// declares it, and the unique_ptr cannot delete an incomplete type.
OverviewView::~OverviewView() = default;

QTreeWidget* OverviewView::clusterConfigTree() const
{
    return m_ui->clusterConfigTree;
}

QToolButton* OverviewView::refreshButton() const
{
    return m_ui->refreshButton;
}

void OverviewView::refreshData()
{
    m_viewModel->refreshOverview();
}

// The third field of each entry matches a Q_PROPERTY of the view model, so renaming a property
// means changing its string here as well; the compiler does not notice a mismatch. The Kafka
// Connect and KSQL cards both name "comingSoon", so they show that fixed text and not the loaded
// flags.
void OverviewView::setupCardData()
{
    const ObservedValue hints(&m_services.getPreferencesService()->getWorkspacePreferences(), "showAdvancedHints");
    const QString urpInfo
        = QStringLiteral("Under-Replicated Partitions (URPs) are partitions where the number of in-sync "
                         "replicas (ISRs) are less than the configured replication factor for that partition.");
    const QString isrInfo = QStringLiteral("In-Sync Replicas (ISRs) refer to the set of replicas that are fully "
                                           "caught up with the leader replica for a given partition.");
    // Two rows of four: state and sizes.
    const QList<Card::Entry> stateCards {
        { "statusCard", "Status", "status", std::nullopt, QStringLiteral("topleftmost-card") },
        { "versionCard", "Version", "version", std::nullopt, std::nullopt },
        { "brokerCountCard", "Brokers", "brokerCount", std::nullopt, std::nullopt },
        { "controllerCard", "Active Controller", "activeController", std::nullopt,
            QStringLiteral("toprightmost-card") },
        { "topicCountCard", "Topics", "topicCount", std::nullopt, QStringLiteral("bottomleftmost-card") },
        { "partitionsCard", "Partitions", "partitions", std::nullopt, std::nullopt },
        { "urpCard", "URP", "underReplicatedPartitions", urpInfo, std::nullopt },
        { "inSyncCard", "In-sync Replicas", "inSyncReplicas", isrInfo, QStringLiteral("bottomrightmost-card") },
    };
    // One row below the features' title.
    const QList<Card::Entry> featureCards {
        { "hasSchemaRegistryCard", "Schema Registry", "schemaRegistry", std::nullopt, QStringLiteral("leftmost-card") },
        { "hasKafkaConnectCard", "Kafka Connect", "comingSoon", std::nullopt, std::nullopt },
        { "hasKsqlCard", "KSQL", "comingSoon", std::nullopt, std::nullopt },
        { "hasTopicDeletionCard", "Topic Deletion", "topicDeletion", std::nullopt, std::nullopt },
        { "hasAclViewCard", "ACL View", "aclView", std::nullopt, std::nullopt },
        { "hasAclEditCard", "ACL Edit", "aclEdit", std::nullopt, QStringLiteral("rightmost-card") },
    };
    auto place = [&](QWidget* pane, const QList<Card::Entry>& entries, int firstRow, int columns) {
        // The cast is unchecked: both panes must have a grid layout in the form.
        auto* grid = static_cast<QGridLayout*>(pane->layout());
        for (Card* card : Card::addRow(pane, grid, entries, m_viewModel, hints, columns, firstRow)) {
            // The value takes the card's whole width before it is cut short, and the
            // card asks for room for the whole value: cut only in a narrow window.
            if (card->layout()) {
                card->layout()->setAlignment(Qt::AlignTop);
            }
            if (QWidget* body = card->getBody()) {
                // Only the horizontal policy changes; the vertical one is read back and kept.
                body->setSizePolicy(QSizePolicy::Preferred, body->sizePolicy().verticalPolicy());
            }
        }
    };
    // Eight entries in four columns starting at row 0 take rows 0 and 1.
    place(m_ui->gridPane, stateCards, 0, 4);
    // Six entries in six columns take row 1 alone, which leaves row 0 to the title.
    place(m_ui->gridPane2, featureCards, 1, 6);
    auto* grid = static_cast<QGridLayout*>(m_ui->gridPane->layout());
    // Equal stretch factors share spare width evenly among the four columns of the first pane.
    for (int column = 0; column < 4; ++column) {
        grid->setColumnStretch(column, 1);
    }
}

void OverviewView::showConfigTree()
{
    QTreeWidget* tree = m_ui->clusterConfigTree;
    // The old rows go first, because buildTreeView only adds items and a refresh would otherwise
    // show the definition twice.
    tree->clear();
    // Starting at the invisible root makes the definition's outermost keys the top-level rows.
    buildTreeView(m_viewModel->clusterConfigTree(), tree->invisibleRootItem());
    tree->expandAll();
}

// Walks the JSON depth first and appends below the given item, which must not be null. An object
// adds a child per key, an array a child per index, and a plain value one leaf. For {"a": [1,
// null]} the item gets "a", which holds "[0]" with the leaf "1" and "[1]" with the leaf "null". An
// empty object or array adds nothing below its item.
void OverviewView::buildTreeView(const model::support::Json& node, QTreeWidgetItem* item)
{
    item->setExpanded(true);
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            auto* child = new QTreeWidgetItem(item, QStringList { QString::fromStdString(it.key()) });
            buildTreeView(it.value(), child);
        }
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) {
            auto* child = new QTreeWidgetItem(item, QStringList { u'[' + QString::number(i) + u']' });
            buildTreeView(node.at(i), child);
        }
    } else {
        QString text;
        if (node.is_null()) {
            text = QStringLiteral("null");
        } else if (node.is_string()) {
            // Strings are read directly, since dump would put quotes around them and escape
            // characters. Numbers and booleans have no such extras and go through dump below.
            text = QString::fromStdString(node.get<std::string>());
        } else {
            text = QString::fromStdString(node.dump());
        }
        // The constructor attaches the leaf to its parent item, which then owns it, so no pointer
        // is kept.
        new QTreeWidgetItem(item, QStringList { text });
    }
}

} // namespace orvanta::gui::panels::overview
