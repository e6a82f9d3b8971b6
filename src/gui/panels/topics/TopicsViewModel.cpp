/*
 * Links the topic list to the state store: selection and topics are read from the store on demand,
 * and only the filter text is kept here. A selection is written to the store, and
 * selectedTopicChanged follows from the subscription to it, so changes made elsewhere are
 * announced the same way.
 */
#include "gui/panels/topics/TopicsViewModel.h"

#include "gui/panels/topics/TopicListTableColumnModel.h"
#include "gui/panels/topics/tasks/RefreshTopicsTask.h"
#include "gui/util/UiBindings.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/support/ObservableBool.h"

namespace orvanta::gui::panels::topics {

using pt::model::InternalTopic;

// m_store is declared before m_services, so it is taken from the services before they are moved
// from; keep that order.
TopicsViewModel::TopicsViewModel(
    Services services, model::cluster::ClusterContext cluster, async::TaskRunner runner, QObject* parent)
    : QObject(parent)
    , m_store(*services.getStateManager())
    , m_cluster(std::move(cluster))
    , m_services(std::move(services))
    , m_runner(std::move(runner))
{
    util::UiBindings::onChange(*m_store.getSelectedTopic(m_cluster), this,
        [this](const std::optional<InternalTopic>&) { Q_EMIT selectedTopicChanged(); });

    // The topics of a disconnected cluster cannot be loaded: they load as
    // soon as the cluster is connected.
    auto* connected = m_cluster.getSuccessfulConnect();
    // A cluster without a connection flag has no later signal to wait for, so its topics load now.
    if (connected == nullptr || connected->get()) {
        refresh();
    }
    if (connected != nullptr) {
        connect(connected, &model::support::ObservableBool::changed, this, [this](bool now) {
            if (now) {
                refresh();
            }
        });
    }
}

std::shared_ptr<TopicsViewModel::TopicList> TopicsViewModel::topics() const
{
    return m_store.getClusterTopics(m_cluster);
}

void TopicsViewModel::setFilterText(const QString& text)
{
    // Setting the same text again emits nothing, which keeps a two-way binding to the field from
    // looping.
    if (text == m_filterText) {
        return;
    }
    m_filterText = text;
    Q_EMIT filterTextChanged(text);
}

bool TopicsViewModel::shows(const InternalTopic& topic) const
{
    return TopicListFilter::matches(topic.getName(), m_filterText);
}

std::optional<InternalTopic> TopicsViewModel::selectedTopic() const
{
    return m_store.getSelectedTopic(m_cluster)->get();
}

QString TopicsViewModel::selectedTopicName() const
{
    const auto topic = selectedTopic();
    return topic ? topic->getName() : QString();
}

void TopicsViewModel::selectTopic(const InternalTopic& topic)
{
    const auto current = selectedTopic();
    // Compares with the topic's own equality, not by name, before writing to the store.
    if (!current || !(*current == topic)) {
        m_store.setSelectedTopic(m_cluster, topic);
    }
}

void TopicsViewModel::clearSelection()
{
    m_store.setSelectedTopic(m_cluster, std::nullopt);
}

void TopicsViewModel::refresh()
{
    tasks::RefreshTopicsTask(m_services, m_cluster).go();
}

} // namespace orvanta::gui::panels::topics
