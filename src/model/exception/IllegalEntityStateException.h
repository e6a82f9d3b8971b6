#pragma once

#include "model/exception/CustomBaseException.h"

namespace orvanta::pt::exception {

// The entity's state forbids the operation.
class IllegalEntityStateException : public CustomBaseException
{
public:
    explicit IllegalEntityStateException(const QString& message)
        : CustomBaseException(message)
    { }
};

} // namespace orvanta::pt::exception
