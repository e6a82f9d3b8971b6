#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <fmt/format.h>
#include <memory>
#include <spdlog/spdlog.h>
#include <string_view>

// QString and QByteArray print as UTF-8 in "{}" placeholders.
template <> struct fmt::formatter<QString> : fmt::formatter<std::string_view>
{
    auto format(const QString& value, fmt::format_context& ctx) const
    {
        const QByteArray utf8 = value.toUtf8();
        return fmt::formatter<std::string_view>::format(std::string_view(utf8.constData(), size_t(utf8.size())), ctx);
    }
};

template <> struct fmt::formatter<QByteArray> : fmt::formatter<std::string_view>
{
    auto format(const QByteArray& value, fmt::format_context& ctx) const
    {
        return fmt::formatter<std::string_view>::format(std::string_view(value.constData(), size_t(value.size())), ctx);
    }
};

namespace orvanta::common::logging {

// The logger of one class, made on first use and shared afterwards. Every
// logger writes to the sinks registered with addSink().
std::shared_ptr<spdlog::logger> logger(std::string_view name);

// Adds a sink to every existing and future logger.
void addSink(const spdlog::sink_ptr& sink);
void removeSink(const spdlog::sink_ptr& sink);

// Writes out what every sink holds.
void flushAll();

// Sets the level of every existing and future logger.
void setLevel(spdlog::level::level_enum level);

} // namespace orvanta::common::logging

namespace orvanta {

// The logger of the calling source file, named after it: code in
// src/gui/OrvantaFrame.cpp logs as "OrvantaFrame". A file defines no log() of
// its own; in a unity build it would serve the files compiled after it.
// (__builtin_FILE in place of std::source_location, which Clang 14 lacks.)
std::shared_ptr<spdlog::logger> log(const char* file = __builtin_FILE());

} // namespace orvanta
