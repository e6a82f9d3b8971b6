// Translation of Java client properties into librdkafka settings.

#include "kafka/rdkafka/KafkaClientConfig.h"
#include "kafka/rdkafka/KafkaException.h"
#include "kafka/rdkafka/KeyStoreMaterial.h"
#include "model/cluster/ClusterProperties.h"
#include "pt/util/SslPropertiesUtil.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using orvanta::kafka::rdkafka::KafkaClientConfig;
using orvanta::kafka::rdkafka::KafkaException;
using orvanta::kafka::rdkafka::KeyStoreMaterial;
using Props = QMap<QString, QString>;
using orvanta::model::cluster::ClusterProperties;
using orvanta::model::cluster::ClusterSecurity;
using orvanta::model::kafka::enums::BrokerSecurityType;
using orvanta::model::kafka::enums::SupportedKeyType;
using orvanta::pt::util::SslPropertiesUtil;

namespace {

// A security record with every field filled.
ClusterSecurity filledSecurity(BrokerSecurityType type)
{
    // Both stores start as JKS, so a row that needs another type overrides just that one. Two-way
    // SSL and the host-name check keep their constructor defaults, under which the SSL rows expect
    // neither key-store entries nor an endpoint identification entry.
    ClusterSecurity security(type, SupportedKeyType::JKS, SupportedKeyType::JKS);
    security.setTruststoreLocation(QStringLiteral("/t.jks"));
    security.setTruststorePassword(QStringLiteral("tp"));
    security.setKeystoreLocation(QStringLiteral("/k.jks"));
    security.setKeystorePassword(QStringLiteral("kp"));
    security.setKeystorePrivateKeyPassword(QStringLiteral("pk"));
    // The blanks around this and the next two texts are deliberate: the SASL rows expect them
    // trimmed, so "  PLAIN " has to come out as "PLAIN".
    security.setSaslType(QStringLiteral("  PLAIN "));
    security.setSaslCallbackHandlerClass(QStringLiteral(" com.example.Handler "));
    security.setJaasConfig(QStringLiteral(" PlainLoginModule required username=a password=b; "));
    return security;
}

// Runs the cluster-to-Java step alone, which yields the kind of map that fromJavaProperties takes
// as input. The later rows start from such maps directly.
Props securityProperties(const ClusterSecurity& security)
{
    ClusterProperties cluster;
    cluster.setSecurity(security);
    // Seeded with an old location, so that each row also shows whether an existing entry is
    // overwritten or left as it was.
    Props properties { { "ssl.truststore.location", "stale" } };
    SslPropertiesUtil::addKafkaSecurityProperties(cluster, properties);
    return properties;
}

} // namespace
// QTest stores table columns as meta-type values, so addColumn and QFETCH need the type declared.
// The macro has to stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(ClusterSecurity)

Q_DECLARE_METATYPE(Props)

