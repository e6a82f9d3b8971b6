/*
 * Holds the proxy settings, signals each real change and lets two groups be compared or hashed by
 * their values. Text set later passes PreferenceLimits before it is stored; the flags need no
 * check. The setters do not influence each other, so switching the proxy or its authentication off
 * leaves host, user name and password in place. Comparison and hash read the same seven fields, so
 * a field added to one belongs in the other.
 */
#include "common/preferences/ProxyPreferences.h"

#include "common/preferences/PreferenceLimits.h"

namespace orvanta::common::preferences {

ProxyPreferences::ProxyPreferences(bool useProxy, const QString& hostname, const QString& port, bool useAuthentication,
    const QString& username, const QString& password, bool persistPassword, QObject* parent)
    : QObject(parent)
    , m_useProxy(useProxy)
    , m_hostname(hostname)
    , m_port(port)
    , m_useAuthentication(useAuthentication)
    , m_username(username)
    , m_password(password)
    , m_persistPassword(persistPassword)
{ }

void ProxyPreferences::setUseProxy(bool value)
{
    if (m_useProxy == value)
        return;
    m_useProxy = value;
    Q_EMIT useProxyChanged(value);
}

void ProxyPreferences::setHostname(const QString& value)
{
    if (m_hostname == value)
        return;
    PreferenceLimits::checkValue(value);
    m_hostname = value;
    Q_EMIT hostnameChanged(value);
}

// The port stays text and only the text limits apply; code that needs a number has to parse it and
// deal with text that is none.
void ProxyPreferences::setPort(const QString& value)
{
    if (m_port == value)
        return;
    PreferenceLimits::checkValue(value);
    m_port = value;
    Q_EMIT portChanged(value);
}

void ProxyPreferences::setUseAuthentication(bool value)
{
    if (m_useAuthentication == value)
        return;
    m_useAuthentication = value;
    Q_EMIT useAuthenticationChanged(value);
}

void ProxyPreferences::setUsername(const QString& value)
{
    if (m_username == value)
        return;
    PreferenceLimits::checkValue(value);
    m_username = value;
    Q_EMIT usernameChanged(value);
}

void ProxyPreferences::setPassword(const QString& value)
{
    if (m_password == value)
        return;
    PreferenceLimits::checkValue(value);
    m_password = value;
    Q_EMIT passwordChanged(value);
}

void ProxyPreferences::setPersistPassword(bool value)
{
    if (m_persistPassword == value)
        return;
    m_persistPassword = value;
    Q_EMIT persistPasswordChanged(value);
}

bool operator==(const ProxyPreferences& a, const ProxyPreferences& b)
{
    return a.m_useProxy == b.m_useProxy && a.m_hostname == b.m_hostname && a.m_port == b.m_port
        && a.m_useAuthentication == b.m_useAuthentication && a.m_username == b.m_username
        && a.m_password == b.m_password && a.m_persistPassword == b.m_persistPassword;
}

// Follows the current values, so an object used as a key in a hash table must not be changed while
// it is there.
size_t ProxyPreferences::hashValue() const
{
    size_t hash = 1;
    // Order counts: from 1, value hashes 1 then 2 give 31 * 32 + 2 = 994, but 2 then 1 give 31 *
    // 33 + 1 = 1024. Overflow wraps, as size_t is unsigned.
    const auto add = [&hash](size_t value) { hash = 31 * hash + value; };
    add(qHash(m_useProxy));
    add(m_hostname.isNull() ? 0 : qHash(m_hostname));
    add(m_port.isNull() ? 0 : qHash(m_port));
    add(qHash(m_useAuthentication));
    add(m_username.isNull() ? 0 : qHash(m_username));
    add(m_password.isNull() ? 0 : qHash(m_password));
    add(qHash(m_persistPassword));
    return hash;
}

} // namespace orvanta::common::preferences
