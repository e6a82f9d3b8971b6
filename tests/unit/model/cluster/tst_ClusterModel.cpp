#include "model/cluster/ClusterGroupTreeNode.h"
#include "model/cluster/ClustersConfig.h"
#include "model/kafka/enums/SaslMechanismType.h"
#include "model/support/SensitiveObjectMapper.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace orvanta::model::cluster;
using namespace orvanta::model::kafka::enums;
using orvanta::model::support::Json;
using orvanta::model::support::JsonFieldError;

namespace {

QString dump(const Json& json)
{
    return QString::fromStdString(json.dump());
}

QString readError(const char* text)
{
    try {
        ClustersConfig::fromJson(Json::parse(text));
    } catch (const JsonFieldError& e) {
        return e.message();
    }
    return QStringLiteral("no error");
}

ClusterProperties propertiesWithSecrets()
{
    ClusterProperties properties;
    properties.setName(QStringLiteral("prod"));
    properties.setBootstrapServers(QStringLiteral("b1:9092"));
    ClusterSecurity& security = properties.security();
    security.setSecurityType(BrokerSecurityType::SASL_SSL);
    security.setJaasConfig(QStringLiteral("org.x.PlainLoginModule required username=\"u\" password=\"jaas-secret\";"));
    security.setKeystorePassword(QStringLiteral("ks-secret"));
    security.setKeystorePrivateKeyPassword(QStringLiteral("pk-secret"));
    security.setTruststorePassword(QStringLiteral("ts-secret"));
    security.setTruststoreLocation(QStringLiteral("/tmp/trust.jks"));
    SchemaRegistrySecurity& registry = properties.confluentSchemaRegistrySecurity();
    registry.setSchemaRegistryUrl(QStringLiteral("https://sr:8081"));
    registry.setBasicAuthUserPass(QStringLiteral("user:sr-secret"));
    registry.setKeystorePassword(QStringLiteral("srks-secret"));
    registry.setKeystorePrivateKeyPassword(QStringLiteral("srpk-secret"));
    registry.setTruststorePassword(QStringLiteral("srts-secret"));
    return properties;
}

const QStringList kSecrets { "jaas-secret", "ks-secret", "pk-secret", "ts-secret", "sr-secret", "srks-secret",
    "srpk-secret", "srts-secret" };

} // namespace

