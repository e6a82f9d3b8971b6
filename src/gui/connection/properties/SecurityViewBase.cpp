#include "gui/connection/properties/SecurityViewBase.h"

#include "common/localization/Localization.h"
#include "model/support/EnumNames.h"
#include "widgets/controls/FileChooserTextField.h"
#include "widgets/controls/InfoCheckBoxField.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/ViewablePasswordField.h"
#include "widgets/util/NodeUtils.h"
#include "widgets/validation/ValidationSupport.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace orvanta::gui::connection::properties {

using common::localization::Localization;
using model::kafka::enums::SupportedKeyType;
using widgets::controls::FileChooserTextField;
using widgets::controls::InfoCheckBoxField;
using widgets::controls::InfoComboBox;
using widgets::controls::ViewablePasswordField;

namespace {

QLabel* label(const QString& key, QWidget* parent)
{
    return new QLabel(Localization::lang(key), parent);
}

ViewablePasswordField* password(const QString& id, QWidget* parent)
{
    auto* field = new ViewablePasswordField(parent);
    field->setObjectName(id);
    return field;
}

FileChooserTextField* chooser(const QString& id, const QString& fieldId, const QString& buttonId, QWidget* parent)
{
    auto* field = new FileChooserTextField(parent);
    field->setObjectName(id);
    field->getTextField()->setObjectName(fieldId);
    field->getSelectFileBtn()->setObjectName(buttonId);
    field->validateFileExistsWithMessage(true, true);
    return field;
}

} // namespace

QGridLayout* SecurityViewBase::grid(QWidget* owner, int verticalGap)
{
    auto* layout = new QGridLayout(owner);
    layout->setContentsMargins(0, 0, 30, 0);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(verticalGap);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 7);
    return layout;
}

QLabel* SecurityViewBase::header(const QString& text, QWidget* parent)
{
    auto* result = new QLabel(text, parent);
    widgets::util::NodeUtils::addStyleClass(result, QStringLiteral("sectionHeader"));
    return result;
}

