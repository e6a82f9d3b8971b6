#include "common/exception/VeFxException.h"
#include "logic/cluster/ClusterConfigService.h"
#include "preferences/KafkaPreferences.h"
#include "preferences/KeyringOwner.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/QtKeychainKeyring.h"
#include "pt/emitter/PollingSettings.h"
#include "unit/core/preferences/PreferencesTestSupport.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtTest/QTest>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <thread>

using orvanta::common::exception::VeFxException;
using orvanta::logic::cluster::ClusterConfigService;
using orvanta::model::cluster::ClusterContext;
using orvanta::preferences::KafkaPreferences;
using orvanta::preferences::KeyringOwner;
using orvanta::preferences::QtKeychainKeyring;
using orvanta::preferences::test::InMemoryKeyring;
using orvanta::preferences::test::StandInKeyringBackend;
using orvanta::preferences::test::StandInKeyringState;
using namespace std::chrono_literals;
using Operation = ClusterConfigService::Operation;

namespace {

// A missing file and an empty one both come back as empty bytes. Checks that a text is absent
// therefore stand beside one that finds something in the same file, or that reads it through the
// service.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Creates the folder first, since the config folder of a new fixture does not exist yet, and
// replaces whatever the file held. A failed QVERIFY in here leaves this helper and marks the test
// as failed, but the calling test goes on.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Without an id the context keeps the one it was constructed with. The bootstrap servers follow
// from the name, so "local" gets "local:9092" and clusters with different names differ in both.
ClusterContext cluster(const QString& name, const QString& id = QString())
{
    ClusterContext context;
    if (!id.isEmpty())
        context.setId(id);
    context.getClusterProperties().setName(name);
    context.getClusterProperties().setBootstrapServers(name + QStringLiteral(":9092"));
    return context;
}

QStringList names(const QList<ClusterContext>& clusters)
{
    QStringList result;
    for (const auto& context : clusters)
        result.append(context.getClusterProperties().getName());
    return result;
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// A service over temporary folders with an in-memory keyring.
struct Fixture
{
    // The third number, 1234, is the poll time-out that noFileThenSave() expects to find again in
    // the saved cluster. The reporter captures this, so a fixture has to stay where it was built.
    Fixture()
        : kafka(4000, 14000, 1234, 100, 500, 1500, 4000)
    {
        service = std::make_unique<ClusterConfigService>(
            QStringLiteral("9.9.9"), dir.filePath(QStringLiteral("bin")), configDir(), &kafka, keyring);
        service->setProblemReporter([this](const QString& problem) { problems.append(problem); });
    }

    // Two folder levels that do not exist at the start: a first save must create both, and
    // folderThatCannotBeMade() can block the path by putting a file at the upper one.
    QString configDir() const { return dir.filePath(QStringLiteral("config/sub")); }
    QString file() const { return service->getConfigFilePath(false); }

    QTemporaryDir dir;
    KafkaPreferences kafka;
    std::shared_ptr<InMemoryKeyring> keyring = std::make_shared<InMemoryKeyring>();
    // Declared after dir, kafka and keyring, so it is destroyed before them. It was given the
    // plain address of kafka, which must stay valid as long as the service is used.
    std::unique_ptr<ClusterConfigService> service;
    QStringList problems;
};

// One cluster with four secrets: the JAAS text, the two store passwords and the registry's user
// and password. Tests search for these values and also replace "secure", "c-1", "b:9093" and other
// parts by their text, so a change here has to be followed there.
const QByteArray kSecretCluster
    = "{ \"version\" : \"1.0\", \"clusters\" : [ { \"id\" : \"c-1\", \"clusterProperties\" : {\n"
      "  \"name\" : \"secure\", \"bootstrapServers\" : \"b:9093\",\n"
      "  \"security\" : { \"securityType\" : \"SASL_SSL\", \"jaasConfig\" : \"jaas-secret\", \"keystoreKeyType\" : "
      "\"JKS\",\n"
      "                 \"keystorePassword\" : \"ks-secret\", \"truststoreKeyType\" : \"P12\", \"truststorePassword\" "
      ": \"ts-secret\" },\n"
      "  \"confluentSchemaRegistrySecurity\" : { \"schemaRegistryUrl\" : \"https://sr\", \"keystoreKeyType\" : "
      "\"JKS\",\n"
      "                 \"truststoreKeyType\" : \"JKS\", \"basicAuthUserPass\" : \"user:sr-secret\", "
      "\"useSchemaRegistry\" : true } } } ] }";

// A service whose keyring runs on its own thread over a stand-in backend.
struct ThreadedKeyringFixture
{
    // The two durations go to the KeyringOwner unchanged. The default retry interval of one hour
    // outlasts any test here, so a keyring found silent is not asked again merely because time has
    // passed.
    explicit ThreadedKeyringFixture(
        std::chrono::milliseconds timeout, std::chrono::milliseconds retryInterval = std::chrono::hours(1))
        : kafka(4000, 14000, 1234, 100, 500, 1500, 4000)
    {
        // The factory captures this copy of the shared pointer and not the fixture, so the state
        // stays alive for a backend that is still busy when the fixture is gone.
        auto shared = state;
        keyring = std::make_shared<KeyringOwner>(
            [shared] { return std::make_unique<StandInKeyringBackend>(shared); }, timeout, retryInterval);
        service = std::make_unique<ClusterConfigService>(QStringLiteral("9.9.9"), dir.filePath(QStringLiteral("bin")),
            dir.filePath(QStringLiteral("config")), &kafka, keyring);
        service->setProblemReporter([this](const QString& problem) { problems.append(problem); });
        service->setNoticeReporter([this](const QString& notice) { notices.append(notice); });
    }

    QString file() const { return service->getConfigFilePath(false); }

    QTemporaryDir dir;
    KafkaPreferences kafka;
    std::shared_ptr<StandInKeyringState> state = std::make_shared<StandInKeyringState>();
    std::shared_ptr<KeyringOwner> keyring;
    std::unique_ptr<ClusterConfigService> service;
    QStringList problems;
    QStringList notices;
};

// The id equals the name, so a second call with the same name describes the same cluster. The
// delete calls rely on this: they build the context anew instead of keeping the saved one.
ClusterContext withPassword(const QString& name, const QString& password)
{
    ClusterContext context = cluster(name, name);
    context.getClusterProperties().security().setTruststorePassword(password);
    return context;
}

// The mask drops the file type and keeps the permission bits, so a regular file with mode 0600
// gives exactly 0600. The struct starts zeroed; for a missing file the result is meant to match no
// expected mode.
mode_t modeOf(const QString& path)
{
    struct stat st
    {
    };
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// The file's text with one replacement, as someone else might edit it.
void editFile(const QString& path, const QByteArray& from, const QByteArray& to)
{
    QByteArray text = readAll(path);
    // Without this check a fragment that no longer occurs would make the edit do nothing, and the
    // test would go on with an unchanged file.
    QVERIFY2(text.contains(from), from.constData());
    // Replaces every occurrence, so the fragment has to be specific enough to hit just the value
    // meant. The callers include the JSON quotes for that reason.
    text.replace(from, to);
    writeAll(path, text);
}

// Changes the file's first cluster definition as a text editor could.
void editDefinition(const QString& path, const std::function<void(orvanta::model::support::Json&)>& change)
{
    // The text is parsed and written anew, so after the edit the layout is no longer the service's
    // own. Only the first cluster can be changed this way, which suits tests that store a single
    // one.
    auto json = orvanta::model::support::Json::parse(readAll(path).toStdString());
    change(json["clusters"][0]["clusterProperties"]);
    writeAll(path, QByteArray::fromStdString(json.dump(2)));
}

} // namespace

// Tests build their own fixture with its own temporary folder, so they share no files or entries
// and can run alone or in any order.
class TestClusterConfigService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noFileThenSave()
    {
        Fixture f;
        // A missing file is the normal first start: an empty list and no problem reported. An
        // existing empty file is treated differently, see unreadableFileIsKeptAside_data().
        QVERIFY(f.service->getSavedClusterConfigs(false).isEmpty());
        QVERIFY(f.problems.isEmpty());
        auto context = cluster(QStringLiteral("local"), QStringLiteral("id-1"));
        // Zero is a setting of its own. The check of the text below makes sure that it is written
        // out and not left away as if it were unset.
        context.getClusterProperties().setPollingThrottleRate(0);
        const auto written = f.service->updateConfigFileWithClusterContext(false, context, Operation::SAVE);
        QCOMPARE(written.getVersion(), QStringLiteral("9.9.9"));
        QCOMPARE(written.getClusters()->size(), 1);
        // The caller did not set any polling settings; the service adds them to the clusters it
        // returns, with the time-out taken from the Kafka preferences.
        QVERIFY(written.getClusters()->first().getPollingSettings() != nullptr);
        QCOMPARE(written.getClusters()->first().getPollingSettings()->getPollTimeout().count(), 1234);

        const QByteArray text = readAll(f.file());
        // Compares bytes and not parsed JSON, so the indent, the spaces around the colons and the
        // order of the properties are part of what is fixed here.
        QVERIFY2(text.startsWith("{\n  \"version\" : \"9.9.9\",\n  \"clusters\" : [ {\n    \"id\" : \"id-1\",\n"
                                 "    \"clusterProperties\" : {\n      \"defaultKeySerde\" : \"String (raw)\",\n"),
            text.constData());
        QVERIFY(text.contains("\"pollingThrottleRate\" : 0,\n      \"name\" : \"local\","));
        QVERIFY(text.endsWith("  } ]\n}\n"));
        QVERIFY(!text.contains("secretsInKeyring"));

        const auto loaded = f.service->getSavedClusterConfigs(false);
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first().getId(), QStringLiteral("id-1"));
        QCOMPARE(loaded.first().getClusterProperties(), context.getClusterProperties());
    }

