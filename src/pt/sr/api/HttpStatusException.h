#pragma once

#include "pt/sr/api/RestClientException.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace orvanta::pt::sr::api {

// An answer with a non-success HTTP status; keeps the status code and the body.
class HttpStatusException : public RestClientException
{
public:
    HttpStatusException(int status, QString method, QString url, QByteArray body);

    int status() const { return m_status; }
    const QByteArray& body() const { return m_body; }
    const QString& method() const { return m_method; }
    // The address asked for, without credentials.
    const QString& url() const { return m_url; }

private:
    int m_status;
    QString m_method;
    QString m_url;
    QByteArray m_body;
};

} // namespace orvanta::pt::sr::api