class tst_KafkaClientConfig : public QObject
{
    Q_OBJECT

private:
    // Stops at the translated map and creates no librdkafka configuration. Exceptions from the
    // translation pass through to the caller, which the refusal rows rely on.
    static Props translate(const Props& java) { return KafkaClientConfig::fromJavaProperties(java).properties(); }

private Q_SLOTS:
    void securityPropertiesOfACluster_data()
    {
        QTest::addColumn<ClusterSecurity>("security");
        // Compared as a whole map, so an unexpected extra entry fails the row just as a missing
        // one does.
        QTest::addColumn<Props>("expected"); // exactly these entries

        // Stores, passwords and SASL texts are all filled here, yet the protocol is the one entry
        // written. The old location survives because entries that don't apply are not removed.
        QTest::newRow("plaintext ignores every other field")
            << filledSecurity(BrokerSecurityType::PLAINTEXT)
            << Props { { "security.protocol", "PLAINTEXT" }, { "ssl.truststore.location", "stale" } };
        // Without a location the store type is left out too, but the password is still written.
        // The old location therefore stays beside the new password.
        ClusterSecurity noLocation = filledSecurity(BrokerSecurityType::SSL);
        noLocation.setTruststoreLocation(QString());
        QTest::newRow("ssl without trust-store location")
            << noLocation
            << Props { { "security.protocol", "SSL" }, { "ssl.truststore.location", "stale" },
                   { "ssl.truststore.password", "tp" } };
        // A PEM trust store gets no password entry although "tp" is set. Switching off the
        // host-name check is written as an empty algorithm, which is how the Java client expresses
        // it; leaving the entry out would mean its default, the check being on.
        ClusterSecurity pemTrust = filledSecurity(BrokerSecurityType::SSL);
        pemTrust.setTruststoreKeyType(SupportedKeyType::PEM);
        pemTrust.setValidateSslEndpointHostname(false);
        QTest::newRow("ssl pem trust store, no host-name check")
            << pemTrust
            << Props { { "security.protocol", "SSL" }, { "ssl.truststore.location", "/t.jks" },
                   { "ssl.truststore.type", "PEM" }, { "ssl.endpoint.identification.algorithm", "" } };
        // The two-way flag is what brings in the key-store entries; the same fields are filled in
        // the rows above without showing up. P12 is written under its Java name, PKCS12.
        ClusterSecurity twoWay = filledSecurity(BrokerSecurityType::SSL);
        twoWay.setTwoWaySslEnabled(true);
        twoWay.setKeystoreKeyType(SupportedKeyType::P12);
        QTest::newRow("ssl two-way p12") << twoWay
                                         << Props { { "security.protocol", "SSL" },
                                                { "ssl.truststore.location", "/t.jks" },
                                                { "ssl.truststore.type", "JKS" }, { "ssl.truststore.password", "tp" },
                                                { "ssl.keystore.location", "/k.jks" },
                                                { "ssl.keystore.type", "PKCS12" }, { "ssl.keystore.password", "kp" },
                                                { "ssl.key.password", "pk" } };
        // Copied from the two-way row, so just the key-store type differs. The store password "kp"
        // disappears, while the password of the private key, "pk", remains because a key inside a
        // PEM file can be encrypted by itself.
        ClusterSecurity pemKey = twoWay;
        pemKey.setKeystoreKeyType(SupportedKeyType::PEM);
        QTest::newRow("ssl two-way pem key store keeps the key password")
            << pemKey
            << Props { { "security.protocol", "SSL" }, { "ssl.truststore.location", "/t.jks" },
                   { "ssl.truststore.type", "JKS" }, { "ssl.truststore.password", "tp" },
                   { "ssl.keystore.location", "/k.jks" }, { "ssl.keystore.type", "PEM" },
                   { "ssl.key.password", "pk" } };
        // SASL without SSL leaves the trust store alone, so the old location remains. The callback
        // handler class is still passed on at this stage; the later translation to librdkafka
        // drops it.
        QTest::newRow("sasl plaintext trims the sasl texts")
            << filledSecurity(BrokerSecurityType::SASL_PLAINTEXT)
            << Props { { "security.protocol", "SASL_PLAINTEXT" }, { "ssl.truststore.location", "stale" },
                   { "sasl.mechanism", "PLAIN" }, { "sasl.client.callback.handler.class", "com.example.Handler" },
                   { "sasl.jaas.config", "PlainLoginModule required username=a password=b;" } };
        // A null JAAS text and an unset handler must lead to missing entries, not empty ones. This
        // protocol combines both groups: trust-store entries as for SSL, and the mechanism as for
        // SASL.
        ClusterSecurity noJaas = filledSecurity(BrokerSecurityType::SASL_SSL);
        noJaas.setJaasConfig(QString());
        noJaas.setSaslCallbackHandlerClass(std::nullopt);
        QTest::newRow("sasl ssl without jaas")
            << noJaas
            << Props { { "security.protocol", "SASL_SSL" }, { "ssl.truststore.location", "/t.jks" },
                   { "ssl.truststore.type", "JKS" }, { "ssl.truststore.password", "tp" },
                   { "sasl.mechanism", "PLAIN" } };
    }

    void securityPropertiesOfACluster()
    {
        QFETCH(ClusterSecurity, security);
        QFETCH(Props, expected);
        QCOMPARE(securityProperties(security), expected);
    }

