#pragma once

#include "gui/panels/topics/TopicsPanel.h"
#include "model/cluster/ClusterContext.h"

#include <QtWidgets/QToolBar>

namespace orvanta::gui::panels {
class PanelRegistry;
}

namespace orvanta::gui::panels::topics {

// The topic commands of the Topics panel's header: produce, clear, edit,
// re-create, delete and create. The commands are made once, with the bar.
class TopicsToolBar : public QToolBar
{
    Q_OBJECT

public:
    TopicsToolBar(const Services& services, model::cluster::ClusterContext context, TopicEvents events,
        const panels::PanelRegistry* panels = nullptr, QWidget* parent = nullptr);

private:
    void createToolBar();

    Services m_services;
    TopicEvents m_events;
    model::cluster::ClusterContext m_context;
    const panels::PanelRegistry* m_panels = nullptr;
};

} // namespace orvanta::gui::panels::topics
