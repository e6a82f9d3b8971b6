#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <optional>

namespace orvanta::common::eventlog {

// One logged event, as the in-application log keeps it.
struct LogEntry
{
    enum class Level { TRACE, DEBUG, INFO, WARN, ERROR, CRITICAL };

    QDateTime time;
    Level level = Level::INFO;
    QString loggerName;
    QString threadName;
    QString message;
    // The logged exception's text form with its cause chain; absent when the
    // entry carries no exception.
    std::optional<QString> exception;

    bool operator==(const LogEntry&) const = default;
};

} // namespace orvanta::common::eventlog