    // Each row gives a Java map, the entries that must come out and the keys that must not.
    // Entries outside both lists are not checked, so a row names just what it is about.
    void translatesSecurityEntries_data()
    {
        QTest::addColumn<Props>("java");
        QTest::addColumn<Props>("expected"); // keys that must hold these values
        QTest::addColumn<QStringList>("absent");

        // The protocol name turns to lower case, the form librdkafka uses, and unrelated entries
        // such as the server list pass through. The topic creation entry appears although the
        // input has none.
        QTest::newRow("plaintext") << Props { { "security.protocol", "PLAINTEXT" }, { "bootstrap.servers", "h:1" } }
                                   << Props { { "security.protocol", "plaintext" }, { "bootstrap.servers", "h:1" },
                                          { "allow.auto.create.topics", "false" } }
                                   << QStringList { "sasl.mechanisms", "ssl.endpoint.identification.algorithm" };
        // Java's single "sasl.mechanism" becomes librdkafka's "sasl.mechanisms", and the JAAS text
        // is split into user name and password. After C++ unescaping the password reads s3 \"cret
        // inside its quotes; the parser keeps the blank and resolves the backslash, giving s3
        // "cret.
        QTest::newRow("plain jaas") << Props { { "security.protocol", "SASL_PLAINTEXT" }, { "sasl.mechanism", "PLAIN" },
            { "sasl.jaas.config",
                "org.apache.kafka.common.security.plain.PlainLoginModule required username=\"alice\" "
                "password=\"s3 \\\"cret\";" } }
                                    << Props { { "security.protocol", "sasl_plaintext" },
                                           { "sasl.mechanisms", "PLAIN" }, { "sasl.username", "alice" },
                                           { "sasl.password", "s3 \"cret" } }
                                    << QStringList { "sasl.jaas.config", "sasl.mechanism" };
        // Unquoted values end at a blank or at the closing semicolon, so "password=pw;" yields
        // "pw". The host-name check is set to "https" although the Java map doesn't mention it,
        // matching the Java client's default for encrypted connections.
        QTest::newRow("scram unquoted") << Props { { "security.protocol", "SASL_SSL" },
            { "sasl.mechanism", "SCRAM-SHA-512" },
            { "sasl.jaas.config",
                "org.apache.kafka.common.security.scram.ScramLoginModule required username=bob password=pw;" } }
                                        << Props { { "sasl.mechanisms", "SCRAM-SHA-512" }, { "sasl.username", "bob" },
                                               { "sasl.password", "pw" },
                                               { "ssl.endpoint.identification.algorithm", "https" } }
                                        << QStringList {};
        // The "sub" claim becomes the principal, and an option prefixed "unsecuredLoginExtension_"
        // becomes "extension_" plus its remaining name. With "trace" and "x1" that gives
        // "extension_trace=x1", joined to the principal by a blank.
        QTest::newRow("oauth unsecured") << Props { { "security.protocol", "SASL_PLAINTEXT" },
            { "sasl.mechanism", "OAUTHBEARER" },
            { "sasl.jaas.config",
                "org.apache.kafka.common.security.oauthbearer.OAuthBearerLoginModule required "
                "unsecuredLoginStringClaim_sub=\"admin\" unsecuredLoginExtension_trace=\"x1\";" } }
                                         << Props { { "enable.sasl.oauthbearer.unsecure.jwt", "true" },
                                                { "sasl.oauthbearer.config", "principal=admin extension_trace=x1" } }
                                         << QStringList { "sasl.username" };
        // Each Kerberos option has a librdkafka setting of its own; the service name can come from
        // the JAAS text when there is no separate Java entry for it.
        QTest::newRow("kerberos keytab") << Props { { "security.protocol", "SASL_PLAINTEXT" },
            { "sasl.mechanism", "GSSAPI" },
            { "sasl.jaas.config",
                "com.sun.security.auth.module.Krb5LoginModule required useKeyTab=true "
                "keyTab=\"/etc/kafka/u.keytab\" principal=\"u@EXAMPLE.COM\" serviceName=\"kafka\";" } }
                                         << Props { { "sasl.kerberos.principal", "u@EXAMPLE.COM" },
                                                { "sasl.kerberos.keytab", "/etc/kafka/u.keytab" },
                                                { "sasl.kerberos.service.name", "kafka" } }
                                         << QStringList {};
        // With no mechanism given, GSSAPI is filled in, the Java default. A relogin time of 0
        // disables librdkafka's automatic ticket refresh, which would otherwise run kinit; here
        // the ticket is expected to be in the cache already.
        QTest::newRow("kerberos ticket cache") << Props { { "security.protocol", "SASL_PLAINTEXT" },
            { "sasl.jaas.config", "com.sun.security.auth.module.Krb5LoginModule required useTicketCache=true;" } }
                                               << Props { { "sasl.mechanisms", "GSSAPI" },
                                                      { "sasl.kerberos.min.time.before.relogin", "0" } }
                                               << QStringList { "sasl.kerberos.keytab", "sasl.kerberos.kinit.cmd" };
        // Options may be separated by line breaks as well as blanks, and this module name is
        // handled as Kerberos too. Both the key tab and the ticket cache are requested; the key
        // tab still has to come out.
        QTest::newRow("kerberos login module of the examples")
            << Props { { "security.protocol", "SASL_PLAINTEXT" }, { "sasl.mechanism", "GSSAPI" },
                   { "sasl.jaas.config",
                       "org.apache.kafka.common.security.kerberos.KerberosLoginModule required\nuseKeyTab=true\n"
                       "keyTab=\"/path/to/kafka.keytab\"\nstoreKey=true\nuseTicketCache=true\n"
                       "principal=\"kafka/broker1.example.com@REALM\";\n" } }
            << Props { { "sasl.kerberos.principal", "kafka/broker1.example.com@REALM" },
                   { "sasl.kerberos.keytab", "/path/to/kafka.keytab" } }
            << QStringList { "sasl.username" };
        // A token endpoint among the options selects the "oidc" method in place of unsecured
        // tokens. Client id, secret and endpoint are renamed one by one, and the audience must not
        // slip through under its Java-side name.
        QTest::newRow("oauth client credentials as oauth options")
            << Props { { "security.protocol", "SASL_SSL" }, { "sasl.mechanism", "OAUTHBEARER" },
                   { "sasl.jaas.config",
                       "org.apache.kafka.common.security.oauthbearer.OAuthBearerLoginModule required\n"
                       "oauth.token.endpoint.uri=\"https://oauth.example.com/token\"\n"
                       "oauth.client.id=\"kafka-client-id\"\noauth.client.secret=\"mopu-drangle-vitrex\"\n"
                       "oauth.audience=\"kafka-broker\"\noauth.ssl.truststore.location=\"/path/to/truststore.jks\"\n"
                       "oauth.ssl.truststore.password=\"glimwander-tupkoval\";\n" } }
            << Props { { "sasl.oauthbearer.method", "oidc" }, { "sasl.oauthbearer.client.id", "kafka-client-id" },
                   { "sasl.oauthbearer.client.secret", "mopu-drangle-vitrex" },
                   { "sasl.oauthbearer.token.endpoint.url", "https://oauth.example.com/token" } }
            << QStringList { "enable.sasl.oauthbearer.unsecure.jwt", "oauth.audience" };
        // The empty text that the Java side uses for "no check" has to become "none", the word
        // librdkafka knows. This completes the path of a cluster whose host-name validation is
        // turned off.
        QTest::newRow("host name check off")
            << Props { { "security.protocol", "SSL" }, { "ssl.endpoint.identification.algorithm", "" } }
            << Props { { "ssl.endpoint.identification.algorithm", "none" } } << QStringList {};
        // PEM stores are handed on as paths instead of being converted. One key-store file
        // supplies both certificate and private key, so its path appears under two librdkafka
        // settings, and the Java store names must be gone.
        QTest::newRow("pem stores") << Props { { "security.protocol", "SSL" },
            { "ssl.truststore.location", "/t/ca.pem" }, { "ssl.truststore.type", "PEM" },
            { "ssl.keystore.location", "/k/client.pem" }, { "ssl.keystore.type", "PEM" }, { "ssl.key.password", "kp" } }
                                    << Props { { "ssl.ca.location", "/t/ca.pem" },
                                           { "ssl.certificate.location", "/k/client.pem" },
                                           { "ssl.key.location", "/k/client.pem" }, { "ssl.key.password", "kp" } }
                                    << QStringList { "ssl.truststore.location", "ssl.keystore.type" };
        // These entries name a Java class, a library to load and a command to run, so they must
        // not reach librdkafka. The expected map is empty because the row is about absence alone.
        QTest::newRow("code names dropped")
            << Props { { "security.protocol", "SASL_PLAINTEXT" }, { "sasl.mechanism", "PLAIN" },
                   { "sasl.client.callback.handler.class", "com.evil.Handler" },
                   { "plugin.library.paths", "/tmp/evil.so" }, { "sasl.kerberos.kinit.cmd", "rm -rf ~" } }
            << Props {}
            << QStringList { "sasl.client.callback.handler.class", "plugin.library.paths", "sasl.kerberos.kinit.cmd" };
        // An explicit "true" is overridden, not just a missing value filled in, so a client can't
        // create a topic merely by asking for its metadata.
        QTest::newRow("auto create forced off") << Props { { "allow.auto.create.topics", "true" } }
                                                << Props { { "allow.auto.create.topics", "false" } } << QStringList {};
        // Both Java names leave the map once translated. Their values stay available through the
        // configuration object's own accessors, which timeoutsAreKept checks.
        QTest::newRow("time-outs") << Props { { "request.timeout.ms", "5000" }, { "default.api.timeout.ms", "5000" } }
                                   << Props { { "socket.timeout.ms", "5000" },
                                          { "socket.connection.setup.timeout.ms", "5000" } }
                                   << QStringList { "request.timeout.ms", "default.api.timeout.ms" };
    }

