#pragma once

#include "common/binding/ObservableList.h"
#include "common/binding/ObservableValue.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace orvanta::gui::util {

// Observers of the state store's values and lists that run on the context
// object's thread (at once when already there, else queued) and end with it.
class UiBindings
{
public:
    template <typename T, typename F>
    static void onChange(common::binding::ObservableValue<T>& value, QObject* context, F function)
    {
        QPointer<QObject> guarded(context);
        auto subscription = value.subscribe([guarded, function](const T& current) {
            if (guarded) {
                QMetaObject::invokeMethod(
                    guarded, [function, current] { function(current); }, Qt::AutoConnection);
            }
        });
        QObject::connect(context, &QObject::destroyed, [subscription] { subscription.unsubscribe(); });
    }

    template <typename T, typename F>
    static void onChange(common::binding::ObservableList<T>& list, QObject* context, F function)
    {
        QPointer<QObject> guarded(context);
        auto subscription = list.addListener([guarded, function](const common::binding::ListChange<T>& change) {
            if (guarded) {
                QMetaObject::invokeMethod(
                    guarded, [function, change] { function(change); }, Qt::AutoConnection);
            }
        });
        QObject::connect(context, &QObject::destroyed, [subscription] { subscription.unsubscribe(); });
    }
};

} // namespace orvanta::gui::util
