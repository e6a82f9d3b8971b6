#include "pt/model/InternalBrokerConfig.h"

namespace orvanta::pt::model {

QString InternalBrokerConfig::toString() const
{
    QString synonyms = QStringLiteral("[");
    for (qsizetype i = 0; i < m_synonyms.size(); ++i) {
        if (i > 0)
            synonyms += QStringLiteral(", ");
        kafka::ConfigEntry::ConfigSynonym shown = m_synonyms.at(i);
        if (m_isSensitive && shown.value)
            shown.value = QStringLiteral("[hidden]");
        synonyms += kafka::modelText(shown);
    }
    synonyms += QLatin1Char(']');
    return orvanta::model::support::ValueTextWriter(QStringLiteral("InternalBrokerConfig"), QLatin1Char('('), QLatin1Char(')'))
        .field("name", m_name)
        .appendRaw("value", m_isSensitive && m_value ? QStringLiteral("[hidden]") : orvanta::model::support::toText(m_value))
        .field("source", m_source)
        .field("isSensitive", m_isSensitive)
        .field("isReadOnly", m_isReadOnly)
        .appendRaw("synonyms", synonyms)
        .result();
}

} // namespace orvanta::pt::model
