/*
 * Holds the two texts of the general tab, checks them and moves them to and from the cluster's
 * properties. Loading goes through the same setters as editing, so both raise the same change
 * signals. Messages are derived from the stored texts on request and not cached, so they cannot
 * lag behind an edit.
 */
#include "gui/connection/properties/general/GeneralPropertiesViewModel.h"

#include "common/localization/Localization.h"

namespace orvanta::gui::connection::properties::general {

using common::localization::Localization;

void GeneralPropertiesViewModel::setName(const QString& name)
{
    // An unchanged value ends here without a signal, so a bound field that writes the same text
    // back starts no second round.
    if (name != m_name) {
        m_name = name;
        Q_EMIT nameChanged();
        Q_EMIT validationChanged();
    }
}

void GeneralPropertiesViewModel::setBootstrapServers(const QString& servers)
{
    if (servers != m_bootstrapServers) {
        m_bootstrapServers = servers;
        Q_EMIT bootstrapServersChanged();
        Q_EMIT validationChanged();
    }
}

std::optional<QString> GeneralPropertiesViewModel::nameMessage() const
{
    // Trimming serves the test alone: " dev " passes and stays stored with its blanks.
    if (m_name.trimmed().isEmpty()) {
        return Localization::lang(QStringLiteral("Please enter a name for the cluster."));
    }
    return std::nullopt;
}

std::optional<QString> GeneralPropertiesViewModel::bootstrapServersMessage() const
{
    if (m_bootstrapServers.trimmed().isEmpty()) {
        return Localization::lang(QStringLiteral("Please enter a boostrap list for the cluster."));
    }
    return std::nullopt;
}

QString GeneralPropertiesViewModel::tabName() const
{
    return Localization::lang(QStringLiteral("General"));
}

void GeneralPropertiesViewModel::setValues(const model::cluster::ClusterProperties& properties)
{
    setName(properties.getName());
    setBootstrapServers(properties.getBootstrapServers());
    // Sent even if neither setter found a difference, as when blank properties are loaded into a
    // new view model, so listeners still judge the fields after a load.
    Q_EMIT validationChanged();
}

model::cluster::ClusterProperties& GeneralPropertiesViewModel::populateWithSettings(
    model::cluster::ClusterProperties& properties) const
{
    // The name as typed; the server list without surrounding blanks, which the client would not take.
    properties.setName(m_name);
    properties.setBootstrapServers(m_bootstrapServers.trimmed());
    return properties;
}

QStringList GeneralPropertiesViewModel::validationMessages() const
{
    QStringList messages;
    // The name's message comes before the servers'. Two blank fields give two entries, one blank
    // field gives one, and an empty list means that the tab is valid.
    for (const auto& message : { nameMessage(), bootstrapServersMessage() }) {
        if (message) {
            messages << *message;
        }
    }
    return messages;
}

} // namespace orvanta::gui::connection::properties::general
