#pragma once

#include "gui/panels/topics/TopicsPanel.h"
#include "gui/panels/topics/actions/TopicDestructiveAction.h"

namespace orvanta::gui::panels::topics::actions {

// Deletes every message of the cluster's selected topic, after asking.
class TopicClearAllMessagesAction : public TopicDestructiveAction
{
    Q_OBJECT

public:
    TopicClearAllMessagesAction(
        const Services& services, model::cluster::ClusterContext context, QObject* parent = nullptr);
};

} // namespace orvanta::gui::panels::topics::actions
