/*
 * Logs an exception as one text and masks secrets in text. While the logger call runs, a
 * thread-local record tells sinks where the message ends and the details begin. The record is
 * cleared on return and on a throw, so a sink must read it on the calling thread, inside that
 * call.
 */
#include "common/logging/ExceptionLogging.h"

#include "common/exception/CausedException.h"

#include <QtCore/QRegularExpression>

namespace orvanta::common::logging {
namespace {

thread_local std::optional<PendingException> t_pending;

} // namespace

void logException(
    spdlog::logger& logger, spdlog::level::level_enum level, const QString& message, std::exception_ptr error)
{
    if (!error) {
        logger.log(level, "{}", message);
        return;
    }
    PendingException pending { message.size(), exception::ExceptionText::details(error) };
    const QString text = message + u'\n' + pending.details;
    t_pending = pending;
    try {
        logger.log(level, "{}", text);
    } catch (...) {
        t_pending.reset();
        throw;
    }
    t_pending.reset();
}

std::optional<PendingException> pendingException()
{
    return t_pending;
}

QString redactSecrets(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral(
            R"re(((?:[\w.]*password|[\w.]*passwd|[\w.]*secret|basic\.auth\.user\.info|user\.info)"?\s*[=:]\s*)("[^"]*"|'[^']*'|[^\s,;}\]]+))re"),
        QRegularExpression::CaseInsensitiveOption);
    // Cheap test before the regular expression: each key the pattern accepts contains one of these
    // words.
    if (!text.contains(QStringLiteral("pass"), Qt::CaseInsensitive)
        && !text.contains(QStringLiteral("secret"), Qt::CaseInsensitive)
        && !text.contains(QStringLiteral("info"), Qt::CaseInsensitive)) {
        return text;
    }
    QString result = text;
    // Group 1 keeps key and separator: "sasl.password: abc, x" becomes "sasl.password: *****, x".
    result.replace(pattern, QStringLiteral("\\1*****"));
    return result;
}

} // namespace orvanta::common::logging
