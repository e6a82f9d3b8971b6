/*
 * Lays out the network page of the preferences dialog and connects its controls to a
 * NetworkTabViewModel. The model is created first, then the widgets, then the bindings that pair
 * each input with a getter and a setter of the model. Whenever the model reports a change, one
 * function works out again which proxy fields can be used and whether the certificate warning is
 * visible. Clicks on the certificate table and on the buttons are passed to the model as well, so
 * the page makes no decisions about settings itself.
 */
#include "gui/preferences/NetworkTab.h"

#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "gui/icon/OrvantaIcons.h"
#include "gui/preferences/Binding.h"
#include "gui/preferences/CustomCertificatesModel.h"
#include "gui/preferences/TabLayout.h"
#include "logic/injector/CoreServices.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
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

namespace {

// A section header with an information icon; the label keeps the header's look.
widgets::controls::InfoLabel* sectionHeader(const QString& text, QWidget* parent)
{
    // The style class and the bold font go to the inner label, because that is the widget that
    // draws the text; the InfoLabel around it also carries the information icon.
    auto* header = new widgets::controls::InfoLabel(text, parent);
    QLabel* label = header->getLabel();
    label->setProperty("styleClass", QStringLiteral("sectionHeader"));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return header;
}

} // namespace

// The dialog and preferences services are dereferenced here, so both must be present in core. The
// model gets the tab as its parent and is destroyed with it, and its task runner is tied to this
// tab in the same way.
NetworkTab::NetworkTab(const logic::injector::CoreServices& core, NetworkTabViewModel::KeyringProbe keyringProbe,
    QUrl proxyTestAddress, QWidget* parent)
    : QFrame(parent)
    , m_viewModel(
          new NetworkTabViewModel(async::TaskRunner(core, async::Mask::OwnWindow, this), *core.getDialogService(),
              *core.getPreferencesService(), std::move(keyringProbe), std::move(proxyTestAddress), this))
{
    setObjectName(QStringLiteral("networkTab"));
    // A local pointer lets the lambdas below capture the model by value, without going through the
    // tab.
    auto* vm = m_viewModel;
    using VM = NetworkTabViewModel;
    auto* root = new QVBoxLayout(this);
    // The dialog's style sheet gives the tab its padding.
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(10);
    root->addWidget(TabLayout::title(Localization::lang("Network"), this));
    auto* versionCheck = new QCheckBox(Localization::lang("Check for latest version online"), this);
    versionCheck->setObjectName(QStringLiteral("versionCheck"));
    root->addWidget(versionCheck);
    auto* latest = new QLabel(Localization::lang("Please use the latest version of Orvanta."), this);
    latest->setWordWrap(true);
    root->addWidget(latest);
    auto* proxyHeader = sectionHeader(Localization::lang("Proxy configuration"), this);
    proxyHeader->setObjectName(QStringLiteral("proxyConfigHeader"));
    proxyHeader->withContentForInfoPopOver(Localization::lang(
        "Proxy configuration may be necessary for Orvanta to talk to the update server or to a configured Schema "
        "Registry. If you have HTTP connectivity problems, consider if setting a proxy may help."));
    root->addWidget(proxyHeader);

    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    root->addLayout(grid);
    auto* proxyUse = new QCheckBox(Localization::lang("Use custom proxy configuration"), this);
    proxyUse->setObjectName(QStringLiteral("proxyUse"));
    grid->addWidget(proxyUse, 0, 0, 1, 3);
    // Puts a caption in column 0 and its field in column 1 of the given row. The caption text is
    // looked up in here, so callers pass the plain English key. The label is returned so that it
    // can be greyed out together with its field.
    const auto labelled = [this, grid](int row, const char* name, const char* text, QWidget* field) {
        auto* label = new QLabel(Localization::lang(QString::fromUtf8(text)), this);
        label->setObjectName(QString::fromLatin1(name));
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        return label;
    };
    auto* host = new QLineEdit(this);
    host->setObjectName(QStringLiteral("proxyHostname"));
    host->setMinimumWidth(200);
    QLabel* hostLabel = labelled(1, "proxyHostnameLabel", "Hostname", host);
    auto* port = new QLineEdit(this);
    port->setObjectName(QStringLiteral("proxyPort"));
    port->setMaximumWidth(100);
    QLabel* portLabel = labelled(2, "proxyPortLabel", "Port", port);
    auto* useAuth = new QCheckBox(Localization::lang("Proxy requires authentication"), this);
    useAuth->setObjectName(QStringLiteral("proxyUseAuthentication"));
    grid->addWidget(useAuth, 3, 0, 1, 3);
    auto* user = new QLineEdit(this);
    user->setObjectName(QStringLiteral("proxyUsername"));
    user->setMinimumWidth(200);
    QLabel* userLabel = labelled(4, "proxyUsernameLabel", "Username", user);
    auto* password = new widgets::controls::ViewablePasswordField(this);
    password->setObjectName(QStringLiteral("proxyPassword"));
    password->setMinimumWidth(200);
    QLabel* passwordLabel = labelled(5, "proxyPasswordLabel", "Password", password);
    auto* persist = new QCheckBox(Localization::lang("Persist password between sessions"), this);
    persist->setObjectName(QStringLiteral("proxyPersistPassword"));
    // Row 5 already holds the password caption and field in columns 0 and 1, so the persist box
    // lands directly beside the password it refers to.
    grid->addWidget(persist, 5, 2);
    auto* check = new QPushButton(Localization::lang("Check connection"), this);
    check->setObjectName(QStringLiteral("checkConnectionButton"));
    check->setMinimumWidth(200);
    grid->addWidget(check, 6, 1, Qt::AlignLeft);
    // Columns 1 and 2 share the spare width equally, while the captions in column 0 keep their
    // natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    auto* sslHeader = sectionHeader(Localization::lang("SSL configuration"), this);
    sslHeader->setObjectName(QStringLiteral("sslConfigHeader"));
    sslHeader->withContentForInfoPopOver(Localization::lang(
        "This SSL configuration is mainly concerned with trust with regards to any HTTP communication such as to the "
        "update server, or a Schema Registry. Your organisation may have self-signed certs you want to add here. If "
        "you have problems, consider this configuration."));
    root->addWidget(sslHeader);
    auto* acceptField = new widgets::controls::InfoCheckBoxField(
        Localization::lang("Accept non-trusted certificates automatically"), this);
    acceptField->setObjectName(QStringLiteral("acceptNonTrustedCertsCheckBox"));
    // The binding further down needs the real check box inside the field, while the wrapper
    // carries the information icon. They have separate object names so that each can be found on
    // its own.
    QCheckBox* accept = acceptField->getCheckBox();
    accept->setObjectName(QStringLiteral("acceptNonTrustedCerts"));
    // Shown as written, not looked up.
    const QString warning
        = QStringLiteral("Accept non-trusted certificates (i.e., self-signed certificates that are "
                         "not added to the list). Warning: not recommended for production environments.");
    acceptField->withContentForInfoPopOver(warning);
    root->addWidget(acceptField);
    // Repeats the pop-over text as a visible line, so the warning can be read without opening the
    // icon. It is displayed only while the option is on; the enable function below takes care of
    // that.
    auto* acceptWarning = new QLabel(warning, this);
    acceptWarning->setObjectName(QStringLiteral("acceptNonTrustedCertsWarning"));
    acceptWarning->setWordWrap(true);
    acceptWarning->setProperty("styleClass", QStringLiteral("error-message"));
    root->addWidget(acceptWarning);
    // The three information icons follow the advanced-hints preference.
    const widgets::controls::helpers::ObservedValue showHints(
        &core.getPreferencesService()->getWorkspacePreferences(), "showAdvancedHints");
    // The element type is spelled out because the three pointers have different classes and a
    // plain braced list could not settle on a common one. All three fields receive the same
    // observed value and so switch together.
    for (widgets::controls::InfoFieldBase* field :
        std::initializer_list<widgets::controls::InfoFieldBase*> { proxyHeader, sslHeader, acceptField })
        field->addShowInfoBoolean(showHints);

    auto* certificates = new QTableView(this);
    certificates->setObjectName(QStringLiteral("customCertificatesTable"));
    // The view does not take ownership of the model it displays; the certificates model belongs to
    // the view model. It is set before the header is configured, since the columns exist only once
    // a model is attached.
    certificates->setModel(&vm->certificates());
    certificates->setMinimumHeight(200);
    certificates->setSelectionBehavior(QAbstractItemView::SelectRows);
    certificates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    certificates->verticalHeader()->hide();
    auto* header = certificates->horizontalHeader();
    // Each column as wide as its title and values; the issuer takes the rest.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The call without a column sets the mode for all columns at once, so these exceptions must
    // follow it; in the reverse order they would be overwritten.
    header->setSectionResizeMode(CustomCertificatesModel::ISSUER, QHeaderView::Stretch);
    header->setSectionResizeMode(CustomCertificatesModel::ACTIONS, QHeaderView::Fixed);
    header->resizeSection(CustomCertificatesModel::ACTIONS, 35);
    root->addWidget(certificates);
    auto* addCertificate
        = new QPushButton(icon::OrvantaIcons::OPEN_LIST.toIcon(), Localization::lang("Add certificate"), this);
    addCertificate->setObjectName(QStringLiteral("addCertificate"));
    root->addWidget(addCertificate, 0, Qt::AlignRight | Qt::AlignTop);
    root->addStretch();
    // A click anywhere else in a row only selects it. In the actions column, the cell's
    // RawValueRole supplies the text that tells the model which certificate to remove.
    connect(certificates, &QTableView::clicked, vm, [vm](const QModelIndex& index) {
        if (index.column() == CustomCertificatesModel::ACTIONS)
            vm->removeCertificate(index.data(CustomCertificatesModel::RawValueRole).toString());
    });
    connect(addCertificate, &QPushButton::clicked, vm, [vm] { vm->addCertificateFile(); });

    // Each binding from here on takes a getter and a setter, so the value itself lives in the
    // model and the widget only displays and edits it. A new setting needs its own pair here in
    // addition to its widget.
    bindChecked<VM>(
        versionCheck, vm, [vm] { return vm->versionCheck(); }, [vm](bool on) { vm->setVersionCheck(on); });
    bindChecked<VM>(
        proxyUse, vm, [vm] { return vm->proxyUse(); }, [vm](bool on) { vm->setProxyUse(on); });
    bindText<VM>(
        host, vm, [vm] { return vm->proxyHostname(); }, [vm](const QString& t) { vm->setProxyHostname(t); });
    bindText<VM>(
        port, vm, [vm] { return vm->proxyPort(); }, [vm](const QString& t) { vm->setProxyPort(t); });
    bindChecked<VM>(
        useAuth, vm, [vm] { return vm->proxyUseAuthentication(); },
        [vm](bool on) { vm->setProxyUseAuthentication(on); });
    bindText<VM>(
        user, vm, [vm] { return vm->proxyUsername(); }, [vm](const QString& t) { vm->setProxyUsername(t); });
    bindText<VM>(
        password, vm, [vm] { return vm->proxyPassword(); }, [vm](const QString& t) { vm->setProxyPassword(t); });
    bindChecked<VM>(
        persist, vm, [vm] { return vm->proxyPersistPassword(); }, [vm](bool on) { vm->setProxyPersistPassword(on); });
    // Unlike the other boxes, this one calls a choose method instead of a plain setter, so the
    // user's click takes a different path through the model than an ordinary property change.
    bindChecked<VM>(
        accept, vm, [vm] { return vm->acceptNonTrustedCerts(); },
        [vm](bool on) { vm->chooseAcceptNonTrustedCerts(on); });
    // Only these four inputs have an error text in the model. Each one is tied to the field it
    // concerns, so a message appears where the value was typed.
    bindError<VM>(host, vm, [vm] { return vm->hostnameError(); });
    bindError<VM>(port, vm, [vm] { return vm->portError(); });
    bindError<VM>(user, vm, [vm] { return vm->usernameError(); });
    bindError<VM>(password, vm, [vm] { return vm->passwordError(); });
    // The button is not among the widgets that the function below greys out, so a check can also
    // be started while the custom proxy is off.
    connect(check, &QPushButton::clicked, vm, [vm] { vm->checkConnection(); });

    // Derives the state of the dependent widgets from the model alone, so it can run at any time
    // and in any order relative to the edits. The widget pointers are captured by value, because
    // the constructor's locals are gone when it runs later.
    const auto enable = [=] {
        const bool useProxy = vm->proxyUse();
        // Authentication counts only while the proxy itself is in use. With the proxy off and the
        // authentication box still ticked, auth is false: the user name and password are greyed
        // out, but the tick is kept for when the proxy is turned on again.
        const bool auth = useProxy && vm->proxyUseAuthentication();
        for (QWidget* w : std::initializer_list<QWidget*> { hostLabel, host, portLabel, port, useAuth })
            w->setEnabled(useProxy);
        for (QWidget* w : std::initializer_list<QWidget*> { userLabel, user, passwordLabel, password })
            w->setEnabled(auth);
        // Persisting needs three things at once: the proxy, its authentication and a place to keep
        // the password. The tooltip names only the missing store, and an empty text removes it
        // again once a store is available.
        persist->setEnabled(auth && vm->passwordPersistAvailable());
        persist->setToolTip(
            vm->passwordPersistAvailable() ? QString() : Localization::lang("Credential store not available."));
        acceptWarning->setVisible(vm->acceptNonTrustedCerts());
    };
    // The signal reports later changes only, so the first state has to be set by hand.
    enable();
    // The model has one signal for all its properties, so every edit runs the whole function;
    // setting a state that already holds changes nothing. With the tab as context, the connection
    // ends when the tab is destroyed.
    connect(vm, &VM::changed, this, enable);
}

QString NetworkTab::getTabName() const
{
    // The side list of the dialog displays this text. It is the same key as the page's title, so
    // the two stay alike in every language.
    return Localization::lang("Network");
}

} // namespace orvanta::gui::preferencesdialog
