#pragma once

#include "gui/action/SimpleCommand.h"
#include "gui/help/AboutDialogView.h"
#include "gui/help/HelpServices.h"

#include <QtCore/QPointer>

namespace orvanta::gui::help {

// "About Orvanta": makes the about dialog on first use and shows the same
// dialog again afterwards; its "Properties" button opens a new viewer each time.
class AboutAction : public action::SimpleCommand
{
    Q_OBJECT

public:
    explicit AboutAction(const HelpServices& services, QObject* parent = nullptr);
    ~AboutAction() override;

    void execute() override;
    AboutDialogView* dialog() const { return m_dialog; }

private:
    HelpServices m_services;
    QPointer<AboutDialogView> m_dialog;
};

} // namespace orvanta::gui::help
