#pragma once

#include "widgets/validation/IconValidationDecorator.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <functional>
#include <optional>

namespace orvanta::widgets::validation {

// The messages a validator holds at one moment.
class ValidationResult
{
public:
    ValidationResult() = default;
    explicit ValidationResult(QList<ValidationMessage> messages)
        : m_messages(std::move(messages))
    { }

    const QList<ValidationMessage>& getMessages() const { return m_messages; }
    QList<ValidationMessage> getErrors() const;
    QList<ValidationMessage> getWarnings() const;
    // The message of the highest severity (errors before warnings), if any.
    std::optional<ValidationMessage> highest() const;
    bool hasErrors() const { return !getErrors().isEmpty(); }

    bool operator==(const ValidationResult& other) const;

private:
    QList<ValidationMessage> m_messages;
};

// A function-based validator: it runs its test when asked to (the owner calls
// revalidate on every change of the value it checks) and holds the message
// the test gives, none while the value passes.
class Validator : public QObject
{
    Q_OBJECT

public:
    using Test = std::function<std::optional<ValidationMessage>()>;

    explicit Validator(Test test, QObject* parent = nullptr);

    // A validator of the signal's source: revalidates at once and on every
    // emission of the signal.
    template <typename Source, typename Signal>
    static Validator* watching(Source* source, Signal signal, Test test, QObject* parent = nullptr)
    {
        auto* validator = new Validator(std::move(test), parent != nullptr ? parent : source);
        QObject::connect(source, signal, validator, [validator] { validator->revalidate(); });
        return validator;
    }

    void revalidate();
    const ValidationResult& getValidationStatus() const { return m_status; }
    bool isValid() const { return !m_status.hasErrors(); }

Q_SIGNALS:
    void validationStatusChanged();

private:
    Test m_test;
    ValidationResult m_status;
};

} // namespace orvanta::widgets::validation
