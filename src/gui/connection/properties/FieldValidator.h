#pragma once

#include "gui/connection/properties/PropertiesTabViewModel.h"
#include "widgets/validation/Validator.h"

#include <QtCore/QObject>
#include <functional>
#include <optional>

namespace orvanta::gui::connection::properties {

// A validator that holds the message the view model gives for one field, for
// the field's marker; it follows every change of the tab's validity.
inline widgets::validation::Validator* following(
    PropertiesTabViewModel* model, std::function<std::optional<QString>()> message, QObject* parent)
{
    return widgets::validation::Validator::watching(
        model, &PropertiesTabViewModel::validationChanged,
        [message = std::move(message)]() -> std::optional<widgets::validation::ValidationMessage> {
            if (const auto text = message()) {
                return widgets::validation::ValidationMessage { *text };
            }
            return std::nullopt;
        },
        parent);
}

} // namespace orvanta::gui::connection::properties
