/*
 * Keeps a bounded list of log entries behind one process-wide instance. add and setMaxEntries both
 * trim from the front under the same lock, so lowering the limit takes effect at once.
 */
#include "common/eventlog/LogMessages.h"

namespace orvanta::common::eventlog {

LogMessages& LogMessages::instance()
{
    // Never destroyed: loggers may write until the very end of the process.
    static LogMessages* messages = new LogMessages();
    return *messages;
}

void LogMessages::add(const LogEntry& entry)
{
    std::lock_guard lock(m_mutex);
    m_messages.append(entry);
    const qsizetype overflow = m_messages.size() - m_maxEntries;
    if (overflow > 0) {
        m_messages.removeAt(0, overflow);
    }
}

void LogMessages::setMaxEntries(qsizetype maximum)
{
    std::lock_guard lock(m_mutex);
    // A maximum of 0 or less becomes 1. With 10 entries held and a maximum of 4, overflow is 6 and
    // the six oldest go.
    m_maxEntries = std::max<qsizetype>(1, maximum);
    const qsizetype overflow = m_messages.size() - m_maxEntries;
    if (overflow > 0) {
        m_messages.removeAt(0, overflow);
    }
}

qsizetype LogMessages::maxEntries() const
{
    std::lock_guard lock(m_mutex);
    return m_maxEntries;
}

} // namespace orvanta::common::eventlog
