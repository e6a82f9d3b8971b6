#include "logic/util/KeyringAvailability.h"

#include "common/logging/Logger.h"
#include "preferences/Keyring.h"
#include "preferences/QtKeychainKeyring.h"

#include <QtCore/QUuid>

namespace orvanta::logic::util {

bool KeyringAvailability::isKeyringAvailable(preferences::Keyring& keyring)
{
    const QString service = QStringLiteral("Orvanta");
    const QString account = QStringLiteral("keyringTest");
    const QString probe = QStringLiteral("probe-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto log = common::logging::logger("OS");
    try {
        keyring.write(service, account, probe);
    } catch (const std::exception&) {
        log->warn("Password storage in credential store failed.");
        return false;
    }
    try {
        if (keyring.read(service, account) != probe)
            return false;
        keyring.remove(service, account);
        return true;
    } catch (const std::exception&) {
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
