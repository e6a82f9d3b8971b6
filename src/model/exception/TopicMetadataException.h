#pragma once

#include "model/exception/CustomBaseException.h"

namespace orvanta::pt::exception {

// Creating a topic failed, or the new topic did not become visible in time.
class TopicMetadataException : public CustomBaseException
{
public:
    explicit TopicMetadataException(const QString& message)
        : CustomBaseException(message)
    { }
    TopicMetadataException(const QString& message, std::exception_ptr cause)
        : CustomBaseException(message, std::move(cause))
    { }
};

} // namespace orvanta::pt::exception
