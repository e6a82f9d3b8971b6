#pragma once

#include "gui/connection/properties/SecurityViewBase.h"

class QCheckBox;

namespace orvanta::widgets::controls {
class InfoCheckBoxField;
class InfoTextField;
} // namespace orvanta::widgets::controls

namespace orvanta::gui::connection::properties::schemaregistry {

// Whether the cluster has a Schema Registry and how to reach it: its URL,
// the configured proxy, a "user:password" pair and the TLS stores. The URL
// and store paths count for validity only while the registry is used; every
// field is written back either way.
class SchemaRegistryPropertiesView : public SecurityViewBase
{
    Q_OBJECT

public:
    explicit SchemaRegistryPropertiesView(QWidget* parent = nullptr);

    QString getTabName() const override;
    void setValues(const model::cluster::ClusterProperties& properties) override;
    model::cluster::ClusterProperties& populateWithSettings(
        model::cluster::ClusterProperties& properties) const override;
    QStringList validationMessages() const override;
    void addShowInfoBoolean(const widgets::controls::helpers::ObservedValue& show) override;
    bool useSchemaRegistry() const;

protected:
    void updateSections() override;

private:
    std::optional<QString> urlMessage() const;

    QWidget* m_tips;
    QCheckBox* m_useSchemaRegistry;
    QWidget* m_endpointGrid;
    widgets::controls::InfoTextField* m_schemaRegistryUrl;
    widgets::controls::InfoCheckBoxField* m_useProxyIfConfigured;
    QWidget* m_basicAuthGrid;
    widgets::controls::InfoTextField* m_basicAuthUserPass;
    widgets::validation::Validator* m_urlValidator;
};

} // namespace orvanta::gui::connection::properties::schemaregistry
