#pragma once

#include "model/exception/CustomBaseException.h"

namespace orvanta::pt::exception {

// The requested schema subject or version does not exist.
class SchemaNotFoundException : public CustomBaseException
{
public:
    explicit SchemaNotFoundException(const QString& message)
        : CustomBaseException(message)
    { }
};

} // namespace orvanta::pt::exception