    void translatesSecurityEntries()
    {
        QFETCH(Props, java);
        QFETCH(Props, expected);
        QFETCH(QStringList, absent);
        const Props result = translate(java);
        // The placeholder makes a missing key fail with a readable text; a plain value() would
        // return an empty string and could pass for an entry that is present but empty.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(result.value(it.key(), QStringLiteral("<absent>")), it.value());
        for (const QString& key : absent)
            QVERIFY2(!result.contains(key), qPrintable(key));
        // Everything translated is accepted by librdkafka, unless this build
        // of it leaves the feature out (OIDC needs libcurl).
        try {
            // The map alone can't show whether librdkafka knows the names and values, so the
            // translation is repeated and turned into a real configuration. A misspelled setting
            // that the checks above don't mention would surface here.
            KafkaClientConfig::fromJavaProperties(java).toRdKafkaConf();
        } catch (const std::exception& error) {
            // Just the complaint about a feature missing from the library build is tolerated; a
            // different error fails the row and prints its text.
            QVERIFY2(
                QString::fromUtf8(error.what()).contains(QStringLiteral("not supported in this build")), error.what());
        }
    }

    // The two values differ, so mixing up the accessors would be noticed. The request time-out
    // must also reach the protocol configuration unchanged: 4000 in, 4000 out.
    void timeoutsAreKept()
    {
        const auto config = KafkaClientConfig::fromJavaProperties(
            { { "request.timeout.ms", "4000" }, { "default.api.timeout.ms", "14000" } });
        QCOMPARE(config.requestTimeout().count(), 4000);
        QCOMPARE(config.apiTimeout().count(), 14000);
        QCOMPARE(config.toProtocolConfig().requestTimeout.count(), 4000);
    }

