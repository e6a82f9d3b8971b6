#pragma once

#include "gui/action/SimpleCommand.h"
#include "gui/panels/topics/TopicsPanel.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/InternalTopic.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <functional>

namespace orvanta::gui::panels {
class PanelRegistry;
}

namespace orvanta::gui::panels::topics::actions {

// Opens the produce dialog for the cluster's selected topic; executable
// while one is selected. While the dialog it opened is showing, executing
// again does nothing.
class TopicProduceMessageAction : public action::SimpleCommand
{
    Q_OBJECT

public:
    // The dialog comes from the panels registry (none without one).
    TopicProduceMessageAction(const Services& services, model::cluster::ClusterContext context,
        const panels::PanelRegistry* panels, QObject* parent = nullptr);

    void execute() override;
    QDialog* dialog() const { return m_dialog; }

private:
    Services m_services;
    model::cluster::ClusterContext m_context;
    const panels::PanelRegistry* m_panels = nullptr;
    QPointer<QDialog> m_dialog;
};

} // namespace orvanta::gui::panels::topics::actions
