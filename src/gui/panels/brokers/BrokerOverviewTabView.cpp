/*
 * Shows a row of cards bound to the properties of a view model and hides the grid while that model
 * has no broker. The view holds no figures itself: the model's changed signal drives the
 * visibility, and the cards are given the model to read from. The model is a plain pointer that
 * this class does not delete.
 */
#include "gui/panels/brokers/BrokerOverviewTabView.h"

#include "gui/panels/brokers/BrokerOverviewTabViewModel.h"
#include "ui_BrokerOverviewTab.h"
#include "widgets/controls/helpers/Card.h"
#include "widgets/controls/helpers/ObservedValue.h"

#include <QtWidgets/QGridLayout>

namespace orvanta::gui::panels::brokers {

using widgets::controls::helpers::Card;
using widgets::controls::helpers::ObservedValue;

BrokerOverviewTabView::BrokerOverviewTabView(
    BrokerOverviewTabViewModel* viewModel, QObject* preferences, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::BrokerOverviewTab>())
    , m_viewModel(viewModel)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("brokerOverviewTab"));

    // The cards show before their values change, so the values are laid out
    // at their shown width.
    auto follow = [this] { m_ui->gridPane->setVisible(m_viewModel->brokerShown()); };
    // Connected before the cards are made, because Qt runs slots in the order of connection and
    // the grid has to be visible first.
    connect(m_viewModel, &BrokerOverviewTabViewModel::changed, this, follow);
    // The signal reports later changes only, so the starting state is applied by hand.
    follow();

    const ObservedValue showHints(preferences, "showAdvancedHints");
    const QList<Card::Entry> entries {
        { "segmentSizeCard", "Segment Size", "segmentSize", std::nullopt, QStringLiteral("leftmost-card") },
        { "segmentCountCard", "Segment Count", "segmentCountText",
            QStringLiteral("The segment count refers to the number of segment files storing messages for a specific "
                           "topic partition on a broker."),
            std::nullopt },
        { "hostCard", "Host", "host", std::nullopt, std::nullopt },
        { "portCard", "Port", "portText", std::nullopt, QStringLiteral("rightmost-card") },
    };
    // The cast is unchecked, so gridPane must keep a grid layout in the form.
    Card::addRow(m_ui->gridPane, static_cast<QGridLayout*>(m_ui->gridPane->layout()), entries, m_viewModel, showHints);
}

// Defined here because the header only forward-declares the Ui class, which unique_ptr needs
// complete to delete.
BrokerOverviewTabView::~BrokerOverviewTabView() = default;

QWidget* BrokerOverviewTabView::cardGrid() const
{
    return m_ui->gridPane;
}

} // namespace orvanta::gui::panels::brokers