SecurityViewBase::SecurityViewBase(QWidget* parent)
    : ClusterPropertiesTab(parent)
    , m_sslGrid(new QWidget(this))
    , m_keyStoreSslGrid(new QWidget(this))
    , m_visualizer(new widgets::validation::ValidationSupport(this))
{
    m_sslGrid->setObjectName(QStringLiteral("sslGrid"));
    auto* ssl = grid(m_sslGrid, 4);
    ssl->addWidget(header(Localization::lang(QStringLiteral("SSL/TLS")), m_sslGrid), 0, 0);
    auto* helpWithJks
        = new QLabel(QStringLiteral("<a href=\"#\">%1</a>")
                         .arg(Localization::lang(QStringLiteral("Want to create a JKS?")).toHtmlEscaped()),
            m_sslGrid);
    helpWithJks->setObjectName(QStringLiteral("helpWithJks"));
    widgets::util::NodeUtils::addStyleClass(helpWithJks, QStringLiteral("hyper-link-helper"));
    connect(helpWithJks, &QLabel::linkActivated, this, [this] {
        if (m_jksHelpAction)
            m_jksHelpAction();
    });
    ssl->addWidget(helpWithJks, 0, 1, Qt::AlignRight | Qt::AlignBottom);
    m_truststoreLocation = chooser(QStringLiteral("truststoreLocationChooser"),
        QStringLiteral("truststoreLocationField"), QStringLiteral("truststoreBrowseButton"), m_sslGrid);
    m_truststoreLocation->setOnAction([this] { choose(m_truststoreLocation); });
    ssl->addWidget(label(QStringLiteral("Truststore file"), m_sslGrid), 1, 0);
    ssl->addWidget(m_truststoreLocation, 1, 1);
    m_truststoreKeyType
        = keyTypeChooser(QStringLiteral("truststoreKeyType"), QStringLiteral("truststoreTypeCombo"), m_sslGrid);
    ssl->addWidget(label(QStringLiteral("Truststore type"), m_sslGrid), 2, 0);
    ssl->addWidget(m_truststoreKeyType, 2, 1);
    m_truststorePasswordLbl = label(QStringLiteral("Truststore password"), m_sslGrid);
    m_truststorePasswordLbl->setObjectName(QStringLiteral("truststorePasswordLbl"));
    m_truststorePassword = password(QStringLiteral("truststorePasswordField"), m_sslGrid);
    ssl->addWidget(m_truststorePasswordLbl, 3, 0);
    ssl->addWidget(m_truststorePassword, 3, 1);
    m_validateSslEndpointHostname = new InfoCheckBoxField(QString(), m_sslGrid);
    m_validateSslEndpointHostname->setObjectName(QStringLiteral("validateSslEndpointHostname"));
    m_validateSslEndpointHostname->getCheckBox()->setObjectName(QStringLiteral("validateHostnameCheck"));
    m_validateSslEndpointHostname->withContentForInfoPopOver(QStringLiteral(
        "Validate server hostname using the server certificate; consider turning off for development environments."));
    ssl->addWidget(label(QStringLiteral("SSL Validation"), m_sslGrid), 4, 0);
    ssl->addWidget(m_validateSslEndpointHostname, 4, 1);
    m_twoWaySslToggle = new QCheckBox(QStringLiteral("Two-way SSL/TLS?"), m_sslGrid);
    m_twoWaySslToggle->setObjectName(QStringLiteral("twoWaySslCheck"));
    m_twoWaySslToggle->setContentsMargins(0, 12, 0, 2);
    ssl->addWidget(m_twoWaySslToggle, 5, 0, 1, 2);

    m_keyStoreSslGrid->setObjectName(QStringLiteral("keyStoreSslGrid"));
    auto* key = grid(m_keyStoreSslGrid, 4);
    auto* intro = new QLabel(
        Localization::lang(QStringLiteral("For two-way SSL/TLS (mTLS), you need to provide private key details.")),
        m_keyStoreSslGrid);
    intro->setWordWrap(true);
    widgets::util::NodeUtils::addStyleClass(intro, QStringLiteral("bold"));
    key->addWidget(intro, 1, 0, 1, 2);
    m_keystoreLocation = chooser(QStringLiteral("keystoreLocationChooser"), QStringLiteral("keystoreLocationField"),
        QStringLiteral("keystoreBrowseButton"), m_keyStoreSslGrid);
    m_keystoreLocation->setOnAction([this] { choose(m_keystoreLocation); });
    key->addWidget(label(QStringLiteral("Keystore file"), m_keyStoreSslGrid), 2, 0);
    key->addWidget(m_keystoreLocation, 2, 1);
    m_keystoreKeyType
        = keyTypeChooser(QStringLiteral("keystoreKeyType"), QStringLiteral("keystoreTypeCombo"), m_keyStoreSslGrid);
    key->addWidget(label(QStringLiteral("Keystore type"), m_keyStoreSslGrid), 3, 0);
    key->addWidget(m_keystoreKeyType, 3, 1);
    m_keystorePasswordLbl = label(QStringLiteral("Keystore password"), m_keyStoreSslGrid);
    m_keystorePasswordLbl->setObjectName(QStringLiteral("keystorePasswordLbl"));
    m_keystorePassword = password(QStringLiteral("keystorePasswordField"), m_keyStoreSslGrid);
    key->addWidget(m_keystorePasswordLbl, 4, 0);
    key->addWidget(m_keystorePassword, 4, 1);
    m_keystorePrivateKeyPassword = password(QStringLiteral("keystoreKeyPasswordField"), m_keyStoreSslGrid);
    key->addWidget(label(QStringLiteral("Keystore private key password"), m_keyStoreSslGrid), 5, 0);
    key->addWidget(m_keystorePrivateKeyPassword, 5, 1);
    m_keyStoreSslGrid->hide();

    // A new definition verifies host names.
    m_validateSslEndpointHostname->setSelected(true);
    connect(m_twoWaySslToggle, &QCheckBox::toggled, this, &SecurityViewBase::refresh);
    for (auto* field : { m_truststoreLocation, m_keystoreLocation }) {
        connect(field, &FileChooserTextField::filePathChanged, this, &SecurityViewBase::refresh);
    }
    // A PEM store takes no store password; the private-key password stays.
    const auto followType = [](InfoComboBox* chooser, QLabel* passwordLabel, QWidget* passwordField) {
        QObject::connect(
            chooser->getComboBox(), &QComboBox::currentIndexChanged, chooser, [chooser, passwordLabel, passwordField] {
                const bool shown
                    = SupportedKeyType(chooser->getComboBox()->currentData().toInt()) != SupportedKeyType::PEM;
                passwordLabel->setVisible(shown);
                passwordField->setVisible(shown);
            });
    };
    followType(m_truststoreKeyType, m_truststorePasswordLbl, m_truststorePassword);
    followType(m_keystoreKeyType, m_keystorePasswordLbl, m_keystorePassword);
}

