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
};

} // namespace orvanta::preferences
