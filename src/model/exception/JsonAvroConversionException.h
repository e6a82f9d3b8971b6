#pragma once

#include "model/exception/ValidationException.h"

namespace orvanta::pt::exception {

// A JSON text that cannot be converted to an Avro value of the given schema.
class JsonAvroConversionException : public ValidationException
{
public:
    explicit JsonAvroConversionException(const QString& message)
        : ValidationException(message)
    { }
};

} // namespace orvanta::pt::exception
