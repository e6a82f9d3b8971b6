#include "gui/connection/properties/ClusterPropertiesView.h"

#include "common/exception/CausedException.h"
#include "common/file/FileDialogConfiguration.h"
#include "common/file/FileType.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/preferences/FilePreferences.h"
#include "common/service/VeDialogService.h"
#include "common/task/BackgroundTask.h"
#include "common/task/DefaultTaskExecutor.h"
#include "gui/async/ViewTask.h"
#include "gui/connection/properties/SecurityViewBase.h"
#include "gui/connection/properties/general/GeneralPropertiesView.h"
#include "gui/connection/properties/schemaregistry/SchemaRegistryPropertiesView.h"
#include "gui/connection/properties/security/SecurityPropertiesView.h"
#include "gui/jksconverter/OpenJksConverterAction.h"
#include "logic/kafka/ConnectionFacade.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::connection::properties {

using common::localization::Localization;
using model::cluster::ClusterContext;

ClusterPropertiesView::ClusterPropertiesView(
    const logic::injector::CoreServices& core, const std::optional<ClusterContext>& cluster, QWidget* parent)
    : util::BaseDialog(parent)
    , m_core(core)
    , m_context(cluster.value_or(ClusterContext()))
{
    setObjectName(QStringLiteral("clusterPropertiesView"));
    resize(640, 520);
    const QString name = m_context.getClusterProperties().getName();
    setWindowTitle(name.isEmpty() ? Localization::lang(QStringLiteral("Cluster properties"))
                                  : Localization::lang(QStringLiteral("%0 - Cluster properties"), name));

    auto* layout = new QVBoxLayout(this);
    m_tabPane = new QTabWidget(this);
    m_tabPane->setObjectName(QStringLiteral("tabPane"));
    auto* generalView = new general::GeneralPropertiesView();
    m_general = generalView;
    auto* securityView = new security::SecurityPropertiesView();
    m_security = securityView;
    m_schemaRegistry = new schemaregistry::SchemaRegistryPropertiesView();
    for (SecurityViewBase* view : std::initializer_list<SecurityViewBase*> { securityView, m_schemaRegistry }) {
        view->setFileChooser([this](const QString& current) { return chooseStoreFile(current); });
        // A new command per click, as each link opens a converter of its own.
        view->setJksHelpAction([this] { jksconverter::OpenJksConverterAction(m_core).execute(); });
    }
    // Information icons and tips follow the advanced-hints preference.
    if (auto* preferences = m_core.getPreferencesService()) {
        const widgets::controls::helpers::ObservedValue showHints(
            &preferences->getWorkspacePreferences(), "showAdvancedHints");
        generalView->addShowInfoBoolean(showHints);
        securityView->addShowInfoBoolean(showHints);
        m_schemaRegistry->addShowInfoBoolean(showHints);
    }
    m_tabs = { m_general, m_security, m_schemaRegistry };
    for (auto* tab : m_tabs) {
        auto* scroll = new QScrollArea(m_tabPane);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(tab);
        tab->setProperty("styleClass", QStringLiteral("propertiesTab"));
        m_tabPane->addTab(scroll, tab->getTabName());
        tab->setValues(m_context.getClusterProperties());
        connect(tab, &ClusterPropertiesTab::validationChanged, this, &ClusterPropertiesView::updateButtons);
    }
    layout->addWidget(m_tabPane, 1);

    m_validationMessage = new QLabel(this);
    m_validationMessage->setObjectName(QStringLiteral("validationMessage"));
    m_validationMessage->setWordWrap(true);
    m_validationMessage->setProperty("styleClass", QStringLiteral("error-message"));
    layout->addWidget(m_validationMessage);

    // The tests on the left, Save and Cancel on the right.
    auto* buttonRow = new QHBoxLayout();
    m_testConnection = new QPushButton(Localization::lang(QStringLiteral("Test Connection")), this);
    m_testConnection->setObjectName(QStringLiteral("testConnectionButton"));
    m_testSchemaRegistry = new QPushButton(Localization::lang(QStringLiteral("Test Schema Registry")), this);
    m_testSchemaRegistry->setObjectName(QStringLiteral("testSchemaRegistryButton"));
    for (auto* button : { m_testConnection, m_testSchemaRegistry }) {
        button->setAutoDefault(false);
        buttonRow->addWidget(button);
    }
    buttonRow->addStretch(1);
    auto* buttons = new QDialogButtonBox(this);
    m_save = buttons->addButton(Localization::lang(QStringLiteral("Save")), QDialogButtonBox::AcceptRole);
    m_save->setObjectName(QStringLiteral("saveButton"));
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    m_save->setDefault(true);
    buttonRow->addWidget(buttons);
    connect(m_testConnection, &QPushButton::clicked, this, &ClusterPropertiesView::testConnection);
    connect(m_testSchemaRegistry, &QPushButton::clicked, this, &ClusterPropertiesView::testSchemaRegistry);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_tabPane, &QTabWidget::currentChanged, this, &ClusterPropertiesView::updateButtons);
    layout->addLayout(buttonRow);
    m_tabPane->setCurrentIndex(0);
    updateButtons();
}

ClusterPropertiesView::~ClusterPropertiesView() = default;

