#pragma once

#include "model/cluster/ClusterProperties.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

namespace orvanta::gui::connection::properties {

// A tab of the cluster properties dialog: fills its fields from a
// definition, writes them back into one, and tells whether its visible
// fields are valid (the messages of the invalid ones).
class ClusterPropertiesTab : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual QString getTabName() const = 0;
    virtual void setValues(const model::cluster::ClusterProperties& properties) = 0;
    virtual model::cluster::ClusterProperties& populateWithSettings(
        model::cluster::ClusterProperties& properties) const = 0;
    // The messages of the fields shown that are invalid; empty when valid.
    virtual QStringList validationMessages() const = 0;
    bool isValid() const { return validationMessages().isEmpty(); }

Q_SIGNALS:
    void validationChanged();
};

} // namespace orvanta::gui::connection::properties
