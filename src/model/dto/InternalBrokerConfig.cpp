/*
 * Writes a broker configuration entry as text, masking the value of a sensitive entry and passing
 * the same flag on to the synonyms.
 */
#include "model/dto/InternalBrokerConfig.h"

namespace orvanta::pt::model {

QString InternalBrokerConfig::toString() const
{
    // An absent value is written as absent even when the entry is sensitive, so "[hidden]" also
    // tells the reader that a value exists.
    return orvanta::model::support::ValueTextWriter(
        QStringLiteral("InternalBrokerConfig"), QLatin1Char('('), QLatin1Char(')'))
        .field("name", m_name)
        .appendRaw(
            "value", m_isSensitive && m_value ? QStringLiteral("[hidden]") : orvanta::model::support::toText(m_value))
        .field("source", m_source)
        .field("isSensitive", m_isSensitive)
        .field("isReadOnly", m_isReadOnly)
        .appendRaw("synonyms", kafka::synonymsText(m_synonyms, m_isSensitive))
        .result();
}

} // namespace orvanta::pt::model
