#pragma once

#include <QtCore/QString>

namespace orvanta::preferences {

class OrvantaPreferences;

// The proxy password's entry in the OS keyring, kept enciphered with the
// user-and-host key. Failures are logged; reads then give the empty text.
class ProxyPasswordStore
{
public:
    explicit ProxyPasswordStore(OrvantaPreferences& store)
        : m_store(store)
    { }

    // The remembered password while "persistPassword" is on, else empty. A
    // secret an earlier build stored with its own vector is stored again
    // with the fixed one.
    QString read();
    // Stores the password (an empty one removes the entry); false, with the
    // keyring's reason in reason, when the keyring fails.
    bool write(const QString& password, QString* reason);
    // Removes the entry; false, with the reason, when that fails.
    bool remove(QString* reason);

private:
    OrvantaPreferences& m_store;
};

} // namespace orvanta::preferences
