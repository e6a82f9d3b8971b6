#include "gui/panels/topics/tasks/TopicViewEvents.h"

#include <QtCore/QObject>

namespace orvanta::gui::panels::topics::tasks {

TopicViewEvents& TopicViewEvents::instance()
{
    static TopicViewEvents events;
    return events;
}

void TopicViewEvents::topicReplaced(const QString& clusterId, const QString& topic)
{
    const auto listeners = m_listeners;
    for (const auto& [key, listener] : listeners) {
        listener(clusterId, topic);
    }
}

void TopicViewEvents::listen(QObject* context, Listener listener)
{
    const int key = m_next++;
    m_listeners.emplace(key, std::move(listener));
    QObject::connect(context, &QObject::destroyed, [this, key] { m_listeners.erase(key); });
}

} // namespace orvanta::gui::panels::topics::tasks
