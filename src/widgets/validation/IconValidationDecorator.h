#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QLabel>

namespace orvanta::widgets::validation {

// The outcome of validating one control.
struct ValidationMessage
{
    enum class Severity { ERROR, WARNING, INFO, OK };
    QString text;
    Severity severity = Severity::ERROR;
};

// Puts the marker of form validation on an input control: an error or
// warning icon at the control's bottom-left corner whose tooltip shows the
// validation text (shown and hidden 50 ms after the pointer enters and leaves).
// The text of a line edit, spinner or editable combo box moves right to make
// room for the marker; a disabled or hidden control shows no marker.
class IconValidationDecorator
{
public:
    IconValidationDecorator() = default;

    Qt::Alignment position() const { return m_position; }

    // The marker label for a message: style class "error-icon" for errors,
    // "warning-icon" for every other severity; its tooltip is createTooltip().
    QLabel* createDecorationNode(const ValidationMessage& message, QWidget* parent = nullptr) const;
    // The tooltip text, with the style class "tooltip-error" or "tooltip-warning"
    // kept on the marker's "tooltipClass" property.
    static QString createTooltip(const ValidationMessage& message);

    // Shows the message's marker on the control (replacing an earlier one);
    // no message removes it.
    void decorate(QWidget* control, const std::optional<ValidationMessage>& message);
    // The marker currently on the control, if any.
    static QLabel* markerOf(const QWidget* control);

private:
    Qt::Alignment m_position = Qt::AlignBottom | Qt::AlignLeft;
};

} // namespace orvanta::widgets::validation
