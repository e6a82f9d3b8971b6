#pragma once

#include "common/binding/ObservableList.h"
#include "common/eventlog/LogEntry.h"

namespace orvanta::common::eventlog {

// The log entries of the run, for the event-log window. Entries may be added
// from any thread. The list is bounded: past the maximum the oldest entries
// go, so a long run cannot exhaust memory.
class LogMessages
{
public:
    static constexpr qsizetype DEFAULT_MAX_ENTRIES = 50000;

    static LogMessages& instance();

    binding::ObservableList<LogEntry>& getMessages() { return m_messages; }
    void add(const LogEntry& entry);
    void clear() { m_messages.clear(); }
    void setMaxEntries(qsizetype maximum);
    qsizetype maxEntries() const;

private:
    LogMessages() = default;
    binding::ObservableList<LogEntry> m_messages;
    // Recursive: a listener of the list may log (and so add) itself.
    mutable std::recursive_mutex m_mutex;
    qsizetype m_maxEntries = DEFAULT_MAX_ENTRIES;
};

} // namespace orvanta::common::eventlog
