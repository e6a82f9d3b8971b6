#pragma once

#include "gui/action/SimpleCommand.h"
#include "gui/panels/topics/TopicsPanel.h"
#include "logic/kafka/KafkaResult.h"
#include "model/cluster/ClusterContext.h"

#include <QtCore/QString>
#include <any>
#include <functional>

namespace orvanta::gui::panels::topics::actions {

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
    using Call = std::function<std::any(const Services&, const model::cluster::ClusterContext&, const QString& topic)>;

    // Runs after a successful call with the call's value. It is given all it
    // needs: the command may be gone by then (a context menu's commands go
    // with the menu).
    using Success = std::function<void(
        const Services&, const model::cluster::ClusterContext&, const DestructiveTexts&, const std::any& value)>;

    TopicDestructiveAction(const Services& services, model::cluster::ClusterContext context, DestructiveTexts texts,
        Call call, QObject* parent, Success success = refreshAndNotify);

    // Reloads the topic list and shows the notification.
    static void refreshAndNotify(const Services& services, const model::cluster::ClusterContext& context,
        const DestructiveTexts& texts, const std::any& value);

    Services m_services;
    model::cluster::ClusterContext m_context;
    DestructiveTexts m_texts;

private:
    Call m_call;
    Success m_success;
};

} // namespace orvanta::gui::panels::topics::actions
