#pragma once

#include <QtCore/QString>
#include <optional>
#include <stdexcept>

namespace orvanta::preferences {

// A failure to reach or use the OS keyring (no keyring service, refused
// access, time-out). A missing entry is not a failure: read() gives nothing.
class KeyringException : public std::runtime_error
{
public:
    enum class Reason {
        // The keyring answered with an error.
        Failed,
        // No keyring service is supported on this system.
        Unsupported,
        // The keyring did not answer in time.
        NoAnswer,
        // The keyring was not asked: it has not answered since it last failed
        // so, and its retry interval has not passed.
        NotAsked
    };

    explicit KeyringException(const std::string& what, Reason reason = Reason::Failed)
        : std::runtime_error(what)
        , m_reason(reason)
    { }

    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

// The keyring could not be reached: it did not answer in time, has not
// answered since it last fell silent, or no keyring service exists.
class KeyringUnavailableException : public KeyringException
{
public:
    using KeyringException::KeyringException;
};

// The OS keyring: secrets stored under a service and an account name. Every
// operation is blocking and bounded in time; failures throw KeyringException.
class Keyring
{
public:
    virtual ~Keyring() = default;

    // The secret of (service, account), or nothing when there is no entry.
    virtual std::optional<QString> read(const QString& service, const QString& account) = 0;
    // Stores the secret, replacing an earlier one.
    virtual void write(const QString& service, const QString& account, const QString& secret) = 0;
    // Removes the entry; removing a missing entry is not an error.
    virtual void remove(const QString& service, const QString& account) = 0;
};

} // namespace orvanta::preferences
