#pragma once

#include "common/binding/Subscription.h"
#include "gui/action/SimpleCommand.h"
#include "gui/navigator/NavigatorServices.h"
#include "model/cluster/ClusterContext.h"

#include <optional>

namespace orvanta::gui::navigator::actions {

// Opens the cluster properties dialog on a new definition or on a copy of
// the active cluster's, and stores what the user saved through the cluster
// session in a background task: the definitions file first, and only when
// that succeeded the state store's list.
class SaveClusterConfigAction : public action::SimpleCommand
{
    Q_OBJECT

public:
    SaveClusterConfigAction(const NavigatorServices& services, bool edit, QObject* parent = nullptr);
    ~SaveClusterConfigAction() override;

    void execute() override;
    // Writes the definition and updates the list; the dialog's part of
    // execute() left out.
    void store(const model::cluster::ClusterContext& saved);

Q_SIGNALS:
    // The write ended (either way); tests and callers wait for it.
    void finished(bool success);

private:
    NavigatorServices m_services;
    bool m_edit;
    common::binding::Subscription m_activeSubscription;
};

} // namespace orvanta::gui::navigator::actions
