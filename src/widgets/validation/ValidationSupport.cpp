/*
 * Ties the validators of one form to their controls: a status change redraws that control's marker
 * and then recomputes the combined state. validationResultChanged goes out on each recomputation,
 * invalidChanged only when the combined answer flips.
 */
#include "widgets/validation/ValidationSupport.h"

namespace orvanta::widgets::validation {

ValidationSupport::ValidationSupport(QObject* parent)
    : QObject(parent)
{ }

void ValidationSupport::registerValidator(QWidget* control, Validator* validator)
{
    m_entries.push_back({ control, validator });
    // The lambda captures a copy; a reference into the vector would dangle once push_back
    // reallocates.
    const Entry entry = m_entries.back();
    connect(validator, &Validator::validationStatusChanged, this, [this, entry] {
        refresh(entry);
        recompute();
    });
    // The validator ran its test when it was constructed, so its present status is shown without
    // waiting for a signal.
    refresh(entry);
    recompute();
}

void ValidationSupport::setDecorator(const IconValidationDecorator& decorator)
{
    m_decorator = decorator;
    for (const Entry& entry : m_entries) {
        refresh(entry);
    }
}

void ValidationSupport::refresh(const Entry& entry)
{
    // Both pointers are weak: an entry whose control or validator was deleted stays in the list
    // and is skipped.
    if (entry.control && entry.validator) {
        m_decorator.decorate(entry.control, entry.validator->getValidationStatus().highest());
    }
}

void ValidationSupport::recompute()
{
    const bool invalid = isInvalid();
    Q_EMIT validationResultChanged();
    if (invalid != m_invalid) {
        // Stored before the signal, so a slot that causes another recompute compares with the new
        // value.
        m_invalid = invalid;
        Q_EMIT invalidChanged(invalid);
    }
}

bool ValidationSupport::isInvalid() const
{
    for (const Entry& entry : m_entries) {
        if (entry.validator && !entry.validator->isValid()) {
            return true;
        }
    }
    return false;
}

ValidationResult ValidationSupport::getValidationResult() const
{
    QList<ValidationMessage> messages;
    for (const Entry& entry : m_entries) {
        if (entry.validator) {
            messages << entry.validator->getValidationStatus().getMessages();
        }
    }
    return ValidationResult(messages);
}

QList<Validator*> ValidationSupport::getValidators() const
{
    QList<Validator*> validators;
    for (const Entry& entry : m_entries) {
        if (entry.validator) {
            validators << entry.validator.data();
        }
    }
    return validators;
}

} // namespace orvanta::widgets::validation
