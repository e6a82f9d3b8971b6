#pragma once

#include "gui/connection/properties/ClusterPropertiesTab.h"
#include "model/kafka/enums/SupportedKeyType.h"
#include "widgets/controls/helpers/ObservedValue.h"

#include <functional>
#include <optional>

class QCheckBox;
class QGridLayout;
class QLabel;

namespace orvanta::widgets::controls {
class FileChooserTextField;
class InfoCheckBoxField;
class InfoComboBox;
class ViewablePasswordField;
} // namespace orvanta::widgets::controls

namespace orvanta::widgets::validation {
class ValidationSupport;
class Validator;
} // namespace orvanta::widgets::validation

namespace orvanta::gui::connection::properties {

// The TLS material both the Security and the Schema Registry tab ask for:
// trust store, host-name check, the two-way switch and the key store, with
// store passwords hidden for PEM stores. A tab places the two grids and says
// when the store paths count for its validity.
class SecurityViewBase : public ClusterPropertiesTab
{
    Q_OBJECT

public:
    // Opens a file chooser from a path; the chosen file, if any.
    using FileChooser = std::function<std::optional<QString>(const QString& current)>;
    void setFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }
    // What the "Want to create a JKS?" link runs.
    void setJksHelpAction(std::function<void()> action) { m_jksHelpAction = std::move(action); }
    // Information icons and tips follow the switch (the advanced-hints preference).
    virtual void addShowInfoBoolean(const widgets::controls::helpers::ObservedValue& show);

protected:
    explicit SecurityViewBase(QWidget* parent = nullptr);

    // The "SSL/TLS" grid: trust store rows, "SSL Validation" and the two-way switch.
    QWidget* sslGrid() const { return m_sslGrid; }
    // The key-store grid, shown while the two-way switch is on.
    QWidget* keyStoreSslGrid() const { return m_keyStoreSslGrid; }
    QCheckBox* twoWaySslToggle() const { return m_twoWaySslToggle; }
    widgets::validation::ValidationSupport* visualizer() const { return m_visualizer; }

    // The messages of the two store paths that count now.
    QStringList storeMessages(bool truststoreCounts, bool keystoreCounts) const;
    // Re-derives which sections show and which validators count.
    virtual void updateSections() = 0;
    // Runs updateSections and tells the dialog.
    void refresh();

    template <typename Security> void loadTls(const Security& security);
    template <typename Security> void storeTls(Security& security) const;

    static QGridLayout* grid(QWidget* owner, int verticalGap);
    static QLabel* header(const QString& text, QWidget* parent);

private:
    widgets::controls::InfoComboBox* keyTypeChooser(const QString& id, const QString& comboId, QWidget* parent);
    void choose(widgets::controls::FileChooserTextField* field);

    QWidget* m_sslGrid;
    QWidget* m_keyStoreSslGrid;
    widgets::controls::FileChooserTextField* m_truststoreLocation;
    widgets::controls::InfoComboBox* m_truststoreKeyType;
    QLabel* m_truststorePasswordLbl;
    widgets::controls::ViewablePasswordField* m_truststorePassword;
    widgets::controls::InfoCheckBoxField* m_validateSslEndpointHostname;
    QCheckBox* m_twoWaySslToggle;
    widgets::controls::FileChooserTextField* m_keystoreLocation;
    widgets::controls::InfoComboBox* m_keystoreKeyType;
    QLabel* m_keystorePasswordLbl;
    widgets::controls::ViewablePasswordField* m_keystorePassword;
    widgets::controls::ViewablePasswordField* m_keystorePrivateKeyPassword;
    widgets::validation::ValidationSupport* m_visualizer;
    FileChooser m_fileChooser;
    std::function<void()> m_jksHelpAction;

    // Shared with the templates below.
    model::kafka::enums::SupportedKeyType keyType(const widgets::controls::InfoComboBox* chooser) const;
    void setKeyType(widgets::controls::InfoComboBox* chooser, model::kafka::enums::SupportedKeyType type);
    struct TlsValues
    {
        QString truststoreLocation;
        model::kafka::enums::SupportedKeyType truststoreKeyType;
        QString truststorePassword;
        QString keystoreLocation;
        model::kafka::enums::SupportedKeyType keystoreKeyType;
        QString keystorePassword;
        QString keystorePrivateKeyPassword;
        bool validateSslEndpointHostname;
        bool twoWaySslEnabled;
    };
    TlsValues tlsValues() const;
    void setTlsValues(const TlsValues& values);
};

namespace detail {
inline std::optional<QString> optionalText(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}
} // namespace detail

template <typename Security> void SecurityViewBase::loadTls(const Security& security)
{
    setTlsValues({ security.getTruststoreLocation().value_or(QString()), security.getTruststoreKeyType(),
        security.getTruststorePassword().value_or(QString()), security.getKeystoreLocation().value_or(QString()),
        security.getKeystoreKeyType(), security.getKeystorePassword().value_or(QString()),
        security.getKeystorePrivateKeyPassword().value_or(QString()), security.getValidateSslEndpointHostname(),
        security.getTwoWaySslEnabled() });
}

template <typename Security> void SecurityViewBase::storeTls(Security& security) const
{
    const TlsValues values = tlsValues();
    security.setTruststoreKeyType(values.truststoreKeyType);
    security.setTruststoreLocation(detail::optionalText(values.truststoreLocation));
    security.setTruststorePassword(detail::optionalText(values.truststorePassword));
    security.setKeystoreKeyType(values.keystoreKeyType);
    security.setKeystoreLocation(detail::optionalText(values.keystoreLocation));
    security.setKeystorePassword(detail::optionalText(values.keystorePassword));
    security.setKeystorePrivateKeyPassword(detail::optionalText(values.keystorePrivateKeyPassword));
    security.setValidateSslEndpointHostname(values.validateSslEndpointHostname);
    security.setTwoWaySslEnabled(values.twoWaySslEnabled);
}

} // namespace orvanta::gui::connection::properties
