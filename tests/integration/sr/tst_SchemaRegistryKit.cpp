/*
 * Runs the schema registry service against live registries: plain, with basic authentication, with
 * TLS, with mutual TLS and behind a proxy. Each test starts from a SchemaRegistrySecurity, turns
 * it into a ClusterContext that carries its own registry client, and hands that context to the one
 * shared service with every call. When a test changes the settings, it builds a new context before
 * the next request. Subjects get random names, so tests do not meet in the registry; the global
 * compatibility level is shared by them all and is put back after it was changed.
 */
#include "common/preferences/ProxyPreferences.h"
#include "integration/support/KitEnvironment.h"
#include "logic/cluster/ClusterFactoryHelper.h"
#include "model/cluster/ClusterContext.h"
#include "model/exception/SchemaCompatibilityException.h"
#include "model/exception/SchemaNotFoundException.h"
#include "model/exception/ValidationException.h"
#include "preferences/KafkaPreferences.h"
#include "pt/service/SchemaRegistryService.h"
#include "pt/sr/api/HttpStatusException.h"
#include "pt/sr/api/KafkaSrClientApi.h"
#include "pt/sr/api/RestIoException.h"

#include <QtCore/QUuid>
#include <QtTest/QtTest>

using namespace orvanta;
namespace api = orvanta::pt::sr::api;
namespace srm = orvanta::pt::sr::model;
using orvanta::model::cluster::ClusterContext;
using orvanta::model::cluster::SchemaRegistrySecurity;
using orvanta::model::kafka::enums::SupportedKeyType;
using Service = pt::service::SchemaRegistryService;

namespace {

preferences::KafkaPreferences kafkaPreferences()
{
    return preferences::KafkaPreferences(30000, 30000, 1000, 500, 100, 3000, 10000);
}

// The arguments stand in the same order as in throughTheProxy, with the host, port, user and
// password left empty.
common::preferences::ProxyPreferences noProxy()
{
    return common::preferences::ProxyPreferences(false, {}, {}, false, {}, {}, false);
}

// The client is built from the context itself, so the name and the security settings must be in
// place before buildSchemaRegistry is called. Later changes to the caller's security object call
// for a new context, which is why the tests call this again after each setter.
ClusterContext cluster(
    const SchemaRegistrySecurity& security, const common::preferences::ProxyPreferences& proxy = noProxy())
{
    ClusterContext context;
    context.getClusterProperties().setName(QStringLiteral("kit"));
    context.getClusterProperties().setConfluentSchemaRegistrySecurity(security);
    context.setSchemaRegistryClient(
        logic::cluster::ClusterFactoryHelper::buildSchemaRegistry(context, proxy, kafkaPreferences()));
    return context;
}

// The bare minimum: a URL, with no credentials and no key or trust store. Tests add only the
// settings they are about, and some use it as it is to show that the registry refuses such a
// client.
SchemaRegistrySecurity registry(const QString& url)
{
    SchemaRegistrySecurity security;
    security.setUseSchemaRegistry(true);
    security.setSchemaRegistryUrl(url);
    return security;
}

// Subject names of this run only: one kit serves every test of a run.
QString subjectName(const char* stem)
{
    return QStringLiteral("it-%1-%2")
        .arg(QString::fromLatin1(stem), QUuid::createUuid().toString(QUuid::Id128).left(8));
}

srm::NewSubject avro(const QString& schema)
{
    return srm::NewSubject().schema(schema).schemaType(srm::SchemaType::AVRO);
}

// The three schemas form a series. V2 adds "note" with a default, so a V2 reader can still read V1
// data and the change is backward compatible. The breaking one turns "id" from string to long,
// which Avro cannot convert.
const QString kRecordV1
    = QStringLiteral("{\"type\":\"record\",\"name\":\"Order\",\"fields\":[{\"name\":\"id\",\"type\":\"string\"}]}");
const QString kRecordV2 = QStringLiteral("{\"type\":\"record\",\"name\":\"Order\",\"fields\":[{\"name\":\"id\","
                                         "\"type\":\"string\"},{\"name\":\"note\",\"type\":\"string\","
                                         "\"default\":\"\"}]}");
const QString kRecordBreaking
    = QStringLiteral("{\"type\":\"record\",\"name\":\"Order\",\"fields\":[{\"name\":\"id\",\"type\":\"long\"}]}");

} // namespace

