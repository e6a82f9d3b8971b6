/*
 * Edits a cluster's security settings: the protocol, a SASL section and an SSL section with
 * optional client keystore. The chosen protocol decides which sections show, which fields are
 * required and which values are written back. updateSections() is the centre: the protocol, the
 * two-way box and both required fields call it, and it sets visibility and marks and emits
 * validationChanged. setValues() fills the widgets and populateWithSettings() reads them, dropping
 * most values of sections that do not apply. validationMessages() repeats the conditions of the
 * marks.
 */
#include "gui/cluster/properties/security/SecurityPropertiesView.h"

#include "common/localization/Localization.h"
#include "gui/cluster/properties/FieldMarks.h"
#include "model/support/EnumNames.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::cluster::properties::security {

using common::localization::Localization;
using model::kafka::enums::BrokerSecurityType;
using model::kafka::enums::SupportedKeyType;

namespace {

// Each item carries its enum value as data, so loading and saving go by that value and do not
// depend on the order of the items.
QComboBox* keyTypeCombo(const QString& id, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(id);
    for (auto type : model::support::enumValues<SupportedKeyType>()) {
        combo->addItem(model::support::enumName(type), int(type));
    }
    return combo;
}

QLineEdit* field(const QString& id, QWidget* parent, bool secret = false)
{
    // The parent given here owns the field only for a while if withBrowse() later moves it into a
    // row.
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(id);
    if (secret) {
        edit->setEchoMode(QLineEdit::Password);
    }
    return edit;
}

// The counterpart of value_or(QString()) in setValues(): an empty field becomes no value, and no
// value becomes an empty field again.
std::optional<QString> optionalText(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The field with a browse button beside it.
QWidget* withBrowse(QLineEdit* field, const QString& id, QWidget* parent, const std::function<void()>& browse)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The field moves into the row, so showing, hiding or deleting the row takes the field along.
    field->setParent(row);
    layout->addWidget(field, 1);
    auto* button = new QToolButton(row);
    button->setObjectName(id);
    button->setText(QStringLiteral("\u2026"));
    button->setToolTip(Localization::lang(QStringLiteral("Browse")));
    // The row is the context of the connection, so the callback cannot run once the row is
    // destroyed.
    QObject::connect(button, &QToolButton::clicked, row, browse);
    layout->addWidget(button);
    return row;
}

} // namespace

