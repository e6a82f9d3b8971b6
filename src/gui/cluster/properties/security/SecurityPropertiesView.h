#pragma once

#include "gui/cluster/properties/ClusterPropertiesTab.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace orvanta::gui::cluster::properties::security {

// How the clients reach the brokers: the protocol, with the SASL section
// (mechanism and JAAS text) for the SASL protocols and the TLS section
// (trust store, optional key store for mutual TLS, host-name check) for
// the TLS ones. Hidden sections take no part in validation.
class SecurityPropertiesView : public ClusterPropertiesTab
{
    Q_OBJECT

public:
    explicit SecurityPropertiesView(QWidget* parent = nullptr);

    QString getTabName() const override;
    void setValues(const model::cluster::ClusterProperties& properties) override;
    model::cluster::ClusterProperties& populateWithSettings(model::cluster::ClusterProperties& properties) const override;
    QStringList validationMessages() const override;

    // Opens a file chooser from a path; the chosen file, if any.
    using FileChooser = std::function<std::optional<QString>(const QString& current)>;
    void setFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }

private:
    bool isSasl() const;
    bool isSsl() const;
    void updateSections();

    QComboBox* m_protocol;
    QGroupBox* m_saslBox;
    QComboBox* m_mechanism;
    QPlainTextEdit* m_jaas;
    QGroupBox* m_sslBox;
    QLineEdit* m_truststoreLocation;
    QComboBox* m_truststoreType;
    QLineEdit* m_truststorePassword;
    QCheckBox* m_twoWaySsl;
    QLineEdit* m_keystoreLocation;
    QComboBox* m_keystoreType;
    QLineEdit* m_keystorePassword;
    QLineEdit* m_keystoreKeyPassword;
    QCheckBox* m_validateHostname;
    QWidget* m_keystoreRows;
    FileChooser m_fileChooser;
};

} // namespace orvanta::gui::cluster::properties::security
