#include "gui/panels/consumers/ConsumersViewModel.h"

#include "gui/panels/consumers/ConsumersTableColumnModel.h"
#include "gui/panels/consumers/RefreshConsumersTask.h"

#include <QtCore/QPointer>

namespace orvanta::gui::panels::consumers {

using pt::model::InternalConsumerGroup;

ConsumersViewModel::ConsumersViewModel(logic::injector::CoreServices core, model::cluster::ClusterContext cluster,
    async::TaskRunner& runner, QObject* parent)
    : QObject(parent)
    , m_core(std::move(core))
    , m_cluster(std::move(cluster))
    , m_runner(runner)
    , m_consumers(m_core.getStateManager()->getClusterConsumers(m_cluster))
    , m_selected(m_core.getStateManager()->getSelectedConsumer(m_cluster))
{
    QPointer<ConsumersViewModel> self(this);
    // The store changes on the GUI thread; the listener runs there.
    m_selectionSubscription = m_selected->addListener([self](const auto&, const auto&) {
        if (self)
            Q_EMIT self->selectionChanged();
    });
    consumerSelected(std::nullopt);
}

ConsumersViewModel::~ConsumersViewModel()
{
    m_selectionSubscription.unsubscribe();
}

void ConsumersViewModel::consumerSelected(const std::optional<QString>& groupId)
{
    std::optional<InternalConsumerGroup> found;
    if (groupId) {
        for (const auto& group : m_consumers->items()) {
            if (group.getGroupId() == *groupId) {
                found = group;
                break;
            }
        }
    }
    m_core.getStateManager()->setSelectedConsumer(m_cluster, found);
}

void ConsumersViewModel::rowSelected(const std::optional<QString>& groupId)
{
    m_lastSelected = groupId;
    consumerSelected(groupId);
}

void ConsumersViewModel::reapplySelection()
{
    consumerSelected(m_lastSelected);
}

void ConsumersViewModel::refreshConsumers()
{
    RefreshConsumersTask::go(m_runner, this, m_core.getConsumerGroupsFacade(), m_core.getDialogService(), m_cluster);
}

bool ConsumersViewModel::hasSelection() const
{
    return m_selected->get().has_value();
}

QString ConsumersViewModel::subTitle() const
{
    const auto group = m_selected->get();
    return group ? QStringLiteral(" / ") + group->getGroupId() : QString();
}

void ConsumersViewModel::setFilterText(const QString& text)
{
    if (text == m_filterText)
        return;
    m_filterText = text;
    Q_EMIT filterTextChanged(text);
}

bool ConsumersViewModel::accepts(const QString& groupId) const
{
    return ConsumerGroupFilter::matches(groupId, m_filterText);
}

} // namespace orvanta::gui::panels::consumers
