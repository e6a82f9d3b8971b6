#pragma once

#include "gui/panels/topics/actions/TopicDestructiveAction.h"

namespace orvanta::gui::panels::topics::actions {

// Deletes the cluster's selected topic, after asking.
class TopicRemoveAction : public TopicDestructiveAction
{
    Q_OBJECT

public:
    TopicRemoveAction(
        const logic::injector::CoreServices& core, model::cluster::ClusterContext context, QObject* parent = nullptr);

private:
    static void removed(const logic::injector::CoreServices& core, const model::cluster::ClusterContext& context,
        const DestructiveTexts& texts, const std::any& value);
};

} // namespace orvanta::gui::panels::topics::actions
