/*
 * Builds the cluster properties dialog and keeps it in step with its view model, which holds the
 * values, the validity and the result. User actions go to the view model; it answers with
 * stateChanged, upon which showState() redraws the buttons, the message and the cursor from
 * scratch. Closing runs through done(), which saves or cancels before the dialog may go.
 */
#include "gui/connection/properties/ClusterPropertiesView.h"

#include "common/localization/Localization.h"
#include "gui/async/ViewTask.h"
#include "gui/connection/properties/ClusterPropertiesViewModel.h"
#include "gui/connection/properties/general/GeneralPropertiesView.h"
#include "gui/connection/properties/schemaregistry/SchemaRegistryPropertiesView.h"
#include "gui/connection/properties/security/SecurityPropertiesView.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "ui_ClusterProperties.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>

namespace orvanta::gui::connection::properties {

using common::localization::Localization;
using model::cluster::ClusterContext;

// The view model is a child of the dialog, which deletes it, so the raw pointer needs no cleanup.
// Members initialise in declaration order: m_services has to stay ahead of m_viewModel, whose task
// runner is built from it.
ClusterPropertiesView::ClusterPropertiesView(
    const ConnectionServices& services, const std::optional<ClusterContext>& cluster, QWidget* parent)
    : util::BaseDialog(parent)
    , m_services(services)
    // The dialog's own busy mask covers it while a test runs.
    , m_viewModel(new ClusterPropertiesViewModel(
          m_services, cluster, async::TaskRunner(m_services.tasks(), async::Mask::OwnWindow, this), this))
    , m_ui(std::make_unique<Ui::ClusterProperties>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("clusterPropertiesView"));
    resize(640, 520);
    setWindowTitle(m_viewModel->title());

    // Same order as the view model's own tab list, since the two share tab indexes: index 2 has to
    // be the schema registry on both sides, or its test button would appear on the wrong tab.
    m_tabs = { new general::GeneralPropertiesView(m_viewModel->general()),
        new security::SecurityPropertiesView(m_viewModel->security()),
        new schemaregistry::SchemaRegistryPropertiesView(m_viewModel->schemaRegistry()) };
    // Information icons and tips follow the advanced-hints preference.
    if (auto* preferences = m_services.getPreferencesService()) {
        const widgets::controls::helpers::ObservedValue showHints(
            &preferences->getWorkspacePreferences(), "showAdvancedHints");
        for (auto* tab : m_tabs) {
            tab->addShowInfoBoolean(showHints);
        }
    }
    for (auto* tab : m_tabs) {
        auto* scroll = new QScrollArea(m_ui->tabPane);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // The scroll area takes ownership of the tab, which was created without a parent.
        scroll->setWidget(tab);
        tab->setProperty("styleClass", QStringLiteral("propertiesTab"));
        m_ui->tabPane->addTab(scroll, tab->getTabName());
    }

    m_ui->validationMessage->setProperty("styleClass", QStringLiteral("error-message"));
    // The tests on the left, Save and Cancel on the right.
    m_ui->testConnectionButton->setText(Localization::lang(QStringLiteral("Test Connection")));
    m_ui->testSchemaRegistryButton->setText(Localization::lang(QStringLiteral("Test Schema Registry")));
    m_save = m_ui->buttons->addButton(Localization::lang(QStringLiteral("Save")), QDialogButtonBox::AcceptRole);
    m_save->setObjectName(QStringLiteral("saveButton"));
    // button() returns null for a standard button the box lacks, so the form has to keep its
    // Cancel button.
    m_ui->buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    m_save->setDefault(true);
    // The tests follow the tabs' fields in the focus chain, before Save.
    QWidget* lastField = m_save->previousInFocusChain();
    while (lastField != m_save && lastField->focusPolicy() == Qt::NoFocus) {
        lastField = lastField->previousInFocusChain();
    }
    // Each call places its second widget right after its first, so the pairs must be set in this
    // order to give last field, Test Connection, Test Schema Registry.
    QWidget::setTabOrder(lastField, m_ui->testConnectionButton);
    QWidget::setTabOrder(m_ui->testConnectionButton, m_ui->testSchemaRegistryButton);
    connect(m_ui->testConnectionButton, &QPushButton::clicked, this, &ClusterPropertiesView::testConnection);
    connect(m_ui->testSchemaRegistryButton, &QPushButton::clicked, this, &ClusterPropertiesView::testSchemaRegistry);
    connect(m_ui->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_ui->tabPane, &QTabWidget::currentChanged, m_viewModel, &ClusterPropertiesViewModel::setCurrentTab);
    connect(m_viewModel, &ClusterPropertiesViewModel::stateChanged, this, &ClusterPropertiesView::showState);
    m_ui->tabPane->setCurrentIndex(0);
    // setCurrentIndex() emits nothing when tab 0 is already current, so the view model is told
    // directly.
    m_viewModel->setCurrentTab(0);
    // The view model signals only changes, so the first display needs its own call.
    showState();
}

// Defined here because the header only forward-declares Ui::ClusterProperties, and unique_ptr
// needs the complete type to delete it.
ClusterPropertiesView::~ClusterPropertiesView() = default;

const std::optional<ClusterContext>& ClusterPropertiesView::getResult() const
{
    return m_viewModel->result();
}

ClusterContext ClusterPropertiesView::populateTestClusterContext() const
{
    return m_viewModel->populateTestClusterContext();
}

// Reads from the view model and never writes to it, so a redraw can't set off another
// stateChanged.
void ClusterPropertiesView::showState()
{
    m_save->setEnabled(m_viewModel->saveEnabled());
    const QString reasons = m_viewModel->validationMessage();
    m_ui->validationMessage->setText(reasons);
    m_ui->validationMessage->setVisible(!reasons.isEmpty());
    m_ui->testConnectionButton->setEnabled(m_viewModel->testConnectionEnabled());
    m_ui->testSchemaRegistryButton->setEnabled(m_viewModel->testSchemaRegistryEnabled());
    m_ui->testSchemaRegistryButton->setVisible(m_viewModel->testSchemaRegistryVisible());
    if (m_viewModel->testRunning()) {
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
    }
}

// accept() and reject() both end here, as do Escape and the window's close button through
// reject(), so no way of closing skips the view model.
void ClusterPropertiesView::done(int result)
{
    if (result == QDialog::Accepted) {
        if (!m_viewModel->save()) {
            // Returning without the base call keeps the dialog open with the user's input in
            // place.
            return;
        }
    } else {
        m_viewModel->cancel();
    }
    util::BaseDialog::done(result);
}

void ClusterPropertiesView::testConnection()
{
    m_viewModel->testConnection();
}

void ClusterPropertiesView::testSchemaRegistry()
{
    m_viewModel->testSchemaRegistry();
}

} // namespace orvanta::gui::connection::properties
