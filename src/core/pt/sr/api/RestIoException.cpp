/*
 * Passes the message to the base class as UTF-8 and stores kind and root cause separately.
 */
#include "pt/sr/api/RestIoException.h"

#include <utility>

namespace orvanta::pt::sr::api {

RestIoException::RestIoException(Kind kind, const QString& message, QString rootCause)
    : RestClientException(message.toStdString())
    , m_kind(kind)
    , m_rootCause(std::move(rootCause))
{ }

} // namespace orvanta::pt::sr::api
