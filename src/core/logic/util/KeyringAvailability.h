#pragma once

namespace orvanta::preferences {
class Keyring;
}

namespace orvanta::logic::util {

// Whether the OS credential store can be used: a test entry (service
// "Orvanta", account "keyringTest") is written, read back and removed.
class KeyringAvailability
{
public:
    // Never throws; failures answer false with a warning.
    static bool isKeyringAvailable(preferences::Keyring& keyring);
    // The same with the OS keyring.
    static bool isKeyringAvailable();
};

} // namespace orvanta::logic::util
