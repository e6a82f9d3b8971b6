/*
 * Builds the client side of SASL OAUTHBEARER. One function turns a space-separated key=value
 * configuration into an unsecured JWT and its extensions, the other packs a token and extensions
 * into the first message sent to the broker. They share no state; configuration errors surface as
 * ProtocolException.
 */
#include "kafka/protocol/OAuthBearerToken.h"

#include "kafka/protocol/ProtocolException.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

namespace orvanta::kafka::protocol {

namespace {

[[noreturn]] void invalid(const QString& message)
{
    throw ProtocolException(
        ProtocolException::Kind::Configuration, QStringLiteral("Invalid OAUTHBEARER configuration: ") + message);
}

// JWT parts use the URL alphabet of base64 without the trailing "=" padding.
QByteArray base64Url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

OAuthBearerToken::Unsecured OAuthBearerToken::fromUnsecuredConfig(const QString& config, qint64 nowSeconds)
{
    QString principal;
    QString principalClaim = QStringLiteral("sub");
    QString scopeClaim = QStringLiteral("scope");
    QStringList scopes;
    qint64 lifeSeconds = 3600;
    Unsecured result;
    // Spaces separate the pairs, so a value cannot contain one.
    const QStringList pairs = config.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& pair : pairs) {
        // Only the first "=" splits, so "principal=a=b" gives the value "a=b". A key given twice
        // keeps its last value.
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq <= 0)
            invalid(QStringLiteral("\"%1\" is not of the form key=value").arg(pair));
        const QString key = pair.left(eq);
        const QString value = pair.mid(eq + 1);
        if (key == QLatin1String("principal")) {
            principal = value;
        } else if (key == QLatin1String("principalClaimName")) {
            principalClaim = value;
        } else if (key == QLatin1String("scopeClaimName")) {
            scopeClaim = value;
        } else if (key == QLatin1String("scope")) {
            scopes = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (key == QLatin1String("lifeSeconds")) {
            bool ok = false;
            lifeSeconds = value.toLongLong(&ok);
            if (!ok || lifeSeconds <= 0)
                invalid(QStringLiteral("lifeSeconds must be a positive number"));
        } else if (key.startsWith(QLatin1String("extension_"))) {
            // Skips the 10 characters of "extension_", so "extension_id=7" is stored as id with
            // the value 7.
            result.extensions.insert(key.mid(10), value);
        } else {
            invalid(QStringLiteral("unknown key \"%1\"").arg(key));
        }
    }
    if (principal.isEmpty())
        invalid(QStringLiteral("no principal given"));

    QJsonObject claims;
    claims.insert(principalClaim, principal);
    // Both times are in seconds since the epoch; with now at 1000 and the default life, exp is
    // 4600.
    claims.insert(QStringLiteral("iat"), static_cast<double>(nowSeconds));
    claims.insert(QStringLiteral("exp"), static_cast<double>(nowSeconds + lifeSeconds));
    if (!scopes.isEmpty())
        claims.insert(scopeClaim, QJsonArray::fromStringList(scopes));
    const QByteArray header = QJsonDocument(QJsonObject { { QStringLiteral("alg"), QStringLiteral("none") } })
                                  .toJson(QJsonDocument::Compact);
    const QByteArray payload = QJsonDocument(claims).toJson(QJsonDocument::Compact);
    // The token ends with a dot because the signature part of an unsigned JWT is empty.
    result.token = QString::fromLatin1(base64Url(header) + '.' + base64Url(payload) + '.');
    return result;
}

QByteArray OAuthBearerToken::initialResponse(const QString& token, const QMap<QString, QString>& extensions)
{
    // The literal is split after \x01 because a hex escape takes in all hex digits that follow,
    // and the "a" of "auth" is one.
    QByteArray message = "n,,\x01"
                         "auth=Bearer "
        + token.toUtf8() + '\x01';
    for (auto it = extensions.cbegin(); it != extensions.cend(); ++it)
        message += it.key().toUtf8() + '=' + it.value().toUtf8() + '\x01';
    // The closing separator is required even without extensions; the message then ends in two 0x01
    // bytes.
    message += '\x01';
    return message;
}

} // namespace orvanta::kafka::protocol
