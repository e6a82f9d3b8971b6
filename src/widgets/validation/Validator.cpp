/*
 * Runs a test function, holds its outcome as a result with at most one message, and signals only
 * when that outcome differs from the last. A result can also carry several messages, which are
 * filtered by severity or reduced to the gravest one.
 */
#include "widgets/validation/Validator.h"

namespace orvanta::widgets::validation {

namespace {

QList<ValidationMessage> ofSeverity(const QList<ValidationMessage>& messages, ValidationMessage::Severity severity)
{
    QList<ValidationMessage> found;
    for (const ValidationMessage& message : messages) {
        if (message.severity == severity) {
            found << message;
        }
    }
    return found;
}

} // namespace

QList<ValidationMessage> ValidationResult::getErrors() const
{
    return ofSeverity(m_messages, ValidationMessage::Severity::ERROR);
}

QList<ValidationMessage> ValidationResult::getWarnings() const
{
    return ofSeverity(m_messages, ValidationMessage::Severity::WARNING);
}

std::optional<ValidationMessage> ValidationResult::highest() const
{
    std::optional<ValidationMessage> best;
    for (const ValidationMessage& message : m_messages) {
        if (message.severity == ValidationMessage::Severity::OK) {
            continue;
        }
        // The enum counts up from ERROR = 0, so a smaller number is graver. The strict comparison
        // keeps the first of equals: INFO, WARNING, WARNING gives the first warning.
        if (!best || int(message.severity) < int(best->severity)) {
            best = message;
        }
    }
    return best;
}

bool ValidationResult::operator==(const ValidationResult& other) const
{
    if (m_messages.size() != other.m_messages.size()) {
        return false;
    }
    for (qsizetype i = 0; i < m_messages.size(); ++i) {
        if (m_messages.at(i).text != other.m_messages.at(i).text
            || m_messages.at(i).severity != other.m_messages.at(i).severity) {
            return false;
        }
    }
    return true;
}

Validator::Validator(Test test, QObject* parent)
    : QObject(parent)
    , m_test(std::move(test))
{
    // Runs before anyone can be connected, so the first status has to be read, not awaited as a
    // signal.
    revalidate();
}

void Validator::revalidate()
{
    std::optional<ValidationMessage> message;
    try {
        message = m_test();
    } catch (...) {
        // A test that throws counts as an error, so the value does not pass as valid.
        message = ValidationMessage { QStringLiteral("Validation failed"), ValidationMessage::Severity::ERROR };
    }
    ValidationResult status = message ? ValidationResult({ *message }) : ValidationResult();
    // An equal outcome sends no signal, which spares listeners from rebuilding an unchanged
    // marker.
    if (status == m_status) {
        return;
    }
    m_status = std::move(status);
    Q_EMIT validationStatusChanged();
}

} // namespace orvanta::widgets::validation
