#pragma once

#include "preferences/Keyring.h"
#include "preferences/KeyringBackend.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

class QObject;
class QThread;

namespace orvanta::preferences {

// A blocking keyring over an asynchronous backend that runs on a thread of
// its own with a running event loop. Each call waits at most the time-out
// for its answer; an operation that does not answer in time keeps running
// on the keyring thread, and its late answer ends there, where nothing
// waits for it any more.
//
// A keyring that did not answer (or has no service) is not asked again
// until it answers a late operation or the retry interval has passed: until
// then calls fail at once with KeyringUnavailableException.
//
// The calls may come from any thread but the keyring thread.
class KeyringOwner : public Keyring
{
public:
    using BackendFactory = std::function<std::unique_ptr<KeyringBackend>()>;

    static constexpr std::chrono::milliseconds kDefaultTimeout { 10000 };
    static constexpr std::chrono::milliseconds kDefaultRetryInterval { 120000 };
    // How long the destructor waits for operations that still run.
    static constexpr std::chrono::milliseconds kShutdownWait { 1000 };

    // The backend is made on the keyring thread when the first call comes.
    explicit KeyringOwner(BackendFactory factory, std::chrono::milliseconds timeout = kDefaultTimeout,
        std::chrono::milliseconds retryInterval = kDefaultRetryInterval);
    ~KeyringOwner() override;

    KeyringOwner(const KeyringOwner&) = delete;
    KeyringOwner& operator=(const KeyringOwner&) = delete;

    std::optional<QString> read(const QString& service, const QString& account) override;
    void write(const QString& service, const QString& account, const QString& secret) override;
    void remove(const QString& service, const QString& account) override;

    // False while the keyring is known not to answer.
    bool isAnswering() const;
    // Operations started and not yet answered (late ones included).
    int pendingOperations() const;

private:
    struct Shared;

    KeyringReply call(const KeyringRequest& request);
    void ensureThread();

    BackendFactory m_factory;
    std::chrono::milliseconds m_timeout;
    std::chrono::milliseconds m_retryInterval;
    std::shared_ptr<Shared> m_shared;
    std::mutex m_threadMutex;
    QThread* m_thread = nullptr;
    QObject* m_context = nullptr;
};

} // namespace orvanta::preferences
