/*
 * Builds the Overview tab once, in the constructor, and wires it to its view model. The view model
 * is made first and starts loading the topic straight away; the cards, the refresh button and the
 * partition table are then created around it. Later refreshes rebuild no widgets: they only ask
 * the view model to load again.
 */
#include "gui/panels/topics/overview/TopicOverviewTabView.h"

#include "gui/panels/topics/TopicsPanel.h"
#include "gui/panels/topics/overview/TopicOverviewTabViewModel.h"
#include "gui/panels/topics/overview/table/TopicPartitionTable.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "ui_TopicOverviewTab.h"
#include "widgets/controls/helpers/Card.h"
#include "widgets/controls/helpers/ObservedValue.h"
#include "widgets/icon/VeIconView.h"
#include "widgets/util/NodeUtils.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QToolButton>

namespace orvanta::gui::panels::topics::overview {

using widgets::controls::helpers::Card;
using widgets::controls::helpers::ObservedValue;

TopicOverviewTabView::TopicOverviewTabView(
    const Services& services, model::cluster::ClusterContext context, pt::model::InternalTopic topic, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(new TopicOverviewTabViewModel(services, async::TaskRunner(services, async::Mask::MainWindow, this),
          std::move(context), std::move(topic), this))
    , m_ui(std::make_unique<Ui::TopicOverviewTab>())
{
    // Has to run before the form's panes and layouts are used below, since it creates them.
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("topicOverviewTab"));
    QWidget* cards = m_ui->gridPane;
    QGridLayout* grid = m_ui->cardGrid;

    const ObservedValue showHints(&services.getPreferencesService()->getWorkspacePreferences(), "showAdvancedHints");
    // The position in this list is the index that card() takes, so the partitions card is 0 and
    // the message count card is 4. The leftmost and rightmost style classes belong to the two ends
    // and must move if a card is added there. The text names are plain strings that the compiler
    // does not check against the view model.
    const QList<Card::Entry> entries {
        { "partitionsCard", "Partitions Online", "partitionsOnlineText", std::nullopt,
            QStringLiteral("leftmost-card") },
        { "replicationFactorCard", "Replication Factor", "replicationFactorText", std::nullopt, std::nullopt },
        { "urpCard", "URP", "urpText",
            QStringLiteral("Under-Replicated Partitions (URPs) are partitions where the number of in-sync replicas "
                           "(ISRs) are less than the configured replication factor for that partition."),
            std::nullopt },
        { "inSyncReplicasCard", "In-sync Replicas", "inSyncReplicasText",
            QStringLiteral("In-Sync Replicas (ISRs) refer to the set of replicas that are fully caught up with the "
                           "leader replica for a given partition."),
            std::nullopt },
        { "messageCountCard", "Message Count", "messageCountText", std::nullopt, QStringLiteral("rightmost-card") },
    };
    m_cards = Card::addRow(cards, grid, entries, m_viewModel, showHints);
    // Made after the cards, so Tab reaches it after the cards' texts.
    m_refreshButton = new QToolButton(m_ui->topAnchorPane);
    m_refreshButton->setObjectName(QStringLiteral("refreshButton"));
    widgets::util::NodeUtils::addStyleClass(m_refreshButton, QStringLiteral("icon-button"));
    // The pointer is not kept, because the button is the icon's parent and deletes it.
    new widgets::icon::VeIconView(widgets::icon::VeStandardIcons::REFRESH, m_refreshButton);
    m_refreshButton->setToolTip(QStringLiteral("Refresh"));
    connect(m_refreshButton, &QToolButton::clicked, this, &TopicOverviewTabView::refresh);
    m_ui->topRow->addWidget(m_refreshButton, 0, Qt::AlignTop | Qt::AlignRight);

    // The stretch of 1 below lets the table take the spare height. It receives the view model's
    // partitions here and is not replaced on refresh.
    m_table = new table::TopicPartitionTable(m_viewModel->partitions(), this);
    m_ui->topVbox->addWidget(m_table, 1);
}

TopicOverviewTabView::~TopicOverviewTabView() = default;

// Returns without waiting for the topic, which is loaded as a background task.
void TopicOverviewTabView::refresh()
{
    m_viewModel->getTopic();
}

} // namespace orvanta::gui::panels::topics::overview