class tst_SchemaRegistryKit : public QObject
{
    Q_OBJECT

private:
    // One instance serves all tests. The cluster to talk to arrives with each call as the context,
    // so nothing has to be reset between tests.
    Service m_service;

private Q_SLOTS:
    void registersAndReadsTheThreeSchemaTypes()
    {
        KIT_VALUE(url, "SCHEMA_REGISTRY_URL");
        const ClusterContext context = cluster(registry(url));

        // Avro, with a "/" in the subject name that must stay part of the name
        const QString avroSubject = subjectName("orders/avro");
        const auto registered = m_service.registerNewSchema(context, avroSubject, avro(kRecordV1));
        QCOMPARE(registered.schemaSubject.getSubject(), avroSubject);
        // The subject is new, so its first version is 1. The service hands versions out as text,
        // unlike the integers of getSubjectVersions.
        QCOMPARE(registered.schemaSubject.getVersion(), QStringLiteral("1"));
        QVERIFY(registered.schemaSubject.getId().has_value());
        QVERIFY(registered.compatibilityLevel.has_value());

        // Protobuf with a reference to another subject
        const QString depSubject = subjectName("dep");
        srm::NewSubject dep;
        dep.schema(QStringLiteral("syntax = \"proto3\";\npackage it;\nmessage Dep { string id = 1; }\n"))
            .schemaType(srm::SchemaType::PROTOBUF);
        // The dependency has to be registered first, because the registry resolves references when
        // it receives the schema that uses them. As the subject is new, the reference below can
        // name version 1.
        m_service.registerNewSchema(context, depSubject, dep);
        const QString protoSubject = subjectName("proto");
        srm::NewSubject proto;
        // The reference name "dep.proto" must equal the path in the import statement; the subject
        // and version tell the registry which schema stands behind that path.
        proto
            .schema(QStringLiteral("syntax = \"proto3\";\npackage it;\nimport \"dep.proto\";\n"
                                   "message Main { it.Dep dep = 1; }\n"))
            .schemaType(srm::SchemaType::PROTOBUF)
            .addReferencesItem(srm::SchemaReference().name("dep.proto").subject(depSubject).version(1));
        const auto protoVersion = m_service.registerNewSchema(context, protoSubject, proto).schemaSubject;
        QVERIFY(protoVersion.getSchemaType() == srm::SchemaType::PROTOBUF);
        QCOMPARE(protoVersion.getReferences()->size(), 1);
        QCOMPARE(protoVersion.getReferences()->first().getSubject(), depSubject);

        // JSON Schema
        const QString jsonSubject = subjectName("json");
        srm::NewSubject json;
        json.schema(QStringLiteral("{\"type\":\"object\",\"properties\":{\"a\":{\"type\":\"string\"}}}"))
            .schemaType(srm::SchemaType::JSON);
        QVERIFY(m_service.registerNewSchema(context, jsonSubject, json).schemaSubject.getSchemaType()
            == srm::SchemaType::JSON);

        const QStringList names = m_service.getAllSubjectNames(context);
        for (const QString& subject : { avroSubject, depSubject, protoSubject, jsonSubject })
            QVERIFY2(names.contains(subject), qPrintable(subject));
        // The subjects are asked for in another order than they were registered, which shows that
        // the result follows the request: JSON first, then Avro.
        const auto latest = m_service.getAllLatestVersionSchemas(context, { jsonSubject, avroSubject });
        QCOMPARE(latest.size(), 2);
        QCOMPARE(latest[0].schemaSubject.getSubject(), jsonSubject);
        QCOMPARE(latest[1].schemaSubject.getSubject(), avroSubject);

        // the schema by id, as the message decoders fetch it
        const srm::SchemaSubject byId = context.getSchemaRegistryClient()->getSchemaById(*protoVersion.getId());
        QVERIFY(byId.getSchemaType() == srm::SchemaType::PROTOBUF);
        QCOMPARE(byId.getReferences()->size(), 1);
        QVERIFY(byId.getSchema()->contains(QStringLiteral("message Main")));
        // Relies on the registry not having given out an id as high as 999999.
        QVERIFY_THROWS_EXCEPTION(api::HttpStatusException, context.getSchemaRegistryClient()->getSchemaById(999999));
    }

