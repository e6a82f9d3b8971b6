#include "gui/panels/overview/OverviewView.h"

#include "common/localization/Localization.h"
#include "gui/icon/IconTheme.h"
#include "gui/panels/overview/OverviewViewModel.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "widgets/controls/helpers/Card.h"
#include "widgets/controls/helpers/ObservedValue.h"
#include "widgets/controls/helpers/VeCardHelper.h"

#include <QtCore/QEvent>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::panels::overview {

namespace {

// The application icon with a reflection below it that fades out over 35 % of its height.
QPixmap reflected(const QPixmap& icon)
{
    const int reflection = int(icon.height() * 0.35);
    QImage image(icon.width(), icon.height() + reflection, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, icon);
    QImage mirror = icon.toImage()
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                        .mirrored(false, true)
                        .copy(0, 0, icon.width(), reflection);
    QPainter fade(&mirror);
    fade.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QLinearGradient gradient(0, 0, 0, reflection);
    gradient.setColorAt(0, QColor(0, 0, 0, 128));
    gradient.setColorAt(1, QColor(0, 0, 0, 0));
    fade.fillRect(mirror.rect(), gradient);
    fade.end();
    painter.drawImage(0, icon.height(), mirror);
    painter.end();
    return QPixmap::fromImage(image);
}

// The logo at the lower right beside the configuration tree, so it covers
// none of the tree's rows.
QLabel* makeLogo(QWidget* parent)
{
    auto* logo = new QLabel(parent);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setProperty("styleClass", QStringLiteral("logo"));
    logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    logo->setPixmap(reflected(QPixmap(QStringLiteral(":/images/external/icon_64x64.png"))));
    logo->setContentsMargins(10, 0, 25, 25);
    return logo;
}

} // namespace

using common::localization::Localization;
using widgets::controls::helpers::Card;
using widgets::controls::helpers::ObservedValue;
using widgets::controls::helpers::VeCardHelper;