class tst_ClusterModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newContextDefaults()
    {
        const ClusterContext context;
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}$"))
                    .match(context.getId())
                    .hasMatch());
        const ClusterProperties& p = context.getClusterProperties();
        QCOMPARE(p.getName(), QString());
        QCOMPARE(p.getBootstrapServers(), QString());
        QCOMPARE(p.getSecurity().getSecurityType(), BrokerSecurityType::PLAINTEXT);
        QCOMPARE(p.getSecurity().getKeystoreKeyType(), SupportedKeyType::JKS);
        QCOMPARE(p.getSecurity().getTruststoreKeyType(), SupportedKeyType::JKS);
        QVERIFY(p.getSecurity().isValidateSslEndpointHostname());
        QVERIFY(!p.getSecurity().isTwoWaySslEnabled());
        QCOMPARE(p.getDefaultKeySerde(), QStringLiteral("String (raw)"));
        QCOMPARE(p.getDefaultValueSerde(), QStringLiteral("String (raw)"));
        QVERIFY(!p.getPollingThrottleRate());
        QVERIFY(!context.getSuccessfulConnect()->get());
        QVERIFY(!context.getPollingSettings());
        QVERIFY(!context.getSchemaRegistryClient());
        QCOMPARE(context.getIdName(), context.getId() + QLatin1Char(':'));
    }

    void contextIdentityAndEquality()
    {
        ClusterContext a;
        const ClusterContext b;
        QVERIFY(a.getId() != b.getId());
        QVERIFY(!(a == b));
        QVERIFY(a == a);
        const ClusterContext copy = a;
        QVERIFY(copy == a); // copies share the run-time companions

        ClusterContext sameId;
        sameId.setId(a.getId());
        QVERIFY(a.hasSameId(sameId));
        QVERIFY(!(a == sameId)); // a flag object of its own
        QVERIFY(!a.hasSameId(nullptr));
        ClusterContext noId;
        noId.setId(QString());
        QVERIFY(!noId.hasSameId(noId));
        QCOMPARE(noId.getIdName(), QStringLiteral("null:"));

        a.getClusterProperties().setName(QStringLiteral("dev"));
        QCOMPARE(a.getIdName(), a.getId() + QStringLiteral(":dev"));

        QSignalSpy spy(a.successfulConnectProperty(), &orvanta::model::support::ObservableBool::changed);
        a.successfulConnectProperty()->set(true);
        QVERIFY(copy.getSuccessfulConnect()->get());
        QCOMPARE(spy.count(), 1);
    }

    void defaultSecurityStoredForms()
    {
        QCOMPARE(dump(ClusterSecurity().toJson()),
            QStringLiteral("{\"securityType\":\"PLAINTEXT\",\"keystoreKeyType\":\"JKS\",\"truststoreKeyType\":\"JKS\","
                           "\"validateSslEndpointHostname\":true,\"twoWaySslEnabled\":false}"));
        QCOMPARE(dump(SchemaRegistrySecurity().toJson()),
            QStringLiteral("{\"keystoreKeyType\":\"JKS\",\"truststoreKeyType\":\"JKS\","
                           "\"validateSslEndpointHostname\":true,\"twoWaySslEnabled\":false,"
                           "\"useSchemaRegistry\":false,\"useProxyIfConfigured\":false}"));

        ClusterProperties empty;
        empty.setPollingThrottleRate(0);
        const Json json = empty.toJson();
        QVERIFY(!json.contains("name"));
        QVERIFY(!json.contains("bootstrapServers"));
        QVERIFY(!json.contains("defaultKeySerde"));
        QCOMPARE(json.at("pollingThrottleRate").get<int>(), 0);
        QCOMPARE(QString::fromStdString(json.begin().key()), QStringLiteral("pollingThrottleRate"));

        ClusterSecurity p12;
        p12.setKeystoreKeyType(SupportedKeyType::P12);
        p12.setJaasConfig(QString(""));
        const Json p12Json = p12.toJson();
        QCOMPARE(p12Json.at("keystoreKeyType").get<std::string>(), std::string("P12"));
        QCOMPARE(getConfigValue(SupportedKeyType::P12), QStringLiteral("PKCS12"));
        QVERIFY(!p12Json.contains("jaasConfig"));
        QVERIFY(!ClusterSecurity::fromJson(p12Json).getJaasConfig().has_value());
    }

    void configRoundTrip()
    {
        ClusterContext context;
        context.setClusterProperties(propertiesWithSecrets());
        ClustersConfig config;
        config.setVersion(QStringLiteral("1.2.3"));
        config.setClusters(QList<ClusterContext> { context });

        const ClustersConfig back = ClustersConfig::fromJson(Json::parse(config.toJson().dump()));
        QCOMPARE(back.getVersion(), std::optional<QString>("1.2.3"));
        QCOMPARE(back.getClusters()->size(), 1);
        const ClusterContext& read = back.getClusters()->at(0);
        QCOMPARE(read.getId(), context.getId());
        QVERIFY(read.getClusterProperties() == context.getClusterProperties());

        // The serde names are never stored.
        context.getClusterProperties().setDefaultKeySerde(QStringLiteral("Avro"));
        const ClusterContext again = ClusterContext::fromJson(context.toJson());
        QCOMPARE(again.getClusterProperties().getDefaultKeySerde(), QStringLiteral("String (raw)"));
        QVERIFY(!(again.getClusterProperties() == context.getClusterProperties()));

        const Json absent = ClustersConfig().toJson();
        QCOMPARE(dump(absent), QStringLiteral("{\"version\":null,\"clusters\":null}"));
    }

    void readingKeepsDefaultsAndIgnoresUnknown()
    {
        const ClustersConfig config = ClustersConfig::fromJson(Json::parse(R"({
            "version": "0.9", "extra": 1,
            "clusters": [{ "id": "abc", "idName": "x", "pollingSettings": {}, "schemaRegistryClient": 1,
                           "successfulConnect": true,
                           "clusterProperties": { "name": "n", "bootstrapServers": "h:1", "future": [1] } },
                         { "clusterProperties": {} }]
        })"));
        const ClusterContext& first = config.getClusters()->at(0);
        QCOMPARE(first.getId(), QStringLiteral("abc"));
        QVERIFY(!first.getSuccessfulConnect()->get());
        QCOMPARE(first.getClusterProperties().getSecurity(), ClusterSecurity());
        QCOMPARE(first.getClusterProperties().getName(), QStringLiteral("n"));
        const ClusterContext& second = config.getClusters()->at(1);
        QCOMPARE(second.getId().size(), 36); // a drawn identity
        QCOMPARE(second.getClusterProperties().getName(), QString());
    }

    void readingErrorsNameTheField_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("message");
        QTest::newRow("null name") << R"({"clusters":[{"clusterProperties":{"name":null}}]})"
                                   << "name is marked non-null but is null";
        QTest::newRow("null security") << R"({"clusters":[{"clusterProperties":{"security":null}}]})"
                                       << "security is marked non-null but is null";
        QTest::newRow("null security type")
            << R"({"clusters":[{"clusterProperties":{"security":{"securityType":null}}}]})"
            << "securityType is marked non-null but is null";
        QTest::newRow("null store type")
            << R"({"clusters":[{"clusterProperties":{"confluentSchemaRegistrySecurity":{"truststoreKeyType":null}}}]})"
            << "truststoreKeyType is marked non-null but is null";
        QTest::newRow("number as name") << R"({"clusters":[{"clusterProperties":{"name":5}}]})"
                                        << "Invalid value for \"clusters[0].clusterProperties.name\": expected a "
                                           "text, found a whole number";
        QTest::newRow("text as flag")
            << R"({"clusters":[{"clusterProperties":{"security":{"twoWaySslEnabled":"yes"}}}]})"
            << "Invalid value for \"clusters[0].clusterProperties.security.twoWaySslEnabled\": expected true or "
               "false, found a text";
        QTest::newRow("unknown constant")
            << R"({"clusters":[{"clusterProperties":{"security":{"securityType":"KERBEROS"}}}]})"
            << "Invalid value \"KERBEROS\" for \"clusters[0].clusterProperties.security.securityType\": expected one "
               "of PLAINTEXT, SSL, SASL_PLAINTEXT, SASL_SSL";
        QTest::newRow("clusters not a list") << R"({"clusters":{}})"
                                             << "Invalid value for \"clusters\": expected a list, found an object";
        QTest::newRow("root not an object") << R"([1])"
                                            << "Invalid value for \"(root)\": expected an object, found a list";
    }
    void readingErrorsNameTheField()
    {
        QFETCH(QString, json);
        QFETCH(QString, message);
        QCOMPARE(readError(json.toUtf8().constData()), message);
    }

    void secretsStayOutOfTextForms()
    {
        ClusterContext context;
        context.setClusterProperties(propertiesWithSecrets());
        ClustersConfig config;
        config.setClusters(QList<ClusterContext> { context });
        const QString text = config.toString();
        for (const QString& secret : kSecrets)
            QVERIFY2(!text.contains(secret), qPrintable(secret));
        QVERIFY(text.contains(QStringLiteral("securityType=SASL SSL")));
        QVERIFY(text.contains(QStringLiteral("truststoreLocation=/tmp/trust.jks")));
        for (const QString& secret : kSecrets)
            QVERIFY2(!context.toString().contains(secret), qPrintable(secret));
    }

    void maskedJsonHidesEverySecret()
    {
        ClusterProperties properties = propertiesWithSecrets();
        properties.security().setKeystorePassword(QString(""));
        properties.security().setKeystorePrivateKeyPassword(std::nullopt);
        const Json masked = orvanta::model::support::SensitiveObjectMapper().valueToTree(properties);
        const QString text = dump(masked);
        for (const QString& secret : kSecrets)
            QVERIFY2(!text.contains(secret), qPrintable(secret));
        const Json& security = masked.at("security");
        QCOMPARE(security.at("truststorePassword").get<std::string>(), std::string("******"));
        QCOMPARE(security.at("keystorePassword").get<std::string>(), std::string("******")); // empty text
        QVERIFY(security.at("keystorePrivateKeyPassword").is_null());
        QCOMPARE(security.at("jaasConfig").get<std::string>(), std::string("******"));
        QCOMPARE(security.at("securityType").get<std::string>(), std::string("SASL_SSL"));
        QCOMPARE(security.at("truststoreLocation").get<std::string>(), std::string("/tmp/trust.jks"));
        QCOMPARE(security.at("validateSslEndpointHostname").get<bool>(), true);
        const Json& registry = masked.at("confluentSchemaRegistrySecurity");
        QCOMPARE(registry.at("basicAuthUserPass").get<std::string>(), std::string("******"));
        QCOMPARE(registry.at("schemaRegistryUrl").get<std::string>(), std::string("https://sr:8081"));

        // Reading is not affected by the mark.
        const ClusterProperties plain = ClusterProperties::fromJson(propertiesWithSecrets().toJson());
        QCOMPARE(plain.getSecurity().getTruststorePassword(), std::optional<QString>("ts-secret"));

        QCOMPARE(ClusterSecurity::sensitiveFields(),
            QStringList({ "jaasConfig", "keystorePassword", "keystorePrivateKeyPassword", "truststorePassword" }));
        QCOMPARE(SchemaRegistrySecurity::sensitiveFields(),
            QStringList(
                { "keystorePassword", "keystorePrivateKeyPassword", "truststorePassword", "basicAuthUserPass" }));
    }

    void recordsDifferingInAPasswordAreUnequal()
    {
        ClusterSecurity a;
        ClusterSecurity b;
        QVERIFY(a == b);
        QCOMPARE(a.hashValue(), b.hashValue());
        b.setTruststorePassword(QStringLiteral("x"));
        QVERIFY(!(a == b));
        SchemaRegistrySecurity c;
        SchemaRegistrySecurity d;
        d.setBasicAuthUserPass(QStringLiteral("u:p"));
        QVERIFY(!(c == d));
    }

    void securityEnumerations()
    {
        const QList<BrokerSecurityType> all = orvanta::model::support::enumValues<BrokerSecurityType>();
        QCOMPARE(all.size(), 4);
        QCOMPARE(orvanta::model::support::enumValues<BrokerSecurityType>(),
            (QList<BrokerSecurityType> { BrokerSecurityType::PLAINTEXT, BrokerSecurityType::SSL,
                BrokerSecurityType::SASL_PLAINTEXT, BrokerSecurityType::SASL_SSL }));
        const QList<bool> ssl { false, true, false, true };
        const QList<bool> sasl { false, false, true, true };
        const QStringList config { "PLAINTEXT", "SSL", "SASL_PLAINTEXT", "SASL_SSL" };
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(isSSL(all.at(i)), ssl.at(i));
            QCOMPARE(isSASL(all.at(i)), sasl.at(i));
            QCOMPARE(getConfigValue(all.at(i)), config.at(i));
        }
        QVERIFY(!passwordAllowed(SupportedKeyType::PEM));
        QVERIFY(passwordAllowed(SupportedKeyType::JKS));
        QCOMPARE(enumText(SaslMechanismType::SCRAM_512), QStringLiteral("SCRAM-SHA-512"));
        QCOMPARE(saslMechanismFromText(QStringLiteral("SCRAM-SHA-256")), std::optional(SaslMechanismType::SCRAM_256));
        QCOMPARE(saslMechanismFromText(QStringLiteral("SCRAM_256")), std::nullopt);
    }

    void clusterGroupsAndTree()
    {
        auto clusterA = std::make_shared<ClusterContext>();
        auto clusterB = std::make_shared<ClusterContext>();
        const ClusterNamedGroup a(ClusterGroupHierarchyType::TOPICS, clusterA, QStringLiteral("Topics"), QString());
        const ClusterNamedGroup b(ClusterGroupHierarchyType::TOPICS, clusterB, QStringLiteral("Topics"), QString());
        QVERIFY(!(a == b)); // owners differ
        ClusterNamedGroup a2(ClusterGroupHierarchyType::BROKERS, clusterA, QStringLiteral("Topics"), "ICON");
        a2.setColor(QStringLiteral("red"));
        QVERIFY(a == a2); // icon, colour and kind take no part
        QVERIFY(!a.isExpanded());
        QVERIFY(!ClusterNamedGroup(ClusterGroupHierarchyType::ROOT, QStringLiteral("root"), QStringLiteral("r"))
                     .isExpanded());
        QVERIFY(!a.getIconName());

        ClusterGroupTreeNode root(ClusterNamedGroup(ClusterGroupHierarchyType::ROOT, QStringLiteral("o"), "root"));
        int changes = 0;
        root.setDescendantChangeHandler([&](ClusterGroupTreeNode&) { ++changes; });
        auto first = std::make_shared<ClusterGroupTreeNode>(a);
        auto second = std::make_shared<ClusterGroupTreeNode>(b);
        auto third = std::make_shared<ClusterGroupTreeNode>(a2);
        root.addChild(first);
        root.addChild(third);
        root.addChild(second, 1);
        QCOMPARE(root.getDistanceFromParent(), 0);
        QCOMPARE(first->getDistanceFromParent(), 1);
        QCOMPARE(second->getDistanceFromParent(), 2);
        QCOMPARE(third->getDistanceFromParent(), 3);
        QCOMPARE(third->getParent(), &root);
        QCOMPARE(changes, 3);
        first->addChild(std::make_shared<ClusterGroupTreeNode>(b));
        QCOMPARE(changes, 4); // ancestors hear of changes below them

        bool refused = false;
        try {
            root.addChild(first);
        } catch (const std::logic_error& e) {
            refused = QString::fromUtf8(e.what()).contains(QStringLiteral("already has a parent"));
        }
        QVERIFY(refused);

        // Equal groups, different children: unequal with equal hashes.
        ClusterGroupTreeNode lone(a);
        QVERIFY(!(lone == *first));
        QCOMPARE(lone.hashValue(), first->hashValue());
        lone.addChild(std::make_shared<ClusterGroupTreeNode>(b));
        QVERIFY(lone == *first);
        QVERIFY(root.toString().startsWith(QStringLiteral("ClusterTreeNode{group=AbstractGroup{name='root'")));
    }
};

QTEST_GUILESS_MAIN(tst_ClusterModel)
#include "tst_ClusterModel.moc"
