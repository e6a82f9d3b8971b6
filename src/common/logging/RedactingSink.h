#pragma once

#include <memory>
#include <spdlog/sinks/sink.h>

namespace orvanta::common::logging {

// Hands every entry to the wrapped sink with the secrets of its message masked
// (redactSecrets).
class RedactingSink : public spdlog::sinks::sink
{
public:
    explicit RedactingSink(spdlog::sink_ptr target);

    void log(const spdlog::details::log_msg& message) override;
    void flush() override;
    void set_pattern(const std::string& pattern) override;
    void set_formatter(std::unique_ptr<spdlog::formatter> formatter) override;

    static spdlog::sink_ptr wrap(spdlog::sink_ptr target) { return std::make_shared<RedactingSink>(std::move(target)); }

private:
    spdlog::sink_ptr m_target;
};

} // namespace orvanta::common::logging
