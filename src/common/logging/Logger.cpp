#include "common/logging/Logger.h"

#include "common/logging/RedactingSink.h"

#include <mutex>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvanta::common::logging {
namespace {

spdlog::sink_ptr consoleSink()
{
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    sink->set_pattern("%Y-%m-%d %H:%M:%S.%e %^%-5l%$ [%t] %n - %v");
    // Secrets never reach the console.
    return RedactingSink::wrap(sink);
}

// The one sink of every logger. Sinks are added and removed here, never in a
// logger's own list, which spdlog reads without a lock while another thread
// logs. A removed sink is out of use once removeSink() returns. The lock is
// recursive for a sink that logs itself.
class DispatchSink final : public spdlog::sinks::sink
{
public:
    void log(const spdlog::details::log_msg& msg) override
    {
        std::lock_guard lock(m_mutex);
        for (const auto& sink : m_sinks) {
            if (sink->should_log(msg.level))
                sink->log(msg);
        }
    }

    void flush() override
    {
        std::lock_guard lock(m_mutex);
        for (const auto& sink : m_sinks)
            sink->flush();
    }

    // Every sink keeps the pattern it was given.
    void set_pattern(const std::string&) override { }
    void set_formatter(std::unique_ptr<spdlog::formatter>) override { }

    void add(const spdlog::sink_ptr& sink)
    {
        std::lock_guard lock(m_mutex);
        m_sinks.push_back(sink);
    }

    void remove(const spdlog::sink_ptr& sink)
    {
        std::lock_guard lock(m_mutex);
        std::erase(m_sinks, sink);
    }

private:
    std::recursive_mutex m_mutex;
    std::vector<spdlog::sink_ptr> m_sinks { consoleSink() };
};

struct Registry
{
    std::mutex mutex;
    std::shared_ptr<DispatchSink> dispatch = std::make_shared<DispatchSink>();
    std::unordered_map<std::string, std::shared_ptr<spdlog::logger>> loggers;
    spdlog::level::level_enum level = spdlog::level::info;
};

// Never destroyed: a worker thread that ends while the program exits may
// still log after static objects are gone.
Registry& registry()
{
    static Registry* const instance = new Registry;
    return *instance;
}

} // namespace

std::shared_ptr<spdlog::logger> logger(std::string_view name)
{
    Registry& reg = registry();
    std::lock_guard lock(reg.mutex);
    const std::string key(name);
    if (auto it = reg.loggers.find(key); it != reg.loggers.end())
        return it->second;
    auto created = std::make_shared<spdlog::logger>(key, reg.dispatch);
    created->set_level(reg.level);
    reg.loggers.emplace(key, created);
    return created;
}

void addSink(const spdlog::sink_ptr& sink)
{
    registry().dispatch->add(sink);
}

void removeSink(const spdlog::sink_ptr& sink)
{
    registry().dispatch->remove(sink);
}

void flushAll()
{
    registry().dispatch->flush();
}

void setLevel(spdlog::level::level_enum level)
{
    Registry& reg = registry();
    std::lock_guard lock(reg.mutex);
    reg.level = level;
    for (auto& [name, log] : reg.loggers)
        log->set_level(level);
}

} // namespace orvanta::common::logging

namespace orvanta {

std::shared_ptr<spdlog::logger> log(const char* file)
{
    // Keyed by the file name's address: one entry per file, found without
    // comparing text. Never destroyed, so code may log while the process ends.
    struct ByFile
    {
        std::mutex mutex;
        std::unordered_map<const char*, std::shared_ptr<spdlog::logger>> loggers;
    };
    static auto* const byFile = new ByFile;
    std::lock_guard lock(byFile->mutex);
    std::shared_ptr<spdlog::logger>& entry = byFile->loggers[file];
    if (!entry) {
        std::string_view name(file);
        if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos)
            name.remove_prefix(slash + 1);
        name = name.substr(0, name.find('.'));
        entry = common::logging::logger(name);
    }
    return entry;
}

} // namespace orvanta
