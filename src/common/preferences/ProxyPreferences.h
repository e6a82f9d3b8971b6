#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace orvanta::common::preferences {
// The HTTP proxy settings: whether to use a proxy, its host and port (a
// decimal number as text), and its authentication. The preferences store
// keeps the password in the OS keyring, never among the settings.
class ProxyPreferences : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool useProxy READ useProxy WRITE setUseProxy NOTIFY useProxyChanged)
    Q_PROPERTY(QString hostname READ hostname WRITE setHostname NOTIFY hostnameChanged)
    Q_PROPERTY(QString port READ port WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(bool useAuthentication READ useAuthentication WRITE setUseAuthentication NOTIFY useAuthenticationChanged)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool persistPassword READ persistPassword WRITE setPersistPassword NOTIFY persistPasswordChanged)

public:
    ProxyPreferences(bool useProxy, const QString& hostname, const QString& port, bool useAuthentication,
        const QString& username, const QString& password, bool persistPassword, QObject* parent = nullptr);

    bool useProxy() const { return m_useProxy; }
    QString hostname() const { return m_hostname; }
    QString port() const { return m_port; }
    bool useAuthentication() const { return m_useAuthentication; }
    QString username() const { return m_username; }
    QString password() const { return m_password; }
    bool persistPassword() const { return m_persistPassword; }

    void setUseProxy(bool value);
    void setHostname(const QString& value);
    void setPort(const QString& value);
    void setUseAuthentication(bool value);
    void setUsername(const QString& value);
    void setPassword(const QString& value);
    void setPersistPassword(bool value);

    // Equal when all seven current values are equal.
    friend bool operator==(const ProxyPreferences& a, const ProxyPreferences& b);
    // A list hash of the seven values (start 1, then 31 * hash + value hash).
    size_t hashValue() const;

Q_SIGNALS:
    void useProxyChanged(bool value);
    void hostnameChanged(const QString& value);
    void portChanged(const QString& value);
    void useAuthenticationChanged(bool value);
    void usernameChanged(const QString& value);
    void passwordChanged(const QString& value);
    void persistPasswordChanged(bool value);
    // The store could not write the password to the OS keyring or remove it
    // from there; the password stays in this group for the current run.
    void passwordNotStored(const QString& reason);

private:
    bool m_useProxy;
    QString m_hostname;
    QString m_port;
    bool m_useAuthentication;
    QString m_username;
    QString m_password;
    bool m_persistPassword;
};

} // namespace orvanta::common::preferences