    void versionsLevelsAndCompatibility()
    {
        KIT_VALUE(url, "SCHEMA_REGISTRY_URL");
        const ClusterContext context = cluster(registry(url));
        const QString subject = subjectName("levels");
        m_service.registerNewSchema(context, subject, avro(kRecordV1));
        // The level is set on the subject itself, so the checks that follow do not depend on the
        // registry's global level.
        m_service.updateSchemaCompatibility(context, subject, srm::Compatibility::BACKWARD);
        QVERIFY(m_service.getSchemaCompatibilityLevel(context, subject) == srm::Compatibility::BACKWARD);

        // These calls only ask. Nothing is registered by them, so the subject still has a single
        // version afterwards.
        QCOMPARE(m_service.checksSchemaCompatibility(context, subject, avro(kRecordV2)).getIsCompatible(), true);
        QCOMPARE(m_service.checksSchemaCompatibility(context, subject, avro(kRecordBreaking)).getIsCompatible(), false);
        // When no exception comes, QFAIL ends the test. The try block is used instead of
        // QVERIFY_THROWS_EXCEPTION because the message is compared too.
        try {
            m_service.registerNewSchema(context, subject, avro(kRecordBreaking));
            QFAIL("an incompatible schema was registered");
        } catch (const pt::exception::SchemaCompatibilityException& e) {
            QCOMPARE(e.message(), QStringLiteral("Schema being registered is incompatible with an earlier schema"));
        }
        const auto second = m_service.registerNewSchema(context, subject, avro(kRecordV2));
        // The version is 2, not 3: the refused schema above did not use up a number.
        QCOMPARE(second.schemaSubject.getVersion(), QStringLiteral("2"));
        QVERIFY(second.compatibilityLevel == srm::Compatibility::BACKWARD);
        QCOMPARE(m_service.getSubjectVersions(context, subject), (QList<std::int32_t> { 1, 2 }));
        const auto all = m_service.getAllVersionsBySubject(context, subject);
        QCOMPARE(all.size(), 2);
        QCOMPARE(all[0].schemaSubject.getVersion(), QStringLiteral("1"));

        try {
            m_service.registerNewSchema(context, subject, avro(QStringLiteral("{not a schema")));
            QFAIL("an invalid schema was registered");
        } catch (const pt::exception::ValidationException& e) {
            // The registry's own message, not its error JSON.
            const QString prefix = QStringLiteral("Invalid schema. Error from registry: ");
            // The size comparison makes sure that some text from the registry follows the prefix.
            QVERIFY2(e.message().startsWith(prefix) && e.message().size() > prefix.size(), qPrintable(e.message()));
            QVERIFY2(!e.message().contains(QStringLiteral("error_code")), qPrintable(e.message()));
        }
        QVERIFY_THROWS_EXCEPTION(pt::exception::SchemaNotFoundException,
            m_service.getSchemaSubject(context, subjectName("missing"), "latest"));

        // global level: set, read, and put back for the rest of the run
        const auto before = m_service.getGlobalSchemaCompatibilityLevel(context);
        QVERIFY(before.has_value());
        QVERIFY(
            m_service.updateGlobalSchemaCompatibility(context, srm::Compatibility::FULL_TRANSITIVE).getCompatibility()
            == srm::Compatibility::FULL_TRANSITIVE);
        // The level is read into a variable and compared only after the old one is back. A failing
        // QVERIFY leaves the function at once, so comparing first would skip the restore.
        const auto global = m_service.getGlobalSchemaCompatibilityLevel(context);
        m_service.updateGlobalSchemaCompatibility(context, *before);
        QVERIFY(global == srm::Compatibility::FULL_TRANSITIVE);

        // a subject without a level of its own gets the global one
        const QString plain = subjectName("plain");
        // Needs the restore above: the new subject must report the original global level, not
        // FULL_TRANSITIVE.
        QVERIFY(
            m_service.registerNewSchema(context, plain, avro(QStringLiteral("\"int\""))).compatibilityLevel == before);
    }

