#include "pt/serdes/api/DeserializeResult.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QStringList>

namespace orvanta::pt::serdes::api {

namespace {

QString variantText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        QStringList parts;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            parts << it.key() + QLatin1Char('=') + variantText(it.value());
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    if (value.isNull())
        return QStringLiteral("null");
    return value.toString();
}

} // namespace

QString DeserializeResult::typeName(Type type)
{
    return type == Type::STRING ? QStringLiteral("STRING") : QStringLiteral("JSON");
}

QString DeserializeResult::toString() const
{
    const QString text = m_result ? ::orvanta::model::support::utf8ToText(*m_result) : QStringLiteral("null");
    return QStringLiteral("DeserializeResult{result='") + text + QStringLiteral("', type=") + typeName(m_type)
        + QStringLiteral(", additionalProperties=") + variantText(QVariant(m_additionalProperties)) + QLatin1Char('}');
}

size_t qHash(const DeserializeResult& result, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, result.utf8Result().value_or(QByteArray()));
    seed = combine(seed, int(result.type()));
    for (auto it = result.additionalProperties().cbegin(); it != result.additionalProperties().cend(); ++it) {
        seed = combine(seed, it.key());
        seed = combine(seed, it.value().toString());
    }
    return seed;
}

} // namespace orvanta::pt::serdes::api
