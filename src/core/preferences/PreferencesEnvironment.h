#pragma once

#include <QtCore/QString>
#include <functional>
#include <memory>

namespace orvanta::preferences {

class Keyring;

// What the preferences store needs of its surroundings: where the settings
// live, the directories and names of the user and machine, and the keyring.
// forCurrentUser() fills it for the running program; tests fill it with
// temporary directories and a keyring stand-in.
struct PreferencesEnvironment
{
    // The settings file (INI format). Empty: the platform's per-user store
    // of the application ("com.velmorin" / "orvanta") in its native format.
    QString settingsFile;
    // Directory of the running executable (portable-mode files live here).
    QString binaryDirectory;
    // Per-user application directories ("config" and "ssl").
    QString clusterConfigDirectory;
    QString sslDirectory;
    QString homeDirectory;
    // The folder a file dialog starts in (Documents when present, else home).
    QString defaultFileChooserDirectory;
    QString userName;
    QString hostName;
    // True on Windows: a few defaults differ there.
    bool windows = false;
    // The OS keyring; may be null when the platform offers none.
    std::shared_ptr<Keyring> keyring;
    // Removes the user-added certificates from the application trust store
    // at the given path; empty until the trust store is wired in.
    std::function<void(const QString& truststorePath, bool acceptNonTrustedCerts)> clearCustomCertificates;

    // The environment of the running program.
    static PreferencesEnvironment forCurrentUser();
};

} // namespace orvanta::preferences
