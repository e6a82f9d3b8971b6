/*
 * Declares the tab for a cluster's Schema Registry settings, where the URL and the credentials can
 * be edited only while the registry is in use.
 */
#pragma once

#include "gui/cluster/properties/ClusterPropertiesTab.h"

class QCheckBox;
class QLineEdit;

namespace orvanta::gui::cluster::properties::schemaregistry {

// Whether the cluster uses a Schema Registry, its URL and basic-auth pair.
class SchemaRegistryPropertiesView : public ClusterPropertiesTab
{
    Q_OBJECT

public:
    explicit SchemaRegistryPropertiesView(QWidget* parent = nullptr);

    QString getTabName() const override;
    void setValues(const model::cluster::ClusterProperties& properties) override;
    model::cluster::ClusterProperties& populateWithSettings(model::cluster::ClusterProperties& properties) const override;
    QStringList validationMessages() const override;
    // The state of the check box as it is now, saved or not.
    bool useSchemaRegistry() const;

private:
    // Must run after each change that affects enabling or the URL check; it also emits
    // validationChanged.
    void update();

    QCheckBox* m_use;
    QLineEdit* m_url;
    QLineEdit* m_basicAuth;
};

} // namespace orvanta::gui::cluster::properties::schemaregistry
