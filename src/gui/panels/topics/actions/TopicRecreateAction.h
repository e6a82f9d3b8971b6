#pragma once

#include "gui/panels/topics/TopicsPanel.h"
#include "gui/panels/topics/actions/TopicDestructiveAction.h"

namespace orvanta::gui::panels::topics::actions {

// Drops the cluster's selected topic and creates it again, after asking.
class TopicRecreateAction : public TopicDestructiveAction
{
    Q_OBJECT

public:
    TopicRecreateAction(const Services& services, model::cluster::ClusterContext context, TopicEvents events,
        QObject* parent = nullptr);

private:
    static void recreated(tasks::TopicViewEvents& events, const Services& services,
        const model::cluster::ClusterContext& context, const DestructiveTexts& texts, const std::any& value);
};

} // namespace orvanta::gui::panels::topics::actions
