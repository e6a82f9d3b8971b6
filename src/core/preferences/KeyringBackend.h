#pragma once

#include <QtCore/QString>
#include <functional>

namespace orvanta::preferences {

// One keyring operation.
struct KeyringRequest
{
    enum class Kind { Read, Write, Remove };

    Kind kind = Kind::Read;
    QString service;
    QString account;
    // The secret to store (Write only).
    QString secret;
};

// How a keyring operation ended.
struct KeyringReply
{
    enum class Status {
        Ok,
        // Read or Remove of an entry that does not exist.
        NotFound,
        // No keyring service can be reached (none installed, none running).
        Unavailable,
        // The keyring answered with an error (access refused, locked, ...).
        Failed
    };

    Status status = Status::Failed;
    // The stored secret (Read with Ok).
    QString secret;
    QString error;
    // Unavailable because no keyring service is supported here at all.
    bool unsupported = false;
};

// The asynchronous side of a keyring. It lives on the keyring's own thread:
// it is made, called and destroyed there only. An operation answers through
// `done`, on that thread, at most once: soon, late or never.
class KeyringBackend
{
public:
    using Done = std::function<void(const KeyringReply&)>;

    virtual ~KeyringBackend() = default;

    virtual void start(const KeyringRequest& request, Done done) = 0;
};

} // namespace orvanta::preferences
