#pragma once

#include "gui/action/SimpleCommand.h"
#include "logic/kafka/KafkaResult.h"
#include "model/cluster/ClusterContext.h"

#include <QtCore/QString>

#include <any>
#include <functional>

namespace orvanta::logic::injector {
class CoreServices;
}

namespace orvanta::gui::cluster::topic::actions {

// What sets one destructive topic command apart from the others.
struct DestructiveTexts
{
    QString confirmationTitle;
    QString confirmationText;
    QString okButton;
    QString maskerTextBeforeName;
    QString errorLogText;
    QString errorTitle;
    QString errorText;
    QString notification;
};

// Asks, then runs one server call on the cluster's selected topic under the
// main window's busy mask. Executable while the cluster has a selected topic.
class TopicDestructiveAction : public action::SimpleCommand
{
    Q_OBJECT

public:
    void execute() override;

protected:
    // The call returns a success value (or throws).
    using Call = std::function<std::any(const logic::injector::CoreServices&, const model::cluster::ClusterContext&,
        const QString& topic)>;

    TopicDestructiveAction(const logic::injector::CoreServices& core, model::cluster::ClusterContext context,
        DestructiveTexts texts, Call call, QObject* parent);

    // After a successful call: reloads the topic list and notifies.
    virtual void succeeded(const std::any& value);
    void refreshAndNotify();

    const logic::injector::CoreServices& m_core;
    model::cluster::ClusterContext m_context;
    DestructiveTexts m_texts;

private:
    Call m_call;
};

} // namespace orvanta::gui::cluster::topic::actions
