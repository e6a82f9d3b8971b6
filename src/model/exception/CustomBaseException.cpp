/*
 * Hands message and cause to the base class, and takes an exception's name from its runtime type.
 */
#include "model/exception/CustomBaseException.h"

#include "model/support/TextForm.h"

#include <typeinfo>

namespace orvanta::pt::exception {

CustomBaseException::CustomBaseException(const QString& message, std::exception_ptr cause)
    : CausedException(message, std::move(cause))
{ }

QString CustomBaseException::typeName() const
{
    // typeid(*this) sees the most derived class, so subclasses need no override. Without a colon,
    // lastIndexOf gives -1 and mid(0) keeps the whole name.
    const QString name = orvanta::model::support::typeName(typeid(*this));
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

} // namespace orvanta::pt::exception
