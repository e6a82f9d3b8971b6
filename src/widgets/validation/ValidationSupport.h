#pragma once

#include "widgets/validation/IconValidationDecorator.h"
#include "widgets/validation/Validator.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <vector>

namespace orvanta::widgets::validation {

// The validation of one form: the validators of its controls, their combined
// status and the markers on the controls. A dialog's Save follows
// invalidChanged (enabled while no validator holds an error).
class ValidationSupport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool invalid READ isInvalid NOTIFY invalidChanged)

public:
    explicit ValidationSupport(QObject* parent = nullptr);

    // The control is marked with the validator's highest message while it has one.
    void registerValidator(QWidget* control, Validator* validator);
    void setDecorator(const IconValidationDecorator& decorator);

    bool isInvalid() const;
    // Every message of every validator, in the order of registration.
    ValidationResult getValidationResult() const;
    QList<Validator*> getValidators() const;

Q_SIGNALS:
    void invalidChanged(bool invalid);
    void validationResultChanged();

private:
    struct Entry
    {
        QPointer<QWidget> control;
        QPointer<Validator> validator;
    };

    void refresh(const Entry& entry);
    void recompute();

    std::vector<Entry> m_entries;
    IconValidationDecorator m_decorator;
    bool m_invalid = false;
};

} // namespace orvanta::widgets::validation
