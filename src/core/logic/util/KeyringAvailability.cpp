/*
 * Probes a credential store by a full round trip and turns the outcome into a bool, with the cause
 * of a caught failure going to the "OS" log. The overload without a parameter builds the OS
 * keyring and hands it to the one that does the work.
 */
#include "logic/util/KeyringAvailability.h"

#include "common/logging/Logger.h"
#include "preferences/Keyring.h"
#include "preferences/QtKeychainKeyring.h"

#include <QtCore/QUuid>

namespace orvanta::logic::util {

bool KeyringAvailability::isKeyringAvailable(preferences::Keyring& keyring)
{
    using Reason = preferences::KeyringException::Reason;
    const QString service = QStringLiteral("Orvanta");
    const QString account = QStringLiteral("keyringTest");
    // A fresh UUID for each run makes the text unique, so a value left by an earlier run cannot
    // pass for this one.
    const QString probe = QStringLiteral("probe-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto log = common::logging::logger("OS");
    try {
        keyring.write(service, account, probe);
        if (keyring.read(service, account) != probe)
            return false;
        keyring.remove(service, account);
        return true;
    } catch (const preferences::KeyringException& e) {
        switch (e.reason()) {
        case Reason::NotAsked:
            // Said when the keyring was last asked.
            break;
        case Reason::Unsupported:
            log->warn("Credential store not supported.");
            break;
        case Reason::Failed:
            log->warn("Password storage in credential store failed.");
            break;
        case Reason::NoAnswer:
            log->warn("Connection to credential store failed");
            break;
        }
        return false;
    } catch (const std::exception&) {
        // Other standard exceptions carry no reason, so they share the text of NoAnswer.
        log->warn("Connection to credential store failed");
        return false;
    }
}

bool KeyringAvailability::isKeyringAvailable()
{
    preferences::QtKeychainKeyring keyring;
    return isKeyringAvailable(keyring);
}

} // namespace orvanta::logic::util
