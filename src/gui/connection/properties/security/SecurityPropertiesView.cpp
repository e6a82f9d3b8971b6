/*
 * Builds the tab for a cluster's security type, SASL mechanism, callback handler class and JAAS
 * configuration. The constructor fills both choosers, fixes the focus order, turns the example
 * labels into links and only then binds the controls to the view model. The view model decides
 * whether the SASL section shows and what is wrong with the JAAS text; the view reacts to its
 * signals. Clicking an example goes to the view model too, and does not write to the text area
 * directly.
 */
#include "gui/connection/properties/security/SecurityPropertiesView.h"

#include "common/localization/Localization.h"
#include "gui/connection/properties/FieldValidator.h"
#include "gui/connection/properties/security/SecurityPropertiesViewModel.h"
#include "model/kafka/enums/SaslMechanismType.h"
#include "model/support/EnumNames.h"
#include "ui_SecurityProperties.h"
#include "widgets/binding/PropertyBinder.h"
#include "widgets/controls/ControlIcons.h"
#include "widgets/controls/Hyperlink.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/InfoTextArea.h"
#include "widgets/controls/InfoTextField.h"
#include "widgets/util/NodeUtils.h"
#include "widgets/validation/ValidationSupport.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::connection::properties::security {

using common::localization::Localization;
using model::kafka::enums::BrokerSecurityType;
using model::kafka::enums::SaslMechanismType;
using Model = SecurityPropertiesViewModel;

namespace {

// A title, four lines and a closing hint set off from them.
QWidget* popupNode(const QString& title, const QStringList& lines, const QString& hint)
{
    // Made without a parent, so whoever receives the node takes charge of it. The layout and
    // labels belong to the node and are deleted with it.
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
    // The margin adds to the layout's spacing: the hint stands 4 + 5 = 9 pixels below the last
    // line, while the lines are 4 apart.
    closing->setContentsMargins(0, 5, 0, 0);
    layout->addWidget(closing);
    // The limit works together with the word wrap set above: long lines break within 420 pixels
    // and make the popup taller, not wider.
    node->setMaximumWidth(420);
    return node;
}

} // namespace