SecurityPropertiesView::SecurityPropertiesView(QWidget* parent)
    : ClusterPropertiesTab(parent)
{
    setObjectName(QStringLiteral("securityPropertiesView"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout();
    m_protocol = new QComboBox(this);
    m_protocol->setObjectName(QStringLiteral("securityTypeCombo"));
    // Adding the first item moves the current index from -1 to 0 and signals it. updateSections()
    // is not connected yet, which matters because the boxes it uses do not exist at this point.
    for (auto type : model::support::enumValues<BrokerSecurityType>()) {
        m_protocol->addItem(model::support::enumName(type), int(type));
    }
    top->addRow(Localization::lang(QStringLiteral("Security protocol")), m_protocol);
    layout->addLayout(top);

    m_saslBox = new QGroupBox(QStringLiteral("SASL"), this);
    auto* saslForm = new QFormLayout(m_saslBox);
    m_mechanism = new QComboBox(m_saslBox);
    m_mechanism->setObjectName(QStringLiteral("saslMechanismCombo"));
    // Editable, so a mechanism missing from the list can be typed in, and a stored one can be
    // shown as it is.
    m_mechanism->setEditable(true);
    m_mechanism->addItems({ QStringLiteral("PLAIN"), QStringLiteral("SCRAM-SHA-256"), QStringLiteral("SCRAM-SHA-512"),
        QStringLiteral("GSSAPI"), QStringLiteral("OAUTHBEARER") });
    m_jaas = new QPlainTextEdit(m_saslBox);
    m_jaas->setObjectName(QStringLiteral("jaasConfigField"));
    // The example follows the mechanism chosen.
    auto updateExample = [this] {
        const QString mechanism = m_mechanism->currentText();
        // The PLAIN example is also the fallback for a mechanism that matches none of the branches
        // below, such as one typed by hand.
        QString example = QStringLiteral(
            "org.apache.kafka.common.security.plain.PlainLoginModule required\nusername=\"user\"\npassword=\"secret\";");
        // A prefix test, so SCRAM-SHA-256 and SCRAM-SHA-512 share one example; the comparison is
        // case-sensitive.
        if (mechanism.startsWith(QStringLiteral("SCRAM"))) {
            example = QStringLiteral(
                "org.apache.kafka.common.security.scram.ScramLoginModule required\nusername=\"user\"\npassword=\"secret\";");
        } else if (mechanism == QStringLiteral("GSSAPI")) {
            example = QStringLiteral("com.sun.security.auth.module.Krb5LoginModule required\nuseKeyTab=true\n"
                                     "keyTab=\"/path/to/user.keytab\"\nprincipal=\"user@EXAMPLE.COM\";");
        } else if (mechanism == QStringLiteral("OAUTHBEARER")) {
            example = QStringLiteral("org.apache.kafka.common.security.oauthbearer.OAuthBearerLoginModule required\n"
                                     "clientId=\"client\"\nclientSecret=\"secret\";");
        }
        // Only the placeholder changes, so text already entered stays when the mechanism changes.
        m_jaas->setPlaceholderText(example);
    };
    connect(m_mechanism, &QComboBox::currentTextChanged, this, updateExample);
    // Tab moves on to the next field instead of putting a tab character into the JAAS text.
    m_jaas->setTabChangesFocus(true);
    // The list was filled before the connection was made, so the first example has to be set by
    // hand.
    updateExample();
    saslForm->addRow(Localization::lang(QStringLiteral("SASL mechanism")), m_mechanism);
    saslForm->addRow(Localization::lang(QStringLiteral("JAAS config")), m_jaas);
    layout->addWidget(m_saslBox);

    m_sslBox = new QGroupBox(QStringLiteral("SSL"), this);
    auto* sslLayout = new QVBoxLayout(m_sslBox);
    auto* trustForm = new QFormLayout();
    m_truststoreLocation = field(QStringLiteral("truststoreLocationField"), m_sslBox);
    m_truststoreLocation->setPlaceholderText(Localization::lang(QStringLiteral("empty: the system's trusted certificates")));
    m_truststoreType = keyTypeCombo(QStringLiteral("truststoreTypeCombo"), m_sslBox);
    m_truststorePassword = field(QStringLiteral("truststorePasswordField"), m_sslBox, true);
    // Makes the click handler for one field. The handler looks at m_fileChooser when clicked, so a
    // chooser set after construction still works. Without a chooser a click does nothing, and when
    // the chooser returns no value the field keeps its text.
    auto browse = [this](QLineEdit* field) {
        return [this, field] {
            if (!m_fileChooser) {
                return;
            }
            if (const auto chosen = m_fileChooser(field->text())) {
                field->setText(*chosen);
            }
        };
    };
    trustForm->addRow(Localization::lang(QStringLiteral("Truststore location")),
        withBrowse(m_truststoreLocation, QStringLiteral("truststoreBrowseButton"), m_sslBox, browse(m_truststoreLocation)));
    trustForm->addRow(Localization::lang(QStringLiteral("Truststore type")), m_truststoreType);
    trustForm->addRow(Localization::lang(QStringLiteral("Truststore password")), m_truststorePassword);
    sslLayout->addLayout(trustForm);
    m_validateHostname = new QCheckBox(Localization::lang(QStringLiteral("Validate SSL endpoint hostname")), m_sslBox);
    m_validateHostname->setObjectName(QStringLiteral("validateHostnameCheck"));
    sslLayout->addWidget(m_validateHostname);
    m_twoWaySsl = new QCheckBox(Localization::lang(QStringLiteral("Two-way SSL (client certificate)")), m_sslBox);
    m_twoWaySsl->setObjectName(QStringLiteral("twoWaySslCheck"));
    sslLayout->addWidget(m_twoWaySsl);
    // A widget of its own around the four keystore rows, so that updateSections() can show or hide
    // them, labels included, with one call.
    m_keystoreRows = new QWidget(m_sslBox);
    auto* keyForm = new QFormLayout(m_keystoreRows);
    keyForm->setContentsMargins(0, 0, 0, 0);
    m_keystoreLocation = field(QStringLiteral("keystoreLocationField"), m_keystoreRows);
    m_keystoreType = keyTypeCombo(QStringLiteral("keystoreTypeCombo"), m_keystoreRows);
    m_keystorePassword = field(QStringLiteral("keystorePasswordField"), m_keystoreRows, true);
    m_keystoreKeyPassword = field(QStringLiteral("keystoreKeyPasswordField"), m_keystoreRows, true);
    keyForm->addRow(Localization::lang(QStringLiteral("Keystore location")),
        withBrowse(m_keystoreLocation, QStringLiteral("keystoreBrowseButton"), m_keystoreRows, browse(m_keystoreLocation)));
    keyForm->addRow(Localization::lang(QStringLiteral("Keystore type")), m_keystoreType);
    keyForm->addRow(Localization::lang(QStringLiteral("Keystore password")), m_keystorePassword);
    keyForm->addRow(Localization::lang(QStringLiteral("Key password")), m_keystoreKeyPassword);
    sslLayout->addWidget(m_keystoreRows);
    layout->addWidget(m_sslBox);
    // Takes up the spare height, so the visible sections stay at the top when others are hidden.
    layout->addStretch(1);

    // Connected only after every widget exists, since updateSections() uses widgets of both
    // sections. The inputs connected here are those that visibility or a required-field check
    // depends on; a new check needs its field connected too.
    connect(m_protocol, &QComboBox::currentIndexChanged, this, &SecurityPropertiesView::updateSections);
    connect(m_twoWaySsl, &QCheckBox::toggled, this, &SecurityPropertiesView::updateSections);
    connect(m_jaas, &QPlainTextEdit::textChanged, this, &SecurityPropertiesView::updateSections);
    connect(m_keystoreLocation, &QLineEdit::textChanged, this, &SecurityPropertiesView::updateSections);
    // Sets the first visibility and marks for the protocol that is selected by default.
    updateSections();
}

QString SecurityPropertiesView::getTabName() const
{
    return Localization::lang(QStringLiteral("Security"));
}

// Together with isSsl() this sorts the protocols: SASL_SSL satisfies both and shows both sections,
// SASL_PLAINTEXT shows only SASL, and SSL only the SSL box.
bool SecurityPropertiesView::isSasl() const
{
    const auto type = BrokerSecurityType(m_protocol->currentData().toInt());
    return type == BrokerSecurityType::SASL_PLAINTEXT || type == BrokerSecurityType::SASL_SSL;
}

bool SecurityPropertiesView::isSsl() const
{
    const auto type = BrokerSecurityType(m_protocol->currentData().toInt());
    return type == BrokerSecurityType::SSL || type == BrokerSecurityType::SASL_SSL;
}

void SecurityPropertiesView::updateSections()
{
    m_saslBox->setVisible(isSasl());
    m_sslBox->setVisible(isSsl());
    // Depends on the check box alone. The rows sit inside m_sslBox, so they stay out of sight
    // while that box is hidden, even with two-way SSL checked.
    m_keystoreRows->setVisible(m_twoWaySsl->isChecked());
    // Required only while SASL applies, so an empty field in a hidden section is not marked.
    FieldMarks::mark(m_jaas, isSasl() && m_jaas->toPlainText().trimmed().isEmpty(),
        Localization::lang(QStringLiteral("Please enter JAAS config.")));
    // Needs both SSL and the two-way box: with SASL_PLAINTEXT a box left checked demands no
    // keystore.
    FieldMarks::mark(m_keystoreLocation, isSsl() && m_twoWaySsl->isChecked() && m_keystoreLocation->text().trimmed().isEmpty(),
        Localization::lang(QStringLiteral("Please enter the keystore location.")));
    Q_EMIT validationChanged();
}

void SecurityPropertiesView::setValues(const model::cluster::ClusterProperties& properties)
{
    const auto& security = properties.getSecurity();
    // Looks the value up in the item data, which holds the enum as an int, and selects the item
    // found.
    m_protocol->setCurrentIndex(m_protocol->findData(int(security.getSecurityType())));
    // PLAIN stands in when no mechanism is stored. The combo is editable, so a stored name outside
    // the list appears as text.
    m_mechanism->setCurrentText(security.getSaslType().value_or(QStringLiteral("PLAIN")));
    m_jaas->setPlainText(security.getJaasConfig().value_or(QString()));
    m_truststoreLocation->setText(security.getTruststoreLocation().value_or(QString()));
    m_truststoreType->setCurrentIndex(m_truststoreType->findData(int(security.getTruststoreKeyType())));
    m_truststorePassword->setText(security.getTruststorePassword().value_or(QString()));
    // This and several other setters can run updateSections() while the form is only half loaded,
    // so marks may be wrong for a moment.
    m_twoWaySsl->setChecked(security.getTwoWaySslEnabled());
    m_keystoreLocation->setText(security.getKeystoreLocation().value_or(QString()));
    m_keystoreType->setCurrentIndex(m_keystoreType->findData(int(security.getKeystoreKeyType())));
    m_keystorePassword->setText(security.getKeystorePassword().value_or(QString()));
    m_keystoreKeyPassword->setText(security.getKeystorePrivateKeyPassword().value_or(QString()));
    m_validateHostname->setChecked(security.getValidateSslEndpointHostname());
    // Judges the complete form, and also covers the case where the loaded values equal the old
    // ones and no setter signalled.
    updateSections();
}

model::cluster::ClusterProperties& SecurityPropertiesView::populateWithSettings(
    model::cluster::ClusterProperties& properties) const
{
    // A mutable reference into properties; the setters below change the caller's object directly.
    auto& security = properties.security();
    security.setSecurityType(BrokerSecurityType(m_protocol->currentData().toInt()));
    const bool sasl = isSasl();
    const bool ssl = isSsl();
    // Two-way SSL counts only under an SSL protocol. With SASL_PLAINTEXT and the box still
    // checked, ssl is false, so twoWay is false and the keystore location and both its passwords
    // are stored as no value.
    const bool twoWay = ssl && m_twoWaySsl->isChecked();
    // Settings of hidden sections are not kept, so no stale secret stays stored.
    security.setSaslType(sasl ? optionalText(m_mechanism->currentText().trimmed()) : std::nullopt);
    // Stored as typed, inner line breaks included; only the check for a missing config trims.
    security.setJaasConfig(sasl ? optionalText(m_jaas->toPlainText()) : std::nullopt);
    security.setTruststoreLocation(ssl ? optionalText(m_truststoreLocation->text().trimmed()) : std::nullopt);
    // The key types are plain enum values without an empty state, so both are written whatever the
    // protocol.
    security.setTruststoreKeyType(SupportedKeyType(m_truststoreType->currentData().toInt()));
    // Passwords are not trimmed, unlike locations, because a space can belong to them.
    security.setTruststorePassword(ssl ? optionalText(m_truststorePassword->text()) : std::nullopt);
    security.setTwoWaySslEnabled(twoWay);
    security.setKeystoreLocation(twoWay ? optionalText(m_keystoreLocation->text().trimmed()) : std::nullopt);
    security.setKeystoreKeyType(SupportedKeyType(m_keystoreType->currentData().toInt()));
    security.setKeystorePassword(twoWay ? optionalText(m_keystorePassword->text()) : std::nullopt);
    security.setKeystorePrivateKeyPassword(twoWay ? optionalText(m_keystoreKeyPassword->text()) : std::nullopt);
    // Also written whatever the protocol, so the choice survives a switch away from SSL and back.
    security.setValidateSslEndpointHostname(m_validateHostname->isChecked());
    return properties;
}

// Uses the conditions of the marks in updateSections(), so a change to one must be made in the
// other. SASL_SSL with an empty JAAS config, two-way SSL checked and no keystore location gives
// two messages; a protocol with neither SASL nor SSL gives an empty list, which means valid.
QStringList SecurityPropertiesView::validationMessages() const
{
    QStringList messages;
    if (isSasl() && m_jaas->toPlainText().trimmed().isEmpty()) {
        messages << Localization::lang(QStringLiteral("Please enter JAAS config."));
    }
    if (isSsl() && m_twoWaySsl->isChecked() && m_keystoreLocation->text().trimmed().isEmpty()) {
        messages << Localization::lang(QStringLiteral("Please enter the keystore location."));
    }
    return messages;
}

} // namespace orvanta::gui::cluster::properties::security
