/*
 * Builds the network settings form, creates its view model from the given services and keeps the
 * widgets in step with the model. Most values are bound in one sweep, the certificate check box by
 * hand, and the four proxy text fields also get their error messages. One follower then works out
 * from the model's state which widgets are enabled or visible. The buttons and the certificate
 * table call into the model, which does the work and shows the dialogs.
 */
#include "gui/preferencesdialog/NetworkTab.h"

#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "gui/preferencesdialog/CustomCertificatesModel.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "ui_NetworkTab.h"
#include "widgets/binding/PropertyBinder.h"
#include "widgets/controls/InfoCheckBoxField.h"
#include "widgets/controls/InfoLabel.h"
#include "widgets/controls/ViewablePasswordField.h"
#include "widgets/controls/helpers/ObservedValue.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace orvanta::gui::preferencesdialog {

using common::localization::Localization;
using widgets::binding::PropertyBinder;

namespace {

// A section header keeps the header's look on its label.
void asSectionHeader(widgets::controls::InfoLabel* header)
{
    QLabel* label = header->getLabel();
    // The dynamic property lets a style sheet pick out this label. The bold font is set directly,
    // so it does not depend on a style sheet.
    label->setProperty("styleClass", QStringLiteral("sectionHeader"));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}

} // namespace

// The dialog and preferences services are dereferenced while the members are initialised, so
// neither may be null. The view model comes first and already has its certificate model when the
// table is set up below.
NetworkTab::NetworkTab(const PreferencesServices& services, NetworkTabViewModel::KeyringProbe keyringProbe,
    QUrl proxyTestAddress, QWidget* parent)
    : QFrame(parent)
    , m_viewModel(new NetworkTabViewModel(async::TaskRunner(services.tasks(), async::Mask::OwnWindow, this),
          *services.getDialogService(), *services.getPreferencesService(), std::move(keyringProbe),
          std::move(proxyTestAddress), this))
    , m_ui(std::make_unique<Ui::NetworkTab>())
{
    m_ui->setupUi(this);
    auto* vm = m_viewModel;
    Ui::NetworkTab& ui = *m_ui;
    asSectionHeader(ui.proxyConfigHeader);
    asSectionHeader(ui.sslConfigHeader);

    QCheckBox* accept = ui.acceptNonTrustedCertsCheckBox->getCheckBox();
    accept->setObjectName(QStringLiteral("acceptNonTrustedCerts"));
    // Shown as written, not looked up.
    const QString warning
        = QStringLiteral("Accept non-trusted certificates (i.e., self-signed certificates that are "
                         "not added to the list). Warning: not recommended for production environments.");
    ui.acceptNonTrustedCertsCheckBox->withContentForInfoPopOver(warning);
    ui.acceptNonTrustedCertsWarning->setText(warning);
    // The three information icons follow the advanced-hints preference.
    const widgets::controls::helpers::ObservedValue showHints(
        &services.getPreferencesService()->getWorkspacePreferences(), "showAdvancedHints");
    // The list type is spelled out because the pointers have different types, and a plain braced
    // list could not settle on their common base.
    for (widgets::controls::InfoFieldBase* field : std::initializer_list<widgets::controls::InfoFieldBase*> {
             ui.proxyConfigHeader, ui.sslConfigHeader, ui.acceptNonTrustedCertsCheckBox })
        field->addShowInfoBoolean(showHints);

    auto* certificates = ui.customCertificatesTable;
    // setModel does not take ownership; the certificate model remains a child of the view model.
    certificates->setModel(&vm->certificates());
    auto* header = certificates->horizontalHeader();
    // Each column as wide as its title and values; the issuer takes the rest.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The calls for single columns must come after the general one, which sets the mode of every
    // column and would overwrite them.
    header->setSectionResizeMode(CustomCertificatesModel::ISSUER, QHeaderView::Stretch);
    header->setSectionResizeMode(CustomCertificatesModel::ACTIONS, QHeaderView::Fixed);
    // The fixed mode keeps this width of 35 pixels whatever the content is, and the user cannot
    // drag it.
    header->resizeSection(CustomCertificatesModel::ACTIONS, 35);
    // A click on a row's remove icon removes that certificate, without a question.
    vm->certificates().installClicks(certificates);
    // The view model is the context object, so the connection ends with it and the captured
    // pointer is not used afterwards.
    connect(ui.addCertificate, &QPushButton::clicked, vm, [vm] { vm->addCertificateFile(); });
    connect(ui.checkConnectionButton, &QPushButton::clicked, vm, [vm] { vm->checkConnection(); });

    PropertyBinder::bindAll(this, vm);
    // What is bound is the inner check box of the compound field, the same one that was given its
    // object name above.
    PropertyBinder::bind(accept, vm, "acceptNonTrustedCerts");
    for (const auto& [field, message] : std::initializer_list<std::pair<QWidget*, const char*>> {
             { ui.proxyHostname, "hostnameError" }, { ui.proxyPort, "portError" },
             { ui.proxyUsername, "usernameError" }, { ui.proxyPassword, "passwordError" } })
        PropertyBinder::bindError(field, vm, message);

    // Every property of the model notifies through one signal.
    PropertyBinder::follow(vm, "proxyUse", this, [this] {
        // Naming one property is enough to follow them all, so this also runs when authentication,
        // the keyring result or the certificate choice changes. Each value is read afresh.
        Ui::NetworkTab& ui = *m_ui;
        auto* vm = m_viewModel;
        const bool useProxy = vm->proxyUse();
        // Authentication counts only while the proxy is on. validateSettings nests its checks the
        // same way, so a text field disabled here cannot be the cause of a validation error.
        const bool auth = useProxy && vm->proxyUseAuthentication();
        for (QWidget* w : std::initializer_list<QWidget*> {
                 ui.proxyHostnameLabel, ui.proxyHostname, ui.proxyPortLabel, ui.proxyPort, ui.proxyUseAuthentication })
            w->setEnabled(useProxy);
        for (QWidget* w : std::initializer_list<QWidget*> {
                 ui.proxyUsernameLabel, ui.proxyUsername, ui.proxyPasswordLabel, ui.proxyPassword })
            w->setEnabled(auth);
        // Keeping the password also needs a working credential store. The answer of the keyring
        // check arrives later and reaches this line through the same signal.
        ui.proxyPersistPassword->setEnabled(auth && vm->passwordPersistAvailable());
        ui.proxyPersistPassword->setToolTip(
            vm->passwordPersistAvailable() ? QString() : Localization::lang("Credential store not available."));
        // The warning stays in view for as long as the choice is on, not only at the moment of
        // confirming it.
        ui.acceptNonTrustedCertsWarning->setVisible(vm->acceptNonTrustedCerts());
    });
}

// Needs the complete Ui::NetworkTab, which the header does not have.
NetworkTab::~NetworkTab() = default;

QString NetworkTab::getTabName() const
{
    return Localization::lang("Network");
}

} // namespace orvanta::gui::preferencesdialog