InfoComboBox* SecurityViewBase::keyTypeChooser(const QString& id, const QString& comboId, QWidget* parent)
{
    auto* chooser = new InfoComboBox(parent);
    chooser->setObjectName(id);
    chooser->getComboBox()->setObjectName(comboId);
    for (auto type : model::support::enumValues<SupportedKeyType>()) {
        chooser->getComboBox()->addItem(model::kafka::enums::enumText(type), int(type));
    }
    chooser->withContentForInfoPopOver(Localization::lang(
        QStringLiteral(
            "Java Keystore (JKS) files are also truststores; a truststore is usually just a keystore without "
            "private key information. If your truststore is base64 encoded, it's most likely the %0 format."),
        Localization::lang(QStringLiteral("CRT / PEM / X.509"))));
    chooser->getComboBox()->setCurrentIndex(0);
    return chooser;
}

void SecurityViewBase::addShowInfoBoolean(const widgets::controls::helpers::ObservedValue& show)
{
    for (auto* field : std::initializer_list<widgets::controls::InfoFieldBase*> {
             m_truststoreKeyType, m_keystoreKeyType, m_validateSslEndpointHostname }) {
        field->addShowInfoBoolean(show);
    }
}

void SecurityViewBase::choose(FileChooserTextField* field)
{
    if (!m_fileChooser) {
        return;
    }
    if (const auto chosen = m_fileChooser(field->getFilePath())) {
        field->setFilePath(*chosen);
    }
}

void SecurityViewBase::refresh()
{
    updateSections();
    Q_EMIT validationChanged();
}

QStringList SecurityViewBase::storeMessages(bool truststoreCounts, bool keystoreCounts) const
{
    QStringList messages;
    // Judged from the text itself: the field's own validator may not have seen the change yet.
    const auto add = [&messages](const FileChooserTextField* field) {
        if (!FileChooserTextField::pathExists(field->getFilePath(), true, true)) {
            messages << QStringLiteral("The specified file does not exist");
        }
    };
    if (truststoreCounts) {
        add(m_truststoreLocation);
    }
    if (keystoreCounts) {
        add(m_keystoreLocation);
    }
    return messages;
}

SupportedKeyType SecurityViewBase::keyType(const InfoComboBox* chooser) const
{
    return SupportedKeyType(chooser->getComboBox()->currentData().toInt());
}

void SecurityViewBase::setKeyType(InfoComboBox* chooser, SupportedKeyType type)
{
    chooser->getComboBox()->setCurrentIndex(chooser->getComboBox()->findData(int(type)));
}

SecurityViewBase::TlsValues SecurityViewBase::tlsValues() const
{
    return { m_truststoreLocation->getFilePath(), keyType(m_truststoreKeyType), m_truststorePassword->text(),
        m_keystoreLocation->getFilePath(), keyType(m_keystoreKeyType), m_keystorePassword->text(),
        m_keystorePrivateKeyPassword->text(), m_validateSslEndpointHostname->isSelected(),
        m_twoWaySslToggle->isChecked() };
}

void SecurityViewBase::setTlsValues(const TlsValues& values)
{
    m_truststoreLocation->setFilePath(values.truststoreLocation);
    setKeyType(m_truststoreKeyType, values.truststoreKeyType);
    m_truststorePassword->setText(values.truststorePassword);
    m_keystoreLocation->setFilePath(values.keystoreLocation);
    setKeyType(m_keystoreKeyType, values.keystoreKeyType);
    m_keystorePassword->setText(values.keystorePassword);
    m_keystorePrivateKeyPassword->setText(values.keystorePrivateKeyPassword);
    m_validateSslEndpointHostname->setSelected(values.validateSslEndpointHostname);
    m_twoWaySslToggle->setChecked(values.twoWaySslEnabled);
    refresh();
}

} // namespace orvanta::gui::connection::properties
