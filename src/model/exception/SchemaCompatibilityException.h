#pragma once

#include "model/exception/CustomBaseException.h"

namespace orvanta::pt::exception {

// The registry refuses a new schema as incompatible.
class SchemaCompatibilityException : public CustomBaseException
{
public:
    explicit SchemaCompatibilityException(const QString& message)
        : CustomBaseException(message)
    { }
};

} // namespace orvanta::pt::exception
