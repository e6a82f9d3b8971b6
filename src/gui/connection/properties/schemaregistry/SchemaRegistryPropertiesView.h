#pragma once

#include "gui/connection/properties/SecurityViewBase.h"

namespace Ui {
class SchemaRegistryProperties;
}

namespace orvanta::gui::connection::properties::schemaregistry {

class SchemaRegistryPropertiesViewModel;

// Whether the cluster has a Schema Registry and how to reach it
// (SchemaRegistryProperties.ui): the switch, then the endpoint, basic-auth
// and TLS sections while it is on. The tips follow the advanced-hints switch.
class SchemaRegistryPropertiesView : public SecurityViewBase
{
    Q_OBJECT

public:
    explicit SchemaRegistryPropertiesView(SchemaRegistryPropertiesViewModel* viewModel, QWidget* parent = nullptr);
    ~SchemaRegistryPropertiesView() override;

    QString getTabName() const override;
    PropertiesTabViewModel* getViewModel() const override;
    void addShowInfoBoolean(const widgets::controls::helpers::ObservedValue& show) override;

private:
    SchemaRegistryPropertiesViewModel* m_viewModel;
    std::unique_ptr<Ui::SchemaRegistryProperties> m_ui;
};

} // namespace orvanta::gui::connection::properties::schemaregistry
