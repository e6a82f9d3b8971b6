#pragma once

#include "gui/connection/properties/ClusterPropertiesTab.h"
#include "widgets/controls/helpers/ObservedValue.h"

namespace orvanta::widgets::controls {
class InfoTextField;
}
namespace orvanta::widgets::validation {
class ValidationSupport;
class Validator;
} // namespace orvanta::widgets::validation

namespace orvanta::gui::connection::properties::general {

// The cluster's name and bootstrap servers, both required.
class GeneralPropertiesView : public ClusterPropertiesTab
{
    Q_OBJECT

public:
    explicit GeneralPropertiesView(QWidget* parent = nullptr);

    QString getTabName() const override;
    void setValues(const model::cluster::ClusterProperties& properties) override;
    model::cluster::ClusterProperties& populateWithSettings(
        model::cluster::ClusterProperties& properties) const override;
    QStringList validationMessages() const override;
    void addShowInfoBoolean(const widgets::controls::helpers::ObservedValue& show);

private:
    widgets::controls::InfoTextField* m_name;
    widgets::controls::InfoTextField* m_bootStrapServers;
    widgets::validation::Validator* m_nameValidator;
    widgets::validation::Validator* m_bootstrapValidator;
    widgets::validation::ValidationSupport* m_visualizer;
};

} // namespace orvanta::gui::connection::properties::general
