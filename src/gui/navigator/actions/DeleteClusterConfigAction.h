#pragma once

#include "gui/action/SimpleCommand.h"
#include "gui/navigator/NavigatorServices.h"

namespace orvanta::gui::navigator::actions {

// Removes the active cluster's definition after a question: the file is
// written in a background task; when that succeeded a connected cluster is
// disconnected (its clients and caches released) and leaves the list.
class DeleteClusterConfigAction : public action::SimpleCommand
{
    Q_OBJECT

public:
    explicit DeleteClusterConfigAction(const NavigatorServices& services, QObject* parent = nullptr);

    void execute() override;

Q_SIGNALS:
    void finished(bool success);

private:
    NavigatorServices m_services;
};

} // namespace orvanta::gui::navigator::actions