OverviewView::OverviewView(
    const model::cluster::ClusterContext& cluster, const logic::injector::CoreServices& core, QWidget* parent)
    : QWidget(parent)
    , m_core(core)
    , m_viewModel(new OverviewViewModel(cluster, core, this))
{
    setObjectName(QStringLiteral("overviewView"));
    setProperty("styleClass", QStringLiteral("main-panel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* header = new QHBoxLayout();
    header->setContentsMargins(10, 10, 10, 10);
    auto* title = new QLabel(Localization::lang(QStringLiteral("Overview")), this);
    title->setObjectName(QStringLiteral("paneTitle"));
    title->setProperty("styleClass", QStringLiteral("main-panel-header"));
    auto* subTitle = new QLabel(QStringLiteral(" / ") + cluster.getClusterProperties().getName(), this);
    subTitle->setObjectName(QStringLiteral("paneSubTitle"));
    subTitle->setProperty("styleClass", QStringLiteral("main-panel-subheader"));
    header->addWidget(title);
    header->addWidget(subTitle);
    header->addStretch(1);
    m_refresh = new QToolButton(this);
    m_refresh->setObjectName(QStringLiteral("refreshButton"));
    m_refresh->setProperty("styleClass", QStringLiteral("icon-button"));
    m_refresh->setToolTip(Localization::lang(QStringLiteral("Refresh")));
    if (auto icon = icon::IconTheme::findIcon(QStringLiteral("REFRESH"))) {
        m_refresh->setIcon(icon->toIcon());
    }
    m_refresh->setAutoRaise(true);
    connect(m_refresh, &QToolButton::clicked, this, &OverviewView::refreshData);
    header->addWidget(m_refresh);
    layout->addLayout(header);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("topVbox"));
    auto* contentLayout = new QVBoxLayout(content);
    auto* cards = new QWidget(content);
    cards->setObjectName(QStringLiteral("gridPane"));
    auto* features = new QWidget(content);
    features->setObjectName(QStringLiteral("gridPane2"));
    contentLayout->addWidget(cards);
    contentLayout->addWidget(features);
    setupCardData(cards, features);
    auto* configTitle = new QLabel(Localization::lang(QStringLiteral("Orvanta Configuration")), content);
    configTitle->setObjectName(QStringLiteral("configTitle"));
    configTitle->setProperty("styleClass", QStringLiteral("main-panel-header"));
    contentLayout->addWidget(configTitle);
    m_tree = new QTreeWidget(content);
    m_tree->setObjectName(QStringLiteral("clusterConfigTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumHeight(220);
    auto* treeRow = new QHBoxLayout;
    treeRow->addWidget(m_tree, 1);
    treeRow->addWidget(makeLogo(content), 0, Qt::AlignBottom);
    contentLayout->addLayout(treeRow, 1);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    setupJsonTree();
    m_viewModel->refreshOverview();
}

void OverviewView::refreshData()
{
    m_viewModel->refreshOverview();
}

void OverviewView::setupCardData(QWidget* cardsPane, QWidget* featuresPane)
{
    auto& workspace = m_core.getPreferencesService()->getWorkspacePreferences();
    const ObservedValue hints(&workspace, "showAdvancedHints");
    auto* vm = m_viewModel;
    const QString titleClass = QStringLiteral("title-4");
    auto card = [&](QWidget* parent, const char* id, const QString& text, OverviewViewModel::Text& value,
                    const std::optional<QString>& info, const std::optional<QString>& style) {
        auto* made = new Card(parent);
        made->setObjectName(QString::fromLatin1(id));
        VeCardHelper::_setup(made, text, titleClass, info, info ? std::optional<ObservedValue>(hints) : std::nullopt,
            ObservedValue(value), style);
        // The value takes the card's whole width before it is cut short, and the
        // card asks for room for the whole value: cut only in a narrow window.
        if (made->layout()) {
            made->layout()->setAlignment(Qt::AlignTop);
        }
        if (QWidget* body = made->getBody()) {
            body->setSizePolicy(QSizePolicy::Preferred, body->sizePolicy().verticalPolicy());
        }
        return made;
    };
    auto* grid = new QGridLayout(cardsPane);
    grid->setSpacing(8);
    grid->setContentsMargins(20, 5, 20, 20);
    grid->addWidget(card(cardsPane, "statusCard", QStringLiteral("Status"), vm->status, std::nullopt,
                        QStringLiteral("topleftmost-card")),
        0, 0);
    grid->addWidget(
        card(cardsPane, "versionCard", QStringLiteral("Version"), vm->version, std::nullopt, std::nullopt), 0, 1);
    grid->addWidget(
        card(cardsPane, "brokerCountCard", QStringLiteral("Brokers"), vm->brokerCount, std::nullopt, std::nullopt), 0,
        2);
    grid->addWidget(card(cardsPane, "controllerCard", QStringLiteral("Active Controller"), vm->activeController,
                        std::nullopt, QStringLiteral("toprightmost-card")),
        0, 3);
    grid->addWidget(card(cardsPane, "topicCountCard", QStringLiteral("Topics"), vm->topicCount, std::nullopt,
                        QStringLiteral("bottomleftmost-card")),
        1, 0);
    grid->addWidget(
        card(cardsPane, "partitionsCard", QStringLiteral("Partitions"), vm->partitions, std::nullopt, std::nullopt), 1,
        1);
    grid->addWidget(
        card(cardsPane, "urpCard", QStringLiteral("URP"), vm->underReplicatedPartitions,
            QStringLiteral("Under-Replicated Partitions (URPs) are partitions where the number of in-sync "
                           "replicas (ISRs) are less than the configured replication factor for that partition."),
            std::nullopt),
        1, 2);
    grid->addWidget(card(cardsPane, "inSyncCard", QStringLiteral("In-sync Replicas"), vm->inSyncReplicas,
                        QStringLiteral("In-Sync Replicas (ISRs) refer to the set of replicas that are fully caught up "
                                       "with the leader replica for a given partition."),
                        QStringLiteral("bottomrightmost-card")),
        1, 3);

    auto* featureGrid = new QGridLayout(featuresPane);
    featureGrid->setSpacing(8);
    featureGrid->setContentsMargins(20, 0, 20, 20);
    auto* featureTitle = new QLabel(Localization::lang(QStringLiteral("Features")), featuresPane);
    featureTitle->setObjectName(QStringLiteral("featureTitle"));
    featureTitle->setProperty("styleClass", titleClass);
    featureTitle->setAlignment(Qt::AlignCenter);
    featureGrid->addWidget(featureTitle, 0, 0, 1, 6);
    // Fixed texts: these features have no support behind them yet.
    static common::binding::ObservableValue<QString> comingSoon(QStringLiteral("(support coming soon)"));
    featureGrid->addWidget(card(featuresPane, "hasSchemaRegistryCard", QStringLiteral("Schema Registry"),
                               vm->schemaRegistry, std::nullopt, QStringLiteral("leftmost-card")),
        1, 0);
    featureGrid->addWidget(card(featuresPane, "hasKafkaConnectCard", QStringLiteral("Kafka Connect"), comingSoon,
                               std::nullopt, std::nullopt),
        1, 1);
    featureGrid->addWidget(
        card(featuresPane, "hasKsqlCard", QStringLiteral("KSQL"), comingSoon, std::nullopt, std::nullopt), 1, 2);
    featureGrid->addWidget(card(featuresPane, "hasTopicDeletionCard", QStringLiteral("Topic Deletion"),
                               vm->topicDeletion, std::nullopt, std::nullopt),
        1, 3);
    featureGrid->addWidget(
        card(featuresPane, "hasAclViewCard", QStringLiteral("ACL View"), vm->aclView, std::nullopt, std::nullopt), 1,
        4);
    featureGrid->addWidget(card(featuresPane, "hasAclEditCard", QStringLiteral("ACL Edit"), vm->aclEdit, std::nullopt,
                               QStringLiteral("rightmost-card")),
        1, 5);
    for (int column = 0; column < 4; ++column) {
        grid->setColumnStretch(column, 1);
    }
}

void OverviewView::setupJsonTree()
{
    connect(m_viewModel, &OverviewViewModel::clusterConfigTreeChanged, this, [this] {
        m_tree->clear();
        buildTreeView(m_viewModel->clusterConfigTree(), m_tree->invisibleRootItem());
        m_tree->expandAll();
    });
}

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
            text = QString::fromStdString(node.get<std::string>());
        } else {
            text = QString::fromStdString(node.dump());
        }
        new QTreeWidgetItem(item, QStringList { text });
    }
}

} // namespace orvanta::gui::panels::overview