    void softAndPermanentDeletes()
    {
        KIT_VALUE(url, "SCHEMA_REGISTRY_URL");
        const ClusterContext context = cluster(registry(url));
        const auto client = context.getSchemaRegistryClient();
        const QString subject = subjectName("deletes");
        // Avro can read string as bytes and bytes as string, so the second schema passes a
        // compatibility check in either direction and becomes version 2.
        m_service.registerNewSchema(context, subject, avro(QStringLiteral("\"string\"")));
        m_service.registerNewSchema(context, subject, avro(QStringLiteral("\"bytes\"")));
        QCOMPARE(m_service.getSubjectVersions(context, subject).size(), 2);

        // one version, soft then permanent (the facade's way); this registry
        // keeps listing a soft-deleted version, so only the permanent step shows
        m_service.deleteSchemaSubject(context, subject, "1", false);
        m_service.deleteSchemaSubject(context, subject, "1", true);
        // The remaining version keeps its number 2; versions are not renumbered after a delete.
        QCOMPARE(m_service.getSubjectVersions(context, subject), QList<std::int32_t> { 2 });
        // Calls the client instead of the service, so the registry's refusal arrives as a plain
        // HttpStatusException.
        QVERIFY_THROWS_EXCEPTION(api::HttpStatusException, client->getSubjectVersion(subject, "1", true));

        // the whole subject, soft: listed only with deleted=true
        m_service.deleteSchemaSubjectEntirely(context, subject, false);
        QVERIFY(!m_service.getAllSubjectNames(context).contains(subject));
        QVERIFY(client->getAllSubjectNames(std::nullopt, true).contains(subject));
        // The same two steps for the whole subject. After the permanent one, even the listing that
        // includes deleted subjects no longer has it.
        m_service.deleteSchemaSubjectEntirely(context, subject, true);
        QVERIFY(!client->getAllSubjectNames(std::nullopt, true).contains(subject));
    }

    void basicAuthentication()
    {
        KIT_VALUE(url, "SCHEMA_REGISTRY_BASIC_URL");
        KIT_VALUE(user, "SCHEMA_REGISTRY_BASIC_USER");
        KIT_VALUE(password, "SCHEMA_REGISTRY_BASIC_PASSWORD");
        // A condition on the kit's value: with a colon inside the password, the login below works
        // only if user and password are separated at the first colon.
        QVERIFY(password.contains(QLatin1Char(':')));
        SchemaRegistrySecurity security = registry(url);
        security.setBasicAuthUserPass(user + QLatin1Char(':') + password);
        const ClusterContext good = cluster(security);
        QVERIFY(m_service.getGlobalSchemaCompatibilityLevel(good).has_value());

        // The context "good" is already built and used; the changed settings take effect through
        // the new context made below.
        security.setBasicAuthUserPass(user + QStringLiteral(":wrong"));
        try {
            m_service.getAllSubjectNames(cluster(security));
            QFAIL("a wrong password was accepted");
        } catch (const api::HttpStatusException& e) {
            QCOMPARE(e.status(), 401);
        }
        // With no credentials at all the request must fail as well. Only the exception type is
        // checked here, not the status.
        QVERIFY_THROWS_EXCEPTION(api::HttpStatusException, m_service.getAllSubjectNames(cluster(registry(url))));
    }

    // Each row gives the store format, the name of the kit value that holds the store's location,
    // and whether a password is set. The PEM row goes without one.
    void tlsTrustAndHostNames_data()
    {
        QTest::addColumn<SupportedKeyType>("type");
        QTest::addColumn<QString>("storeKey");
        QTest::addColumn<bool>("withPassword");
        QTest::newRow("PEM") << SupportedKeyType::PEM << "KAFKA_SSL_CA_PEM" << false;
        QTest::newRow("PKCS12") << SupportedKeyType::P12 << "KAFKA_SSL_TRUSTSTORE_P12" << true;
        QTest::newRow("JKS") << SupportedKeyType::JKS << "KAFKA_SSL_TRUSTSTORE_JKS" << true;
    }

    void tlsTrustAndHostNames()
    {
        QFETCH(SupportedKeyType, type);
        QFETCH(QString, storeKey);
        QFETCH(bool, withPassword);
        KIT_VALUE(url, "SCHEMA_REGISTRY_TLS_URL");
        KIT_VALUE(store, storeKey);
        KIT_VALUE(storePassword, "KAFKA_SSL_STORE_PASSWORD");
        SchemaRegistrySecurity security = registry(url);
        security.setTruststoreKeyType(type);
        security.setTruststoreLocation(store);
        // The password is set just for the PKCS12 and JKS rows, so the PEM row also shows that a
        // trust store works with none configured.
        if (withPassword)
            security.setTruststorePassword(storePassword);
        QVERIFY(m_service.getGlobalSchemaCompatibilityLevel(cluster(security)).has_value());

        // the certificate names localhost only
        security.setSchemaRegistryUrl(QString(url).replace(QStringLiteral("localhost"), QStringLiteral("127.0.0.1")));
        try {
            m_service.getAllSubjectNames(cluster(security));
            QFAIL("a certificate for another host name was accepted");
        } catch (const api::RestIoException& e) {
            QVERIFY(e.kind() == api::RestIoException::Kind::Tls);
        }
        // Same address and trust store, with just the host name check off. Success here shows that
        // the name alone caused the failure above.
        security.setValidateSslEndpointHostname(false);
        QVERIFY(m_service.getGlobalSchemaCompatibilityLevel(cluster(security)).has_value());
    }

