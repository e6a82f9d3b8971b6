/*
 * Turns each spdlog message into a LogEntry and adds it to the in-application list. Exception
 * details that were appended to the text are split off into their own field, and both parts are
 * redacted before the entry leaves this sink.
 */
#include "gui/logging/GuiWriter.h"

#include "common/eventlog/LogMessages.h"
#include "common/logging/ExceptionLogging.h"

#include <QtCore/QThread>

namespace orvanta::gui::logging {
namespace {

common::eventlog::LogEntry::Level levelOf(spdlog::level::level_enum level)
{
    using Level = common::eventlog::LogEntry::Level;
    switch (level) {
    case spdlog::level::trace:
        return Level::TRACE;
    case spdlog::level::debug:
        return Level::DEBUG;
    case spdlog::level::warn:
        return Level::WARN;
    case spdlog::level::err:
        return Level::ERROR;
    case spdlog::level::critical:
        return Level::CRITICAL;
    default:
        return Level::INFO;
    }
}

} // namespace

void GuiWriter::sink_it_(const spdlog::details::log_msg& message)
{
    common::eventlog::LogEntry entry;
    entry.time = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(message.time.time_since_epoch()).count());
    entry.level = levelOf(message.level);
    entry.loggerName = QString::fromUtf8(message.logger_name.data(), qsizetype(message.logger_name.size()));
    const QString threadName = QThread::currentThread() ? QThread::currentThread()->objectName() : QString();
    // A thread without a Qt object name is shown by the numeric id spdlog recorded.
    entry.threadName = threadName.isEmpty() ? QString::number(message.thread_id) : threadName;
    QString text = QString::fromUtf8(message.payload.data(), qsizetype(message.payload.size()));
    // The split is made only when the text really ends with the pending details. With a
    // messageLength of 11, the first 11 characters stay as the message.
    if (const auto pending = common::logging::pendingException();
        pending && pending->messageLength < text.size() && text.endsWith(pending->details)) {
        entry.exception = common::logging::redactSecrets(pending->details);
        text.truncate(pending->messageLength);
    }
    // Redaction comes after the cut, because masking could change the length that messageLength
    // counts.
    entry.message = common::logging::redactSecrets(text);
    m_messages.add(entry);
}

} // namespace orvanta::gui::logging