    void builtFromThePreferences()
    {
        orvanta::preferences::test::TestEnvironment env;
        orvanta::preferences::OrvantaPreferences prefs(env.environment);
        // Set before the service is built. The value 777 must come out of the saved cluster's
        // polling settings, which shows that the service works with these preferences and not with
        // defaults.
        prefs.getKafkaPreferences().setKafkaPollTimeoutMs(777);
        auto service = ClusterConfigService::forPreferences(prefs, QStringLiteral("2.0"));
        // The portable flag selects the folder: false leads to the config folder, true to the bin
        // folder, with the same file name in both.
        QCOMPARE(service->getConfigFilePath(false), env.path(QStringLiteral("config/clusters.yml")));
        QCOMPARE(service->getConfigFilePath(true), env.path(QStringLiteral("bin/clusters.yml")));
        const auto written = service->updateConfigFileWithClusterContext(
            false, cluster(QStringLiteral("p"), QStringLiteral("p")), Operation::SAVE);
        QCOMPARE(written.getClusters()->first().getPollingSettings()->getPollTimeout().count(), 777);
    }

    void emptyListFormat()
    {
        Fixture f;
        auto context = cluster(QStringLiteral("x"), QStringLiteral("only"));
        f.service->updateConfigFileWithClusterContext(false, context, Operation::SAVE);
        f.service->updateConfigFileWithClusterContext(false, context, Operation::DELETE);
        // Deleting the last cluster keeps the file and writes an empty list, with the space inside
        // the brackets.
        QCOMPARE(readAll(f.file()), QByteArray("{\n  \"version\" : \"9.9.9\",\n  \"clusters\" : [ ]\n}\n"));
        // The backup keeps the content before the last change.
        QVERIFY(readAll(f.file() + QStringLiteral(".bak")).contains("\"only\""));
    }

    void saveAndDeleteRules()
    {
        Fixture f;
        // The id "a" occurs twice on purpose, around "b", so that the tests below can tell
        // replacing in place from removing and appending. The old version text is overwritten by
        // the service's own at the first save.
        writeAll(f.file(),
            "{\"version\":\"old\",\"clusters\":[{\"id\":\"a\",\"clusterProperties\":{\"name\":\"A1\"}},\n"
            "               "
            "{\"id\":\"b\",\"clusterProperties\":{\"name\":\"B\"}},{\"id\":\"a\",\"clusterProperties\":{\"name\":"
            "\"A2\"}}]}");
        // Both entries of a doubled id are replaced in place.
        auto a = cluster(QStringLiteral("A-new"), QStringLiteral("a"));
        auto written = f.service->updateConfigFileWithClusterContext(false, a, Operation::SAVE);
        QCOMPARE(names(*written.getClusters()), (QStringList { "A-new", "B", "A-new" }));
        QCOMPARE(written.getVersion(), QStringLiteral("9.9.9"));
        // A new id is appended.
        written = f.service->updateConfigFileWithClusterContext(
            false, cluster(QStringLiteral("C"), QStringLiteral("c")), Operation::SAVE);
        QCOMPARE(names(*written.getClusters()), (QStringList { "A-new", "B", "A-new", "C" }));
        // Deleting an unknown id keeps the clusters.
        written = f.service->updateConfigFileWithClusterContext(
            false, cluster(QStringLiteral("Z"), QStringLiteral("z")), Operation::DELETE);
        QCOMPARE(written.getClusters()->size(), 4);
        // Removes all entries with the id: of A-new, B, A-new and C, the first and the third go,
        // and B and C stay in their order.
        written = f.service->updateConfigFileWithClusterContext(false, a, Operation::DELETE);
        QCOMPARE(names(f.service->getSavedClusterConfigs(false)), (QStringList { "B", "C" }));
        QVERIFY(f.problems.isEmpty());
    }

