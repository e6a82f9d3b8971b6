/*
 * Declares the delete action, whose behaviour lies in the functions its constructor passes to the
 * base class.
 */
#pragma once

#include "gui/panels/topics/TopicsPanel.h"
#include "gui/panels/topics/actions/TopicDestructiveAction.h"

namespace orvanta::gui::panels::topics::actions {

// Deletes the cluster's selected topic, after asking.
class TopicRemoveAction : public TopicDestructiveAction
{
    Q_OBJECT

public:
    TopicRemoveAction(const Services& services, model::cluster::ClusterContext context, TopicEvents events,
        QObject* parent = nullptr);

private:
    // Static because the constructor's lambda calls it with everything it needs, without capturing
    // the action.
    static void removed(tasks::TopicViewEvents& events, const Services& services,
        const model::cluster::ClusterContext& context, const DestructiveTexts& texts, const std::any& value);
};

} // namespace orvanta::gui::panels::topics::actions
