#pragma once

#include "model/exception/CustomBaseException.h"

namespace orvanta::pt::exception {

// A request that is incomplete, inconsistent or refused by a rule of the service.
class ValidationException : public CustomBaseException
{
public:
    explicit ValidationException(const QString& message)
        : CustomBaseException(message)
    { }
};

} // namespace orvanta::pt::exception
