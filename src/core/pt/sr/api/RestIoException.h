#pragma once

#include "pt/sr/api/RestClientException.h"

#include <QtCore/QString>

namespace orvanta::pt::sr::api {

// A request that could not be carried out: connection refused or reset, connect
// or read time-out, TLS failure. rootCause() names the underlying failure.
class RestIoException : public RestClientException
{
public:
    enum class Kind { Connect, Timeout, Tls, Other };

    RestIoException(Kind kind, const QString& message, QString rootCause);

    Kind kind() const { return m_kind; }
    const QString& rootCause() const { return m_rootCause; }

private:
    Kind m_kind;
    QString m_rootCause;
};

} // namespace orvanta::pt::sr::api
