#include "gui/panels/topics/tasks/TopicViewEvents.h"

#include <QtCore/QObject>

namespace orvanta::gui::panels::topics::tasks {

void TopicViewEvents::topicReplaced(const QString& clusterId, const QString& topic)
{
    // Iterates over a copy, since a listener may destroy a view or register another, which changes
    // the map and could invalidate the iterator.
    const auto listeners = m_listeners->byKey;
    for (const auto& [key, listener] : listeners) {
        listener(clusterId, topic);
    }
}

void TopicViewEvents::listen(QObject* context, Listener listener)
{
    // Keys only count up, so a late clean-up cannot remove a newer listener.
    const int key = m_listeners->next++;
    m_listeners->byKey.emplace(key, std::move(listener));
    QObject::connect(context, &QObject::destroyed, [listeners = std::weak_ptr<Listeners>(m_listeners), key] {
        if (const auto live = listeners.lock())
            live->byKey.erase(key);
    });
}

} // namespace orvanta::gui::panels::topics::tasks
