#pragma once

#include "model/exception/CustomBaseException.h"

namespace orvanta::pt::exception {

// Creating a topic again fails because the deletion of its predecessor is
// still running.
class TopicRecreationException : public CustomBaseException
{
public:
    TopicRecreationException(const QString& topicName, qint32 seconds);
    // A message of its own (for example the fixed text with more details).
    TopicRecreationException(const QString& message, std::exception_ptr cause);
};

} // namespace orvanta::pt::exception
