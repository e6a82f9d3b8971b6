/*
 * Writes a table's chosen group into the state manager's selection for the cluster and turns
 * changes of that selection into a signal. Writes go through consumerSelected(), which looks the
 * id up first; hasSelection() and subTitle() read the shared selection directly, so a choice made
 * elsewhere shows here too. The filter text stays local and decides only what accepts() returns.
 */
#include "gui/panels/consumers/ConsumerGroupsPaneViewModel.h"

#include "gui/panels/consumers/ConsumerGroupLookup.h"
#include "gui/panels/consumers/ConsumersTableColumnModel.h"

#include <QtCore/QPointer>

namespace orvanta::gui::panels::consumers {

ConsumerGroupsPaneViewModel::ConsumerGroupsPaneViewModel(
    Services services, model::cluster::ClusterContext cluster, async::TaskRunner& runner, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_cluster(std::move(cluster))
    , m_runner(runner)
    , m_selected(m_services.getStateManager()->getSelectedConsumer(m_cluster))
{
    // A guarded pointer, because the shared selection that holds the listener can outlive this
    // object.
    QPointer<ConsumerGroupsPaneViewModel> self(this);
    // The store changes on the GUI thread; the listener runs there.
    m_selectionSubscription = m_selected->addListener([self](const auto&, const auto&) {
        if (self)
            Q_EMIT self->selectionChanged();
    });
    // Clears through consumerSelected() and not rowSelected(), so m_lastSelected stays empty until
    // a row is chosen.
    consumerSelected(std::nullopt);
}

ConsumerGroupsPaneViewModel::~ConsumerGroupsPaneViewModel()
{
    m_selectionSubscription.unsubscribe();
}

void ConsumerGroupsPaneViewModel::consumerSelected(const std::optional<QString>& groupId)
{
    m_services.getStateManager()->setSelectedConsumer(m_cluster,
        groupId ? ConsumerGroupLookup::byId(*m_services.getStateManager(), m_cluster, *groupId) : std::nullopt);
}

void ConsumerGroupsPaneViewModel::rowSelected(const std::optional<QString>& groupId)
{
    // Kept as an id, even one the lookup does not find, so that reapplySelection() looks the group
    // up afresh.
    m_lastSelected = groupId;
    consumerSelected(groupId);
}

void ConsumerGroupsPaneViewModel::reapplySelection()
{
    consumerSelected(m_lastSelected);
}

bool ConsumerGroupsPaneViewModel::hasSelection() const
{
    return m_selected->get().has_value();
}

QString ConsumerGroupsPaneViewModel::subTitle() const
{
    const auto group = m_selected->get();
    return group ? QStringLiteral(" / ") + group->getGroupId() : QString();
}

void ConsumerGroupsPaneViewModel::setFilterText(const QString& text)
{
    if (text == m_filterText)
        return;
    m_filterText = text;
    Q_EMIT filterTextChanged(text);
}

bool ConsumerGroupsPaneViewModel::accepts(const QString& groupId) const
{
    return ConsumerGroupFilter::matches(groupId, m_filterText);
}

} // namespace orvanta::gui::panels::consumers
