#pragma once

#include "common/binding/ObservableValue.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

namespace orvanta::widgets::controls::helpers {

// A boolean that controls follow: an ObservableValue<bool>, or a Qt property
// with a change signal (the workspace preference "showAdvancedHints", say).
class BooleanSource
{
public:
    BooleanSource(common::binding::ObservableValue<bool>& value);
    BooleanSource(QObject* object, const char* property);

    bool get() const;

    // Calls the consumer with every later value, on the context's thread. The
    // returned watcher is a child of the context; deleting it stops the calls.
    QObject* watch(QObject* context, std::function<void(bool)> consumer) const;

private:
    common::binding::ObservableValue<bool>* m_value = nullptr;
    QPointer<QObject> m_object;
    QByteArray m_property;
};

} // namespace orvanta::widgets::controls::helpers
