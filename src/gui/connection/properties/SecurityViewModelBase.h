#pragma once

#include "gui/connection/ConnectionServices.h"
#include "gui/connection/properties/PropertiesTabViewModel.h"
#include "model/kafka/enums/SupportedKeyType.h"

#include <optional>

namespace orvanta::gui::connection::properties {

// The TLS material both the Security and the Schema Registry tab hold: trust
// store, host-name check, the two-way switch and the key store. A PEM store
// takes no store password, so its password row is not shown. The store files
// are picked through the dialog service; the folder of a picked file is
// remembered for the next file chooser.
class SecurityViewModelBase : public PropertiesTabViewModel
{
    Q_OBJECT
    Q_PROPERTY(QString truststoreLocation READ truststoreLocation WRITE setTruststoreLocation NOTIFY tlsChanged)
    Q_PROPERTY(model::kafka::enums::SupportedKeyType truststoreKeyType READ truststoreKeyType WRITE setTruststoreKeyType
            NOTIFY tlsChanged)
    Q_PROPERTY(QString truststorePassword READ truststorePassword WRITE setTruststorePassword NOTIFY tlsChanged)
    Q_PROPERTY(QString keystoreLocation READ keystoreLocation WRITE setKeystoreLocation NOTIFY tlsChanged)
    Q_PROPERTY(model::kafka::enums::SupportedKeyType keystoreKeyType READ keystoreKeyType WRITE setKeystoreKeyType
            NOTIFY tlsChanged)
    Q_PROPERTY(QString keystorePassword READ keystorePassword WRITE setKeystorePassword NOTIFY tlsChanged)
    Q_PROPERTY(QString keystorePrivateKeyPassword READ keystorePrivateKeyPassword WRITE setKeystorePrivateKeyPassword
            NOTIFY tlsChanged)
    Q_PROPERTY(bool validateSslEndpointHostname READ validateSslEndpointHostname WRITE setValidateSslEndpointHostname
            NOTIFY tlsChanged)
    Q_PROPERTY(bool twoWaySslEnabled READ twoWaySslEnabled WRITE setTwoWaySslEnabled NOTIFY tlsChanged)
    Q_PROPERTY(bool truststorePasswordShown READ truststorePasswordShown NOTIFY tlsChanged)
    Q_PROPERTY(bool keystorePasswordShown READ keystorePasswordShown NOTIFY tlsChanged)
    Q_PROPERTY(bool sslSectionShown READ sslSectionShown NOTIFY sectionsChanged)
    Q_PROPERTY(bool keyStoreSectionShown READ keyStoreSectionShown NOTIFY sectionsChanged)

public:
    using SupportedKeyType = model::kafka::enums::SupportedKeyType;

    QString truststoreLocation() const { return m_tls.truststoreLocation; }
    void setTruststoreLocation(const QString& location);
    SupportedKeyType truststoreKeyType() const { return m_tls.truststoreKeyType; }
    void setTruststoreKeyType(SupportedKeyType type);
    QString truststorePassword() const { return m_tls.truststorePassword; }
    void setTruststorePassword(const QString& password);
    QString keystoreLocation() const { return m_tls.keystoreLocation; }
    void setKeystoreLocation(const QString& location);
    SupportedKeyType keystoreKeyType() const { return m_tls.keystoreKeyType; }
    void setKeystoreKeyType(SupportedKeyType type);
    QString keystorePassword() const { return m_tls.keystorePassword; }
    void setKeystorePassword(const QString& password);
    QString keystorePrivateKeyPassword() const { return m_tls.keystorePrivateKeyPassword; }
    void setKeystorePrivateKeyPassword(const QString& password);
    bool validateSslEndpointHostname() const { return m_tls.validateSslEndpointHostname; }
    void setValidateSslEndpointHostname(bool validate);
    bool twoWaySslEnabled() const { return m_tls.twoWaySslEnabled; }
    void setTwoWaySslEnabled(bool enabled);

    bool truststorePasswordShown() const { return m_tls.truststoreKeyType != SupportedKeyType::PEM; }
    bool keystorePasswordShown() const { return m_tls.keystoreKeyType != SupportedKeyType::PEM; }
    // The trust-store section (with the two-way switch) and the key-store section.
    virtual bool sslSectionShown() const = 0;
    bool keyStoreSectionShown() const { return sslSectionShown() && m_tls.twoWaySslEnabled; }

    // Lets the user pick the trust-store / key-store file; a cancelled chooser changes nothing.
    void addTruststoreJksFile();
    void addKeystoreJksFile();
    // The services, for the view's commands.
    const ConnectionServices& services() const { return m_services; }

Q_SIGNALS:
    void tlsChanged();
    // Which sections show changed (the protocol, the registry switch, the two-way switch).
    void sectionsChanged();

protected:
    explicit SecurityViewModelBase(ConnectionServices services, QObject* parent = nullptr);

    // "The specified file does not exist" for each store path shown that names no file.
    QStringList storeMessages() const;
    // Tells the view and the dialog after a change of what is shown.
    void sectionsMayHaveChanged();

    template <typename Security> void loadTls(const Security& security);
    template <typename Security> void storeTls(Security& security) const;

private:
    struct TlsValues
    {
        QString truststoreLocation;
        SupportedKeyType truststoreKeyType = SupportedKeyType::JKS;
        QString truststorePassword;
        QString keystoreLocation;
        SupportedKeyType keystoreKeyType = SupportedKeyType::JKS;
        QString keystorePassword;
        QString keystorePrivateKeyPassword;
        // A new definition verifies host names.
        bool validateSslEndpointHostname = true;
        bool twoWaySslEnabled = false;
    };
    void setTlsValues(const TlsValues& values);
    template <typename T> void assign(T& field, const T& value);
    std::optional<QString> chooseStoreFile(const QString& current) const;

    ConnectionServices m_services;
    TlsValues m_tls;
};

namespace detail {
inline std::optional<QString> optionalText(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}
} // namespace detail

template <typename Security> void SecurityViewModelBase::loadTls(const Security& security)
{
    setTlsValues({ security.getTruststoreLocation().value_or(QString()), security.getTruststoreKeyType(),
        security.getTruststorePassword().value_or(QString()), security.getKeystoreLocation().value_or(QString()),
        security.getKeystoreKeyType(), security.getKeystorePassword().value_or(QString()),
        security.getKeystorePrivateKeyPassword().value_or(QString()), security.getValidateSslEndpointHostname(),
        security.getTwoWaySslEnabled() });
}

template <typename Security> void SecurityViewModelBase::storeTls(Security& security) const
{
    security.setTruststoreKeyType(m_tls.truststoreKeyType);
    security.setTruststoreLocation(detail::optionalText(m_tls.truststoreLocation));
    security.setTruststorePassword(detail::optionalText(m_tls.truststorePassword));
    security.setKeystoreKeyType(m_tls.keystoreKeyType);
    security.setKeystoreLocation(detail::optionalText(m_tls.keystoreLocation));
    security.setKeystorePassword(detail::optionalText(m_tls.keystorePassword));
    security.setKeystorePrivateKeyPassword(detail::optionalText(m_tls.keystorePrivateKeyPassword));
    security.setValidateSslEndpointHostname(m_tls.validateSslEndpointHostname);
    security.setTwoWaySslEnabled(m_tls.twoWaySslEnabled);
}

} // namespace orvanta::gui::connection::properties
