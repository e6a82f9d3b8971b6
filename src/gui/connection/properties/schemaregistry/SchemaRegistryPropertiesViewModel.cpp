/*
 * Keeps the Schema Registry settings of a cluster, judges them and copies them to and from the
 * cluster's properties. The switch decides whether the URL is checked and whether the sections
 * show, yet it does not affect what is stored. The TLS stores are loaded, saved and checked by the
 * base class, and this class calls those steps at the matching points of its own load, save and
 * validation.
 */
#include "gui/connection/properties/schemaregistry/SchemaRegistryPropertiesViewModel.h"

#include "common/localization/Localization.h"
#include "common/util/VeStringUtils.h"
#include "logic/cluster/ClusterConfigService.h"

namespace orvanta::gui::connection::properties::schemaregistry {

using common::localization::Localization;

SchemaRegistryPropertiesViewModel::SchemaRegistryPropertiesViewModel(ConnectionServices services, QObject* parent)
    : SecurityViewModelBase(std::move(services), parent)
{ }

void SchemaRegistryPropertiesViewModel::setUseSchemaRegistry(bool use)
{
    if (use != m_useSchemaRegistry) {
        m_useSchemaRegistry = use;
        Q_EMIT useSchemaRegistryChanged();
        // Called after the member holds the new value, because sslSectionShown() and the view's
        // own section code read that member.
        sectionsMayHaveChanged();
    }
}

void SchemaRegistryPropertiesViewModel::setSchemaRegistryUrl(const QString& url)
{
    if (url != m_schemaRegistryUrl) {
        m_schemaRegistryUrl = url;
        Q_EMIT endpointChanged();
        Q_EMIT validationChanged();
    }
}

void SchemaRegistryPropertiesViewModel::setUseProxyIfConfigured(bool use)
{
    if (use != m_useProxyIfConfigured) {
        m_useProxyIfConfigured = use;
        // No validationChanged here, as urlMessage() does not depend on the proxy setting. The
        // same holds for the basic-auth pair below.
        Q_EMIT endpointChanged();
    }
}

void SchemaRegistryPropertiesViewModel::setBasicAuthUserPass(const QString& userPass)
{
    if (userPass != m_basicAuthUserPass) {
        m_basicAuthUserPass = userPass;
        Q_EMIT endpointChanged();
    }
}

std::optional<QString> SchemaRegistryPropertiesViewModel::urlMessage() const
{
    // With the switch off neither test applies, so a half-typed URL does not make a cluster
    // without a registry invalid.
    if (m_useSchemaRegistry && !common::util::VeStringUtils::isValidHttpUrl(m_schemaRegistryUrl)) {
        return Localization::lang(QStringLiteral("Please enter a valid Schema Registry URL."));
    }
    // Credentials in the address would be shown and stored as the address is.
    QString urls = m_schemaRegistryUrl;
    // Reached only by a URL that passed the first test, so at most one message results. The call
    // gets a local copy, which leaves the typed text untouched whatever it does to its argument.
    if (m_useSchemaRegistry && logic::cluster::ClusterConfigService::takeRegistryCredentials(urls)) {
        return Localization::lang(QStringLiteral(
            "The URL must not hold a user name or password: enter them as User:password under Basic Auth."));
    }
    return std::nullopt;
}

QString SchemaRegistryPropertiesViewModel::tabName() const
{
    // Looked up at the first call and then shared by every instance for the rest of the run.
    static const QString name = Localization::lang(QStringLiteral("Schema Registry"));
    return name;
}

void SchemaRegistryPropertiesViewModel::setValues(const model::cluster::ClusterProperties& properties)
{
    const auto& registry = properties.getConfluentSchemaRegistrySecurity();
    // A missing value becomes empty text, which also clears whatever an earlier load left in the
    // field.
    setBasicAuthUserPass(registry.getBasicAuthUserPass().value_or(QString()));
    setSchemaRegistryUrl(registry.getSchemaRegistryUrl().value_or(QString()));
    loadTls(registry);
    // Switched after the credentials, URL and TLS stores are in place, so that code woken by this
    // change finds the new values there and not those of the previous cluster.
    setUseSchemaRegistry(registry.getUseSchemaRegistry());
    setUseProxyIfConfigured(registry.getUseProxyIfConfigured());
    // Repeated here because the setter stays silent when the switch keeps its value, for example
    // when a cluster without a registry is loaded into a new view model.
    sectionsMayHaveChanged();
}

model::cluster::ClusterProperties& SchemaRegistryPropertiesViewModel::populateWithSettings(
    model::cluster::ClusterProperties& properties) const
{
    // Every field, used or not: a switched-off registry keeps its address and credentials.
    auto& registry = properties.confluentSchemaRegistrySecurity();
    storeTls(registry);
    // Trimmed as the URL check trims it, so that a URL that passed is one the client can use.
    registry.setSchemaRegistryUrl(detail::optionalText(m_schemaRegistryUrl.trimmed()));
    registry.setUseSchemaRegistry(m_useSchemaRegistry);
    // Passed on untrimmed, unlike the URL: a leading or trailing blank may belong to the password.
    registry.setBasicAuthUserPass(detail::optionalText(m_basicAuthUserPass));
    registry.setUseProxyIfConfigured(m_useProxyIfConfigured);
    return properties;
}

QStringList SchemaRegistryPropertiesViewModel::validationMessages() const
{
    QStringList messages;
    if (const auto message = urlMessage()) {
        messages << *message;
    }
    // Appends the entries of the store list one by one after the URL's message, so an empty result
    // means that both parts are valid.
    messages << storeMessages();
    return messages;
}

} // namespace orvanta::gui::connection::properties::schemaregistry