    void refusesUnusableSettings_data()
    {
        QTest::addColumn<Props>("java");
        // Matched as a substring, so the rest of the message may be reworded. QTest stores the
        // string literals below as QString, which fits this column.
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("protocol") << Props { { "security.protocol", "TLS" } } << "Unknown security protocol";
        QTest::newRow("mechanism") << Props { { "security.protocol", "SASL_SSL" }, { "sasl.mechanism", "DIGEST" } }
                                   << "Unknown SASL mechanism";
        // A JAAS entry consists of module, control flag and options. Here "username=a" stands
        // where a flag such as "required" belongs.
        QTest::newRow("jaas without flag") << Props { { "security.protocol", "SASL_PLAINTEXT" },
            { "sasl.mechanism", "PLAIN" }, { "sasl.jaas.config", "PlainLoginModule username=a;" } }
                                           << "control flag";
        // The quote before "a" is never closed, so the text ends in the middle of a value and must
        // be refused instead of being taken as "a".
        QTest::newRow("jaas unterminated") << Props { { "security.protocol", "SASL_PLAINTEXT" },
            { "sasl.mechanism", "PLAIN" }, { "sasl.jaas.config", "PlainLoginModule required username=\"a" } }
                                           << "unclosed";
        // librdkafka places the principal into a kinit command line that a shell runs, so a
        // character such as ";" has to be refused during translation. No mechanism is given; the
        // GSSAPI default leads to this check.
        QTest::newRow("kerberos principal for the shell") << Props { { "security.protocol", "SASL_PLAINTEXT" },
            { "sasl.jaas.config",
                "Krb5LoginModule required useKeyTab=true keyTab=\"/k\" principal=\"u;touch /tmp/x\";" } }
                                                          << "principal contains characters";
        // Once unescaped, the path is /k"$(id), and the check has to see that form: the quote
        // shows up as a plain character of the path, no longer as part of the JAAS syntax. The
        // principal is valid, so the refusal is about the key tab.
        QTest::newRow("kerberos keytab quote") << Props {
            { "security.protocol", "SASL_PLAINTEXT" },
            { "sasl.jaas.config", "Krb5LoginModule required useKeyTab=true keyTab=\"/k\\\"$(id)\" principal=\"u@R\";" }
        } << "key tab path contains characters";
        // A PKCS12 store has to be opened during translation to get at its certificates, so a
        // missing file is reported there, with its path, and not at connection time.
        QTest::newRow("missing trust store") << Props { { "security.protocol", "SSL" },
            { "ssl.truststore.location", "/nonexistent/t.p12" }, { "ssl.truststore.type", "PKCS12" } }
                                             << "Cannot read the key store /nonexistent/t.p12";
        // The value isn't a number; the message has to name the setting so that the user can find
        // it.
        QTest::newRow("time-out text") << Props { { "request.timeout.ms", "soon" } } << "request.timeout.ms";
    }

