#include "common/logging/Logger.h"

#include "common/logging/RedactingSink.h"

#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>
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

struct Registry
{
    std::mutex mutex;
    std::vector<spdlog::sink_ptr> sinks { consoleSink() };
    std::unordered_map<std::string, std::shared_ptr<spdlog::logger>> loggers;
    spdlog::level::level_enum level = spdlog::level::info;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

std::shared_ptr<spdlog::logger> logger(std::string_view name)
{
    Registry& reg = registry();
    std::lock_guard lock(reg.mutex);
    const std::string key(name);
    if (auto it = reg.loggers.find(key); it != reg.loggers.end())
        return it->second;
    auto created = std::make_shared<spdlog::logger>(key, reg.sinks.begin(), reg.sinks.end());
    created->set_level(reg.level);
    reg.loggers.emplace(key, created);
    return created;
}

void addSink(const spdlog::sink_ptr& sink)
{
    Registry& reg = registry();
    std::lock_guard lock(reg.mutex);
    reg.sinks.push_back(sink);
    for (auto& [name, log] : reg.loggers)
        log->sinks().push_back(sink);
}

void removeSink(const spdlog::sink_ptr& sink)
{
    Registry& reg = registry();
    std::lock_guard lock(reg.mutex);
    std::erase(reg.sinks, sink);
    for (auto& [name, log] : reg.loggers)
        std::erase(log->sinks(), sink);
}

void flushAll()
{
    Registry& reg = registry();
    std::lock_guard lock(reg.mutex);
    for (auto& sink : reg.sinks)
        sink->flush();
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
