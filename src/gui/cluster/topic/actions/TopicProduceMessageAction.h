#pragma once

#include "gui/action/SimpleCommand.h"
#include "model/cluster/ClusterContext.h"
#include "pt/model/InternalTopic.h"

#include <QtCore/QPointer>

#include <functional>

#include <QtWidgets/QDialog>

namespace orvanta::logic::injector {
class CoreServices;
}

namespace orvanta::gui::cluster::topic::actions {

// Opens the produce dialog for the cluster's selected topic; executable
// while one is selected. While the dialog it opened is showing, executing
// again does nothing.
class TopicProduceMessageAction : public action::SimpleCommand
{
    Q_OBJECT

public:
    // Makes the produce dialog (the message browser registers it).
    using DialogFactory = std::function<QDialog*(const logic::injector::CoreServices& core,
        const model::cluster::ClusterContext& context, const pt::model::InternalTopic& topic, QWidget* parent)>;
    static void setDialogFactory(DialogFactory factory);

    TopicProduceMessageAction(const logic::injector::CoreServices& core, model::cluster::ClusterContext context,
        QObject* parent = nullptr);

    void execute() override;
    QDialog* dialog() const { return m_dialog; }

private:
    const logic::injector::CoreServices& m_core;
    model::cluster::ClusterContext m_context;
    QPointer<QDialog> m_dialog;
};

} // namespace orvanta::gui::cluster::topic::actions
