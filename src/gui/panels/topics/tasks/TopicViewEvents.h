#pragma once

#include <QtCore/QString>
#include <functional>
#include <map>
#include <memory>

class QObject;

namespace orvanta::gui::panels::topics::tasks {

// Tells the topic browser's views that a topic was deleted or re-created, so
// that views made for the earlier topic are dropped. The panel's registration
// makes one and hands it to its views, which hand it to their commands. GUI
// thread only.
class TopicViewEvents
{
public:
    using Listener = std::function<void(const QString& clusterId, const QString& topic)>;

    void topicReplaced(const QString& clusterId, const QString& topic);
    // The listener is called until the context object is destroyed.
    void listen(QObject* context, Listener listener);

private:
    struct Listeners
    {
        std::map<int, Listener> byKey;
        int next = 0;
    };
    // Shared with the clean-up of each listener, which may run after this
    // object is gone (a view that held the last reference).
    std::shared_ptr<Listeners> m_listeners = std::make_shared<Listeners>();
};

} // namespace orvanta::gui::panels::topics::tasks
