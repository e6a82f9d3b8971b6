#include "model/cluster/ClusterContext.h"

#include "model/support/JsonFields.h"

#include <QtCore/QUuid>

namespace orvanta::model::cluster {

namespace {

QString handleText(const char* typeName, const void* pointer)
{
    if (!pointer)
        return QStringLiteral("null");
    return QLatin1String(typeName) + QLatin1Char('@')
        + QString::number(static_cast<qulonglong>(reinterpret_cast<quintptr>(pointer)), 16);
}

} // namespace

ClusterContext::ClusterContext()
    : m_id(QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_successfulConnect(std::make_shared<support::ObservableBool>(false))
{ }

QString ClusterContext::getIdName() const
{
    return (m_id.isNull() ? QStringLiteral("null") : m_id) + QLatin1Char(':') + m_clusterProperties.getName();
}

bool ClusterContext::hasSameId(const ClusterContext* other) const
{
    return other && !m_id.isNull() && !other->m_id.isNull() && m_id == other->m_id;
}

bool operator==(const ClusterContext& a, const ClusterContext& b)
{
    return a.m_id.isNull() == b.m_id.isNull() && a.m_id == b.m_id && a.m_clusterProperties == b.m_clusterProperties
        && a.m_pollingSettings == b.m_pollingSettings && a.m_schemaRegistryClient == b.m_schemaRegistryClient
        && a.m_successfulConnect == b.m_successfulConnect;
}

size_t ClusterContext::hashValue() const
{
    return support::HashBuilder()
        .add(m_id.isNull() ? std::optional<QString>() : std::optional<QString>(m_id))
        .add(m_clusterProperties)
        .add(m_pollingSettings)
        .add(m_schemaRegistryClient)
        .add(m_successfulConnect)
        .result();
}

QString ClusterContext::toString() const
{
    return support::ValueTextWriter(QStringLiteral("ClusterContext"), QLatin1Char('('), QLatin1Char(')'))
        .appendRaw("id", m_id.isNull() ? QStringLiteral("null") : m_id)
        .appendRaw("clusterProperties", m_clusterProperties.toString())
        .appendRaw("pollingSettings", handleText("PollingSettings", m_pollingSettings.get()))
        .appendRaw("schemaRegistryClient", handleText("KafkaSrClientApi", m_schemaRegistryClient.get()))
        .appendRaw("successfulConnect", m_successfulConnect->toString())
        .result();
}

support::Json ClusterContext::toJson(const support::JsonWriteOptions& options) const
{
    support::Json json = support::Json::object();
    json["id"] = m_id.isNull() ? support::Json() : support::Json(m_id.toStdString());
    json["clusterProperties"] = m_clusterProperties.toJson(options);
    return json;
}

ClusterContext ClusterContext::fromJson(const support::Json& json, const QString& path)
{
    support::requireJsonObject(json, path);
    ClusterContext context;
    std::optional<QString> id = context.m_id;
    support::readJsonField(json, "id", id, path);
    context.m_id = id.value_or(QString());
    // A stored null definition keeps the default one: every context has one.
    const auto properties = json.find("clusterProperties");
    if (properties != json.end() && !properties->is_null())
        context.m_clusterProperties
            = ClusterProperties::fromJson(*properties, support::joinPath(path, "clusterProperties"));
    return context;
}

} // namespace orvanta::model::cluster
