#pragma once

#include "preferences/Keyring.h"
#include "preferences/KeyringBackend.h"
#include "preferences/PreferencesEnvironment.h"

#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace orvanta::preferences::test {

// A keyring in memory. While `failing` is set every call throws, as an
// unreachable keyring does. `changed` is called after each write or remove.
class InMemoryKeyring : public Keyring
{
public:
    std::optional<QString> read(const QString& service, const QString& account) override
    {
        ++calls;
        check();
        const auto it = entries.constFind(service + u'|' + account);
        if (it == entries.constEnd())
            return std::nullopt;
        return *it;
    }
    void write(const QString& service, const QString& account, const QString& secret) override
    {
        ++calls;
        check();
        entries.insert(service + u'|' + account, secret);
        if (changed)
            changed();
    }
    void remove(const QString& service, const QString& account) override
    {
        ++calls;
        check();
        entries.remove(service + u'|' + account);
        if (changed)
            changed();
    }

    QHash<QString, QString> entries;
    bool failing = false;
    int calls = 0;
    std::function<void()> changed;

private:
    void check() const
    {
        if (failing)
            throw KeyringException("No keyring service answers");
    }
};

// What a stand-in keyring backend holds and how it answers; shared between
// the test and the keyring thread.
struct StandInKeyringState
{
    std::mutex mutex;
    QHash<QString, QString> entries;
    // Operations started and answered.
    int started = 0;
    int answered = 0;
    // How long an operation takes; a silent keyring never answers.
    std::chrono::milliseconds delay { 0 };
    bool silent = false;
    // When set, every operation ends with this reply, as a keyring service
    // that is missing or refuses answers.
    std::optional<KeyringReply> failure;

    int startedCount()
    {
        std::lock_guard lock(mutex);
        return started;
    }
    int answeredCount()
    {
        std::lock_guard lock(mutex);
        return answered;
    }
    void answerAfter(std::chrono::milliseconds time, bool never = false)
    {
        std::lock_guard lock(mutex);
        delay = time;
        silent = never;
    }
};

// A keyring backend that answers after the state's delay, or never. Its
// timers belong to it: a backend that is gone answers nothing more.
class StandInKeyringBackend : public KeyringBackend
{
public:
    explicit StandInKeyringBackend(std::shared_ptr<StandInKeyringState> state)
        : m_state(std::move(state))
        , m_context(std::make_unique<QObject>())
    { }

    void start(const KeyringRequest& request, Done done) override
    {
        std::chrono::milliseconds delay;
        {
            std::lock_guard lock(m_state->mutex);
            ++m_state->started;
            if (m_state->silent)
                return;
            delay = m_state->delay;
        }
        QTimer::singleShot(delay, m_context.get(), [state = m_state, request, done] {
            KeyringReply reply { KeyringReply::Status::Ok, {}, {} };
            {
                std::lock_guard lock(state->mutex);
                ++state->answered;
                const QString key = request.service + u'|' + request.account;
                if (state->failure)
                    reply = *state->failure;
                else if (request.kind == KeyringRequest::Kind::Read) {
                    if (state->entries.contains(key))
                        reply.secret = state->entries.value(key);
                    else
                        reply.status = KeyringReply::Status::NotFound;
                } else if (request.kind == KeyringRequest::Kind::Write) {
                    state->entries.insert(key, request.secret);
                } else if (state->entries.remove(key) == 0) {
                    reply.status = KeyringReply::Status::NotFound;
                }
            }
            done(reply);
        });
    }

private:
    std::shared_ptr<StandInKeyringState> m_state;
    std::unique_ptr<QObject> m_context;
};

// Temporary directories for the settings file, the executable's folder and
// the per-user directories.
struct TestEnvironment
{
    TestEnvironment()
    {
        QDir root(dir.path());
        for (const char* name : { "bin", "home", "home/Documents", "config", "ssl" })
            root.mkpath(QString::fromLatin1(name));
        environment.settingsFile = root.filePath(QStringLiteral("settings.ini"));
        environment.binaryDirectory = root.filePath(QStringLiteral("bin"));
        environment.homeDirectory = root.filePath(QStringLiteral("home"));
        environment.defaultFileChooserDirectory = root.filePath(QStringLiteral("home/Documents"));
        environment.clusterConfigDirectory = root.filePath(QStringLiteral("config"));
        environment.sslDirectory = root.filePath(QStringLiteral("ssl"));
        environment.userName = QStringLiteral("alice");
        environment.hostName = QStringLiteral("workstation");
        environment.keyring = keyring;
    }

    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }

    QTemporaryDir dir;
    std::shared_ptr<InMemoryKeyring> keyring = std::make_shared<InMemoryKeyring>();
    PreferencesEnvironment environment;
};

} // namespace orvanta::preferences::test
