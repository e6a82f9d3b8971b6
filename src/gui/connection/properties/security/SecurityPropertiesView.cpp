#include "gui/connection/properties/security/SecurityPropertiesView.h"

#include "common/localization/Localization.h"
#include "logic/cluster/JaasTemplates.h"
#include "model/kafka/enums/BrokerSecurityType.h"
#include "model/kafka/enums/SaslMechanismType.h"
#include "model/support/EnumNames.h"
#include "widgets/controls/ControlIcons.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/InfoTextArea.h"
#include "widgets/controls/InfoTextField.h"
#include "widgets/util/NodeUtils.h"
#include "widgets/validation/ValidationSupport.h"

#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::connection::properties::security {

using common::localization::Localization;
using model::kafka::enums::BrokerSecurityType;
using model::kafka::enums::SaslMechanismType;
using widgets::controls::InfoComboBox;
using widgets::controls::InfoTextArea;
using widgets::controls::InfoTextField;

namespace {

// A title, four lines and a closing hint set off from them.
QWidget* popupNode(const QString& title, const QStringList& lines, const QString& hint)
{
    auto* node = new QWidget;
    auto* layout = new QVBoxLayout(node);
    layout->setSpacing(4);
    auto* heading = new QLabel(title, node);
    widgets::util::NodeUtils::addStyleClass(heading, QStringLiteral("bold"));
    layout->addWidget(heading);
    for (const QString& line : lines) {
        auto* label = new QLabel(line, node);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* closing = new QLabel(hint, node);
    closing->setWordWrap(true);
    closing->setContentsMargins(0, 5, 0, 0);
    layout->addWidget(closing);
    node->setMaximumWidth(420);
    return node;
}

QLabel* link(const QString& id, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), parent);
    label->setObjectName(id);
    return label;
}

} // namespace

