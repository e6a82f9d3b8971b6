/*
 * Assembles a topic's Consumers tab from the generated form, a view model and a table model, then
 * hands them to the shared pane's build. The table reads the view model's list directly, so a
 * reload there shows up without any code here. The form has to be set up and the view model made
 * before build is called.
 */
#include "gui/panels/consumers/TopicConsumersTabView.h"

#include "gui/panels/consumers/TopicConsumersTabViewModel.h"
#include "gui/panels/consumers/TopicConsumersTableColumnModel.h"
#include "ui_TopicConsumersTab.h"

namespace orvanta::gui::panels::consumers {

using pt::model::InternalTopicConsumerGroup;

TopicConsumersTabView::TopicConsumersTabView(Services services, model::cluster::ClusterContext cluster, QString topic,
    keyboard::SharedKeyBindings keys, QWidget* parent)
    : ConsumerGroupsPane(std::move(services), std::move(cluster), std::move(keys), parent)
    , m_ui(std::make_unique<Ui::TopicConsumersTabView>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("topicConsumersTab"));
    // The topic is moved into the view model, so read it from there afterwards.
    m_viewModel = new TopicConsumersTabViewModel(m_services, m_cluster, std::move(topic), runner(), this);

    auto* model = new TopicConsumersTableModel(&TopicConsumersTableColumnFactory::createColumn, this);
    // Rows are identified by group id, not by position.
    model->setRowKey([](const InternalTopicConsumerGroup& group) { return group.getGroupId(); });
    model->setSource(m_viewModel->topicConsumersList());
    build(
        m_viewModel, formOf(*m_ui), model,
        { int(TopicConsumerColumn::GROUP_ID), int(TopicConsumerColumn::NUM_OF_MEMBERS),
            int(TopicConsumerColumn::CONSUMER_LAG), int(TopicConsumerColumn::COORDINATOR) },
        [](const QModelIndex& index) -> std::optional<QString> {
            // An index without an item gives no id rather than an empty one.
            const auto group = TopicConsumersTableModel::itemOf(index);
            return group ? std::optional<QString>(group->getGroupId()) : std::nullopt;
        },
        QStringLiteral("topicConsumersTable"));
}

// Defined here, where the form's type is complete; the header only declares it, and the unique_ptr
// needs the full type to delete it.
TopicConsumersTabView::~TopicConsumersTabView() = default;

} // namespace orvanta::gui::panels::consumers