std::optional<QString> ClusterPropertiesView::chooseStoreFile(const QString& current)
{
    auto* dialogs = m_core.getDialogService();
    auto* preferences = m_core.getPreferencesService();
    if (!dialogs || !preferences) {
        return std::nullopt;
    }
    auto& files = preferences->getFilePreferences();
    // An existing folder typed in, else the folder of an existing file, else the last folder used.
    const QFileInfo currentFile(current);
    QString start = files.lastFileWorkingDirectory();
    if (!current.isEmpty() && currentFile.isDir()) {
        start = currentFile.absoluteFilePath();
    } else if (!current.isEmpty() && currentFile.exists()) {
        start = currentFile.absolutePath();
    }
    auto configuration = common::file::FileDialogConfiguration::Builder()
                             .addExtensionFilter(common::file::StandardFileType::CRYPTO_KEY)
                             .addExtensionFilter(common::file::StandardFileType::ANY_FILE)
                             .withInitialDirectory(start)
                             .build();
    const auto chosen = dialogs->showFileOpenDialog(configuration);
    if (chosen) {
        // The folder is remembered, so the next chooser opens there.
        files.setLastFileWorkingDirectory(QFileInfo(*chosen).absolutePath());
    }
    return chosen;
}

bool ClusterPropertiesView::tabsValid(const QList<ClusterPropertiesTab*>& tabs) const
{
    return std::all_of(tabs.begin(), tabs.end(), [](const ClusterPropertiesTab* tab) { return tab->isValid(); });
}

void ClusterPropertiesView::updateButtons()
{
    if (!m_save) {
        return;
    }
    m_save->setEnabled(tabsValid(m_tabs));
    // Why Save is disabled: the first message of each tab that is invalid.
    QStringList reasons;
    for (const auto* tab : m_tabs) {
        const QStringList messages = tab->validationMessages();
        if (!messages.isEmpty()) {
            reasons << tab->getTabName() + QStringLiteral(": ") + messages.first();
        }
    }
    m_validationMessage->setText(reasons.join(u'\n'));
    m_validationMessage->setVisible(!reasons.isEmpty());
    m_testConnection->setEnabled(!m_testRunning && tabsValid({ m_general, m_security }));
    m_testSchemaRegistry->setEnabled(
        !m_testRunning && m_schemaRegistry->useSchemaRegistry() && m_schemaRegistry->isValid());
    m_testSchemaRegistry->setVisible(m_tabPane->currentIndex() == m_tabs.indexOf(m_schemaRegistry));
}

ClusterContext ClusterPropertiesView::populateTestClusterContext() const
{
    model::cluster::ClusterProperties properties;
    for (const auto* tab : m_tabs) {
        tab->populateWithSettings(properties);
    }
    ClusterContext context;
    context.setClusterProperties(properties);
    return context;
}

void ClusterPropertiesView::done(int result)
{
    if (result == QDialog::Accepted) {
        if (!tabsValid(m_tabs)) {
            return;
        }
        // The edited copy keeps the identity; what no tab writes is kept.
        ClusterContext saved = m_context;
        model::cluster::ClusterProperties properties = m_context.getClusterProperties();
        for (const auto* tab : m_tabs) {
            tab->populateWithSettings(properties);
        }
        saved.setClusterProperties(properties);
        m_result = saved;
    } else {
        m_result.reset();
    }
    util::BaseDialog::done(result);
}

void ClusterPropertiesView::testConnection()
{
    runTest([](logic::kafka::ConnectionFacade& wrapper, const ClusterContext& context) {
        auto result = wrapper.testConnection(context);
        log()->info("Connected: {}", result.isSuccess() ? "true" : "false");
        result.throwIfError();
        return result.getValue().value_or(false);
    });
}

void ClusterPropertiesView::testSchemaRegistry()
{
    runTest([](logic::kafka::ConnectionFacade& wrapper, const ClusterContext& context) {
        auto result = wrapper.testSchemaRegistry(context);
        log()->info("Connected: {}", result.isSuccess() ? "true" : "false");
        result.throwIfError();
        return result.getValue().value_or(false);
    });
}

void ClusterPropertiesView::runTest(std::function<bool(logic::kafka::ConnectionFacade&, const ClusterContext&)> test)
{
    if (m_testRunning) {
        return;
    }
    log()->info("Testing connection");
    const ClusterContext context = populateTestClusterContext();
    auto task = common::task::BackgroundTask<bool>::wrap(
        [core = m_core, context, test] { return test(core.connection(), context); });
    QPointer<ClusterPropertiesView> self(this);
    auto* dialogs = m_core.getDialogService();
    auto finish = [self] {
        if (self) {
            self->m_testRunning = false;
            self->setCursor(Qt::ArrowCursor);
            self->updateButtons();
        }
    };
    task->onSuccess([dialogs, finish](const bool& success) {
        finish();
        if (success) {
            dialogs->showInformationDialogAndWait(
                QStringLiteral("Connection success"), QStringLiteral("A connection was successfully made!"));
        } else {
            // A test that neither failed nor succeeded still tells the user.
            dialogs->showErrorDialogAndWait(Localization::lang(QStringLiteral("Error connecting")),
                Localization::lang(QStringLiteral("The connection test did not succeed.")));
        }
    });
    task->onFailure([dialogs, finish](std::exception_ptr error) {
        finish();
        dialogs->showErrorDialogAndWait(Localization::lang(QStringLiteral("Error connecting")),
            common::exception::ExceptionText::userMessage(error), error);
    });
    m_testRunning = true;
    setCursor(Qt::BusyCursor);
    updateButtons();
    // The dialog's own busy mask covers it while the test runs.
    async::TaskRunner(m_core, async::Mask::OwnWindow, this).start(QStringLiteral("Testing connection..."), task);
}

} // namespace orvanta::gui::connection::properties
