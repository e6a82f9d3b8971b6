#pragma once

#include "gui/cluster/topic/actions/TopicDestructiveAction.h"

namespace orvanta::gui::cluster::topic::actions {

// Drops the cluster's selected topic and creates it again, after asking.
class TopicRecreateAction : public TopicDestructiveAction
{
    Q_OBJECT

public:
    TopicRecreateAction(const logic::injector::CoreServices& core, model::cluster::ClusterContext context, QObject* parent = nullptr);

protected:
    void succeeded(const std::any& value) override;
};

} // namespace orvanta::gui::cluster::topic::actions
