#pragma once

#include "model/cluster/ClusterContext.h"

#include <QtWidgets/QToolBar>

namespace orvanta::logic::injector {
class CoreServices;
}

namespace orvanta::gui::cluster::topic {

// The topic commands of the Topics panel's header: produce, clear, edit,
// re-create, delete and create. The commands are made once, with the bar.
class TopicsToolBar : public QToolBar
{
    Q_OBJECT

public:
    TopicsToolBar(const logic::injector::CoreServices& core, model::cluster::ClusterContext context,
        QWidget* parent = nullptr);

private:
    void createToolBar();

    const logic::injector::CoreServices& m_core;
    model::cluster::ClusterContext m_context;
};

} // namespace orvanta::gui::cluster::topic