SecurityPropertiesView::SecurityPropertiesView(SecurityPropertiesViewModel* viewModel, QWidget* parent)
    : SecurityViewBase(viewModel, parent)
    , m_viewModel(viewModel)
    , m_ui(std::make_unique<Ui::SecurityProperties>())
{
    // The widgets have to exist before the TLS sections can be placed relative to the SASL grid.
    // Inserting at the grid's own index pushes it back: with the grid at 3, the sections start at
    // 3 and the grid follows them.
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("securityPropertiesView"));
    Ui::SecurityProperties& ui = *m_ui;
    // The TLS sections go between the protocol and the SASL section.
    insertTlsStores(ui.rootLayout, ui.rootLayout->indexOf(ui.saslGrid));

    header(ui.securityHeader, Localization::lang(QStringLiteral("Security")));
    labelText(ui.securityTypeLbl, "Security Type");
    auto* securityType = ui.securityType->getComboBox();
    securityType->setObjectName(QStringLiteral("securityTypeCombo"));
    // Entries come from the enum itself, so a new security type turns up here without an edit.
    // Each entry also carries its enum value as an int in the item data, apart from the text
    // shown.
    for (auto type : model::support::enumValues<BrokerSecurityType>()) {
        securityType->addItem(model::kafka::enums::enumText(type), int(type));
    }
    ui.securityType->setContentForPopOver(
        getSecurityTypesPopupNode(), widgets::controls::ControlIcons::icon(QStringLiteral("HELP_CIRCLE_OUTLINE")));

    header(ui.saslHeader, Localization::lang(QStringLiteral("SASL / JAAS config")));
    labelText(ui.saslTypeLbl, "SASL Type");
    auto* saslType = ui.saslType->getComboBox();
    saslType->setObjectName(QStringLiteral("saslMechanismCombo"));
    ui.saslType->setContentForPopOver(
        getSaslTypesPopupNode(), widgets::controls::ControlIcons::icon(QStringLiteral("HELP_CIRCLE_OUTLINE")));
    // A fixed list in a chosen order, so a mechanism added to the enum has to be added here as
    // well. The entries carry text and no item data, which puts them on a par with a mechanism the
    // user types in.
    for (auto type : { SaslMechanismType::GSSAPI, SaslMechanismType::OAUTHBEARER, SaslMechanismType::PLAIN,
             SaslMechanismType::SCRAM_256, SaslMechanismType::SCRAM_512 }) {
        saslType->addItem(Localization::lang(model::kafka::enums::enumText(type)));
    }
    // Gives the combo box its line edit. lineEdit() returns null before this, so the focus order
    // and placeholder lines below depend on it.
    saslType->setEditable(true);
    // The chooser's text field, made just now, goes before the fields below it in the focus chain.
    QWidget::setTabOrder(saslType->lineEdit(), ui.saslCallbackClass->getTextField());
    // Each call puts its second widget right after its first, so the pairs are given in sequence:
    // mechanism, then callback class, then JAAS text.
    QWidget::setTabOrder(ui.saslCallbackClass->getTextField(), ui.jaasConfigTextArea->getTextArea());
    // Adding entries to an empty combo box selects the first one, here GSSAPI. Index -1 undoes
    // that and empties the line, so the placeholder shows until a mechanism is chosen or loaded.
    saslType->setCurrentIndex(-1);
    ui.saslType->setPromptText(QStringLiteral("Blank for default"));
    saslType->lineEdit()->setPlaceholderText(QStringLiteral("Blank for default"));
    labelText(ui.saslCallbackClassLbl, "SASL Callback Handler Class");
    ui.saslCallbackClass->getTextField()->setObjectName(QStringLiteral("saslCallbackClassField"));
    ui.saslCallbackClass->setPromptText(QStringLiteral("Blank for default"));
    ui.saslCallbackClass->withContentForInfoPopOver(
        QStringLiteral("The fully qualified name of a SASL client callback handler class that implements the "
                       "AuthenticateCallbackHandler interface. Leave blank for defaults."));
    labelText(ui.jaasConfigLbl, "JAAS Config");
    auto* jaas = ui.jaasConfigTextArea->getTextArea();
    jaas->setObjectName(QStringLiteral("jaasConfigField"));
    // Makes the Tab key leave the text area; otherwise it would insert a tab character and hold
    // keyboard users in the field.
    jaas->setTabChangesFocus(true);
    ui.jaasConfigTextArea->withContentForInfoPopOver(QStringLiteral(
        "JAAS login context parameters for SASL connections in the format used by JAAS configuration files."));
    widgets::util::NodeUtils::addStyleClass(ui.jaasExamples, QStringLiteral("hyper-link-helper"));
    ui.examplesLbl->setText(QStringLiteral("Examples:"));
    const std::initializer_list<std::tuple<QLabel*, const char*, Model::JaasExample>> links = {
        { ui.plainJaasExample, "PLAIN", Model::JaasExample::PLAIN },
        { ui.plainScramExample, "SCRAM", Model::JaasExample::SCRAM },
        { ui.plainGssapiExample, "GSSAPI (Kerberos)", Model::JaasExample::GSSAPI },
        { ui.plainOauthExample, "OAUTHBEARER", Model::JaasExample::OAUTHBEARER },
    };
    // One row per link: the label from the form, its text and the example it stands for. A further
    // example needs a label in the form and a row above, but no new handler.
    for (const auto& [label, text, example] : links) {
        widgets::controls::Hyperlink::make(label, QString::fromLatin1(text));
        // The example is copied into the lambda under its own name because C++17 does not let a
        // structured binding be captured directly. The lambda takes no parameter, so the link text
        // sent by the signal is ignored. With the view model as context, the connection ends when
        // either it or the label is destroyed.
        connect(label, &QLabel::linkActivated, m_viewModel,
            [model = m_viewModel, example = example] { model->applyJaasExample(example); });
    }

    // Bindings.
    using widgets::binding::PropertyBinder;
    // Bound after the lists are filled and the mechanism is cleared, so those preparatory changes
    // do not reach the view model as if the user had made them. The names are strings and must
    // match the view model's properties.
    PropertyBinder::bind(securityType, m_viewModel, "securityType");
    PropertyBinder::bind(saslType, m_viewModel, "saslType");
    PropertyBinder::bind(ui.saslCallbackClass->getTextField(), m_viewModel, "saslCallbackHandlerClass");
    PropertyBinder::bind(jaas, m_viewModel, "jaasConfig");
    // Asks the view model afresh at each signal instead of working out from the security type
    // whether SASL applies, which keeps that rule in one place.
    const auto showSasl = [this] { m_ui->saslGrid->setVisible(m_viewModel->saslSectionShown()); };
    connect(m_viewModel, &Model::sectionsChanged, this, showSasl);
    // Sets the starting state, since the signal tells of later changes only.
    showSasl();

    // Captures the view model's pointer alone, so reading the message does not involve the view or
    // its form.
    auto* jaasValidator = following(
        m_viewModel, [model = m_viewModel] { return model->jaasMessage(); }, this);
    // The marker goes on once the dialog has laid the tab out.
    QTimer::singleShot(0, this, [this, jaasValidator] {
        // As this view is the timer's context, a view closed before the event loop runs gets no
        // call, and m_ui is still valid whenever the lambda executes.
        visualizer()->registerValidator(m_ui->jaasConfigTextArea->getTextArea(), jaasValidator);
    });
}

// Defaulted here, where the generated form class is complete, because m_ui has to be able to
// delete it.
SecurityPropertiesView::~SecurityPropertiesView() = default;

// Builds a new node at each call and reads no member, so the constructor can use it at any point.
// The numbers are part of the texts, so a line added in the middle means renumbering the rest by
// hand.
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

// The texts are written by hand, separately from the chooser's entries: SCRAM has one line here
// but two entries there, SCRAM_256 and SCRAM_512. A change to the offered mechanisms should be
// matched in both places. The closing hint on leaving the field blank goes with the chooser's
// empty starting state.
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
    return m_viewModel->tabName();
}

PropertiesTabViewModel* SecurityPropertiesView::getViewModel() const
{
    return m_viewModel;
}

void SecurityPropertiesView::addShowInfoBoolean(const widgets::controls::helpers::ObservedValue& show)
{
    // The base class has its own part in the hint switch, which this override would cut off
    // without the call. The two choosers are not passed on here, so their help popups do not
    // follow the switch through this method.
    SecurityViewBase::addShowInfoBoolean(show);
    m_ui->saslCallbackClass->addShowInfoBoolean(show);
    m_ui->jaasConfigTextArea->addShowInfoBoolean(show);
}

} // namespace orvanta::gui::connection::properties::security
