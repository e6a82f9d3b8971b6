// The first start with the dev cluster's definitions: `scripts/dev-cluster
// seed` writes the kit's PLAINTEXT and SASL_SSL listeners to a seed file, the
// application imports it while it has no cluster definitions, and the user
// connects to the SASL_SSL one (SASL PLAIN over TLS with the kit's trust
// store) from the tool bar; both name the kit's Schema Registry.

#include "e2e/support/AppHarness.h"
#include "integration/support/KitEnvironment.h"
#include "logic/cluster/ClusterConfigService.h"
#include "logic/state/OrvantaStateManager.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace orvanta;
using orvanta::tests::e2e::AppHarness;

namespace {

const QString kPlaintextName = QStringLiteral("Dev cluster (PLAINTEXT)");
const QString kSaslSslName = QStringLiteral("Dev cluster (SASL_SSL)");

QStringList storedNames()
{
    QStringList names;
    const auto& clusters = AppHarness::store().getAllClusterConfigs();
    for (int i = 0; i < int(clusters.size()); ++i) {
        names << clusters.at(i).getClusterProperties().getName();
    }
    names.sort();
    return names;
}

} // namespace

class TestDevClusterSeed : public QObject
{
    Q_OBJECT

private:
    AppHarness m_app;
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString seed = AppHarness::writeDevClusterSeed(m_dir.path());
        QVERIFY(!seed.isEmpty());
        // It holds passwords in clear: readable by the owner alone.
        QCOMPARE(QFileInfo(seed).permissions()
                & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
            QFileDevice::Permissions());

        qputenv(logic::cluster::ClusterConfigService::kSeedVariable, seed.toLocal8Bit());
        QVERIFY(m_app.start());
        QVERIFY(AppHarness::waitFor([] { return AppHarness::store().getAllClusterConfigs().size() == 2; }));
    }

    // Both listeners are saved as definitions of their own; the passwords
    // go where the application keeps passwords, not into clusters.yml.
    void seededDefinitionsAreSaved()
    {
        QCOMPARE(storedNames(), QStringList({ kPlaintextName, kSaslSslName }));
        const auto& kit = tests::KitEnvironment::instance();
        QFile file(m_app.dataPath(QStringLiteral("data/config/clusters.yml")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains(kit.value(QStringLiteral("KAFKA_SASL_SSL")).toUtf8()));
        const QByteArray password = kit.value(QStringLiteral("KAFKA_PLAIN_PASSWORD")).toUtf8();
        QVERIFY(!password.isEmpty());
        QVERIFY(!text.contains(password));
        QVERIFY(m_app.keyringSecrets().join(u'\n').contains(QString::fromUtf8(password)));
        // Both name the dev cluster's Schema Registry.
        const QString registry = kit.value(QStringLiteral("SCHEMA_REGISTRY_URL"));
        QVERIFY(!registry.isEmpty());
        const auto& clusters = AppHarness::store().getAllClusterConfigs();
        for (int i = 0; i < int(clusters.size()); ++i) {
            const model::cluster::SchemaRegistrySecurity security
                = clusters.at(i).getClusterProperties().getConfluentSchemaRegistrySecurity();
            QCOMPARE(security.getSchemaRegistryUrl().value_or(QString()), registry);
            QVERIFY(security.isUseSchemaRegistry());
        }
    }

    void saslSslDefinitionConnects()
    {
        QVERIFY(AppHarness::connect(kSaslSslName, std::chrono::seconds(90)));
        QVERIFY(AppHarness::openSection(kSaslSslName, QStringLiteral("Topics")));
    }

    void plaintextDefinitionConnects()
    {
        QVERIFY(AppHarness::connect(kPlaintextName, std::chrono::seconds(90)));
        QVERIFY(AppHarness::openSection(kPlaintextName, QStringLiteral("Schema Registry")));
    }

    void cleanupTestCase()
    {
        qunsetenv(logic::cluster::ClusterConfigService::kSeedVariable);
        m_app.stop();
    }
};

QTEST_MAIN(TestDevClusterSeed)
#include "tst_DevClusterSeed.moc"
