#include "gui/connection/properties/security/SecurityPropertiesViewModel.h"

#include "common/localization/Localization.h"
#include "logic/cluster/JaasTemplates.h"

namespace orvanta::gui::connection::properties::security {

using common::localization::Localization;
using model::kafka::enums::isSASL;
using model::kafka::enums::isSSL;

SecurityPropertiesViewModel::SecurityPropertiesViewModel(ConnectionServices services, QObject* parent)
    : SecurityViewModelBase(std::move(services), parent)
{ }

void SecurityPropertiesViewModel::setSecurityType(BrokerSecurityType type)
{
    if (type != m_securityType) {
        m_securityType = type;
        Q_EMIT securityTypeChanged();
        sectionsMayHaveChanged();
    }
}

void SecurityPropertiesViewModel::setJaasConfig(const QString& text)
{
    if (text != m_jaasConfig) {
        m_jaasConfig = text;
        Q_EMIT saslChanged();
        Q_EMIT validationChanged();
    }
}

void SecurityPropertiesViewModel::setSaslCallbackHandlerClass(const QString& className)
{
    if (className != m_saslCallbackHandlerClass) {
        m_saslCallbackHandlerClass = className;
        Q_EMIT saslChanged();
    }
}

void SecurityPropertiesViewModel::setSaslType(const QString& mechanism)
{
    if (mechanism != m_saslType) {
        m_saslType = mechanism;
        Q_EMIT saslChanged();
    }
}

bool SecurityPropertiesViewModel::sslSectionShown() const
{
    return isSSL(m_securityType);
}

bool SecurityPropertiesViewModel::saslSectionShown() const
{
    return isSASL(m_securityType);
}

std::optional<QString> SecurityPropertiesViewModel::jaasMessage() const
{
    if (isSASL(m_securityType) && m_jaasConfig.trimmed().isEmpty()) {
        return Localization::lang(QStringLiteral("Please enter JAAS config."));
    }
    return std::nullopt;
}

void SecurityPropertiesViewModel::applyJaasExample(JaasExample example)
{
    using logic::cluster::JaasTemplates;
    switch (example) {
    case JaasExample::PLAIN:
        setJaasConfig(JaasTemplates::plain());
        setSaslType(Localization::lang(QStringLiteral("PLAIN")));
        return;
    case JaasExample::SCRAM:
        setJaasConfig(JaasTemplates::scram());
        setSaslType(Localization::lang(QStringLiteral("SCRAM-SHA-256")));
        return;
    case JaasExample::GSSAPI:
        setJaasConfig(JaasTemplates::gssapi());
        setSaslType(Localization::lang(QStringLiteral("GSSAPI")));
        return;
    case JaasExample::OAUTHBEARER:
        setJaasConfig(JaasTemplates::oauthBearer());
        setSaslType(Localization::lang(QStringLiteral("OAUTHBEARER")));
        return;
    }
}

QString SecurityPropertiesViewModel::tabName() const
{
    return Localization::lang(QStringLiteral("Security"));
}

void SecurityPropertiesViewModel::setValues(const model::cluster::ClusterProperties& properties)
{
    const auto& security = properties.getSecurity();
    // The JAAS text first, so that a SASL protocol judges the loaded text.
    setJaasConfig(security.getJaasConfig().value_or(QString()));
    setSecurityType(security.getSecurityType());
    setSaslCallbackHandlerClass(security.getSaslCallbackHandlerClass().value_or(QString()));
    setSaslType(security.getSaslType().value_or(QString()));
    loadTls(security);
}

model::cluster::ClusterProperties& SecurityPropertiesViewModel::populateWithSettings(
    model::cluster::ClusterProperties& properties) const
{
    // Every field, whatever the protocol shows: switching back finds them again.
    auto& security = properties.security();
    security.setSecurityType(m_securityType);
    security.setJaasConfig(detail::optionalText(m_jaasConfig));
    storeTls(security);
    security.setSaslCallbackHandlerClass(detail::optionalText(m_saslCallbackHandlerClass));
    security.setSaslType(detail::optionalText(m_saslType));
    return properties;
}

QStringList SecurityPropertiesViewModel::validationMessages() const
{
    QStringList messages;
    if (const auto message = jaasMessage()) {
        messages << *message;
    }
    messages << storeMessages();
    return messages;
}

} // namespace orvanta::gui::connection::properties::security
