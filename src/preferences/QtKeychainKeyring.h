#pragma once

#include "preferences/Keyring.h"

#include <chrono>

namespace orvanta::preferences {

// The OS keyring through QtKeychain (macOS keychain, freedesktop Secret
// Service, Windows credential store). Each call runs one keychain job and
// waits for it in a local event loop, at most the given time.
class QtKeychainKeyring : public Keyring
{
public:
    explicit QtKeychainKeyring(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    std::optional<QString> read(const QString& service, const QString& account) override;
    void write(const QString& service, const QString& account, const QString& secret) override;
    void remove(const QString& service, const QString& account) override;

private:
    std::chrono::milliseconds m_timeout;
};

} // namespace orvanta::preferences
