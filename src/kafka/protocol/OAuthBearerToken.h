#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>

namespace orvanta::kafka::protocol {

// The OAUTHBEARER client messages (RFC 7628) and librdkafka's unsecured JWS,
// made from its configuration text "principal=NAME [scopeClaimName=scope]
// [scope=A,B] [lifeSeconds=3600] [principalClaimName=sub] [extension_K=V]".
class OAuthBearerToken
{
public:
    struct Unsecured
    {
        QString token;
        QMap<QString, QString> extensions;
    };

    // Throws ProtocolException (Configuration) on a text without a principal or
    // with an unknown key.
    static Unsecured fromUnsecuredConfig(const QString& config, qint64 nowSeconds);

    static QByteArray initialResponse(const QString& token, const QMap<QString, QString>& extensions = {});
};

} // namespace orvanta::kafka::protocol
