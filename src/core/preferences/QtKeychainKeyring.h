#pragma once

#include "preferences/KeyringOwner.h"

namespace orvanta::preferences {

// The OS keyring through QtKeychain (macOS keychain, freedesktop Secret
// Service, Windows credential store). Its jobs run on the keyring's own
// thread; a call waits for its job at most the given time.
class QtKeychainKeyring : public KeyringOwner
{
public:
    explicit QtKeychainKeyring(std::chrono::milliseconds timeout = kDefaultTimeout,
        std::chrono::milliseconds retryInterval = kDefaultRetryInterval);

    // The reply to a finished QtKeychain job with the error code (a
    // QKeychain::Error) and text. A keyring service that is missing or
    // refuses to work (no backend, "not implemented", the catch-all error a
    // Secret Service that is not running gives, access refused) is no
    // keyring: Unavailable.
    static KeyringReply replyOf(int error, const QString& errorText);
};

} // namespace orvanta::preferences