    void tlsWithoutTheKitCaFails()
    {
        KIT_VALUE(url, "SCHEMA_REGISTRY_TLS_URL");
        KIT_VALUE(untrusted, "KAFKA_SSL_UNTRUSTED_CA_PEM");
        SchemaRegistrySecurity security = registry(url);
        security.setTruststoreKeyType(SupportedKeyType::PEM);
        security.setTruststoreLocation(untrusted);
        // The connection breaks before any HTTP answer exists, hence RestIoException and not
        // HttpStatusException.
        QVERIFY_THROWS_EXCEPTION(api::RestIoException, m_service.getAllSubjectNames(cluster(security)));
    }

    // The rows vary the client's key store only; the trust store in the test stays PEM, so a
    // failing row points at the key store format.
    void mutualTls_data()
    {
        QTest::addColumn<SupportedKeyType>("type");
        QTest::addColumn<QString>("storeKey");
        QTest::newRow("PKCS12") << SupportedKeyType::P12 << "KAFKA_SSL_CLIENT_P12";
        QTest::newRow("JKS") << SupportedKeyType::JKS << "KAFKA_SSL_CLIENT_JKS";
    }

    void mutualTls()
    {
        QFETCH(SupportedKeyType, type);
        QFETCH(QString, storeKey);
        KIT_VALUE(url, "SCHEMA_REGISTRY_MTLS_URL");
        KIT_VALUE(ca, "KAFKA_SSL_CA_PEM");
        KIT_VALUE(keystore, storeKey);
        KIT_VALUE(password, "KAFKA_SSL_STORE_PASSWORD");
        SchemaRegistrySecurity security = registry(url);
        security.setTruststoreKeyType(SupportedKeyType::PEM);
        security.setTruststoreLocation(ca);
        security.setKeystoreKeyType(type);
        security.setKeystoreLocation(keystore);
        security.setKeystorePassword(password);
        // The key store settings alone are not enough: this switch decides whether the client
        // presents its certificate.
        security.setTwoWaySslEnabled(true);
        QVERIFY(m_service.getGlobalSchemaCompatibilityLevel(cluster(security)).has_value());

        // two-way TLS off: the key store is not offered, and the gate refuses
        security.setTwoWaySslEnabled(false);
        // The trust store is unchanged, so the missing client certificate is the only difference
        // from the successful call above.
        QVERIFY_THROWS_EXCEPTION(api::RestIoException, m_service.getAllSubjectNames(cluster(security)));
    }

    void throughTheProxy()
    {
        KIT_VALUE(url, "SCHEMA_REGISTRY_URL");
        KIT_VALUE(host, "SCHEMA_REGISTRY_PROXY_HOST");
        KIT_VALUE(port, "SCHEMA_REGISTRY_PROXY_PORT");
        KIT_VALUE(user, "SCHEMA_REGISTRY_PROXY_USER");
        KIT_VALUE(password, "SCHEMA_REGISTRY_PROXY_PASSWORD");
        SchemaRegistrySecurity security = registry(url);
        // Two switches have to be on for the proxy to be used: this one of the cluster and the
        // first argument of ProxyPreferences.
        security.setUseProxyIfConfigured(true);
        const common::preferences::ProxyPreferences proxy(true, host, port, true, user, password, false);
        QVERIFY(m_service.getGlobalSchemaCompatibilityLevel(cluster(security, proxy)).has_value());

        const common::preferences::ProxyPreferences wrong(true, host, port, true, user, QStringLiteral("x"), false);
        try {
            m_service.getAllSubjectNames(cluster(security, wrong));
            QFAIL("the proxy let a wrong password through");
        } catch (const api::HttpStatusException& e) {
            // Status 407 is the proxy's own demand for authentication, while a registry would
            // answer 401. It proves that the request really went through the proxy.
            QCOMPARE(e.status(), 407);
        }
        // the cluster's own switch off: straight to the registry
        security.setUseProxyIfConfigured(false);
        // Still passes the preferences with the wrong password on purpose: had the proxy been
        // used, the call would have ended in 407 again.
        QVERIFY(m_service.getGlobalSchemaCompatibilityLevel(cluster(security, wrong)).has_value());
    }
};

QTEST_GUILESS_MAIN(tst_SchemaRegistryKit)
#include "tst_SchemaRegistryKit.moc"
