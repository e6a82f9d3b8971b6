#pragma once

#include "common/binding/Subscription.h"
#include "gui/action/SimpleCommand.h"
#include "gui/connection/ConnectionServices.h"
#include "model/cluster/ClusterContext.h"

#include <optional>

namespace orvanta::gui::connection {

// Connects the active cluster or disconnects it (after a question) through
// the cluster session service, under the main window's busy mask. One
// attempt per cluster runs at a time: a request for a cluster whose attempt
// is still running is ignored.
class ConnectDisconnectClusterAction : public action::SimpleCommand
{
    Q_OBJECT

public:
    ConnectDisconnectClusterAction(ConnectionServices services, bool connect, QObject* parent = nullptr);
    ~ConnectDisconnectClusterAction() override;

    void execute() override;

private:
    ConnectionServices m_services;
    bool m_connect;
    QString m_actionWord;
    QString m_maskerPrefix;
    common::binding::Subscription m_activeSubscription;
};

} // namespace orvanta::gui::connection
