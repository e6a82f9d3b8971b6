/*
 * Stores and announces a text when it differs; null and empty QStrings compare equal, so swapping
 * them emits nothing.
 */
#include "model/support/ObservableText.h"

namespace orvanta::model::support {

ObservableText::ObservableText(const QString& initial, QObject* parent)
    : QObject(parent)
    , m_value(initial)
{ }

void ObservableText::set(const QString& value)
{
    if (m_value == value)
        return;
    m_value = value;
    Q_EMIT changed(value);
}

} // namespace orvanta::model::support
