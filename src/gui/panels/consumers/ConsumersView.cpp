/*
 * Assembles the Consumers section from its generated form, a view model and a table model, then
 * hands all three to the base class's build, which completes the pane. Group rows come from the
 * view model's list, and the subtitle follows its selectionChanged signal. The order in the
 * constructor matters: the form and the view model must exist before the code that uses them.
 */
#include "gui/panels/consumers/ConsumersView.h"

#include "common/localization/Localization.h"
#include "gui/panels/consumers/ConsumersTableColumnModel.h"
#include "gui/panels/consumers/ConsumersViewModel.h"
#include "ui_Consumers.h"
#include "widgets/util/NodeUtils.h"

namespace orvanta::gui::panels::consumers {

using common::localization::Localization;
using pt::model::InternalConsumerGroup;
using widgets::util::NodeUtils;

ConsumersView::ConsumersView(
    Services services, model::cluster::ClusterContext cluster, keyboard::SharedKeyBindings keys, QWidget* parent)
    : ConsumerGroupsPane(std::move(services), std::move(cluster), std::move(keys), parent)
    , m_ui(std::make_unique<Ui::ConsumersView>())
{
    m_ui->setupUi(this);
    // Set after setupUi, so this name holds whatever name the form gave the widget.
    setObjectName(QStringLiteral("consumerView"));
    NodeUtils::addStyleClass(this, QStringLiteral("main-panel"));
    // The constructor's parameters were moved into the base class, so from here on the members
    // m_services and m_cluster must be used.
    m_viewModel = new ConsumersViewModel(m_services, m_cluster, runner(), this);

    m_ui->paneTitle->setText(Localization::lang(QStringLiteral("Consumers")));
    NodeUtils::addStyleClass(m_ui->paneTitle, QStringLiteral("main-panel-header"));
    NodeUtils::addStyleClass(m_ui->paneSubTitle, QStringLiteral("main-panel-subheader"));
    const auto subTitleShown = [this] { m_ui->paneSubTitle->setText(m_viewModel->subTitle()); };
    connect(m_viewModel, &ConsumersViewModel::selectionChanged, this, subTitleShown);
    // The signal reports later changes, so the first subtitle is set by a direct call.
    subTitleShown();

    auto* model = new ConsumersTableModel(&ConsumersTableColumnFactory::createColumn, this);
    // Rows are identified by group id, as a refresh may deliver a new object for the same group.
    model->setRowKey([](const InternalConsumerGroup& group) { return group.getGroupId(); });
    model->setSource(m_viewModel->consumersList());
    build(
        m_viewModel, formOf(*m_ui), model,
        { int(ConsumerGroupColumn::GROUP_ID), int(ConsumerGroupColumn::NUM_OF_MEMBERS),
            int(ConsumerGroupColumn::CONSUMER_LAG), int(ConsumerGroupColumn::COORDINATOR) },
        [](const QModelIndex& index) -> std::optional<QString> {
            // An index without a group behind it yields no text, which differs from a group whose
            // id is empty.
            const auto group = ConsumersTableModel::itemOf(index);
            return group ? std::optional<QString>(group->getGroupId()) : std::nullopt;
        },
        QStringLiteral("consumersTable"));
}

// Defined here, where Ui::ConsumersView is a complete type; the unique_ptr could not delete it
// from the header's forward declaration.
ConsumersView::~ConsumersView() = default;

QLabel* ConsumersView::subTitle() const
{
    return m_ui->paneSubTitle;
}

} // namespace orvanta::gui::panels::consumers
