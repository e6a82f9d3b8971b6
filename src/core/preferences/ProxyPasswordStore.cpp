/*
 * Moves the proxy password between the preferences, the cipher and the OS keyring. The secret is
 * enciphered under a key derived from getUserAndHost(), so it can be read back only while that
 * text is the same as when it was written. A stored 16-byte vector in the preferences marks a
 * secret that still needs that vector; read() converts it and write() clears the mark.
 */
#include "preferences/ProxyPasswordStore.h"

#include "common/logging/Logger.h"
#include "preferences/Keyring.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/ProxyPasswordCipher.h"

namespace orvanta::preferences {

using P = OrvantaPreferences;

QString ProxyPasswordStore::read()
{
    const auto& keyring = m_store.environment().keyring;
    // The fallback for the early exits and failures below is the password held in the preferences
    // themselves, or empty text when there is none.
    const QString none = m_store.get(P::PROXY_PASSWORD).value_or(QString());
    if (!m_store.getBoolean(P::PERSIST_PASSWORD))
        return none;
    if (!keyring) {
        log()->warn("Could not open the key store for the proxy password: no keyring is available");
        return none;
    }
    try {
        const auto secret = keyring->read(P::kKeyringService, P::kKeyringProxyAccount);
        if (!secret) {
            log()->warn("The proxy password is to come from the key store, but no password is stored there");
            return none;
        }
        const std::optional<QString> oldVector = m_store.get(P::PROXY_PASSWORD_INIT_VECTOR);
        // A vector of another size counts as absent, so the fixed one is used and
        // decryptWithVector() is not reached with a size it rejects.
        if (!oldVector || oldVector->toUtf8().size() != 16)
            return ProxyPasswordCipher(*secret, m_store.getUserAndHost()).decrypt();
        // Stored by an earlier build with the vector of that key: read once
        // and stored again with the fixed vector.
        const QString password = ProxyPasswordCipher::decryptWithVector(*secret, m_store.getUserAndHost(), *oldVector);
        // An inner try, because the password is already decrypted: a failed rewrite must not reach
        // the outer handler, which would return the fallback instead.
        try {
            keyring->write(P::kKeyringService, P::kKeyringProxyAccount,
                ProxyPasswordCipher(password, m_store.getUserAndHost()).encrypt());
            // Removed only after the new secret is written. In the other order, a failed write
            // would leave an old secret without the vector needed to read it.
            m_store.remove(P::PROXY_PASSWORD_INIT_VECTOR);
            log()->info("The remembered proxy password is now stored with the cipher's fixed vector");
        } catch (const std::exception& e) {
            // the old secret and its vector stay for the next start
            log()->warn("Unable to open key store: {}", e.what());
        }
        return password;
    } catch (const std::exception& e) {
        log()->warn("Could not open the key store for the proxy password: {}", e.what());
        return none;
    }
}

bool ProxyPasswordStore::write(const QString& password, QString* reason)
{
    const auto& keyring = m_store.environment().keyring;
    try {
        if (!keyring)
            throw KeyringException("No keyring is available");
        if (password.isEmpty()) {
            keyring->remove(P::kKeyringService, P::kKeyringProxyAccount);
            return true;
        }
        const QString secret = ProxyPasswordCipher(password, m_store.getUserAndHost()).encrypt();
        keyring->write(P::kKeyringService, P::kKeyringProxyAccount, secret);
        // The new secret uses the fixed vector; a leftover old one would make read() decrypt it
        // with the wrong vector.
        m_store.remove(P::PROXY_PASSWORD_INIT_VECTOR);
        return true;
    } catch (const std::exception& e) {
        log()->warn("Unable to open key store: {}", e.what());
        // The caller may pass null for reason; on success it is left untouched.
        if (reason)
            *reason = QString::fromUtf8(e.what());
        return false;
    }
}

bool ProxyPasswordStore::remove(QString* reason)
{
    const auto& keyring = m_store.environment().keyring;
    try {
        if (!keyring)
            throw KeyringException("No keyring is available");
        keyring->remove(P::kKeyringService, P::kKeyringProxyAccount);
        return true;
    } catch (const std::exception& e) {
        log()->warn("Unable to remove proxy credentials: {}", e.what());
        if (reason)
            *reason = QString::fromUtf8(e.what());
        return false;
    }
}

} // namespace orvanta::preferences
