#pragma once

// A composition root of a kit test's own: the injector the application
// uses, on preferences of a temporary environment (its keyring is kept in
// memory) and with the per-user folders (XDG) in a temporary directory. The
// Kafka clients wait long, as a loaded kit needs; a page holds `pageSize`
// messages. Hand a stand-in dialog service to injector() before the first
// call of core().

#include "logic/injector/CoreServices.h"
#include "logic/injector/ServiceInjector.h"
#include "preferences/KafkaPreferences.h"
#include "preferences/OrvantaPreferences.h"
#include "unit/core/preferences/PreferencesTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <memory>

namespace orvanta::tests {

class KitInjector
{
public:
    explicit KitInjector(int pageSize)
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("cache"))));
        m_preferences = std::make_unique<preferences::OrvantaPreferences>(m_environment.environment);
        auto& kafka = m_preferences->getKafkaPreferences();
        kafka.setKafkaRequestTimeout(30000);
        kafka.setKafkaApiTimeout(30000);
        kafka.setKafkaPollTimeoutMs(1000);
        kafka.setKafkaMaxPageSize(500);
        kafka.setKafkaDefaultPageSize(pageSize);
        kafka.setSchemaRegConnectTimeout(3000);
        kafka.setSchemaRegReadTimeout(10000);
        m_injector = std::make_unique<logic::injector::ServiceInjector>(
            [this]() -> preferences::OrvantaPreferences& { return *m_preferences; });
    }

    bool isValid() const { return m_home.isValid(); }
    preferences::OrvantaPreferences& preferences() { return *m_preferences; }
    logic::injector::ServiceInjector& injector() { return *m_injector; }
    const logic::injector::CoreServices& core() { return m_injector->getCoreServices(); }

private:
    QTemporaryDir m_home;
    preferences::test::TestEnvironment m_environment;
    std::unique_ptr<preferences::OrvantaPreferences> m_preferences;
    // Goes first, before the preferences its services read.
    std::unique_ptr<logic::injector::ServiceInjector> m_injector;
};

} // namespace orvanta::tests
