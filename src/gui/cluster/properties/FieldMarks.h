#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

namespace orvanta::gui::cluster::properties {

// Marks an invalid field: a red frame and the message as its tooltip.
class FieldMarks
{
public:
    static void mark(QWidget* field, bool invalid, const QString& message)
    {
        field->setProperty("invalid", invalid);
        field->setToolTip(invalid ? message : QString());
        field->setStyleSheet(invalid ? QStringLiteral("border: 1px solid #d32f2f;") : QString());
    }
};

} // namespace orvanta::gui::cluster::properties
