#pragma once

#include "gui/connection/properties/SecurityViewModelBase.h"

namespace orvanta::gui::connection::properties::schemaregistry {

// Whether the cluster has a Schema Registry and how to reach it: its URL,
// the configured proxy, a "user:password" pair and the TLS stores. The URL
// and store paths count for validity only while the registry is used; every
// field is written back either way.
class SchemaRegistryPropertiesViewModel : public SecurityViewModelBase
{
    Q_OBJECT
    Q_PROPERTY(bool useSchemaRegistry READ useSchemaRegistry WRITE setUseSchemaRegistry NOTIFY useSchemaRegistryChanged)
    Q_PROPERTY(QString schemaRegistryUrl READ schemaRegistryUrl WRITE setSchemaRegistryUrl NOTIFY endpointChanged)
    Q_PROPERTY(bool useProxyIfConfigured READ useProxyIfConfigured WRITE setUseProxyIfConfigured NOTIFY endpointChanged)
    Q_PROPERTY(QString basicAuthUserPass READ basicAuthUserPass WRITE setBasicAuthUserPass NOTIFY endpointChanged)

public:
    explicit SchemaRegistryPropertiesViewModel(ConnectionServices services, QObject* parent = nullptr);

    bool useSchemaRegistry() const { return m_useSchemaRegistry; }
    void setUseSchemaRegistry(bool use);
    QString schemaRegistryUrl() const { return m_schemaRegistryUrl; }
    void setSchemaRegistryUrl(const QString& url);
    bool useProxyIfConfigured() const { return m_useProxyIfConfigured; }
    void setUseProxyIfConfigured(bool use);
    QString basicAuthUserPass() const { return m_basicAuthUserPass; }
    void setBasicAuthUserPass(const QString& userPass);

    // The endpoint, basic-auth and TLS sections show while the registry is used.
    bool sslSectionShown() const override { return m_useSchemaRegistry; }
    // The message of the URL while the registry is used and the URL is not an http(s) one.
    std::optional<QString> urlMessage() const;

    QString tabName() const override;
    void setValues(const model::cluster::ClusterProperties& properties) override;
    model::cluster::ClusterProperties& populateWithSettings(
        model::cluster::ClusterProperties& properties) const override;
    QStringList validationMessages() const override;

Q_SIGNALS:
    void useSchemaRegistryChanged();
    void endpointChanged();

private:
    bool m_useSchemaRegistry = false;
    QString m_schemaRegistryUrl;
    bool m_useProxyIfConfigured = false;
    QString m_basicAuthUserPass;
};

} // namespace orvanta::gui::connection::properties::schemaregistry
