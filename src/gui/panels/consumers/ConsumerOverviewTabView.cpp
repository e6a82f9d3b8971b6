#include "gui/panels/consumers/ConsumerOverviewTabView.h"

#include "widgets/controls/helpers/Card.h"
#include "widgets/controls/helpers/ElidedLabel.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::panels::consumers {

using widgets::controls::helpers::Card;

ConsumerOverviewTabView::ConsumerOverviewTabView(
    const Services&, std::shared_ptr<ConsumerOverviewTabViewModel::Selection> selected, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(new ConsumerOverviewTabViewModel(std::move(selected), this))
{
    setObjectName(QStringLiteral("consumerOverviewTab"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* topVbox = new QWidget(scroll);
    topVbox->setObjectName(QStringLiteral("topVbox"));
    auto* topLayout = new QVBoxLayout(topVbox);
    topLayout->setContentsMargins(0, 0, 0, 0);
    // Set while it is empty: the scroll area sizes its widget, which would style the cards long before they show.
    scroll->setWidget(topVbox);
    m_cardGrid = new QWidget(topVbox);
    m_cardGrid->setObjectName(QStringLiteral("cardGridPane"));
    auto* grid = new QGridLayout(m_cardGrid);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(20, 20, 20, 20);
    const QList<Card::Entry> entries {
        { "stateCard", "State", "stateText", std::nullopt, QStringLiteral("leftmost-card") },
        { "membersCard", "Members", "membersText" },
        { "assignedTopicsCard", "Assigned Topics", "assignedTopicsText" },
        { "assignedPartitionsCard", "Assigned Partitions", "assignedPartitionsText" },
        { "coordinatorIdCard", "Coordinator", "coordinatorIdText" },
        { "totalLagCard", "Total Lag", "totalLagText", std::nullopt, QStringLiteral("rightmost-card") },
    };
    for (Card* card : Card::addRow(m_cardGrid, grid, entries, m_viewModel)) {
        // Wide enough for a state such as "COMPLETING_REBALANCE"; longer values show whole in the tooltip.
        card->setMinimumWidth(150);
        // The value keeps the card's width, also when it arrives while the cards are hidden.
        if (auto* value = card->findChild<widgets::controls::helpers::ElidedLabel*>())
            value->setMinimumWidth(128);
    }
    topLayout->addWidget(m_cardGrid, 0, Qt::AlignTop | Qt::AlignHCenter);
    topLayout->addStretch(1);
    root->addWidget(scroll);

    m_cardGrid->setVisible(m_viewModel->hasSelection());
    connect(m_viewModel, &ConsumerOverviewTabViewModel::hasSelectionChanged, m_cardGrid, &QWidget::setVisible);
}

} // namespace orvanta::gui::panels::consumers
