#pragma once

#include "gui/action/SimpleCommand.h"

#include <functional>

namespace orvanta::gui::action {

// A command that runs a function; an empty function makes a command that
// is never executable (an entry whose operation is not available).
class CallbackCommand : public SimpleCommand
{
public:
    explicit CallbackCommand(std::function<void()> callback, QObject* parent = nullptr)
        : SimpleCommand(parent)
        , m_callback(std::move(callback))
    {
        if (!m_callback) {
            setExecutable(false);
        }
    }

    void execute() override
    {
        if (m_callback) {
            m_callback();
        }
    }

private:
    std::function<void()> m_callback;
};

} // namespace orvanta::gui::action