    void refusesUnusableSettings()
    {
        QFETCH(Props, java);
        QFETCH(QString, messagePart);
        try {
            // The refusal must come from the translation itself, before a librdkafka configuration
            // is built. If the call returns, QFAIL ends the row; an exception of another type is
            // not caught here.
            translate(java);
            QFAIL("no exception");
        } catch (const KafkaException& failure) {
            QVERIFY2(failure.message().contains(messagePart), qPrintable(failure.message()));
        }
    }

    void invalidValueErrorNeverShowsASecret()
    {
        // The first half covers values that must be accepted, including an empty key password;
        // toRdKafkaConf would throw if librdkafka rejected one of them.
        Props java { { "sasl.password", "topsecret-value" }, { "ssl.key.password", "" } };
        auto config = KafkaClientConfig::fromJavaProperties(java);
        config.toRdKafkaConf(); // passwords are opaque to librdkafka: accepted
        try {
            // The closing semicolon is missing, so parsing fails after the password has been read.
            // That is the moment when an error quoting the JAAS text would reveal it.
            KafkaClientConfig::fromJavaProperties({ { "security.protocol", "SASL_SSL" }, { "sasl.mechanism", "PLAIN" },
                { "sasl.jaas.config", "PlainLoginModule required password=\"topsecret-value\"" } });
            QFAIL("no exception");
        } catch (const KafkaException& failure) {
            QVERIFY(!failure.message().contains(QLatin1String("topsecret")));
        }
    }

