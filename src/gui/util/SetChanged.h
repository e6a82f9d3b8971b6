#pragma once

#include <QtCore/QObject>

namespace orvanta::gui::util {

// The setter of a view model that tells one changed() signal for all its
// fields: stores the value and emits the owner's changed() when it differs
// from the one held.
template <typename Owner, typename T> void setChanged(Owner* owner, T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT owner->changed();
}

} // namespace orvanta::gui::util
