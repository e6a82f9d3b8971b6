#pragma once

#include "gui/connection/properties/SecurityViewModelBase.h"
#include "model/kafka/enums/BrokerSecurityType.h"

namespace orvanta::gui::connection::properties::security {

// How the clients reach the brokers: the protocol, the TLS stores for the TLS
// protocols and, for the SASL protocols, the mechanism, the callback handler
// class and the JAAS text (with four examples to start from). Only what the
// protocol shows takes part in validation; every field is written back.
class SecurityPropertiesViewModel : public SecurityViewModelBase
{
    Q_OBJECT
    Q_PROPERTY(model::kafka::enums::BrokerSecurityType securityType READ securityType WRITE setSecurityType NOTIFY
            securityTypeChanged)
    Q_PROPERTY(QString jaasConfig READ jaasConfig WRITE setJaasConfig NOTIFY saslChanged)
    Q_PROPERTY(QString saslCallbackHandlerClass READ saslCallbackHandlerClass WRITE setSaslCallbackHandlerClass NOTIFY
            saslChanged)
    Q_PROPERTY(QString saslType READ saslType WRITE setSaslType NOTIFY saslChanged)
    Q_PROPERTY(bool saslSectionShown READ saslSectionShown NOTIFY sectionsChanged)

public:
    using BrokerSecurityType = model::kafka::enums::BrokerSecurityType;
    // The JAAS examples the tab offers.
    enum class JaasExample { PLAIN, SCRAM, GSSAPI, OAUTHBEARER };

    explicit SecurityPropertiesViewModel(ConnectionServices services, QObject* parent = nullptr);

    BrokerSecurityType securityType() const { return m_securityType; }
    void setSecurityType(BrokerSecurityType type);
    QString jaasConfig() const { return m_jaasConfig; }
    void setJaasConfig(const QString& text);
    QString saslCallbackHandlerClass() const { return m_saslCallbackHandlerClass; }
    void setSaslCallbackHandlerClass(const QString& className);
    // Free text: one of the offered mechanisms, another name or empty (the default).
    QString saslType() const { return m_saslType; }
    void setSaslType(const QString& mechanism);

    bool sslSectionShown() const override;
    bool saslSectionShown() const;
    // The message of the JAAS text while a SASL protocol needs one.
    std::optional<QString> jaasMessage() const;

    // Replaces the JAAS text with the example's template and selects its mechanism.
    void applyJaasExample(JaasExample example);

    QString tabName() const override;
    void setValues(const model::cluster::ClusterProperties& properties) override;
    model::cluster::ClusterProperties& populateWithSettings(
        model::cluster::ClusterProperties& properties) const override;
    QStringList validationMessages() const override;

Q_SIGNALS:
    void securityTypeChanged();
    void saslChanged();

private:
    BrokerSecurityType m_securityType = BrokerSecurityType::PLAINTEXT;
    QString m_jaasConfig;
    QString m_saslCallbackHandlerClass;
    QString m_saslType;
};

} // namespace orvanta::gui::connection::properties::security