    void unknownPropertiesAreIgnored()
    {
        Fixture f;
        // Places a field the model does not know at several levels: the root, the properties and
        // the security object. Skipping them must not cost the known fields next to them, such as
        // the name and the security type.
        writeAll(f.file(),
            "{\"version\":\"1\",\"extra\":{\"x\":1},\"clusters\":[{\"id\":\"a\",\"idName\":\"a:n\",\"pollingSettings\":"
            "{},\n"
            "               \"successfulConnect\":true,\"clusterProperties\":{\"name\":\"n\",\"future\":[1,2],\n"
            "               \"security\":{\"securityType\":\"SSL\",\"newField\":\"x\"}}}]}");
        const auto loaded = f.service->getSavedClusterConfigs(false);
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first().getClusterProperties().getName(), QStringLiteral("n"));
        QCOMPARE(loaded.first().getClusterProperties().getSecurity().getSecurityType(),
            orvanta::model::kafka::enums::BrokerSecurityType::SSL);
        // The file says true, but the loaded cluster starts with false: whether a connection
        // succeeded is not taken over from the file.
        QVERIFY(!loaded.first().getSuccessfulConnect()->get());
        QVERIFY(f.problems.isEmpty());
    }

    void legacyArrayIsMigrated()
    {
        Fixture f;
        // The older format is a bare array without a version around it. The white space in front
        // of the bracket is there so that telling the formats apart cannot rest on the very first
        // byte.
        const QByteArray legacy = "  \n[ {\"id\":\"x\",\"clusterProperties\":{\"name\":\"first\"}},"
                                  " {\"id\":\"y\",\"clusterProperties\":{\"name\":\"second\"}} ]\n ";
        writeAll(f.file(), legacy);
        const auto loaded = f.service->getSavedClusterConfigs(false);
        QCOMPARE(names(loaded), (QStringList { "first", "second" }));
        // Loading alone has already rewritten the file. The backup must hold the old text byte for
        // byte, outer white space included.
        QCOMPARE(readAll(f.file() + QStringLiteral(".bak")), legacy);
        const QByteArray now = readAll(f.file());
        QVERIFY(now.startsWith("{\n  \"version\" : \"9.9.9\","));
        // This second load reads the migrated file, so it shows that the new format still holds
        // both clusters in order.
        QCOMPARE(names(f.service->getSavedClusterConfigs(false)), (QStringList { "first", "second" }));
    }

    // Every row is a file that exists but cannot be taken as a list of clusters. One bad value is
    // enough to refuse the whole file, as in the rows where just a name, a null or a security type
    // is wrong.
    void unreadableFileIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("malformed") << QByteArray("{\"version\":\"1\",\"clusters\":[ {\"id\":\"x\" ");
        // Apart from the two bytes in the version text this would be a valid file with an empty
        // list, so the row fails on the encoding alone.
        QTest::newRow("not UTF-8") << QByteArray("{\"version\":\"\xff\xfe\",\"clusters\":[]}");
        QTest::newRow("no cluster list") << QByteArray("{\"version\":\"1\"}");
        QTest::newRow("null cluster list") << QByteArray("{\"version\":\"1\",\"clusters\":null}");
        QTest::newRow("wrong type") << QByteArray("{\"clusters\":[{\"id\":\"x\",\"clusterProperties\":{\"name\":5}}]}");
        QTest::newRow("null required") << QByteArray(
            "{\"clusters\":[{\"id\":\"x\",\"clusterProperties\":{\"bootstrapServers\":null}}]}");
        QTest::newRow("unknown constant")
            << QByteArray("{\"clusters\":[{\"clusterProperties\":{\"security\":{\"securityType\":\"TLS\"}}}]}");
        // Starts like the older array format, but its id is a number. A failed migration must end
        // like any other unreadable file and not leave a half-converted one.
        QTest::newRow("legacy that does not parse") << QByteArray("[ {\"id\": 5} ]");
        QTest::newRow("array of numbers") << QByteArray("[1, 2]");
    }

    void unreadableFileIsKeptAside()
    {
        QFETCH(QByteArray, content);
        Fixture f;
        writeAll(f.file(), content);
        // A backup that is already there shows whether the service overwrites it while dealing
        // with the unreadable file.
        writeAll(f.file() + QStringLiteral(".bak"), "previous good file");
        QVERIFY(f.service->getSavedClusterConfigs(false).isEmpty());
        QCOMPARE(f.problems.size(), 1);
        QVERIFY(f.problems.first().contains(QStringLiteral("could not be read")));
        // The file is moved and not copied: the usual path is free afterwards, and the content is
        // found once under a name that begins with "clusters.yml.unreadable-".
        QVERIFY(!QFile::exists(f.file()));
        const QStringList aside = filesIn(f.configDir()).filter(QStringLiteral("clusters.yml.unreadable-"));
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readAll(QDir(f.configDir()).filePath(aside.first())), content);

        // The next save neither touches the kept file nor the backup.
        f.service->updateConfigFileWithClusterContext(
            false, cluster(QStringLiteral("new"), QStringLiteral("n")), Operation::SAVE);
        QCOMPARE(readAll(QDir(f.configDir()).filePath(aside.first())), content);
        // With the unreadable file out of the way the save finds nothing at the usual path to back
        // up, so the last good backup survives.
        QCOMPARE(readAll(f.file() + QStringLiteral(".bak")), QByteArray("previous good file"));
        QCOMPARE(names(f.service->getSavedClusterConfigs(false)), QStringList { "new" });
    }

    void secretsGoToTheKeyring()
    {
        Fixture f;
        writeAll(f.file(), kSecretCluster);
        // Secrets in clear in a file are read as before.
        auto loaded = f.service->getSavedClusterConfigs(false);
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first().getClusterProperties().getSecurity().getJaasConfig(), QStringLiteral("jaas-secret"));

        // The next save moves them to the keyring.
        auto context = loaded.first();
        context.getClusterProperties().setBootstrapServers(QStringLiteral("b:9094"));
        // The bootstrap servers were changed as well, so the same save has to write a new
        // definition and move the passwords out of the text.
        f.service->updateConfigFileWithClusterContext(false, context, Operation::SAVE);
        const QByteArray text = readAll(f.file());
        for (const char* secret : { "jaas-secret", "ks-secret", "ts-secret", "sr-secret" })
            QVERIFY2(!text.contains(secret), secret);
        // This flag is what remains of the passwords in the file. It tells the next load that the
        // keyring has an entry for the cluster.
        QVERIFY(text.contains("\"secretsInKeyring\" : true"));
        QVERIFY(text.contains("\"schemaRegistryUrl\" : \"https://sr\""));
        // All four secrets of the cluster share one entry, so they are stored and removed
        // together.
        QCOMPARE(f.keyring->entries.size(), 1);

        loaded = f.service->getSavedClusterConfigs(false);
        // The caller sees no difference to passwords held in the file: the load puts the values of
        // the entry back into the definition.
        const auto& security = loaded.first().getClusterProperties().getSecurity();
        QCOMPARE(security.getJaasConfig(), QStringLiteral("jaas-secret"));
        QCOMPARE(security.getKeystorePassword(), QStringLiteral("ks-secret"));
        QCOMPARE(security.getTruststorePassword(), QStringLiteral("ts-secret"));
        QCOMPARE(loaded.first().getClusterProperties().getConfluentSchemaRegistrySecurity().getBasicAuthUserPass(),
            QStringLiteral("user:sr-secret"));
        QCOMPARE(loaded.first().getClusterProperties().getBootstrapServers(), QStringLiteral("b:9094"));

        // Clearing the passwords removes the entry; setting one adds it again.
        auto cleared = loaded.first();
        // Works on a copy, so loaded.first() still holds the passwords and can be saved again
        // below to bring the entry back.
        cleared.getClusterProperties().security().setJaasConfig(std::nullopt);
        cleared.getClusterProperties().security().setKeystorePassword(std::nullopt);
        cleared.getClusterProperties().security().setTruststorePassword(std::nullopt);
        // The fourth and last secret. Now that none is left, both the keyring entry and the flag
        // in the file have to disappear; a flag without an entry would point to nothing.
        cleared.getClusterProperties().confluentSchemaRegistrySecurity().setBasicAuthUserPass(std::nullopt);
        f.service->updateConfigFileWithClusterContext(false, cleared, Operation::SAVE);
        QVERIFY(f.keyring->entries.isEmpty());
        QVERIFY(!readAll(f.file()).contains("secretsInKeyring"));
        f.service->updateConfigFileWithClusterContext(false, loaded.first(), Operation::SAVE);
        QCOMPARE(f.keyring->entries.size(), 1);

        // Deleting the cluster removes its keyring entry.
        f.service->updateConfigFileWithClusterContext(false, loaded.first(), Operation::DELETE);
        QVERIFY(f.keyring->entries.isEmpty());
    }

    // A row replaces one piece of the saved file's text. The column given says whether the
    // passwords must still be handed out afterwards.
    void secretsGoOnlyToTheDefinitionTheyWereSavedFor_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<bool>("given");
        QTest::newRow("bootstrap servers") << QByteArray("\"b:9093\"") << QByteArray("\"evil:9093\"") << false;
        // Adding a server counts as a change although the old one is still listed, because the
        // passwords would then reach the new one as well.
        QTest::newRow("one more bootstrap server")
            << QByteArray("\"b:9093\"") << QByteArray("\"b:9093,evil:9093\"") << false;
        QTest::newRow("security type") << QByteArray("\"SASL_SSL\"") << QByteArray("\"SASL_PLAINTEXT\"") << false;
        QTest::newRow("registry address") << QByteArray("\"https://sr\"") << QByteArray("\"http://evil\"") << false;
        // The control row: the name is not bound, so it shows that an edit as such does not
        // withhold the passwords.
        QTest::newRow("the name (control)") << QByteArray("\"secure\"") << QByteArray("\"renamed\"") << true;
    }

    void secretsGoOnlyToTheDefinitionTheyWereSavedFor()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(bool, given);
        Fixture f;
        writeAll(f.file(), kSecretCluster);
        const ClusterContext saved = f.service->getSavedClusterConfigs(false).first();
        f.service->updateConfigFileWithClusterContext(false, saved, Operation::SAVE);
        // Makes sure the passwords have really left the file; otherwise the load after the edit
        // could take them from the text and prove nothing about the keyring.
        QVERIFY(!readAll(f.file()).contains("jaas-secret"));
        QVERIFY(f.problems.isEmpty());

        // Someone who can write the file keeps the id and changes the rest.
        editFile(f.file(), from, to);
        const auto loaded = f.service->getSavedClusterConfigs(false);
        QCOMPARE(loaded.size(), 1);
        const auto& security = loaded.first().getClusterProperties().getSecurity();
        const auto& registry = loaded.first().getClusterProperties().getConfluentSchemaRegistrySecurity();
        if (given) {
            QCOMPARE(security.getJaasConfig(), QStringLiteral("jaas-secret"));
            QVERIFY(f.problems.isEmpty());
            return;
        }
        // All four are withheld together, whichever single piece was changed. The cluster itself
        // is still loaded.
        for (const auto& secret : { security.getJaasConfig(), security.getKeystorePassword(),
                 security.getTruststorePassword(), registry.getBasicAuthUserPass() })
            QVERIFY(!secret.has_value());
        QCOMPARE(f.problems.size(), 1);
        QVERIFY(f.problems.first().contains(QStringLiteral("enter its passwords again")));
        // Reported once per run, and the entry stays for the definition it
        // was saved with: a save of another cluster keeps naming it.
        f.service->updateConfigFileWithClusterContext(
            false, cluster(QStringLiteral("other"), QStringLiteral("o")), Operation::SAVE);
        // The save of the other cluster has read the changed definition again, but the count stays
        // at one because the problem was already told.
        QCOMPARE(f.problems.size(), 1);
        QVERIFY(readAll(f.file()).contains("\"secretsInKeyring\" : true"));
        // Undoing the edit brings the passwords back, which shows that withholding them has left
        // the keyring entry as it was.
        editFile(f.file(), to, from);
        QCOMPARE(f.service->getSavedClusterConfigs(false).first().getClusterProperties().getSecurity().getJaasConfig(),
            QStringLiteral("jaas-secret"));

        // A change through the program binds them anew.
        editFile(f.file(), from, to);
        // Loaded without passwords, since the definition does not match. Setting one and saving is
        // a change made through the service, so the entry is now bound to the definition with the
        // changed piece.
        ClusterContext changed = f.service->getSavedClusterConfigs(false).first();
        changed.getClusterProperties().security().setJaasConfig(QStringLiteral("new-jaas"));
        f.service->updateConfigFileWithClusterContext(false, changed, Operation::SAVE);
        // The entry was replaced and not joined by a second one.
        QCOMPARE(f.keyring->entries.size(), 1);
        QCOMPARE(f.service->getSavedClusterConfigs(false).first().getClusterProperties().getSecurity().getJaasConfig(),
            QStringLiteral("new-jaas"));
    }

    void aDefinitionChangedThroughTheProgramKeepsItsSecrets()
    {
        Fixture f;
        writeAll(f.file(), kSecretCluster);
        ClusterContext context = f.service->getSavedClusterConfigs(false).first();
        f.service->updateConfigFileWithClusterContext(false, context, Operation::SAVE);
        // The context still carries the passwords from the first load. The changes cover the
        // servers, the security type and the registry address, which, edited in the file instead,
        // would each have withheld them.
        context.getClusterProperties().setBootstrapServers(QStringLiteral("moved:9093"));
        context.getClusterProperties().security().setSecurityType(
            orvanta::model::kafka::enums::BrokerSecurityType::SSL);
        context.getClusterProperties().confluentSchemaRegistrySecurity().setSchemaRegistryUrl(
            QStringLiteral("https://sr2"));
        // The definition and the passwords arrive together here, so the save binds them to each
        // other anew, and the load below gets them without a problem being reported.
        f.service->updateConfigFileWithClusterContext(false, context, Operation::SAVE);
        const auto loaded = f.service->getSavedClusterConfigs(false).first();
        QCOMPARE(loaded.getClusterProperties().getSecurity().getJaasConfig(), QStringLiteral("jaas-secret"));
        QCOMPARE(loaded.getClusterProperties().getConfluentSchemaRegistrySecurity().getBasicAuthUserPass(),
            QStringLiteral("user:sr-secret"));
        QCOMPARE(f.keyring->entries.size(), 1);
        QVERIFY(f.problems.isEmpty());
    }

    // An entry of an earlier build: without a binding, or bound to the
    // servers, the security type and the registry's address alone. It keeps
    // its passwords while those match and is bound to the whole definition
    // at that load.
    void anEntryOfAnEarlierBuildIsBoundAtItsFirstLoad_data()
    {
        // The combination without a binding but with changed servers has no row: with nothing to
        // compare, such a change could not be noticed.
        QTest::addColumn<bool>("bound");
        QTest::addColumn<bool>("serversChanged");
        QTest::newRow("no binding") << false << false;
        QTest::newRow("bound to the servers alone") << true << false;
        QTest::newRow("bound to the servers alone, servers changed") << true << true;
    }

    void anEntryOfAnEarlierBuildIsBoundAtItsFirstLoad()
    {
        QFETCH(bool, bound);
        QFETCH(bool, serversChanged);
        Fixture f;
        writeAll(f.file(), kSecretCluster);
        f.service->updateConfigFileWithClusterContext(
            false, f.service->getSavedClusterConfigs(false).first(), Operation::SAVE);
        // The entry as an earlier build wrote it.
        QCOMPARE(f.keyring->entries.size(), 1);
        // The single account the save created. Its value is a JSON object with the secrets and,
        // under "boundTo", a hash of the definition they belong to.
        const QString account = f.keyring->entries.keys().first();
        auto secrets = orvanta::model::support::Json::parse(f.keyring->entries.value(account).toStdString());
        QVERIFY(secrets.contains("boundTo"));
        secrets.erase("boundTo");
        if (bound) {
            // The older binding: the servers, the security type and the registry address as a
            // compact JSON array, hashed with SHA-256 and written in hex. The order of the three
            // and the exact dump matter, because any other text gives another hash.
            const auto parts = orvanta::model::support::Json::array({ "b:9093", "SASL_SSL", "https://sr" });
            secrets["boundTo"]
                = QCryptographicHash::hash(QByteArray::fromStdString(parts.dump()), QCryptographicHash::Sha256)
                      .toHex()
                      .toStdString();
        }
        f.keyring->entries.insert(account, QString::fromStdString(secrets.dump()));

        // A second fixture stands for the newer program's first start: it gets the same entries
        // and the same file, but a service that has seen neither.
        Fixture later;
        later.keyring->entries = f.keyring->entries;
        writeAll(later.file(), readAll(f.file()));
        if (serversChanged)
            editFile(later.file(), "\"b:9093\"", "\"evil:9093\"");
        // Each call is a new load and may change the keyring entry, so the order of the calls and
        // the checks between them matters.
        const auto jaas = [&later] {
            return later.service->getSavedClusterConfigs(false)
                .first()
                .getClusterProperties()
                .getSecurity()
                .getJaasConfig();
        };
        if (serversChanged) {
            QVERIFY(!jaas().has_value());
            QCOMPARE(later.problems.size(), 1);
            // On a mismatch the entry must stay exactly as it was. Binding it to the changed
            // servers here would release the passwords at the next load.
            QCOMPARE(later.keyring->entries.value(account), f.keyring->entries.value(account));
            return;
        }
        QCOMPARE(jaas(), QStringLiteral("jaas-secret"));
        QVERIFY(later.keyring->entries.value(account).contains("boundTo"));
        // In the row that was bound before, "boundTo" was there from the start; the changed value
        // is what shows that the load has bound the entry anew.
        QVERIFY(later.keyring->entries.value(account) != f.keyring->entries.value(account));
        QVERIFY(later.problems.isEmpty());
        // From then on it is bound like any other, to the whole definition.
        editDefinition(later.file(),
            [](orvanta::model::support::Json& properties) { properties["security"]["saslType"] = "SCRAM-SHA-256"; });
        // The SASL type was not among the three parts of the older binding. That its change
        // withholds the passwords proves the entry is now bound to more than those.
        QVERIFY(!jaas().has_value());
    }

    // Every setting that decides where the passwords go or whom they reach is
    // bound with them: a change behind the program's back withholds them.
    void secretsAreBoundToEverySettingTheyDependOn_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("field");
        // Holds JSON text and not a plain string, so false and true arrive as booleans while the
        // paths carry their own quotes.
        QTest::addColumn<QByteArray>("value");
        const QString cluster = QStringLiteral("security");
        const QString registry = QStringLiteral("confluentSchemaRegistrySecurity");
        QTest::newRow("SASL mechanism") << cluster << "saslType" << QByteArray("\"SCRAM-SHA-512\"");
        QTest::newRow("host-name check off") << cluster << "validateSslEndpointHostname" << QByteArray("false");
        QTest::newRow("key store") << cluster << "keystoreLocation" << QByteArray("\"/tmp/other-ks.jks\"");
        QTest::newRow("trust store") << cluster << "truststoreLocation" << QByteArray("\"/tmp/other-ts.p12\"");
        QTest::newRow("registry host-name check off")
            << registry << "validateSslEndpointHostname" << QByteArray("false");
        QTest::newRow("registry key store") << registry << "keystoreLocation" << QByteArray("\"/tmp/sr-ks.jks\"");
        QTest::newRow("registry trust store") << registry << "truststoreLocation" << QByteArray("\"/tmp/sr-ts.jks\"");
        QTest::newRow("registry through the proxy") << registry << "useProxyIfConfigured" << QByteArray("true");
    }

    void secretsAreBoundToEverySettingTheyDependOn()
    {
        QFETCH(QString, object);
        QFETCH(QString, field);
        QFETCH(QByteArray, value);
        Fixture f;
        writeAll(f.file(), kSecretCluster);
        f.service->updateConfigFileWithClusterContext(
            false, f.service->getSavedClusterConfigs(false).first(), Operation::SAVE);
        // The passwords must be in the keyring before the edit; only then does the load have to
        // decide whether to hand them out.
        QVERIFY(!readAll(f.file()).contains("jaas-secret"));

        editDefinition(f.file(), [&](orvanta::model::support::Json& properties) {
            properties[object.toStdString()][field.toStdString()]
                = orvanta::model::support::Json::parse(value.toStdString());
        });
        const auto loaded = f.service->getSavedClusterConfigs(false);
        QCOMPARE(loaded.size(), 1);
        // Both groups are checked in all rows: a change in the registry's settings also withholds
        // the broker's passwords and the other way round, because one binding covers the whole
        // entry.
        QVERIFY(!loaded.first().getClusterProperties().getSecurity().getJaasConfig().has_value());
        QVERIFY(!loaded.first().getClusterProperties().getConfluentSchemaRegistrySecurity().getBasicAuthUserPass());
        QCOMPARE(f.problems.size(), 1);
        QVERIFY(f.problems.first().contains(QStringLiteral("enter its passwords again")));
    }

    void theFileAndItsBackupAreOwnerOnly_data()
    {
        QTest::addColumn<bool>("portable");
        // The mode the file has before the first save; -1 stands for no file at all.
        QTest::addColumn<int>("before");
        QTest::newRow("new file") << false << -1;
        QTest::newRow("file left 0664 by an earlier build") << false << 0664;
        QTest::newRow("portable, file left 0644") << true << 0644;
    }

    void theFileAndItsBackupAreOwnerOnly()
    {
        QFETCH(bool, portable);
        QFETCH(int, before);
        Fixture f;
        const QString path = f.service->getConfigFilePath(portable);
        if (before >= 0) {
            writeAll(path, "{ \"version\" : \"1\", \"clusters\" : [ ] }");
            // The file's mode is brought to the exact value by chmod, which the umask does not
            // influence. The file then has wider rights than the service may leave it with.
            QFile::setPermissions(path, QFileDevice::Permissions());
            ::chmod(QFile::encodeName(path).constData(), mode_t(before));
        }
        // This umask lets the group keep its read and write bits, so a file created with the usual
        // mode would become 0664. Reaching 0600 thus needs the service's own doing. The umask
        // belongs to the whole process and is set back after the saves.
        const mode_t saved = ::umask(002);
        // A cluster without secrets: the file still names the user's hosts.
        f.service->updateConfigFileWithClusterContext(
            portable, cluster(QStringLiteral("plain"), QStringLiteral("p")), Operation::SAVE);
        // In the row with a new file the first save has nothing to back up. This second one
        // creates the backup whose mode is checked below.
        f.service->updateConfigFileWithClusterContext(
            portable, cluster(QStringLiteral("second"), QStringLiteral("s")), Operation::SAVE);
        ::umask(saved);
        // The exact comparison covers both a file created by the service and one that was there
        // before with wider rights.
        QCOMPARE(modeOf(path), mode_t(0600));
        QCOMPARE(modeOf(path + QStringLiteral(".bak")), mode_t(0600));
    }

    void noCopyHoldsADeletedClustersSecrets_data()
    {
        // The two flags choose where the passwords live: in the keyring, or in the file because
        // the keyring fails or the portable mode is used.
        QTest::addColumn<bool>("portable");
        QTest::addColumn<bool>("keyringFails");
        QTest::newRow("keyring") << false << false;
        QTest::newRow("no keyring: secrets in the file") << false << true;
        QTest::newRow("portable: secrets in the file") << true << false;
    }

    void noCopyHoldsADeletedClustersSecrets()
    {
        QFETCH(bool, portable);
        QFETCH(bool, keyringFails);
        Fixture f;
        // Set before the first save, so that in this row the passwords are in the file from the
        // beginning.
        f.keyring->failing = keyringFails;
        auto gone = cluster(QStringLiteral("gone"), QStringLiteral("g"));
        gone.getClusterProperties().security().setJaasConfig(QStringLiteral("gone-jaas"));
        gone.getClusterProperties().security().setTruststorePassword(QStringLiteral("gone-ts"));
        gone.getClusterProperties().confluentSchemaRegistrySecurity().setSchemaRegistryUrl(
            QStringLiteral("https://sr"));
        gone.getClusterProperties().confluentSchemaRegistrySecurity().setBasicAuthUserPass(
            QStringLiteral("u:gone-basic"));
        auto kept = withPassword(QStringLiteral("kept"), QStringLiteral("kept-ts"));
        f.service->updateConfigFileWithClusterContext(portable, gone, Operation::SAVE);
        // Where passwords live in the file, the file and the backup made by this save both hold
        // the first cluster with them. The delete below therefore has more than one copy to clear.
        f.service->updateConfigFileWithClusterContext(portable, kept, Operation::SAVE);
        const QString path = f.service->getConfigFilePath(portable);
        // Confirms the starting point of the two rows with passwords in the file; otherwise the
        // search after the delete could succeed without anything having been removed.
        if (portable || keyringFails)
            QVERIFY(readAll(path).contains("gone-jaas"));

        f.service->updateConfigFileWithClusterContext(portable, gone, Operation::DELETE);
        const QByteArray backup = readAll(path + QStringLiteral(".bak"));
        const QStringList copies = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files);
        // Goes through all files of the folder and not just the two known names, so a temporary
        // file left behind with a password in it would be found too.
        for (const QString& copy : copies) {
            const QByteArray text = readAll(QFileInfo(path).absoluteDir().filePath(copy));
            for (const char* secret : { "gone-jaas", "gone-ts", "gone-basic" })
                QVERIFY2(!text.contains(secret), qPrintable(copy + u' ' + QLatin1String(secret)));
        }
        for (const QString& entry : f.keyring->entries)
            QVERIFY(!entry.contains("gone-"));
        // The backup still holds the deleted definition, and the other
        // cluster as it was.
        QVERIFY(backup.contains("\"gone\""));
        QVERIFY(backup.contains("\"kept\""));
        // The deletion strips the secrets of the deleted cluster alone. The other cluster's
        // password stays in the backup where passwords live in the file, and was not in there to
        // begin with where the keyring has it.
        QCOMPARE(backup.contains("kept-ts"), portable || keyringFails);
        QCOMPARE(modeOf(path + QStringLiteral(".bak")), mode_t(0600));
        // The backup is still a file of definitions.
        writeAll(path, backup);
        // The keyring works again from here, so the load of the restored backup depends on nothing
        // but the file's own content.
        f.keyring->failing = false;
        // A backup with the passwords cut out must still parse, and both clusters must come back
        // from it in their old order.
        QCOMPARE(names(f.service->getSavedClusterConfigs(portable)), (QStringList { "gone", "kept" }));
    }

    void credentialsInTheRegistryAddressAreASecret_data()
    {
        // The address as given, the same address without the credentials, and the credentials as
        // one text of user, colon and password.
        QTest::addColumn<QString>("urls");
        QTest::addColumn<QString>("clean");
        QTest::addColumn<QString>("credentials");
        QTest::newRow("none") << "https://sr:8081"
                              << "https://sr:8081" << QString();
        QTest::newRow("user and password") << "https://bob:pw@sr:8081/api"
                                           << "https://sr:8081/api"
                                           << "bob:pw";
        // The percent codes are resolved before user and password are joined: b%40x becomes b@x
        // and p%3Aw%40 becomes p:w@, which gives b@x:p:w@. The colon that separates the two is the
        // one that was not encoded.
        QTest::newRow("encoded") << "http://b%40x:p%3Aw%40@sr"
                                 << "http://sr"
                                 << "b@x:p:w@";
        // The field may list several addresses. Each is looked at on its own, and the comma and
        // the space between them stay as they were.
        QTest::newRow("second of two") << "http://a, https://bob:pw@b"
                                       << "http://a, https://b"
                                       << "bob:pw";
        // A user without a password keeps the colon, so the result still has the form of a user
        // and a password, the latter empty.
        QTest::newRow("user only") << "http://bob@sr"
                                   << "http://sr"
                                   << "bob:";
        // An @ counts just in the part before the first slash, the question mark or the fragment;
        // here all of them come later, so the address stays untouched.
        QTest::newRow("@ in the path") << "http://sr/a@b?c=@#@"
                                       << "http://sr/a@b?c=@#@" << QString();
    }

    void credentialsInTheRegistryAddressAreASecret()
    {
        QFETCH(QString, urls);
        QFETCH(QString, clean);
        QFETCH(QString, credentials);
        QString text = urls;
        // The call changes text in place and returns what it took out, so both the result and the
        // remaining address are checked. No credentials and empty ones compare as equal.
        QCOMPARE(ClusterConfigService::takeRegistryCredentials(text).value_or(QString()), credentials);
        QCOMPARE(text, clean);

        // A definition that holds them, in a file written by hand: they are
        // used as basic authentication, and the next save keeps them as a
        // secret.
        Fixture f;
        auto context = cluster(QStringLiteral("r"), QStringLiteral("r"));
        // The address has to get into the file by a later edit: a save removes credentials from
        // it, as the second half of this test shows. "x" is just a mark for that edit to find.
        context.getClusterProperties().confluentSchemaRegistrySecurity().setSchemaRegistryUrl(QStringLiteral("x"));
        f.service->updateConfigFileWithClusterContext(false, context, Operation::SAVE);
        editFile(f.file(), "\"schemaRegistryUrl\" : \"x\"",
            "\"schemaRegistryUrl\" : "
                + QByteArray::fromStdString(orvanta::model::support::Json(urls.toStdString()).dump()));
        auto loaded = f.service->getSavedClusterConfigs(false).first();
        const auto& registry = loaded.getClusterProperties().getConfluentSchemaRegistrySecurity();
        QCOMPARE(registry.getSchemaRegistryUrl(), clean);
        // The credentials have moved from the address to the basic authentication field, so
        // whoever uses the definition finds them in one place.
        QCOMPARE(registry.getBasicAuthUserPass().value_or(QString()), credentials);
        f.service->updateConfigFileWithClusterContext(false, loaded, Operation::SAVE);
        // Looks for the password and for the encoded user name, since the text could otherwise
        // survive in the file in its percent-coded form.
        if (!credentials.isEmpty())
            QVERIFY(!readAll(f.file()).contains(":pw") && !readAll(f.file()).contains("b%40x"));

        // So does a definition handed to the store with them.
        Fixture direct;
        auto given = cluster(QStringLiteral("g"), QStringLiteral("g"));
        given.getClusterProperties().confluentSchemaRegistrySecurity().setSchemaRegistryUrl(urls);
        direct.service->updateConfigFileWithClusterContext(false, given, Operation::SAVE);
        // Searches for the clean address as a quoted JSON string, so an address that still has
        // something in front of the host does not match.
        QVERIFY(readAll(direct.file()).contains(orvanta::model::support::Json(clean.toStdString()).dump().c_str()));
        QCOMPARE(direct.service->getSavedClusterConfigs(false)
                     .first()
                     .getClusterProperties()
                     .getConfluentSchemaRegistrySecurity()
                     .getBasicAuthUserPass()
                     .value_or(QString()),
            credentials);
    }

    void keyringFailureOnSaveKeepsSecretsInAnOwnerOnlyFile()
    {
        // Tests the read and write bits of group and others and ignores the rest. The comparison
        // with an empty set is true when none of the four is set.
        const auto ownerOnly = [](const QString& path) {
            return (QFileInfo(path).permissions()
                       & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                           | QFileDevice::WriteOther))
                == QFileDevice::Permissions();
        };
        Fixture f;
        writeAll(f.file(), kSecretCluster);
        auto context = f.service->getSavedClusterConfigs(false).first();
        context.getClusterProperties().setBootstrapServers(QStringLiteral("b:9094"));
        // The keyring starts to fail after the load, so context has all passwords and the save has
        // to find another place for them.
        f.keyring->failing = true;
        f.service->updateConfigFileWithClusterContext(false, context, Operation::SAVE);
        const QByteArray text = readAll(f.file());
        QVERIFY(text.contains("jaas-secret"));
        QVERIFY(text.contains("b:9094"));
        // The flag must be missing, as no entry was stored. With it the next load would look in
        // the keyring for passwords that are in the file.
        QVERIFY(!text.contains("secretsInKeyring"));
        QVERIFY(ownerOnly(f.file()));
        QVERIFY(f.keyring->entries.isEmpty());
        QCOMPARE(f.problems.size(), 1);
        QVERIFY(f.problems.first().contains(QStringLiteral("OS keyring")));
        // The message may be shown or logged, so it names the trouble and must not quote a
        // password.
        QVERIFY(!f.problems.first().contains(QStringLiteral("jaas-secret")));
        QCOMPARE(f.service->getSavedClusterConfigs(false).first().getClusterProperties().getSecurity().getJaasConfig(),
            QStringLiteral("jaas-secret"));

        // Once the keyring answers again, the next save moves them there.
        f.keyring->failing = false;
        // Nothing in the definition has changed since the last save; saving it once more is enough
        // to move the passwords out of the file.
        f.service->updateConfigFileWithClusterContext(false, context, Operation::SAVE);
        QVERIFY(!readAll(f.file()).contains("jaas-secret"));
        QCOMPARE(f.keyring->entries.size(), 1);

        // Without any keyring it is the same.
        Fixture none;
        // A null keyring is allowed, and this service has no reporter set either, so it must get
        // through the save without anyone to tell.
        auto service = ClusterConfigService(
            QStringLiteral("1"), none.dir.filePath("bin"), none.configDir(), &none.kafka, nullptr);
        auto secret = cluster(QStringLiteral("s"), QStringLiteral("s"));
        secret.getClusterProperties().security().setTruststorePassword(QStringLiteral("pw-no-keyring"));
        service.updateConfigFileWithClusterContext(false, secret, Operation::SAVE);
        QVERIFY(readAll(service.getConfigFilePath(false)).contains("pw-no-keyring"));
        QVERIFY(ownerOnly(service.getConfigFilePath(false)));
    }

    void keyringFailureOnLoadKeepsTheReference()
    {
        Fixture f;
        writeAll(f.file(), kSecretCluster);
        auto context = f.service->getSavedClusterConfigs(false).first();
        f.service->updateConfigFileWithClusterContext(false, context, Operation::SAVE);

        // A new run whose keyring fails: the cluster comes without passwords.
        Fixture later;
        later.keyring->entries = f.keyring->entries;
        // Only the keyring of the second run fails. Its entries are complete, so the load can tell
        // a failing keyring from an entry that does not exist.
        later.keyring->failing = true;
        writeAll(later.file(), readAll(f.file()));
        const auto loaded = later.service->getSavedClusterConfigs(false);
        QCOMPARE(loaded.size(), 1);
        QVERIFY(!loaded.first().getClusterProperties().getSecurity().getJaasConfig().has_value());
        QCOMPARE(later.problems.size(), 1);
        // The problem names the cluster concerned, so the user knows which one came without its
        // passwords.
        QVERIFY(later.problems.first().contains(QStringLiteral("secure")));
        // Saving another cluster keeps the reference to the stored entry.
        later.service->updateConfigFileWithClusterContext(
            false, cluster(QStringLiteral("plain"), QStringLiteral("p")), Operation::SAVE);
        // The first cluster was loaded without passwords, so a save that wrote just what it had in
        // memory would drop the flag and with it the way to the stored entry.
        QVERIFY(readAll(later.file()).contains("\"secretsInKeyring\" : true"));
        later.keyring->failing = false;
        const auto again = later.service->getSavedClusterConfigs(false);
        // The same service gets the passwords as soon as the keyring works; the earlier failure is
        // not remembered for the cluster.
        QCOMPARE(again.first().getClusterProperties().getSecurity().getJaasConfig(), QStringLiteral("jaas-secret"));
    }

    void portableModeKeepsSecretsInAnOwnerOnlyFile()
    {
        Fixture f;
        auto secret = cluster(QStringLiteral("s"), QStringLiteral("s"));
        secret.getClusterProperties().security().setKeystorePassword(QStringLiteral("portable-secret"));
        f.service->updateConfigFileWithClusterContext(true, secret, Operation::SAVE);
        const QString path = f.service->getConfigFilePath(true);
        // The portable file lies in the bin folder given to the constructor, not in the config
        // folder.
        QCOMPARE(path, QDir(f.dir.filePath(QStringLiteral("bin"))).absoluteFilePath(QStringLiteral("clusters.yml")));
        QVERIFY(readAll(path).contains("portable-secret"));
        QCOMPARE(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
            QFileDevice::Permissions());
        // The keyring would have worked, but the portable mode does not use it: the file has to be
        // complete when it is carried to another machine.
        QVERIFY(f.keyring->entries.isEmpty());
        QCOMPARE(
            f.service->getSavedClusterConfigs(true).first().getClusterProperties().getSecurity().getKeystorePassword(),

            QStringLiteral("portable-secret"));
    }

    void serdeNamesAreStored()
    {
        Fixture f;
        auto context = cluster(QStringLiteral("s"), QStringLiteral("s"));
        // Both names differ from the default "String (raw)" that noFileThenSave() finds in the
        // file for the key, so a save that ignored them would be noticed.
        context.getClusterProperties().setDefaultKeySerde(QStringLiteral("Long"));
        context.getClusterProperties().setDefaultValueSerde(QStringLiteral("Avro"));
        f.service->updateConfigFileWithClusterContext(false, context, Operation::SAVE);
        const auto loaded = f.service->getSavedClusterConfigs(false);
        QCOMPARE(loaded.first().getClusterProperties().getDefaultKeySerde(), QStringLiteral("Long"));
        QCOMPARE(loaded.first().getClusterProperties().getDefaultValueSerde(), QStringLiteral("Avro"));
        QCOMPARE(loaded.first().getClusterProperties(), context.getClusterProperties());
    }

    void concurrentChangesAreNotLost()
    {
        Fixture f;
        QList<QThread*> threads;
        for (int t = 0; t < 4; ++t) {
            // The number t is captured by value because the loop changes it while the threads are
            // running. Together with i it gives each save an id of its own.
            threads.append(QThread::create([&f, t] {
                for (int i = 0; i < 5; ++i) {
                    const QString name = QStringLiteral("t%1-%2").arg(t).arg(i);
                    // A save reads the whole file, changes the list and writes it all back.
                    // Without a lock around these steps two threads could start from the same
                    // list, and the later write would drop the other's cluster.
                    f.service->updateConfigFileWithClusterContext(false, cluster(name, name), Operation::SAVE);
                }
            }));
            threads.last()->start();
        }
        for (QThread* thread : threads) {
            // The limit turns a deadlock into a failed test instead of one that hangs.
            QVERIFY(thread->wait(60000));
            delete thread;
        }
        // Four threads with five clusters each make 20; a single lost change makes the number
        // smaller.
        QCOMPARE(f.service->getSavedClusterConfigs(false).size(), 20);
    }

    void twoInstancesSavingAtOnceKeepEachOthersClusters()
    {
        // Two services over one folder stand for two running instances: they
        // share no mutex, only the file.
        Fixture f;
        // Has the same folders, preferences and keyring as the fixture's service, but is a
        // separate object, so a lock inside one of them cannot protect the other's save.
        ClusterConfigService other(
            QStringLiteral("9.9.9"), f.dir.filePath(QStringLiteral("bin")), f.configDir(), &f.kafka, f.keyring);
        QList<QThread*> threads;
        for (ClusterConfigService* service : { f.service.get(), &other }) {
            // The prefix keeps the ids of the two services apart, so no save replaces a cluster of
            // the other one and the total must be 8 + 8 = 16.
            const QString prefix = service == &other ? QStringLiteral("other") : QStringLiteral("first");
            threads.append(QThread::create([service, prefix] {
                for (int i = 0; i < 8; ++i) {
                    const QString name = QStringLiteral("%1-%2").arg(prefix).arg(i);
                    service->updateConfigFileWithClusterContext(false, cluster(name, name), Operation::SAVE);
                }
            }));
            threads.last()->start();
        }
        for (QThread* thread : threads) {
            QVERIFY(thread->wait(60000));
            delete thread;
        }
        QCOMPARE(f.service->getSavedClusterConfigs(false).size(), 16);
        // Both services are asked, so neither may answer from a list that it remembers from its
        // own last save.
        QCOMPARE(other.getSavedClusterConfigs(false).size(), 16);
        // The helper files next to the definition must be gone once both services are done.
        QVERIFY(!QFileInfo::exists(f.file() + QStringLiteral(".tmp")));
        QVERIFY(!QFileInfo::exists(f.file() + QStringLiteral(".lock")));
    }

    void fileAndKeyringMatchAtEveryStepOfASave()
    {
        // Each keyring change during a save is a moment the process could be
        // killed: a new start must then find the old definition with the old
        // passwords, or the new one with the new passwords.
        struct Step
        {
            QString bootstrap;
            std::optional<QString> jaas;
        };
        // Covers a first save, two changes of the password, its removal and a new one after that.
        // The servers change at each step, so a definition can be matched to its step.
        const QList<Step> steps { { QStringLiteral("b1:9092"), QStringLiteral("first") },
            { QStringLiteral("b2:9092"), QStringLiteral("second") },
            { QStringLiteral("b3:9092"), QStringLiteral("third") }, { QStringLiteral("b4:9092"), std::nullopt },
            { QStringLiteral("b5:9092"), QStringLiteral("fifth") } };
        Fixture f;
        auto context = cluster(QStringLiteral("secure"), QStringLiteral("c-1"));
        QList<Step> seen;
        // The keyring calls this at each of its changes, in the middle of the save. The copies of
        // the entries and the file are what a start at that moment would find; loading them in a
        // fixture of their own leaves the running save undisturbed.
        f.keyring->changed = [&f, &seen] {
            Fixture restart;
            restart.keyring->entries = f.keyring->entries;
            // Before the very first save there is no file, and the copy is then written empty. The
            // restarted service refuses it and returns no clusters, which the next check records.
            writeAll(restart.file(), readAll(f.file()));
            const auto loaded = restart.service->getSavedClusterConfigs(false);
            if (loaded.isEmpty()) {
                // No cluster at all: an empty bootstrap stands for it.
                seen.append({ QString(), std::nullopt });
                return;
            }
            const auto& properties = loaded.first().getClusterProperties();
            seen.append({ properties.getBootstrapServers(), properties.getSecurity().getJaasConfig() });
        };
        for (qsizetype i = 0; i < steps.size(); ++i) {
            // Keeps just the moments of the current step, since they are compared with this step
            // and the one before it.
            seen.clear();
            context.getClusterProperties().setBootstrapServers(steps[i].bootstrap);
            context.getClusterProperties().security().setJaasConfig(steps[i].jaas);
            f.service->updateConfigFileWithClusterContext(false, context, Operation::SAVE);
            for (const Step& moment : seen) {
                // Only before the first save may a restart find no cluster.
                const bool before = i == 0
                    ? moment.bootstrap.isEmpty()
                    : moment.bootstrap == steps[i - 1].bootstrap && moment.jaas == steps[i - 1].jaas;
                // Definition and password must belong to the same step. The new servers with the
                // old password, for example "b2:9092" with "first", match neither side and fail.
                const bool after = moment.bootstrap == steps[i].bootstrap && moment.jaas == steps[i].jaas;
                QVERIFY2(before || after,
                    qPrintable(QStringLiteral("step %1: file has %2 with password '%3'")
                                   .arg(i)
                                   .arg(moment.bootstrap.isEmpty() ? QStringLiteral("<no cluster>") : moment.bootstrap,
                                       moment.jaas.value_or(QStringLiteral("<none>")))));
            }
            // Whatever the save kept for the time in between must be gone at its end: one entry
            // for a cluster with a password, none after the step that removes it.
            QCOMPARE(f.keyring->entries.size(), steps[i].jaas ? 1 : 0);
        }
        // Guards against a test that checks nothing: if the keyring had not reported any change in
        // the last step, the loop over the moments would have passed without a single comparison.
        QVERIFY(!seen.isEmpty());
        const auto loaded = f.service->getSavedClusterConfigs(false);
        QCOMPARE(loaded.first().getClusterProperties().getSecurity().getJaasConfig(), QStringLiteral("fifth"));
        // Taken off before the delete, whose change of the keyring would otherwise play one more
        // restart that nothing compares.
        f.keyring->changed = nullptr;
        f.service->updateConfigFileWithClusterContext(false, context, Operation::DELETE);
        QVERIFY(f.keyring->entries.isEmpty());
    }

    void folderThatCannotBeMade()
    {
        Fixture f;
        // A file stands where the folder should be.
        writeAll(f.dir.filePath(QStringLiteral("config")), "not a folder");
        try {
            f.service->updateConfigFileWithClusterContext(
                false, cluster(QStringLiteral("x"), QStringLiteral("x")), Operation::SAVE);
            QFAIL("no error");
        } catch (const VeFxException& e) {
            // Just the beginning of the message is compared, as the folder in it is different in
            // each run.
            QVERIFY(e.message().startsWith(QStringLiteral("Problems creating config folder: ")));
        }
        // The save must not make room for the folder by removing or overwriting what stands there.
        QCOMPARE(readAll(f.dir.filePath(QStringLiteral("config"))), QByteArray("not a folder"));
    }

    void registryClientFailureIsLogged()
    {
        Fixture f;
        int calls = 0;
        f.service->setSchemaRegistryClientFactory([&calls](const ClusterContext&) {
            ++calls;
            throw std::runtime_error("cannot build");
            // Never reached, but needed: it gives the lambda its return type, which would be void
            // with the throw alone and would not fit the factory.
            return std::shared_ptr<orvanta::pt::sr::api::KafkaSrClientApi>();
        });
        const auto written = f.service->updateConfigFileWithClusterContext(
            false, cluster(QStringLiteral("r"), QStringLiteral("r")), Operation::SAVE);
        QCOMPARE(written.getClusters()->size(), 1);
        QCOMPARE(f.service->getSavedClusterConfigs(false).size(), 1);
        // The factory was called in the save and again in the load. Both times its exception
        // stayed inside the service, and the cluster was kept.
        QVERIFY(calls >= 2);
    }

    // A keyring that never answers: the first save waits one time-out, the
    // user is told once, the passwords stay in the owner-only file, and
    // later saves and a delete neither wait nor tell again.
    void silentKeyringCostsOneTimeOutAndOneMessage()
    {
        ThreadedKeyringFixture f(300ms);
        f.state->answerAfter(0ms, true);
        for (const char* name : { "a", "b", "c" })
            f.service->updateConfigFileWithClusterContext(false,
                withPassword(QString::fromLatin1(name), QStringLiteral("pw-") + QString::fromLatin1(name)),
                Operation::SAVE);
        // Just the first save started a keyring operation. The other two found the keyring silent
        // and put the passwords into the file at once.
        QCOMPARE(f.state->startedCount(), 1);
        QCOMPARE(f.problems, QStringList());
        // A silent keyring is told as a notice, not as a problem, and once for all three clusters.
        QCOMPARE(f.notices.size(), 1);
        // The path on a line of its own, so that it is not broken after "in /".
        QVERIFY2(f.notices.first().contains(u'\n' + QDir::toNativeSeparators(f.file()) + u'\n'),
            qPrintable(f.notices.first()));
        const QByteArray text = readAll(f.file());
        for (const char* secret : { "pw-a", "pw-b", "pw-c" })
            QVERIFY2(text.contains(secret), secret);
        // None of the three entries is known to be stored, so no cluster in the file may refer to
        // the keyring.
        QVERIFY(!text.contains("secretsInKeyring"));

        f.service->updateConfigFileWithClusterContext(
            false, withPassword(QStringLiteral("b"), QStringLiteral("pw-b")), Operation::DELETE);
        QCOMPARE(names(f.service->getSavedClusterConfigs(false)), QStringList({ "a", "c" }));
        QCOMPARE(f.state->startedCount(), 1);
        QCOMPARE(f.notices.size(), 1);
        QCOMPARE(f.problems, QStringList());
        // The service and its keyring go while the one operation still waits.
        f.service.reset();
        // The service shares the ownership of the keyring, so it had to go first for this line to
        // release the last reference. The destruction must not wait for the pending operation.
        f.keyring.reset();
    }

    // A keyring service that is missing or refuses (QtKeychain's answers on a
    // desktop without a running Secret Service, or with none installed) is no
    // keyring: the seed import, three saves, a delete and a new load tell it
    // once, as a notice naming the file, and never as a problem of a cluster,
    // even though every call asks the keyring again.
    void missingKeyringIsOneNotice_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("other error") << 7 << QStringLiteral("Unknown error");
        QTest::newRow("no backend") << 5 << QStringLiteral("No keychain service available");
        QTest::newRow("access denied") << 4 << QStringLiteral("Access to keychain denied");
    }

    void missingKeyringIsOneNotice()
    {
        QFETCH(int, error);
        QFETCH(QString, text);
        // The backend answers at once, so the ten seconds do not come into play. The retry
        // interval of zero makes each call ask again, so a notice per failure would show up in the
        // count.
        ThreadedKeyringFixture f(10s, 0ms);
        f.state->failure = QtKeychainKeyring::replyOf(error, text);
        const QString seed = f.dir.filePath(QStringLiteral("seed.json"));
        writeAll(seed, kSecretCluster);
        QCOMPARE(f.service->seedIfEmpty(false, seed), 1);
        for (const char* name : { "a", "b", "c" })
            f.service->updateConfigFileWithClusterContext(false,
                withPassword(QString::fromLatin1(name), QStringLiteral("pw-") + QString::fromLatin1(name)),
                Operation::SAVE);
        f.service->updateConfigFileWithClusterContext(
            false, withPassword(QStringLiteral("b"), QStringLiteral("pw-b")), Operation::DELETE);
        // The imported cluster comes first and the others follow in the order of their saves,
        // without the deleted b.
        QCOMPARE(names(f.service->getSavedClusterConfigs(false)), QStringList({ "secure", "a", "c" }));

        // Proves that the keyring was really asked again and again; otherwise the single notice
        // would say nothing about repeated failures.
        QVERIFY(f.state->answeredCount() > 4);
        QCOMPARE(f.problems, QStringList());
        QCOMPARE(f.notices.size(), 1);
        const QString notice = f.notices.first();
        QVERIFY2(notice.contains(QDir::toNativeSeparators(f.file())), qPrintable(notice));
        // The notice is about the keyring in general: it must not name a cluster, repeat the
        // backend's own error text or contain a password.
        for (const QString& hidden : { QStringLiteral("secure"), text, QStringLiteral("jaas-secret") })
            QVERIFY2(!notice.contains(hidden), qPrintable(notice));
        const QByteArray stored = readAll(f.file());
        for (const char* secret : { "jaas-secret", "pw-a", "pw-c" })
            QVERIFY2(stored.contains(secret), secret);
        QVERIFY(!stored.contains("secretsInKeyring"));
        QCOMPARE(QFileInfo(f.file()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
            QFileDevice::Permissions());
    }

    // A keyring that answers after the time-out: the save keeps the
    // passwords in the file; once the keyring has answered, the next save
    // moves them there.
    void lateKeyringGetsThePasswordsAtTheNextSave()
    {
        // The save gives up after 100 ms while the answer takes 700 ms, so the operation is still
        // running when the file is written.
        ThreadedKeyringFixture f(100ms);
        f.state->answerAfter(700ms);
        const ClusterContext secret = withPassword(QStringLiteral("s"), QStringLiteral("pw-late"));
        f.service->updateConfigFileWithClusterContext(false, secret, Operation::SAVE);
        QVERIFY(readAll(f.file()).contains("pw-late"));
        QCOMPARE(f.notices.size(), 1);
        // Polls for the late answer, with a generous limit for slow machines. The next save may
        // use the keyring just because this answer has come.
        QTRY_COMPARE_WITH_TIMEOUT(f.state->answeredCount(), 1, 20000);
        QVERIFY(f.keyring->isAnswering());

        f.state->answerAfter(0ms);
        // The saved cluster has no password of its own. A save goes over all clusters in the file,
        // so it also moves the password that the other one had to leave there.
        f.service->updateConfigFileWithClusterContext(
            false, cluster(QStringLiteral("plain"), QStringLiteral("plain")), Operation::SAVE);
        const QByteArray text = readAll(f.file());
        QVERIFY(!text.contains("pw-late"));
        QVERIFY(text.contains("\"secretsInKeyring\" : true"));
        // Still the notice of the first save: that the keyring works again is not told.
        QCOMPARE(f.notices.size(), 1);
        QCOMPARE(f.problems, QStringList());
        const auto loaded = f.service->getSavedClusterConfigs(false);
        QCOMPARE(
            loaded.first().getClusterProperties().getSecurity().getTruststorePassword(), QStringLiteral("pw-late"));

        // An unchanged save only reads the entry the file names: no write.
        const int started = f.state->startedCount();
        f.service->updateConfigFileWithClusterContext(false, loaded.first(), Operation::SAVE);
        // One operation for one secret cluster: reading its entry is enough to see that the
        // passwords are the same.
        QCOMPARE(f.state->startedCount() - started, 1);
        f.service->updateConfigFileWithClusterContext(false, loaded.last(), Operation::SAVE);
        // Saving the cluster without a password also costs one read, that of the other cluster's
        // entry, which makes two in total.
        QCOMPARE(f.state->startedCount() - started, 2);
    }
    void seedIsImportedOnlyWithoutDefinitions()
    {
        Fixture f;
        const QString seed = f.dir.filePath(QStringLiteral("seed.json"));
        writeAll(seed, kSecretCluster);

        // No file: the seed's clusters are imported, their secrets to the keyring.
        QCOMPARE(f.service->seedIfEmpty(false, seed), 1);
        auto loaded = f.service->getSavedClusterConfigs(false);
        QCOMPARE(names(loaded), QStringList { QStringLiteral("secure") });
        QCOMPARE(loaded.first().getClusterProperties().getSecurity().getJaasConfig(), QStringLiteral("jaas-secret"));
        QVERIFY(!readAll(f.file()).contains("jaas-secret"));
        QCOMPARE(f.keyring->entries.size(), 1);

        // Definitions exist: the seed is ignored, even a changed one.
        writeAll(seed, QByteArray(kSecretCluster).replace("secure", "other").replace("c-1", "c-2"));
        // The whole file is compared, so not even a rewrite with another layout or version would
        // pass.
        const QByteArray before = readAll(f.file());
        QCOMPARE(f.service->seedIfEmpty(false, seed), 0);
        QCOMPARE(readAll(f.file()), before);

        // A file holding no cluster counts as none.
        f.service->updateConfigFileWithClusterContext(false, loaded.first(), Operation::DELETE);
        // The file now exists with an empty list. It has no definition to protect, so the changed
        // seed with the cluster "other" is taken.
        QCOMPARE(f.service->seedIfEmpty(false, seed), 1);
        QCOMPARE(names(f.service->getSavedClusterConfigs(false)), QStringList { QStringLiteral("other") });

        // A file that cannot be read is kept aside and not replaced by the seed.
        writeAll(f.file(), "{ not json");
        // The reading problem moves the file aside, and the path is then free; the import still
        // returns zero, so the user is not given the seed's clusters in place of their own.
        QCOMPARE(f.service->seedIfEmpty(false, seed), 0);
        QVERIFY(!QFileInfo::exists(f.file()));

        // A seed file that cannot be read is an error, not an empty list.
        QVERIFY_THROWS_EXCEPTION(std::exception, f.service->seedIfEmpty(false, f.dir.filePath(QStringLiteral("none"))));
        writeAll(seed, "[ broken");
        // A seed that exists but is cut off throws just like a missing one. Returning zero instead
        // would look like a seed that was not needed.
        QVERIFY_THROWS_EXCEPTION(std::exception, f.service->seedIfEmpty(false, seed));
    }

    void aReporterSetAnewWaitsForItsRunningCall_data()
    {
        // Selects the reporter under test. The file's content decides which of the two gets
        // called: one that does not parse is a problem, while a reference to the keyring in a
        // service without one is a notice.
        QTest::addColumn<bool>("notice");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("problem: a file kept aside") << false << QByteArray("{ not json");
        QTest::newRow("notice: no keyring")
            << true
            << QByteArray("{ \"version\" : \"1.0\", \"clusters\" : [ { \"id\" : \"k-1\", \"secretsInKeyring\" : true, "
                          "\"clusterProperties\" : { \"name\" : \"k\", \"bootstrapServers\" : \"k:9092\" } } ] }");
    }
    // A reporter is set anew (to none, as the application does when it
    // closes) while a worker runs it: setting waits until that call has
    // ended, so the call never runs on a freed reporter (the sanitizers
    // would tell), and no call comes after.
    void aReporterSetAnewWaitsForItsRunningCall()
    {
        QFETCH(bool, notice);
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        KafkaPreferences kafka(4000, 14000, 1234, 100, 500, 1500, 4000);
        ClusterConfigService service(QStringLiteral("9.9.9"), dir.filePath(QStringLiteral("bin")),
            dir.filePath(QStringLiteral("config")), &kafka, nullptr);
        // Written before the worker starts, so that its load runs straight into the case that
        // calls the reporter.
        writeAll(service.getConfigFilePath(false), file);

        // Guards the three flags and the list below, which the reporter, the closing thread and
        // the test itself all use.
        std::mutex lock;
        std::condition_variable changed;
        bool inside = false;
        bool goOn = false;
        bool setAnew = false;
        QStringList seen;
        // The call reads its own state after waiting; a freed reporter would be read there.
        const auto reporter = [&, own = QString(100, u'o')](const QString&) {
            // The wait further down releases this lock, so the test and the closing thread can get
            // at the flags while the call is held up.
            std::unique_lock guard(lock);
            inside = true;
            changed.notify_all();
            changed.wait(guard, [&] { return goOn; });
            // Reads the captured text after the pause. It is long enough to lie on the heap, so a
            // reporter destroyed in the meantime would be read from freed memory. The second word
            // tells whether the setter had returned by then.
            seen << own.left(1) + (setAnew ? QStringLiteral(" after") : QStringLiteral(" during"));
        };
        if (notice)
            service.setNoticeReporter(reporter);
        else
            service.setProblemReporter(reporter);

        // The load runs on its own thread because the reporter blocks it until goOn is set.
        std::thread worker([&service] { service.getSavedClusterConfigs(false); });
        {
            std::unique_lock guard(lock);
            // Goes on once the worker is inside the reporter, so the setter in the next thread is
            // certain to meet a running call.
            QVERIFY(changed.wait_for(guard, 10s, [&] { return inside; }));
        }
        // Calls the setter without holding the lock. The reporter needs the lock to finish and the
        // setter waits for the reporter, so holding it here would block both for good.
        std::thread closing([&] {
            if (notice)
                service.setNoticeReporter({});
            else
                service.setProblemReporter({});
            std::lock_guard guard(lock);
            setAnew = true;
            changed.notify_all();
        });
        {
            // Setting anew must not return while the call runs: give it a moment to (wrongly) do so.
            std::unique_lock guard(lock);
            // Normally runs into the 200 ms. A setter that returns too early sets the flag in this
            // time, and the reporter then writes "after"; the verdict comes from that text, so the
            // result of the wait is not needed.
            changed.wait_for(guard, 200ms, [&] { return setAnew; });
            // Set whether or not the flag was seen, since the worker, and the setter behind it,
            // can end only after this.
            goOn = true;
            changed.notify_all();
        }
        worker.join();
        closing.join();
        // One call, and it ended before the setter returned: "o" is the first character of the
        // captured text.
        QCOMPARE(seen, QStringList { QStringLiteral("o during") });

        // Nothing is called any more.
        writeAll(service.getConfigFilePath(false), file);
        // The first load may have moved the file aside, so it was written again. This load meets
        // the same condition as before, now with an empty reporter.
        service.getSavedClusterConfigs(false);
        QCOMPARE(seen.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestClusterConfigService)
#include "tst_ClusterConfigService.moc"
