#pragma once

#include "gui/action/SimpleCommand.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::gui::navigator::actions {

// Removes the active cluster's definition after a question: the file is
// written in a background task; when that succeeded a connected cluster is
// disconnected (its clients and caches released) and leaves the list.
class DeleteClusterConfigAction : public action::SimpleCommand
{
    Q_OBJECT

public:
    explicit DeleteClusterConfigAction(const logic::injector::CoreServices& core, QObject* parent = nullptr);

    void execute() override;

Q_SIGNALS:
    void finished(bool success);

private:
    logic::injector::CoreServices m_core;
};

} // namespace orvanta::gui::navigator::actions
