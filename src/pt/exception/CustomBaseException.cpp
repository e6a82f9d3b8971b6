/*
 * Gives std::runtime_error the message as UTF-8 and keeps the QString and cause for the accessors.
 */
#include "pt/exception/CustomBaseException.h"

namespace orvanta::pt::exception {

CustomBaseException::CustomBaseException(const QString& message, std::exception_ptr cause)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_cause(std::move(cause))
{
}

} // namespace orvanta::pt::exception
