#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace orvanta::common::http {

// Answers a proxy's authentication challenge with HTTP basic credentials
// (RFC 7617) in the "Proxy-Authorization" header.
class ProxyAuthenticator
{
public:
    ProxyAuthenticator(QString user, QString password)
        : m_user(std::move(user))
        , m_password(std::move(password))
    { }

    const QString& user() const { return m_user; }
    const QString& password() const { return m_password; }
    // "Basic " + base64(user ":" password), UTF-8.
    QByteArray headerValue() const { return "Basic " + (m_user + QLatin1Char(':') + m_password).toUtf8().toBase64(); }

private:
    QString m_user;
    QString m_password;
};

} // namespace orvanta::common::http
