#pragma once

#include "model/cluster/ClusterProperties.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace orvanta::gui::connection::properties {

// The state of one tab of the cluster properties dialog: it loads its fields
// from a definition, writes them back into one and tells whether what it
// shows is valid (the messages of the invalid fields).
class PropertiesTabViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool valid READ isValid NOTIFY validationChanged)

public:
    using QObject::QObject;

    // The tab's title, localized.
    virtual QString tabName() const = 0;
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
