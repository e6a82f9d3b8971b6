#pragma once

#include <mutex>
#include <spdlog/sinks/base_sink.h>

namespace orvanta::common::eventlog {
class LogMessages;
}

namespace orvanta::gui::logging {

// The writer named "gui": hands every entry that passes the level, with its
// exception details, to the in-application log (the LogMessages it is given). Runs on the
// logging thread; the log list hands its changes to the application thread
// itself. Secrets in the message are masked first.
class GuiWriter : public spdlog::sinks::base_sink<std::mutex>
{
public:
    static constexpr const char* kName = "gui";

    explicit GuiWriter(common::eventlog::LogMessages& messages)
        : m_messages(messages)
    { }

protected:
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override { }

private:
    common::eventlog::LogMessages& m_messages;
};

} // namespace orvanta::gui::logging
