#pragma once

// Collects what every logger writes while it lives. Header-only.

#include "common/logging/Logger.h"

#include <spdlog/sinks/ostream_sink.h>
#include <sstream>
#include <string>

namespace orvanta::tests {

class LogCapture
{
public:
    LogCapture()
    {
        m_sink->set_pattern("%l %v");
        orvanta::common::logging::addSink(m_sink);
    }
    ~LogCapture() { orvanta::common::logging::removeSink(m_sink); }

    std::string text() const { return m_out.str(); }
    void clear() { m_out.str({}); }
    int count(const std::string& needle) const
    {
        const std::string s = text();
        int n = 0;
        for (size_t at = s.find(needle); at != std::string::npos; at = s.find(needle, at + 1))
            ++n;
        return n;
    }

private:
    std::ostringstream m_out;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> m_sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(m_out);
};

} // namespace orvanta::tests
