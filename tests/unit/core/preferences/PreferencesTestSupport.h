#pragma once

#include "preferences/Keyring.h"
#include "preferences/PreferencesEnvironment.h"

#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>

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
