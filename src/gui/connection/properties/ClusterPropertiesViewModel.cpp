/*
 * Holds the state behind the cluster properties dialog: three tab view models, the current tab,
 * whether a test is running and the saved result. The tabs own the edited values; saving and
 * testing each collect them by letting every tab write into one set of properties. Changes are
 * announced through the single signal stateChanged, after which the view asks for everything
 * again. Tests run on a worker, and their handlers clear the running flag.
 */
#include "gui/connection/properties/ClusterPropertiesViewModel.h"

#include "common/exception/CausedException.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "gui/connection/properties/general/GeneralPropertiesViewModel.h"
#include "gui/connection/properties/schemaregistry/SchemaRegistryPropertiesViewModel.h"
#include "gui/connection/properties/security/SecurityPropertiesViewModel.h"
#include "logic/kafka/ConnectionFacade.h"

#include <algorithm>

namespace orvanta::gui::connection::properties {

using common::localization::Localization;
using model::cluster::ClusterContext;

ClusterPropertiesViewModel::ClusterPropertiesViewModel(ConnectionServices services,
    const std::optional<ClusterContext>& cluster, async::TaskRunner runner, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_runner(std::move(runner))
    , m_context(cluster.value_or(ClusterContext()))
    , m_general(new general::GeneralPropertiesViewModel(this))
    , m_security(new security::SecurityPropertiesViewModel(m_services, this))
    , m_schemaRegistry(new schemaregistry::SchemaRegistryPropertiesViewModel(m_services, this))
    , m_tabs { m_general, m_security, m_schemaRegistry }
{
    const QString name = m_context.getClusterProperties().getName();
    m_title = name.isEmpty() ? Localization::lang(QStringLiteral("Cluster properties"))
                             : Localization::lang(QStringLiteral("%0 - Cluster properties"), name);
    for (auto* tab : m_tabs) {
        // Filled before the connection is made, so loading the initial values sends no
        // stateChanged from this tab.
        tab->setValues(m_context.getClusterProperties());
        connect(tab, &PropertiesTabViewModel::validationChanged, this, &ClusterPropertiesViewModel::stateChanged);
    }
    // The switch also decides whether the registry test is offered, which can change while the
    // tab's validity doesn't.
    connect(m_schemaRegistry, &schemaregistry::SchemaRegistryPropertiesViewModel::useSchemaRegistryChanged, this,
        &ClusterPropertiesViewModel::stateChanged);
}

ClusterPropertiesViewModel::~ClusterPropertiesViewModel() = default;

// Every tab counts, the registry tab included, so an invalid registry blocks Save while the Kafka
// test stays available.
bool ClusterPropertiesViewModel::saveEnabled() const
{
    return std::all_of(m_tabs.begin(), m_tabs.end(), [](const PropertiesTabViewModel* tab) { return tab->isValid(); });
}

bool ClusterPropertiesViewModel::testConnectionEnabled() const
{
    // The registry tab plays no part in the Kafka test.
    return !m_testRunning && m_general->isValid() && m_security->isValid();
}

bool ClusterPropertiesViewModel::testSchemaRegistryEnabled() const
{
    return !m_testRunning && m_schemaRegistry->useSchemaRegistry() && m_schemaRegistry->isValid();
}

// The registry tab is third in m_tabs, so this holds while the view reports index 2.
bool ClusterPropertiesViewModel::testSchemaRegistryVisible() const
{
    return m_currentTab == m_tabs.indexOf(m_schemaRegistry);
}

// One line per tab with a problem, showing just its first message: two messages on one tab and one
// on another give two lines. The text is empty when no tab has a message.
QString ClusterPropertiesViewModel::validationMessage() const
{
    QStringList reasons;
    for (const auto* tab : m_tabs) {
        const QStringList messages = tab->validationMessages();
        if (!messages.isEmpty()) {
            reasons << tab->tabName() + QStringLiteral(": ") + messages.first();
        }
    }
    return reasons.join(u'\n');
}

void ClusterPropertiesViewModel::setCurrentTab(int index)
{
    if (index != m_currentTab) {
        m_currentTab = index;
        Q_EMIT stateChanged();
    }
}

bool ClusterPropertiesViewModel::save()
{
    if (!saveEnabled()) {
        // Drops the result of an earlier save, so a refused one can't leave old values to be
        // picked up.
        m_result.reset();
        return false;
    }
    // The edited copy keeps the identity; what no tab writes is kept.
    ClusterContext saved = m_context;
    model::cluster::ClusterProperties properties = m_context.getClusterProperties();
    for (const auto* tab : m_tabs) {
        tab->populateWithSettings(properties);
    }
    saved.setClusterProperties(properties);
    // Published only after every tab has written its part.
    m_result = saved;
    return true;
}

ClusterContext ClusterPropertiesViewModel::populateTestClusterContext() const
{
    // Starts from default properties, not from those of the loaded cluster, so a setting that no
    // tab writes is at its default during a test.
    model::cluster::ClusterProperties properties;
    for (const auto* tab : m_tabs) {
        tab->populateWithSettings(properties);
    }
    ClusterContext context;
    context.setClusterProperties(properties);
    return context;
}

void ClusterPropertiesViewModel::testConnection()
{
    runTest(&logic::kafka::ConnectionFacade::testConnection);
}

void ClusterPropertiesViewModel::testSchemaRegistry()
{
    runTest(&logic::kafka::ConnectionFacade::testSchemaRegistry);
}

void ClusterPropertiesViewModel::setTestRunning(bool running)
{
    if (running != m_testRunning) {
        m_testRunning = running;
        Q_EMIT stateChanged();
    }
}

// Runs either test, given as a pointer to a member function of the facade. Both share one running
// flag, so a connection test also holds off a registry test.
void ClusterPropertiesViewModel::runTest(Test test)
{
    if (m_testRunning) {
        return;
    }
    log()->info("Testing connection");
    // Collected here, before the worker starts, and captured by copy: the worker never reads the
    // tabs, and later edits don't reach a running test.
    const ClusterContext context = populateTestClusterContext();
    auto* dialogs = m_services.getDialogService();
    // Set before the run starts, so the handlers that clear it always come after.
    setTestRunning(true);
    m_runner.run(
        this, QStringLiteral("Testing connection..."),
        [services = m_services, context, test] {
            // connection() throws when there is no facade. Called inside the task, that ends in
            // the error handler like any failed test and not in the button's click handler.
            auto result = (services.connection().*test)(context);
            log()->info("Connected: {}", result.isSuccess() ? "true" : "false");
            // Separates the outcomes: an error is thrown on to the last handler, while a result
            // without an error but with no value counts as false and gets the "did not succeed"
            // dialog.
            result.throwIfError();
            return result.getValue().value_or(false);
        },
        [this, dialogs](const bool& success) {
            // Cleared ahead of the dialog and of the null check, so the test buttons come back
            // even when there is no dialog service.
            setTestRunning(false);
            if (!dialogs) {
                return;
            }
            if (success) {
                dialogs->showInformationDialog(
                    QStringLiteral("Connection success"), QStringLiteral("A connection was successfully made!"));
            } else {
                // A test that neither failed nor succeeded still tells the user.
                dialogs->showErrorDialog(Localization::lang(QStringLiteral("Error connecting")),
                    Localization::lang(QStringLiteral("The connection test did not succeed.")));
            }
        },
        // The dialog below shows the user's form of the message, so the runner shows none.
        QString(),
        [this, dialogs](std::exception_ptr error) {
            // The failure path has to clear the flag too, or runTest() would turn away every later
            // test.
            setTestRunning(false);
            if (dialogs) {
                dialogs->showErrorDialog(Localization::lang(QStringLiteral("Error connecting")),
                    common::exception::ExceptionText::userMessage(error), error);
            }
        });
}

} // namespace orvanta::gui::connection::properties
