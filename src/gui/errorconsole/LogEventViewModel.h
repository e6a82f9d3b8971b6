#pragma once

#include "common/eventlog/LogEntry.h"

#include <QtCore/QString>
#include <optional>

namespace orvanta::gui::errorconsole {

// How the event log presents one entry: level icon, style class, texts.
class LogEventViewModel
{
public:
    explicit LogEventViewModel(common::eventlog::LogEntry entry)
        : m_entry(std::move(entry))
    { }

    const common::eventlog::LogEntry& entry() const { return m_entry; }
    // "INTEGRITY_FAIL" for errors, "INTEGRITY_WARN" for warnings, else "INTEGRITY_INFO".
    QString getIcon() const;
    // "exception", "output" or "log", by the same levels.
    QString getStyleClass() const;
    // The exception's text with its causes, ending in a line break; none without exception.
    std::optional<QString> getStackTrace() const;
    // The message, and after a line feed the stack trace when there is one.
    QString getDetailedText() const;

private:
    common::eventlog::LogEntry m_entry;
};

} // namespace orvanta::gui::errorconsole
