/*
 * Declares the tab that shows, checks and writes back a cluster's two basic connection settings.
 */
#pragma once

#include "gui/cluster/properties/ClusterPropertiesTab.h"

class QLineEdit;

namespace orvanta::gui::cluster::properties::general {

// The cluster's name and bootstrap servers.
class GeneralPropertiesView : public ClusterPropertiesTab
{
    Q_OBJECT

public:
    // Builds an empty form without marks; they appear with the first edit or with setValues().
    explicit GeneralPropertiesView(QWidget* parent = nullptr);

    QString getTabName() const override;
    void setValues(const model::cluster::ClusterProperties& properties) override;
    model::cluster::ClusterProperties& populateWithSettings(model::cluster::ClusterProperties& properties) const override;
    QStringList validationMessages() const override;

private:
    // Both fields are children of this widget, so Qt deletes them with it.
    QLineEdit* m_name;
    QLineEdit* m_bootstrapServers;
};

} // namespace orvanta::gui::cluster::properties::general
