#pragma once

#include "common/binding/ObservableValue.h"
#include "gui/util/BooleanBinding.h"

#include <memory>
#include <optional>

namespace orvanta::gui::util {

// An observable property whose value is an optional, created empty. The
// state store keeps its selections in this form; commands and panels
// follow their presence.
template <typename T> class OptionalObjectProperty : public common::binding::ObservableValue<std::optional<T>>
{
public:
    OptionalObjectProperty() = default;

    // A new binding, true while the property holds a value.
    BooleanBinding::Pointer isPresent() { return presenceOf(*this); }
    // The held value; empty while there is none.
    std::optional<T> valueOrNull() const { return this->get(); }

    // The presence binding of any optional-valued observable.
    static BooleanBinding::Pointer presenceOf(common::binding::ObservableValue<std::optional<T>>& property)
    {
        return BooleanBinding::map<std::optional<T>>(
            property, [](const std::optional<T>& value) { return value.has_value(); });
    }
};

} // namespace orvanta::gui::util
