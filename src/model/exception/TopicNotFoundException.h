#pragma once

#include "model/exception/CustomBaseException.h"

namespace orvanta::pt::exception {

// The named topic does not exist.
class TopicNotFoundException : public CustomBaseException
{
public:
    explicit TopicNotFoundException(const QString& message)
        : CustomBaseException(message)
    { }
};

} // namespace orvanta::pt::exception
