/*
 * Declares the state behind the general tab: two texts exposed as Qt properties for binding, plus
 * the calls that load, check and write them back. Changing a text raises that property's own
 * signal and then validationChanged, which the base class supplies.
 */
#pragma once

#include "gui/connection/properties/PropertiesTabViewModel.h"

#include <optional>

namespace orvanta::gui::connection::properties::general {

// The cluster's name and bootstrap servers, both required (not blank).
class GeneralPropertiesViewModel : public PropertiesTabViewModel
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString bootstrapServers READ bootstrapServers WRITE setBootstrapServers NOTIFY bootstrapServersChanged)

public:
    using PropertiesTabViewModel::PropertiesTabViewModel;

    QString name() const { return m_name; }
    void setName(const QString& name);
    QString bootstrapServers() const { return m_bootstrapServers; }
    void setBootstrapServers(const QString& servers);

    // The message of each field while it is invalid.
    std::optional<QString> nameMessage() const;
    std::optional<QString> bootstrapServersMessage() const;

    QString tabName() const override;
    void setValues(const model::cluster::ClusterProperties& properties) override;
    // Writes into the caller's object and returns that same reference; the view model itself stays
    // as it was.
    model::cluster::ClusterProperties& populateWithSettings(
        model::cluster::ClusterProperties& properties) const override;
    QStringList validationMessages() const override;

Q_SIGNALS:
    void nameChanged();
    void bootstrapServersChanged();

private:
    // Kept exactly as typed, outer blanks included. Blank text is allowed here and is reported by
    // the messages, not refused by the setter.
    QString m_name;
    QString m_bootstrapServers;
};

} // namespace orvanta::gui::connection::properties::general
