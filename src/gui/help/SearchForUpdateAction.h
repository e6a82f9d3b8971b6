#pragma once

#include "gui/action/SimpleCommand.h"
#include "gui/help/HelpServices.h"
#include "gui/help/VersionWorker.h"

namespace orvanta::gui::help {

// "Check for Updates": a manual check, which always answers.
class SearchForUpdateAction : public action::SimpleCommand
{
    Q_OBJECT

public:
    explicit SearchForUpdateAction(const HelpServices& services, QObject* parent = nullptr);

    // Replaces the update-server client of the checks this command starts.
    void setFetcher(VersionWorker::Fetcher fetcher) { m_fetcher = std::move(fetcher); }
    void execute() override;

private:
    HelpServices m_services;
    VersionWorker::Fetcher m_fetcher;
};

} // namespace orvanta::gui::help
