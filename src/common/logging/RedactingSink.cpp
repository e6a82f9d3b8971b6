/*
 * Sits in front of another sink and masks secrets in each message before passing it on. An entry
 * with nothing to mask goes through as it came. Flushing, pattern and formatter go straight to the
 * target, which does the formatting.
 */
#include "common/logging/RedactingSink.h"

#include "common/logging/ExceptionLogging.h"

namespace orvanta::common::logging {

RedactingSink::RedactingSink(spdlog::sink_ptr target)
    : m_target(std::move(target))
{ }

void RedactingSink::log(const spdlog::details::log_msg& message)
{
    const QString text = QString::fromUtf8(message.payload.data(), qsizetype(message.payload.size()));
    const QString redacted = redactSecrets(text);
    if (redacted == text) {
        m_target->log(message);
        return;
    }
    // The payload is only a view, so these bytes must stay alive until the target's log call
    // returns.
    const QByteArray bytes = redacted.toUtf8();
    spdlog::details::log_msg copy = message;
    copy.payload = spdlog::string_view_t(bytes.constData(), size_t(bytes.size()));
    m_target->log(copy);
}

void RedactingSink::flush()
{
    m_target->flush();
}

void RedactingSink::set_pattern(const std::string& pattern)
{
    m_target->set_pattern(pattern);
}

void RedactingSink::set_formatter(std::unique_ptr<spdlog::formatter> formatter)
{
    m_target->set_formatter(std::move(formatter));
}

} // namespace orvanta::common::logging
