/*
 * Translates Java client settings into the property names librdkafka reads, then turns the stored
 * result into the configuration of either client. Keys that need no translation are copied first,
 * and the security mapping runs after them, so most values it derives replace a copied one. A JAAS
 * text is parsed into a module and options before its module name decides which SASL properties
 * come out. Settings that cannot be used throw on the spot, so a half-translated configuration
 * does not reach the caller. The two conversions at the end only read the stored properties and
 * time-outs.
 */
#include "kafka/rdkafka/KafkaClientConfig.h"

#include "common/logging/Logger.h"
#include "kafka/rdkafka/KafkaException.h"
#include "kafka/rdkafka/KeyStoreMaterial.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

namespace orvanta::kafka::rdkafka {

namespace {

// Both sides share this key name but not the spelling of its value: it is checked in upper case
// and stored in lower case.
const QString kSecurityProtocol = QStringLiteral("security.protocol");

// Does not return, so code after a failed check may rely on the condition having held.
[[noreturn]] void invalid(const QString& message)
{
    throw KafkaException(RD_KAFKA_RESP_ERR__INVALID_ARG, message);
}

// Keys whose values are secrets: never named with their value anywhere.
bool isSecretKey(const QString& key)
{
    // Decides whether librdkafka's own error text may be shown. The store passwords and the JAAS
    // text are used up by the mapping, while "sasl.password", "ssl.key.pem" and the client secret
    // do reach rd_kafka_conf_set. A new property that holds a secret has to be added here.
    static const QSet<QString> secrets = {
        QStringLiteral("sasl.password"),
        QStringLiteral("sasl.jaas.config"),
        QStringLiteral("ssl.key.password"),
        QStringLiteral("ssl.keystore.password"),
        QStringLiteral("ssl.truststore.password"),
        QStringLiteral("ssl.key.pem"),
        QStringLiteral("sasl.oauthbearer.client.secret"),
    };
    return secrets.contains(key);
}

// Values that librdkafka substitutes into its kinit shell command: plain
// principal and path characters only, nothing a shell would interpret.
void checkKerberosValue(const QString& what, const QString& value, const QRegularExpression& allowed)
{
    if (!allowed.match(value).hasMatch())
        invalid(QStringLiteral("The Kerberos %1 contains characters that are not allowed").arg(what));
}

// "True " counts as true; "yes", "1" and an absent option count as false.
bool isTrue(const QString& value)
{
    return value.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// The module name selects the branch; "sasl.mechanism" is not looked at. The copied Java
// properties are already in `out`, so an insert here replaces a value given directly under the
// librdkafka name.
void mapJaas(
    const QString& jaasText, const QMap<QString, QString>& java, QMap<QString, QString>& out, QStringList& warnings)
{
    const KafkaClientConfig::JaasEntry entry = KafkaClientConfig::parseJaas(jaasText);
    // Only the part after the last dot counts, so
    // "org.apache.kafka.common.security.plain.PlainLoginModule" becomes "PlainLoginModule" and the
    // package does not matter.
    const QString module = entry.loginModule.section(QLatin1Char('.'), -1);
    const auto& options = entry.options;

    if (module == QLatin1String("OAuthBearerLoginModule")) {
        // Client credentials, named either way: clientId/clientSecret, or the
        // "oauth.*" options with the token endpoint among them.
        const auto option = [&options](const char* name, const char* alias) {
            // The alias is read only when the first name is absent. A first name that is present
            // but empty still wins.
            return options.value(QString::fromLatin1(name), options.value(QString::fromLatin1(alias)));
        };
        const QString clientId = option("clientId", "oauth.client.id");
        const QString clientSecret = option("clientSecret", "oauth.client.secret");
        // One non-empty value of the two is enough to choose client credentials over an unsecured
        // token.
        if (!clientId.isEmpty() || !clientSecret.isEmpty()) {
            out.insert(QStringLiteral("sasl.oauthbearer.method"), QStringLiteral("oidc"));
            out.insert(QStringLiteral("sasl.oauthbearer.client.id"), clientId);
            out.insert(QStringLiteral("sasl.oauthbearer.client.secret"), clientSecret);
            const QString scope = option("scope", "oauth.scope");
            if (!scope.isEmpty())
                out.insert(QStringLiteral("sasl.oauthbearer.scope"), scope);
            const QString endpoint = options.value(QStringLiteral("oauth.token.endpoint.uri"));
            // A token endpoint set as a property of its own takes precedence over the one inside
            // the JAAS text, unlike the client id and secret above, where the JAAS text wins.
            if (!endpoint.isEmpty() && !java.contains(QStringLiteral("sasl.oauthbearer.token.endpoint.url")))
                out.insert(QStringLiteral("sasl.oauthbearer.token.endpoint.url"), endpoint);
            // The endpoint may come from either source, but one is required because the "oidc"
            // method fetches its tokens there.
            if (!out.contains(QStringLiteral("sasl.oauthbearer.token.endpoint.url"))
                && !java.contains(QStringLiteral("sasl.oauthbearer.token.endpoint.url")))
                invalid(QStringLiteral("OAUTHBEARER with a client id needs a token endpoint "
                                       "(\"oauth.token.endpoint.uri\" or \"sasl.oauthbearer.token.endpoint.url\")"));
            for (auto it = options.cbegin(); it != options.cend(); ++it) {
                static const QSet<QString> used
                    = { QStringLiteral("oauth.client.id"), QStringLiteral("oauth.client.secret"),
                          QStringLiteral("oauth.scope"), QStringLiteral("oauth.token.endpoint.uri") };
                // Only names starting with "oauth." are reported. Other leftover options are
                // passed over without a warning.
                if (it.key().startsWith(QLatin1String("oauth.")) && !used.contains(it.key()))
                    warnings
                        << QStringLiteral("The OAUTHBEARER option %1 is not supported and is ignored").arg(it.key());
            }
            // Unsecured-token options in the same JAAS text are not read once client credentials
            // are found.
            return;
        }
        // Collects name=value parts for the single string that librdkafka's built-in unsecured
        // token builder parses. Subject "alice" with a lifetime of 600 gives "principal=alice
        // lifeSeconds=600".
        QStringList config;
        const QString principal = options.value(QStringLiteral("unsecuredLoginStringClaim_sub"));
        if (principal.isEmpty())
            invalid(QStringLiteral("The OAUTHBEARER JAAS configuration has no \"unsecuredLoginStringClaim_sub\""));
        config << QStringLiteral("principal=") + principal;
        if (options.contains(QStringLiteral("unsecuredLoginListClaim_scope")))
            config << QStringLiteral("scope=") + options.value(QStringLiteral("unsecuredLoginListClaim_scope"));
        if (options.contains(QStringLiteral("unsecuredLoginLifetimeSeconds")))
            config << QStringLiteral("lifeSeconds=") + options.value(QStringLiteral("unsecuredLoginLifetimeSeconds"));
        for (auto it = options.cbegin(); it != options.cend(); ++it) {
            // The prefix is 24 characters long, so mid(24) leaves the bare extension name:
            // "unsecuredLoginExtension_traceId" with value "7" becomes "extension_traceId=7".
            if (it.key().startsWith(QLatin1String("unsecuredLoginExtension_")))
                config << QStringLiteral("extension_") + it.key().mid(24) + QLatin1Char('=') + it.value();
        }
        // The parts are joined with single spaces below, so a space inside one would split it: the
        // scope "a b" would read as "scope=a" followed by a stray "b".
        for (const QString& part : config) {
            if (part.contains(QLatin1Char(' ')))
                invalid(QStringLiteral("OAUTHBEARER claims and extensions cannot contain blanks"));
        }
        // librdkafka builds unsecured tokens only when this switch is on; the config string alone
        // is not enough.
        out.insert(QStringLiteral("enable.sasl.oauthbearer.unsecure.jwt"), QStringLiteral("true"));
        out.insert(QStringLiteral("sasl.oauthbearer.config"), config.join(QLatin1Char(' ')));
        return;
    }

    if (module == QLatin1String("Krb5LoginModule") || module == QLatin1String("KerberosLoginModule")) {
        static const QRegularExpression principalChars(QStringLiteral("^[A-Za-z0-9._/@-]+$"));
        static const QRegularExpression pathChars(QStringLiteral("^[A-Za-z0-9._/+@-]+$"));
        static const QRegularExpression serviceChars(QStringLiteral("^[A-Za-z0-9._-]+$"));
        const QString principal = options.value(QStringLiteral("principal"));
        const QString keytab = options.value(QStringLiteral("keyTab"));
        // Both the flag and a path are needed. "useKeyTab=true" without a path falls through to
        // the credential cache branch.
        const bool useKeytab = isTrue(options.value(QStringLiteral("useKeyTab"))) && !keytab.isEmpty();
        if (!principal.isEmpty()) {
            checkKerberosValue(QStringLiteral("principal"), principal, principalChars);
            out.insert(QStringLiteral("sasl.kerberos.principal"), principal);
        }
        // The JAAS option comes first, and the Java property is only the fallback when the option
        // is absent.
        const QString service
            = options.value(QStringLiteral("serviceName"), java.value(QStringLiteral("sasl.kerberos.service.name")));
        if (!service.isEmpty()) {
            checkKerberosValue(QStringLiteral("service name"), service, serviceChars);
            out.insert(QStringLiteral("sasl.kerberos.service.name"), service);
        }
        if (useKeytab) {
            // The principal is optional with the credential cache, but the kinit command below has
            // to name one.
            if (principal.isEmpty())
                invalid(QStringLiteral("A Kerberos key tab needs a principal"));
            checkKerberosValue(QStringLiteral("key tab path"), keytab, pathChars);
            out.insert(QStringLiteral("sasl.kerberos.keytab"), keytab);
            // librdkafka fills in the %{...} parts from the properties of those names, so the key
            // tab and principal must be set along with the command.
            out.insert(QStringLiteral("sasl.kerberos.kinit.cmd"),
                QStringLiteral("kinit -t \"%{sasl.kerberos.keytab}\" -k %{sasl.kerberos.principal}"));
        } else {
            // Tickets come from the credential cache; no kinit is run.
            out.insert(QStringLiteral("sasl.kerberos.min.time.before.relogin"), QStringLiteral("0"));
        }
        return;
    }

    // Reached by PLAIN and SCRAM modules alike, since they are recognised by their options and not
    // by name. If just one of the two options is given, the other is stored as an empty string.
    if (options.contains(QStringLiteral("username")) || options.contains(QStringLiteral("password"))) {
        out.insert(QStringLiteral("sasl.username"), options.value(QStringLiteral("username")));
        out.insert(QStringLiteral("sasl.password"), options.value(QStringLiteral("password")));
        return;
    }
    // Not an error: the client is still configured, only without anything from this JAAS text.
    warnings << QStringLiteral("The JAAS login module %1 is not known; its options are not used").arg(module);
}

// Fills in the certificates that brokers are checked against. Without a location nothing is set,
// which leaves the choice of trusted certificates to librdkafka.
void mapTrustStore(const QMap<QString, QString>& java, QMap<QString, QString>& out)
{
    const QString location = java.value(QStringLiteral("ssl.truststore.location"));
    if (location.isEmpty())
        return;
    const QString type = java.value(QStringLiteral("ssl.truststore.type"), QStringLiteral("JKS")).trimmed().toUpper();
    // librdkafka reads PEM files itself, so the path is enough and the file is not opened here.
    if (type == QLatin1String("PEM")) {
        out.insert(QStringLiteral("ssl.ca.location"), location);
        return;
    }
    if (type != QLatin1String("PKCS12") && type != QLatin1String("JKS"))
        invalid(QStringLiteral("Unsupported trust store type \"%1\"").arg(type));
    // The type only decides whether the store is accepted; the loader gets the path and password
    // alone.
    const KeyStoreMaterial material
        = KeyStoreMaterial::loadTrustStore(location, java.value(QStringLiteral("ssl.truststore.password")));
    // Handed over as text in memory, so no converted file is written, and the store password does
    // not enter the properties.
    out.insert(QStringLiteral("ssl.ca.pem"), QString::fromLatin1(material.certificatesPem));
}

// Fills in the client's own certificate and private key, needed only when brokers ask for client
// authentication. Without a location nothing is set.
void mapKeyStore(const QMap<QString, QString>& java, QMap<QString, QString>& out)
{
    const QString location = java.value(QStringLiteral("ssl.keystore.location"));
    const QString keyPassword = java.value(QStringLiteral("ssl.key.password"));
    if (location.isEmpty())
        return;
    const QString type = java.value(QStringLiteral("ssl.keystore.type"), QStringLiteral("JKS")).trimmed().toUpper();
    const QString storePassword = java.value(QStringLiteral("ssl.keystore.password"));
    if (type == QLatin1String("PEM")) {
        // A PEM key store holds the certificate and the key in one file, so both properties point
        // to the same path.
        out.insert(QStringLiteral("ssl.certificate.location"), location);
        out.insert(QStringLiteral("ssl.key.location"), location);
        if (!keyPassword.isEmpty())
            out.insert(QStringLiteral("ssl.key.password"), keyPassword);
        return;
    }
    // PKCS#12 and JKS stores are read by us: librdkafka 2.0.2 leaks the key of
    // a PKCS#12 "ssl.keystore.location" and cannot read JKS at all.
    if (type != QLatin1String("PKCS12") && type != QLatin1String("JKS"))
        invalid(QStringLiteral("Unsupported key store type \"%1\"").arg(type));
    // Here the key password goes to the loader and is not stored as a property, unlike the PEM
    // case, where librdkafka opens the key itself.
    const KeyStoreMaterial material = KeyStoreMaterial::loadKeyStore(location, storePassword, keyPassword);
    out.insert(QStringLiteral("ssl.certificate.pem"), QString::fromLatin1(material.certificatesPem));
    out.insert(QStringLiteral("ssl.key.pem"), QString::fromLatin1(material.privateKeyPem));
}

// " 500 " gives 500 ms; "0", "-1", "30s" and numbers too large for 64 bits are refused.
std::chrono::milliseconds parseMillis(const QString& key, const QString& value)
{
    bool ok = false;
    const qlonglong ms = value.trimmed().toLongLong(&ok);
    if (!ok || ms <= 0)
        invalid(QStringLiteral("Invalid value for \"%1\": a positive number of milliseconds is expected").arg(key));
    return std::chrono::milliseconds(ms);
}

} // namespace

// A single cursor moves left to right. "a.PlainLoginModule required username=u password=\"p w\";"
// gives the module "a.PlainLoginModule", the flag "required" and the options username "u" and
// password "p w". Reading stops at the first ";" outside quotes, and whatever follows is not
// looked at.
KafkaClientConfig::JaasEntry KafkaClientConfig::parseJaas(const QString& text)
{
    JaasEntry entry;
    const QString source = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = source.size();
    // Both helpers capture the cursor by reference and move it, so the order in which they are
    // called is the grammar.
    auto skipBlanks = [&] {
        while (i < n && source.at(i).isSpace())
            ++i;
    };
    // Returns an empty string without moving when the cursor stands on a blank, ";", "=" or the
    // end. The callers take that as a missing word.
    auto word = [&] {
        const qsizetype start = i;
        while (i < n && !source.at(i).isSpace() && source.at(i) != QLatin1Char(';') && source.at(i) != QLatin1Char('='))
            ++i;
        return source.mid(start, i - start);
    };
    skipBlanks();
    entry.loginModule = word();
    skipBlanks();
    entry.controlFlag = word();
    static const QSet<QString> flags = { QStringLiteral("required"), QStringLiteral("requisite"),
        QStringLiteral("sufficient"), QStringLiteral("optional") };
    // The flag is matched in any case but kept as written. An empty text fails here too.
    if (entry.loginModule.isEmpty() || !flags.contains(entry.controlFlag.toLower()))
        invalid(QStringLiteral("The JAAS configuration must begin with a login module and its control flag"));
    // Each pass reads one option. A pass that goes on has consumed at least a key and its "=", so
    // the loop always ends.
    for (;;) {
        skipBlanks();
        if (i >= n)
            invalid(QStringLiteral("The JAAS configuration must end with \";\""));
        if (source.at(i) == QLatin1Char(';'))
            break;
        const QString key = word();
        skipBlanks();
        // Blanks around "=" are allowed, so "username = u" is read like "username=u".
        if (key.isEmpty() || i >= n || source.at(i) != QLatin1Char('='))
            invalid(QStringLiteral("The JAAS configuration has an option without \"=\""));
        ++i;
        skipBlanks();
        QString value;
        // Quotes let a value hold blanks, ";" and "=".
        if (i < n && source.at(i) == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = source.at(i++);
                // A backslash makes the next character literal, whichever it is: \" gives a
                // quotation mark and \n gives the letter n, not a line break.
                if (c == QLatin1Char('\\') && i < n) {
                    value += source.at(i++);
                } else if (c == QLatin1Char('"')) {
                    closed = true;
                    break;
                } else {
                    value += c;
                }
            }
            if (!closed)
                invalid(QStringLiteral("The JAAS configuration has an unclosed quotation mark"));
        } else {
            // An unquoted value ends at a blank, ";" or "=", so "abc==" needs quotes: without them
            // the value is "abc" and the next pass throws on the leftover "=".
            value = word();
        }
        // A repeated option keeps its last value.
        entry.options.insert(key, value);
    }
    return entry;
}

KafkaClientConfig KafkaClientConfig::fromJavaProperties(const QMap<QString, QString>& java)
{
    KafkaClientConfig config;
    QMap<QString, QString>& out = config.m_properties;

    // Keys that must not be copied as they stand, because their names, values or meaning differ in
    // librdkafka. A key added here disappears unless code below reads it from `java`.
    static const QSet<QString> handled = {
        QStringLiteral("ssl.truststore.location"),
        QStringLiteral("ssl.truststore.type"),
        QStringLiteral("ssl.truststore.password"),
        QStringLiteral("ssl.keystore.location"),
        QStringLiteral("ssl.keystore.type"),
        QStringLiteral("ssl.keystore.password"),
        QStringLiteral("ssl.key.password"),
        QStringLiteral("sasl.jaas.config"),
        QStringLiteral("ssl.endpoint.identification.algorithm"),
        QStringLiteral("sasl.mechanism"),
        QStringLiteral("request.timeout.ms"),
        QStringLiteral("default.api.timeout.ms"),
        kSecurityProtocol,
    };

    // Has to run before the rest of the method, because the inserts below are meant to replace
    // what was copied.
    for (auto it = java.cbegin(); it != java.cend(); ++it) {
        const QString& key = it.key();
        if (handled.contains(key))
            continue;
        // These are dropped before they can reach librdkafka, which would load libraries from the
        // plugin paths and run the kinit command in a shell.
        if (key.endsWith(QLatin1String(".callback.handler.class")) || key == QLatin1String("plugin.library.paths")
            || key == QLatin1String("sasl.kerberos.kinit.cmd")) {
            config.m_warnings << QStringLiteral("The setting \"%1\" is not supported and is ignored").arg(key);
            log()->warn("The setting \"{}\" is not supported and is ignored", key);
            continue;
        }
        out.insert(key, it.value());
    }
    // Placed after the copy so that a value supplied by the caller cannot turn topic creation back
    // on.
    out.insert(QStringLiteral("allow.auto.create.topics"), QStringLiteral("false"));

    // " sasl_ssl" is accepted and stored as "sasl_ssl"; without the key the Java default,
    // PLAINTEXT, applies.
    const QString protocol = java.value(kSecurityProtocol, QStringLiteral("PLAINTEXT")).trimmed().toUpper();
    static const QSet<QString> protocols = { QStringLiteral("PLAINTEXT"), QStringLiteral("SSL"),
        QStringLiteral("SASL_PLAINTEXT"), QStringLiteral("SASL_SSL") };
    if (!protocols.contains(protocol))
        invalid(QStringLiteral("Unknown security protocol \"%1\"").arg(protocol));
    out.insert(kSecurityProtocol, protocol.toLower());
    // The two flags are independent: SASL_SSL sets both, and PLAINTEXT neither.
    const bool tls = protocol == QLatin1String("SSL") || protocol == QLatin1String("SASL_SSL");
    const bool sasl = protocol.startsWith(QLatin1String("SASL_"));

    // Stores are opened only for TLS protocols, so an unreadable store path does no harm under
    // PLAINTEXT or SASL_PLAINTEXT.
    if (tls) {
        mapTrustStore(java, out);
        mapKeyStore(java, out);
        if (java.contains(QStringLiteral("ssl.endpoint.identification.algorithm"))) {
            const QString algorithm = java.value(QStringLiteral("ssl.endpoint.identification.algorithm")).trimmed();
            // A key that is present but empty is how Java clients switch the host name check off,
            // so it must be told apart from an absent key.
            if (algorithm.isEmpty() || algorithm.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
                out.insert(QStringLiteral("ssl.endpoint.identification.algorithm"), QStringLiteral("none"));
            else if (algorithm.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
                out.insert(QStringLiteral("ssl.endpoint.identification.algorithm"), QStringLiteral("https"));
            else
                invalid(QStringLiteral("Unknown endpoint identification algorithm \"%1\"").arg(algorithm));
        } else {
            // An absent key means the check stays on, as in Java clients. It is written out so
            // that the result does not depend on librdkafka's own default.
            out.insert(QStringLiteral("ssl.endpoint.identification.algorithm"), QStringLiteral("https"));
        }
    }
    if (sasl) {
        // The comparison is case-sensitive, so "plain" is refused. GSSAPI is the Java default.
        const QString mechanism = java.value(QStringLiteral("sasl.mechanism"), QStringLiteral("GSSAPI")).trimmed();
        static const QSet<QString> mechanisms = { QStringLiteral("GSSAPI"), QStringLiteral("PLAIN"),
            QStringLiteral("SCRAM-SHA-256"), QStringLiteral("SCRAM-SHA-512"), QStringLiteral("OAUTHBEARER") };
        if (!mechanisms.contains(mechanism))
            invalid(QStringLiteral("Unknown SASL mechanism \"%1\"").arg(mechanism));
        out.insert(QStringLiteral("sasl.mechanisms"), mechanism);
        const QString jaas = java.value(QStringLiteral("sasl.jaas.config")).trimmed();
        // Without a JAAS text, credentials can still come from copied keys such as
        // "sasl.username".
        if (!jaas.isEmpty())
            mapJaas(jaas, java, out, config.m_warnings);
    }

    if (java.contains(QStringLiteral("request.timeout.ms"))) {
        config.m_requestTimeout
            = parseMillis(QStringLiteral("request.timeout.ms"), java.value(QStringLiteral("request.timeout.ms")));
        // Only the socket settings have the floor of 10: a request time-out of 5 gives
        // "socket.timeout.ms" the value 10, while requestTimeout() still returns 5.
        const QString ms = QString::number(std::max<qint64>(10, config.m_requestTimeout.count()));
        out.insert(QStringLiteral("socket.timeout.ms"), ms);
        out.insert(QStringLiteral("socket.connection.setup.timeout.ms"), ms);
    }
    // Kept only as a member, not as a property. Without the key the default of 60000 ms stays.
    if (java.contains(QStringLiteral("default.api.timeout.ms")))
        config.m_apiTimeout = parseMillis(
            QStringLiteral("default.api.timeout.ms"), java.value(QStringLiteral("default.api.timeout.ms")));
    return config;
}

ConfPtr KafkaClientConfig::toRdKafkaConf() const
{
    // Makes a new configuration object on each call, because rd_kafka_new takes over the one it is
    // given and it cannot be shared between clients.
    ConfPtr conf(rd_kafka_conf_new());
    char errstr[512];
    for (auto it = m_properties.cbegin(); it != m_properties.cend(); ++it) {
        const QByteArray key = it.key().toUtf8();
        const QByteArray value = it.value().toUtf8();
        const rd_kafka_conf_res_t result
            = rd_kafka_conf_set(conf.get(), key.constData(), value.constData(), errstr, sizeof errstr);
        // Expected for Java-only keys, which are copied without checking whether librdkafka has
        // them.
        if (result == RD_KAFKA_CONF_UNKNOWN) {
            log()->debug("Kafka client setting \"{}\" is not known to librdkafka and is left out", it.key());
            continue;
        }
        if (result != RD_KAFKA_CONF_OK) {
            // librdkafka's error text can quote the refused value, so for a secret only the key is
            // named.
            if (isSecretKey(it.key()))
                invalid(QStringLiteral("Invalid value for \"%1\"").arg(it.key()));
            invalid(QString::fromUtf8(errstr));
        }
    }
    return conf;
}

// Starts from the translated properties, so the protocol client sees librdkafka's names and PEM
// data, not the Java ones.
protocol::ProtocolConfig KafkaClientConfig::toProtocolConfig() const
{
    protocol::ProtocolConfig config;
    try {
        config = protocol::ProtocolConfig::fromClientProperties(m_properties);
    } catch (const std::invalid_argument& failure) {
        invalid(QString::fromUtf8(failure.what()));
    }
    // Set after the parse, which replaces the whole config. These are the exact durations, without
    // the floor used for the socket settings, and connecting gets the same limit as a request.
    config.requestTimeout = m_requestTimeout;
    config.connectTimeout = m_requestTimeout;
    return config;
}

} // namespace orvanta::kafka::rdkafka
