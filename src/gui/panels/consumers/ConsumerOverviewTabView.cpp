#include "gui/panels/consumers/ConsumerOverviewTabView.h"

#include "widgets/controls/helpers/Card.h"
#include "widgets/controls/helpers/ElidedLabel.h"
#include "widgets/controls/helpers/ObservedValue.h"
#include "widgets/controls/helpers/VeCardHelper.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::panels::consumers {

using widgets::controls::helpers::Card;
using widgets::controls::helpers::ObservedValue;
using widgets::controls::helpers::VeCardHelper;

ConsumerOverviewTabView::ConsumerOverviewTabView(const logic::injector::CoreServices&,
    std::shared_ptr<ConsumerOverviewTabViewModel::Selection> selected, QWidget* parent)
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
    struct CardEntry
    {
        const char* id;
        const char* title;
        const char* property;
        std::optional<QString> styleClass;
    };
    const QList<CardEntry> entries {
        { "stateCard", "State", "stateText", QStringLiteral("leftmost-card") },
        { "membersCard", "Members", "membersText", std::nullopt },
        { "assignedTopicsCard", "Assigned Topics", "assignedTopicsText", std::nullopt },
        { "assignedPartitionsCard", "Assigned Partitions", "assignedPartitionsText", std::nullopt },
        { "coordinatorIdCard", "Coordinator", "coordinatorIdText", std::nullopt },
        { "totalLagCard", "Total Lag", "totalLagText", QStringLiteral("rightmost-card") },
    };
    int column = 0;
    for (const CardEntry& entry : entries) {
        auto* card = new Card(m_cardGrid);
        card->setObjectName(QString::fromLatin1(entry.id));
        // Wide enough for a state such as "COMPLETING_REBALANCE"; longer values show whole in the tooltip.
        card->setMinimumWidth(150);
        VeCardHelper::_setup(card, QString::fromUtf8(entry.title), QStringLiteral("title-4"), std::nullopt,
            std::nullopt, ObservedValue(m_viewModel, entry.property), entry.styleClass);
        // The value keeps the card's width, also when it arrives while the cards are hidden.
        if (auto* value = card->findChild<widgets::controls::helpers::ElidedLabel*>())
            value->setMinimumWidth(128);
        grid->addWidget(card, 0, column++);
    }
    topLayout->addWidget(m_cardGrid, 0, Qt::AlignTop | Qt::AlignHCenter);
    topLayout->addStretch(1);
    root->addWidget(scroll);

    m_cardGrid->setVisible(m_viewModel->hasSelection());
    connect(m_viewModel, &ConsumerOverviewTabViewModel::hasSelectionChanged, m_cardGrid, &QWidget::setVisible);
}

} // namespace orvanta::gui::panels::consumers
