#pragma once

#include "common/binding/ObservableValue.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <functional>

namespace orvanta::widgets::controls::helpers {

// A value that controls follow: an ObservableValue of a boolean or a text, or
// a Qt property with a change signal (the workspace preference
// "showAdvancedHints", a view model's text property).
class ObservedValue
{
public:
    ObservedValue(common::binding::ObservableValue<bool>& value);
    ObservedValue(common::binding::ObservableValue<QString>& value);
    ObservedValue(QObject* object, const char* property);

    QVariant get() const { return m_read(); }

    // Calls the consumer with the value now and with every later value, on
    // the context's thread. The returned watcher is a child of the context;
    // deleting it stops the calls.
    QObject* watch(QObject* context, std::function<void(const QVariant&)> consumer) const;

private:
    std::function<QVariant()> m_read;
    std::function<common::binding::Subscription(std::function<void()>)> m_subscribe;
    QPointer<QObject> m_object;
    QByteArray m_property;
};

} // namespace orvanta::widgets::controls::helpers
