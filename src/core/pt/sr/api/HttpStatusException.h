#pragma once

#include "pt/sr/api/RestClientException.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace orvanta::pt::sr::api {

// An answer with a non-success HTTP status; keeps the status code and the body.
// Its text carries the registry's own message when the body is the registry's
// error JSON ({"error_code": ..., "message": ...}), else the body itself; either
// at most 2000 characters, control characters shown as spaces.
class HttpStatusException : public RestClientException
{
public:
    HttpStatusException(int status, QString method, QString url, QByteArray body);

    int status() const { return m_status; }
    const QByteArray& body() const { return m_body; }
    // The "message" of the registry's error JSON, bounded as in the text; empty
    // when the body has none.
    QString registryMessage() const { return registryMessageOf(m_body); }
    static QString registryMessageOf(const QByteArray& body);
    // What the text shows of the body: the registry's message, else the body
    // itself, bounded alike; empty for an empty body.
    QString detail() const { return detailOf(m_body); }
    static QString detailOf(const QByteArray& body);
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
