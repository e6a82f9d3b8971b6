#pragma once

#include <QtCore/QString>
#include <functional>
#include <map>

class QObject;

namespace orvanta::gui::panels::topics::tasks {

// Tells the topic panels that a topic was deleted or re-created, so that
// views made for the earlier topic are dropped. GUI thread only.
class TopicViewEvents
{
public:
    using Listener = std::function<void(const QString& clusterId, const QString& topic)>;

    static TopicViewEvents& instance();

    void topicReplaced(const QString& clusterId, const QString& topic);
    // The listener is called until the context object is destroyed.
    void listen(QObject* context, Listener listener);

private:
    std::map<int, Listener> m_listeners;
    int m_next = 0;
};

} // namespace orvanta::gui::panels::topics::tasks
