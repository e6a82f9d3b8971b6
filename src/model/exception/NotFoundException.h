#pragma once

#include "model/exception/CustomBaseException.h"

namespace orvanta::pt::exception {

// A broker or consumer group that the request names does not exist.
class NotFoundException : public CustomBaseException
{
public:
    explicit NotFoundException(const QString& message)
        : CustomBaseException(message)
    { }
};

} // namespace orvanta::pt::exception