SecurityPropertiesView::SecurityPropertiesView(QWidget* parent)
    : SecurityViewBase(parent)
{
    setObjectName(QStringLiteral("securityPropertiesView"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);

    auto* top = new QWidget(this);
    auto* topGrid = grid(top, 6);
    topGrid->addWidget(header(Localization::lang(QStringLiteral("Security")), top), 0, 0, 1, 2);
    m_securityType = new InfoComboBox(top);
    m_securityType->setObjectName(QStringLiteral("securityType"));
    m_securityType->getComboBox()->setObjectName(QStringLiteral("securityTypeCombo"));
    for (auto type : model::support::enumValues<BrokerSecurityType>()) {
        m_securityType->getComboBox()->addItem(model::kafka::enums::enumText(type), int(type));
    }
    m_securityType->setContentForPopOver(
        getSecurityTypesPopupNode(), widgets::controls::ControlIcons::icon(QStringLiteral("HELP_CIRCLE_OUTLINE")));
    m_securityType->getComboBox()->setCurrentIndex(0);
    topGrid->addWidget(new QLabel(Localization::lang(QStringLiteral("Security Type")), top), 1, 0);
    topGrid->addWidget(m_securityType, 1, 1);
    layout->addWidget(top);
    layout->addWidget(sslGrid());
    layout->addWidget(keyStoreSslGrid());

    m_saslGrid = new QWidget(this);
    m_saslGrid->setObjectName(QStringLiteral("saslGrid"));
    auto* sasl = grid(m_saslGrid, 4);
    sasl->addWidget(header(Localization::lang(QStringLiteral("SASL / JAAS config")), m_saslGrid), 0, 0, 1, 2);
    m_saslType = new InfoComboBox(m_saslGrid);
    m_saslType->setObjectName(QStringLiteral("saslType"));
    m_saslType->getComboBox()->setObjectName(QStringLiteral("saslMechanismCombo"));
    m_saslType->setContentForPopOver(
        getSaslTypesPopupNode(), widgets::controls::ControlIcons::icon(QStringLiteral("HELP_CIRCLE_OUTLINE")));
    for (auto type : { SaslMechanismType::GSSAPI, SaslMechanismType::OAUTHBEARER, SaslMechanismType::PLAIN,
             SaslMechanismType::SCRAM_256, SaslMechanismType::SCRAM_512 }) {
        m_saslType->getComboBox()->addItem(Localization::lang(model::kafka::enums::enumText(type)));
    }
    m_saslType->getComboBox()->setEditable(true);
    m_saslType->getComboBox()->setCurrentIndex(-1);
    m_saslType->getComboBox()->setEditText(QString());
    m_saslType->setPromptText(QStringLiteral("Blank for default"));
    m_saslType->getComboBox()->lineEdit()->setPlaceholderText(QStringLiteral("Blank for default"));
    sasl->addWidget(new QLabel(Localization::lang(QStringLiteral("SASL Type")), m_saslGrid), 1, 0);
    sasl->addWidget(m_saslType, 1, 1);
    m_saslCallbackClass = new InfoTextField(m_saslGrid);
    m_saslCallbackClass->setObjectName(QStringLiteral("saslCallbackClass"));
    m_saslCallbackClass->getTextField()->setObjectName(QStringLiteral("saslCallbackClassField"));
    m_saslCallbackClass->setPromptText(QStringLiteral("Blank for default"));
    m_saslCallbackClass->withContentForInfoPopOver(
        QStringLiteral("The fully qualified name of a SASL client callback handler class that implements the "
                       "AuthenticateCallbackHandler interface. Leave blank for defaults."));
    sasl->addWidget(new QLabel(Localization::lang(QStringLiteral("SASL Callback Handler Class")), m_saslGrid), 2, 0);
    sasl->addWidget(m_saslCallbackClass, 2, 1);
    auto* jaasBox = new QWidget(m_saslGrid);
    auto* jaasLayout = new QVBoxLayout(jaasBox);
    jaasLayout->setContentsMargins(0, 0, 0, 0);
    m_jaasConfigTextArea = new InfoTextArea(jaasBox);
    m_jaasConfigTextArea->setObjectName(QStringLiteral("jaasConfigTextArea"));
    m_jaasConfigTextArea->getTextArea()->setObjectName(QStringLiteral("jaasConfigField"));
    m_jaasConfigTextArea->getTextArea()->setTabChangesFocus(true);
    m_jaasConfigTextArea->setMinimumHeight(120);
    m_jaasConfigTextArea->withContentForInfoPopOver(QStringLiteral(
        "JAAS login context parameters for SASL connections in the format used by JAAS configuration files."));
    jaasLayout->addWidget(m_jaasConfigTextArea);
    auto* examples = new QWidget(jaasBox);
    widgets::util::NodeUtils::addStyleClass(examples, QStringLiteral("hyper-link-helper"));
    auto* exampleRow = new QHBoxLayout(examples);
    exampleRow->setSpacing(4);
    exampleRow->setContentsMargins(0, 4, 0, 0);
    exampleRow->addWidget(new QLabel(QStringLiteral("Examples:"), examples));
    const std::initializer_list<std::tuple<const char*, const char*, void (SecurityPropertiesView::*)()>> links = {
        { "plainJaasExample", "PLAIN", &SecurityPropertiesView::showPlainJaasExample },
        { "plainScramExample", "SCRAM", &SecurityPropertiesView::showPlainScramExample },
        { "plainGssapiExample", "GSSAPI (Kerberos)", &SecurityPropertiesView::showPlainGssapiExample },
        { "plainOauthExample", "OAUTHBEARER", &SecurityPropertiesView::showPlainOauthExample },
    };
    for (const auto& [id, text, action] : links) {
        auto* label = link(QString::fromLatin1(id), QString::fromLatin1(text), examples);
        connect(label, &QLabel::linkActivated, this, action);
        exampleRow->addWidget(label);
    }
    exampleRow->addStretch(1);
    jaasLayout->addWidget(examples);
    sasl->addWidget(new QLabel(Localization::lang(QStringLiteral("JAAS Config")), m_saslGrid), 3, 0, Qt::AlignTop);
    sasl->addWidget(jaasBox, 3, 1);
    layout->addWidget(m_saslGrid);
    layout->addStretch(1);

    m_jaasValidator = widgets::validation::Validator::watching(
        m_jaasConfigTextArea->getTextArea(), &QPlainTextEdit::textChanged,
        [this]() -> std::optional<widgets::validation::ValidationMessage> {
            if (model::kafka::enums::isSASL(protocol()) && m_jaasConfigTextArea->getText().trimmed().isEmpty()) {
                return widgets::validation::ValidationMessage { Localization::lang(
                    QStringLiteral("Please enter JAAS config.")) };
            }
            return std::nullopt;
        },
        this);
    connect(m_securityType->getComboBox(), &QComboBox::currentIndexChanged, m_jaasValidator,
        &widgets::validation::Validator::revalidate);
    connect(m_securityType->getComboBox(), &QComboBox::currentIndexChanged, this, &SecurityPropertiesView::refresh);
    connect(m_jaasConfigTextArea->getTextArea(), &QPlainTextEdit::textChanged, this, &SecurityPropertiesView::refresh);
    // The marker goes on once the dialog has laid the tab out.
    QTimer::singleShot(
        0, this, [this] { visualizer()->registerValidator(m_jaasConfigTextArea->getTextArea(), m_jaasValidator); });
    updateSections();
}

QWidget* SecurityPropertiesView::getSecurityTypesPopupNode()
{
    return popupNode(QStringLiteral("Kafka Security Types:"),
        { QStringLiteral("1. PlainText: No encryption or authentication."),
            QStringLiteral("2. SSL: Encryption of data between client and server."),
            QStringLiteral("3. SASL_PLAINTEXT: Authentication with SASL (Simple Authentication and Security Layer) "
                           "mechanism, plaintext communication."),
            QStringLiteral("4. SASL_SSL: Authentication with SASL mechanism, encrypted communication using SSL.") },
        QStringLiteral("Pick whichever is suitable for your environment (one type will succeed)."));
}

QWidget* SecurityPropertiesView::getSaslTypesPopupNode()
{
    return popupNode(QStringLiteral("Kafka Security SASL Mechanisms:"),
        { QStringLiteral("1. PLAIN: This mechanism sends credentials in plaintext over the network. It is not "
                         "recommended for production environments as it lacks encryption."),
            QStringLiteral("2. SCRAM: SCRAM (Salted Challenge Response Authentication Mechanism) provides a more "
                           "secure option by using challenge-response authentication with salted passwords."),
            QStringLiteral("3. OAUTHBEARER: OAuthBearer is used for authentication via OAuth 2.0 tokens. It is "
                           "suitable for environments where OAuth 2.0 is already implemented."),
            QStringLiteral("4. GSSAPI: GSSAPI (Generic Security Services Application Program Interface) provides "
                           "authentication based on Kerberos.") },
        QStringLiteral("Specify your broker-side SASL mechanism or enter your server's own custom mechanism; leave "
                       "blank for default (GSSAPI)."));
}

QString SecurityPropertiesView::getTabName() const
{
    return Localization::lang(QStringLiteral("Security"));
}

void SecurityPropertiesView::addShowInfoBoolean(const widgets::controls::helpers::ObservedValue& show)
{
    SecurityViewBase::addShowInfoBoolean(show);
    m_saslCallbackClass->addShowInfoBoolean(show);
    m_jaasConfigTextArea->addShowInfoBoolean(show);
}

BrokerSecurityType SecurityPropertiesView::protocol() const
{
    return BrokerSecurityType(m_securityType->getComboBox()->currentData().toInt());
}

void SecurityPropertiesView::updateSections()
{
    const bool tls = model::kafka::enums::isSSL(protocol());
    sslGrid()->setVisible(tls);
    keyStoreSslGrid()->setVisible(tls && twoWaySslToggle()->isChecked());
    m_saslGrid->setVisible(model::kafka::enums::isSASL(protocol()));
}

void SecurityPropertiesView::showExample(const QString& template_, const QString& mechanism)
{
    m_jaasConfigTextArea->setText(template_);
    m_saslType->getComboBox()->setCurrentText(mechanism);
}

void SecurityPropertiesView::showPlainJaasExample()
{
    showExample(logic::cluster::JaasTemplates::plain(), Localization::lang(QStringLiteral("PLAIN")));
}

void SecurityPropertiesView::showPlainScramExample()
{
    showExample(logic::cluster::JaasTemplates::scram(), Localization::lang(QStringLiteral("SCRAM-SHA-256")));
}

void SecurityPropertiesView::showPlainGssapiExample()
{
    showExample(logic::cluster::JaasTemplates::gssapi(), Localization::lang(QStringLiteral("GSSAPI")));
}

void SecurityPropertiesView::showPlainOauthExample()
{
    showExample(logic::cluster::JaasTemplates::oauthBearer(), Localization::lang(QStringLiteral("OAUTHBEARER")));
}

void SecurityPropertiesView::setValues(const model::cluster::ClusterProperties& properties)
{
    const auto& security = properties.getSecurity();
    // The JAAS text first, so that a SASL protocol judges the loaded text.
    m_jaasConfigTextArea->setText(security.getJaasConfig().value_or(QString()));
    m_securityType->getComboBox()->setCurrentIndex(
        m_securityType->getComboBox()->findData(int(security.getSecurityType())));
    m_saslCallbackClass->setText(security.getSaslCallbackHandlerClass().value_or(QString()));
    m_saslType->getComboBox()->setEditText(security.getSaslType().value_or(QString()));
    loadTls(security);
}

model::cluster::ClusterProperties& SecurityPropertiesView::populateWithSettings(
    model::cluster::ClusterProperties& properties) const
{
    // Every field, whatever the protocol shows: switching back finds them again.
    auto& security = properties.security();
    security.setSecurityType(protocol());
    security.setJaasConfig(detail::optionalText(m_jaasConfigTextArea->getText()));
    storeTls(security);
    security.setSaslCallbackHandlerClass(detail::optionalText(m_saslCallbackClass->getText()));
    security.setSaslType(detail::optionalText(m_saslType->getComboBox()->currentText()));
    return properties;
}

QStringList SecurityPropertiesView::validationMessages() const
{
    QStringList messages;
    const bool tls = model::kafka::enums::isSSL(protocol());
    if (model::kafka::enums::isSASL(protocol()) && m_jaasConfigTextArea->getText().trimmed().isEmpty()) {
        messages << Localization::lang(QStringLiteral("Please enter JAAS config."));
    }
    messages << storeMessages(tls, tls && twoWaySslToggle()->isChecked());
    return messages;
}

} // namespace orvanta::gui::connection::properties::security
