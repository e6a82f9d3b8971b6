/*
 * Builds the error either from a topic name and a wait in seconds or from a ready message with its
 * cause.
 */
#include "model/exception/TopicRecreationException.h"

namespace orvanta::pt::exception {

// Both values go into one arg call, so a "%2" inside the topic name is not replaced by the
// seconds.
TopicRecreationException::TopicRecreationException(const QString& topicName, qint32 seconds)
    : CustomBaseException(QStringLiteral("Can't create topic '%1' in %2 seconds: topic deletion is still in progress")
                              .arg(topicName, QString::number(seconds)))
{ }

TopicRecreationException::TopicRecreationException(const QString& message, std::exception_ptr cause)
    : CustomBaseException(message, std::move(cause))
{ }

} // namespace orvanta::pt::exception