    void readsStoresIntoPem()
    {
        // Holds the generated key, certificate and stores, and deletes them when the function is
        // left, including on a failed check or a skip.
        QTemporaryDir dir;
        const QString key = dir.filePath("k.pem"), cert = dir.filePath("c.pem"), p12 = dir.filePath("s.p12");
        // Waits up to 60 seconds, since generating a key can take a while, and returns the exit
        // code; the callers expect 0.
        auto run = [](const QString& program, const QStringList& arguments) {
            QProcess process;
            process.start(program, arguments);
            process.waitForFinished(60000);
            return process.exitCode();
        };
        // A self-signed certificate is enough because it serves as both the key's certificate and
        // the trusted one. "-nodes" leaves the key unencrypted, so the export below needs no
        // passphrase.
        QCOMPARE(run("openssl",
                     { "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "2",
                         "-subj", "/CN=test" }),
            0);
        QCOMPARE(run("openssl",
                     { "pkcs12", "-export", "-inkey", key, "-in", cert, "-out", p12, "-passout", "pass:storepw" }),
            0);
        // These PEM texts are the reference for the rest of the function: the translated key
        // store, and later the JKS trust store, must yield the same certificate.
        const KeyStoreMaterial material = KeyStoreMaterial::loadKeyStore(p12, "storepw");
        QVERIFY(material.certificatesPem.startsWith("-----BEGIN CERTIFICATE-----"));
        // Checks just the end of the marker, so both "BEGIN PRIVATE KEY" and "BEGIN RSA PRIVATE
        // KEY" are accepted.
        QVERIFY(material.privateKeyPem.contains("PRIVATE KEY-----"));
        QVERIFY_THROWS_EXCEPTION(KafkaException, KeyStoreMaterial::loadKeyStore(p12, "wrong"));

        // A PKCS#12 key store becomes in-memory certificate and key.
        const Props keyed = translate({ { "security.protocol", "SSL" }, { "ssl.keystore.location", p12 },
            { "ssl.keystore.type", "PKCS12" }, { "ssl.keystore.password", "storepw" } });
        // The map holds QString and the material holds bytes; PEM is plain ASCII, so the Latin-1
        // conversion loses nothing.
        QCOMPARE(keyed.value("ssl.certificate.pem").toLatin1(), material.certificatesPem);
        QCOMPARE(keyed.value("ssl.key.pem").toLatin1(), material.privateKeyPem);
        QVERIFY(!keyed.contains("ssl.keystore.location"));
        // Here librdkafka receives the converted PEM texts; an exception would fail the test.
        KafkaClientConfig::fromJavaProperties(
            { { "security.protocol", "SSL" }, { "ssl.keystore.location", p12 }, { "ssl.keystore.type", "PKCS12" },
                { "ssl.keystore.password", "storepw" } })
            .toRdKafkaConf();

        // A JKS trust store made by the JDK's keytool (the independent reference).
        const QString jks = dir.filePath("t.jks");
        // Skipping this late is deliberate: the PKCS#12 checks above need just openssl and have
        // already run.
        if (QStandardPaths::findExecutable("keytool").isEmpty())
            QSKIP("keytool is not installed");
        // Imports the same certificate that went into the PKCS#12 store, so both formats can be
        // compared. "-noprompt" suppresses the question whether to trust it, which would block the
        // process.
        QCOMPARE(run("keytool",
                     { "-importcert", "-noprompt", "-storetype", "JKS", "-keystore", jks, "-storepass", "trustpw",
                         "-alias", "ca", "-file", cert }),
            0);
        // No store type is given, so the file has to be read as JKS, the Java default.
        const Props trusted = translate({ { "security.protocol", "SASL_SSL" }, { "ssl.truststore.location", jks },
            { "ssl.truststore.password", "trustpw" } });
        QCOMPARE(trusted.value("ssl.ca.pem").toLatin1(), material.certificatesPem);
        QVERIFY_THROWS_EXCEPTION(KafkaException,
            translate({ { "security.protocol", "SSL" }, { "ssl.truststore.location", jks },
                { "ssl.truststore.password", "wrong" } }));
        // A key store without a key is refused for mutual TLS.
        QVERIFY_THROWS_EXCEPTION(KafkaException,
            translate({ { "security.protocol", "SSL" }, { "ssl.keystore.location", jks },
                { "ssl.keystore.password", "trustpw" } }));
    }
};

// Runs the test with a QCoreApplication, so no display is needed. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_KafkaClientConfig)
#include "tst_KafkaClientConfig.moc"
