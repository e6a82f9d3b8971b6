#pragma once

#include "common/logging/Logger.h"

#include <QtCore/QString>
#include <exception>
#include <optional>

namespace orvanta::common::logging {

// Logs the message with the exception's text form and cause chain. Text
// sinks get the message, a line break and the details; the in-application
// log keeps the details apart (see pendingException).
void logException(
    spdlog::logger& logger, spdlog::level::level_enum level, const QString& message, std::exception_ptr error);

// While logException runs on this thread: the details it appended to the
// message and the length of the message before them.
struct PendingException
{
    qsizetype messageLength = 0;
    QString details;
};
std::optional<PendingException> pendingException();

// The text with the values of password-like settings replaced by "*****"
// ("password=...", "sasl.password: ...", JAAS password="...").
QString redactSecrets(const QString& text);

} // namespace orvanta::common::logging
