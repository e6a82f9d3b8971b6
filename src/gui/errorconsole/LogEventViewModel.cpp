/*
 * Derives from one log entry the icon name, style class and texts that the log list shows and
 * copies.
 */
#include "gui/errorconsole/LogEventViewModel.h"

namespace orvanta::gui::errorconsole {

using Level = common::eventlog::LogEntry::Level;

QString LogEventViewModel::getIcon() const
{
    switch (m_entry.level) {
    case Level::ERROR:
    case Level::CRITICAL:
        return QStringLiteral("INTEGRITY_FAIL");
    case Level::WARN:
        return QStringLiteral("INTEGRITY_WARN");
    default:
        return QStringLiteral("INTEGRITY_INFO");
    }
}

QString LogEventViewModel::getStyleClass() const
{
    // Grouped as in getIcon(), so icon and colour agree; the names are compared in
    // ErrorConsoleView::levelColor().
    switch (m_entry.level) {
    case Level::ERROR:
    case Level::CRITICAL:
        return QStringLiteral("exception");
    case Level::WARN:
        return QStringLiteral("output");
    default:
        return QStringLiteral("log");
    }
}

std::optional<QString> LogEventViewModel::getStackTrace() const
{
    if (!m_entry.exception) {
        return std::nullopt;
    }
    QString trace = *m_entry.exception;
    // Added only when absent: "a" becomes "a" plus a line break, while a text already ending in
    // one is unchanged.
    if (!trace.endsWith(u'\n')) {
        trace += u'\n';
    }
    return trace;
}

QString LogEventViewModel::getDetailedText() const
{
    // A null text reads "null"; an empty one stays empty.
    const QString message = m_entry.message.isNull() ? QStringLiteral("null") : m_entry.message;
    const auto trace = getStackTrace();
    return trace ? message + u'\n' + *trace : message;
}

} // namespace orvanta::gui::errorconsole
