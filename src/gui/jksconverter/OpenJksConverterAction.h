#pragma once

#include "gui/action/SimpleCommand.h"
#include "gui/jksconverter/JksConverterView.h"

#include <QtCore/QPointer>

namespace orvanta::gui::jksconverter {

// Opens the key-store converter beside the main window; while the window it
// opened last is showing, another run does nothing.
class OpenJksConverterAction : public action::SimpleCommand
{
public:
    explicit OpenJksConverterAction(JksConverterServices services)
        : m_services(services)
    { }
    void execute() override;
    JksConverterView* lastView() const { return m_view; }

private:
    JksConverterServices m_services;
    QPointer<JksConverterView> m_view;
};

} // namespace orvanta::gui::jksconverter
