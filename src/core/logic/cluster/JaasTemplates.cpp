#include "logic/cluster/JaasTemplates.h"

#include <QtCore/QList>
#include <tuple>

namespace orvanta::logic::cluster {

namespace {

// A login module line and its options (name, value, quoted).
QString jaasTemplate(const QString& module, const QList<std::tuple<QString, QString, bool>>& options)
{
    QString text = module + QStringLiteral(" required\n");
    for (qsizetype i = 0; i < options.size(); ++i) {
        const auto& [key, value, quoted] = options.at(i);
        text += key + u'=' + (quoted ? u'"' + value + u'"' : value);
        text += i + 1 == options.size() ? QStringLiteral(";\n") : QStringLiteral("\n");
    }
    return text;
}

} // namespace

QString JaasTemplates::plain()
{
    return jaasTemplate(QStringLiteral("org.apache.kafka.common.security.plain.PlainLoginModule"),
        { { QStringLiteral("username"), QStringLiteral("aykqbwbjf"), true },
            { QStringLiteral("password"), QStringLiteral("brimtoleverux"), true } });
}

QString JaasTemplates::scram()
{
    return jaasTemplate(QStringLiteral("org.apache.kafka.common.security.scram.ScramLoginModule"),
        { { QStringLiteral("username"), QStringLiteral("aykqbwbjf"), true },
            { QStringLiteral("password"), QStringLiteral("brimtoleverux"), true } });
}

QString JaasTemplates::gssapi()
{
    return jaasTemplate(QStringLiteral("org.apache.kafka.common.security.kerberos.KerberosLoginModule"),
        { { QStringLiteral("useKeyTab"), QStringLiteral("true"), false },
            { QStringLiteral("keyTab"), QStringLiteral("/path/to/kafka.keytab"), true },
            { QStringLiteral("storeKey"), QStringLiteral("true"), false },
            { QStringLiteral("useTicketCache"), QStringLiteral("true"), false },
            { QStringLiteral("principal"), QStringLiteral("kafka/broker1.example.com@REALM"), true } });
}

QString JaasTemplates::oauthBearer()
{
    return jaasTemplate(QStringLiteral("org.apache.kafka.common.security.oauthbearer.OAuthBearerLoginModule"),
        { { QStringLiteral("oauth.token.endpoint.uri"), QStringLiteral("https://oauth.example.com/token"), true },
            { QStringLiteral("oauth.client.id"), QStringLiteral("kafka-client-id"), true },
            { QStringLiteral("oauth.client.secret"), QStringLiteral("mopu-drangle-vitrex"), true },
            { QStringLiteral("oauth.audience"), QStringLiteral("kafka-broker"), true },
            { QStringLiteral("oauth.ssl.truststore.location"), QStringLiteral("/path/to/truststore.jks"), true },
            { QStringLiteral("oauth.ssl.truststore.password"), QStringLiteral("glimwander-tupkoval"), true } });
}

} // namespace orvanta::logic::cluster
