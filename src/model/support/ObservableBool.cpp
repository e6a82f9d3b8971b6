/*
 * Stores the new flag before emitting, so a slot calling get() already sees it, and a slot setting
 * the same value again causes no further signal.
 */
#include "model/support/ObservableBool.h"

namespace orvanta::model::support {

ObservableBool::ObservableBool(bool initial, QObject* parent)
    : QObject(parent)
    , m_value(initial)
{ }

void ObservableBool::set(bool value)
{
    if (m_value == value)
        return;
    m_value = value;
    Q_EMIT changed(value);
}

QString ObservableBool::toString() const
{
    return m_value ? QStringLiteral("BooleanProperty [value: true]") : QStringLiteral("BooleanProperty [value: false]");
}

} // namespace orvanta::model::support
