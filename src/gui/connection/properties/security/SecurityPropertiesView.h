#pragma once

#include "gui/connection/properties/SecurityViewBase.h"

class QLabel;

namespace orvanta::widgets::controls {
class InfoTextArea;
class InfoTextField;
} // namespace orvanta::widgets::controls

namespace orvanta::gui::connection::properties::security {

// How the clients reach the brokers: the protocol, with the SASL section
// (mechanism, callback handler class, JAAS text and its examples) for the
// SASL protocols and the TLS sections for the TLS ones. Only what the
// protocol shows takes part in validation; every field is written back.
class SecurityPropertiesView : public SecurityViewBase
{
    Q_OBJECT

public:
    explicit SecurityPropertiesView(QWidget* parent = nullptr);

    QString getTabName() const override;
    void setValues(const model::cluster::ClusterProperties& properties) override;
    model::cluster::ClusterProperties& populateWithSettings(
        model::cluster::ClusterProperties& properties) const override;
    QStringList validationMessages() const override;
    void addShowInfoBoolean(const widgets::controls::helpers::ObservedValue& show) override;

    // The four JAAS examples: each replaces the text and selects its mechanism.
    void showPlainJaasExample();
    void showPlainScramExample();
    void showPlainGssapiExample();
    void showPlainOauthExample();

    static QWidget* getSecurityTypesPopupNode();
    static QWidget* getSaslTypesPopupNode();

protected:
    void updateSections() override;

private:
    model::kafka::enums::BrokerSecurityType protocol() const;
    void showExample(const QString& template_, const QString& mechanism);

    widgets::controls::InfoComboBox* m_securityType;
    QWidget* m_saslGrid;
    widgets::controls::InfoComboBox* m_saslType;
    widgets::controls::InfoTextField* m_saslCallbackClass;
    widgets::controls::InfoTextArea* m_jaasConfigTextArea;
    widgets::validation::Validator* m_jaasValidator;
};

} // namespace orvanta::gui::connection::properties::security
