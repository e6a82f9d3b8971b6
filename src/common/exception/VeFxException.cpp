/*
 * Passes message and cause on to CausedException and keeps a separate user text only when the
 * three-argument constructor supplied one.
 */
#include "common/exception/VeFxException.h"

#include "common/logging/Logger.h"

namespace orvanta::common::exception {

VeFxException::VeFxException(const QString& message)
    : CausedException(message)
{ }

// The cause is copied, not moved, because textForm reads it in the same argument list, where
// evaluation order is unspecified.
VeFxException::VeFxException(std::exception_ptr cause)
    : CausedException(ExceptionText::textForm(cause), cause)
{ }

VeFxException::VeFxException(const QString& message, std::exception_ptr cause)
    : CausedException(message, std::move(cause))
{ }

VeFxException::VeFxException(const QString& message, const QString& localizedMessage, std::exception_ptr cause)
    : CausedException(message, std::move(cause))
    , m_localizedMessage(localizedMessage)
{ }

QString VeFxException::getLocalizedMessage() const
{
    // An empty localized text still counts as given; only its absence leads to the message.
    if (m_localizedMessage) {
        return *m_localizedMessage;
    }
    logging::logger("VeFxException")->debug("No localized exception message defined. Falling back to getMessage().");
    return message();
}

} // namespace orvanta::common::exception
