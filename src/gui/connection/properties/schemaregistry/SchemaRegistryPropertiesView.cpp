/*
 * Builds the tab that says whether a cluster has a Schema Registry and how to reach it. The
 * constructor sets up the form, has the base class insert the TLS sections, binds the controls to
 * the view model and then attaches the URL's validator. The "use" switch steers the rest: the view
 * model signals that sections changed, and the view shows or hides its grids to match. A second,
 * separate switch passed to addShowInfoBoolean governs the hints.
 */
#include "gui/connection/properties/schemaregistry/SchemaRegistryPropertiesView.h"

#include "common/localization/Localization.h"
#include "gui/connection/properties/FieldValidator.h"
#include "gui/connection/properties/schemaregistry/MaskedInfoTextField.h"
#include "gui/connection/properties/schemaregistry/SchemaRegistryPropertiesViewModel.h"
#include "ui_SchemaRegistryProperties.h"
#include "widgets/binding/PropertyBinder.h"
#include "widgets/controls/InfoCheckBoxField.h"
#include "widgets/controls/InfoTextField.h"
#include "widgets/validation/ValidationSupport.h"

#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::connection::properties::schemaregistry {

using common::localization::Localization;
using Model = SchemaRegistryPropertiesViewModel;

SchemaRegistryPropertiesView::SchemaRegistryPropertiesView(
    SchemaRegistryPropertiesViewModel* viewModel, QWidget* parent)
    : SecurityViewBase(viewModel, parent)
    , m_viewModel(viewModel)
    , m_ui(std::make_unique<Ui::SchemaRegistryProperties>())
{
    // Must precede the TLS insertion below, which looks up the basic-auth grid in the finished
    // layout. If that grid sits at index 5, the TLS sections go in at 6, directly behind it.
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("schemaRegistryPropertiesView"));
    // A shorthand for use while the constructor runs. The lambdas that run later capture this and
    // go through m_ui instead.
    Ui::SchemaRegistryProperties& ui = *m_ui;
    // The TLS sections come last, after basic auth.
    insertTlsStores(ui.rootLayout, ui.rootLayout->indexOf(ui.basicAuthGrid) + 1);

    header(ui.registryHeader, Localization::lang(QStringLiteral("Schema Registry")));
    ui.tipRestApi->setText(
        Localization::lang(QStringLiteral("A Schema Registry, if available, is a simple REST API, and may or may not "
                                          "have different security configuration to the Kafka cluster. Usually "
                                          "however, the same same TLS/SSL configuration will be used.")));
    ui.tipDecoding->setText(
        Localization::lang(QStringLiteral("Configuring a connection to the Schema Registry will allow automatic "
                                          "decoding of encoded messages (i.e, Avro/binary), and allow you to view "
                                          "schemas and their versions.")));
    ui.useSchemaRegistryCheck->setText(QStringLiteral("Use Schema Registry"));

    header(ui.endpointHeader, Localization::lang(QStringLiteral("Endpoint")));
    labelText(ui.schemaRegistryUrlLbl, "URL");
    ui.schemaRegistryUrl->getTextField()->setObjectName(QStringLiteral("schemaRegistryUrlField"));
    ui.schemaRegistryUrl->setPromptText(QStringLiteral("https://schema-registry.example.com:8081"));
    ui.schemaRegistryUrl->withContentForInfoPopOver(QStringLiteral("The Schema Registry's base URL."));
    labelText(ui.useProxyIfConfiguredLbl, "Use proxy (if configured)");
    ui.useProxyIfConfigured->getCheckBox()->setObjectName(QStringLiteral("useProxyCheck"));
    ui.useProxyIfConfigured->withContentForInfoPopOver(
        QStringLiteral("Connect to the Schema Registry through the configured proxy."));

    header(ui.basicAuthHeader, Localization::lang(QStringLiteral("Basic Auth")));
    labelText(ui.basicAuthUserPassLbl, "User:password");
    ui.basicAuthUserPass->getTextField()->setObjectName(QStringLiteral("basicAuthUserPassField"));
    ui.basicAuthUserPass->setPromptText(QStringLiteral("user:password"));
    ui.basicAuthUserPass->withContentForInfoPopOver(
        QStringLiteral("If provided, it should be in the format user:password"));

    // Bindings.
    using widgets::binding::PropertyBinder;
    // These names must match the view model's Q_PROPERTY names, since they are plain strings to
    // the compiler.
    PropertyBinder::bind(ui.useSchemaRegistryCheck, m_viewModel, "useSchemaRegistry");
    // The URL, proxy and basic-auth properties share one notify signal, endpointChanged, so an
    // edit to one of them announces all three.
    PropertyBinder::bind(ui.schemaRegistryUrl->getTextField(), m_viewModel, "schemaRegistryUrl");
    PropertyBinder::bind(ui.useProxyIfConfigured->getCheckBox(), m_viewModel, "useProxyIfConfigured");
    PropertyBinder::bind(ui.basicAuthUserPass->getTextField(), m_viewModel, "basicAuthUserPass");
    // Handles the endpoint and basic-auth grids alone; for the TLS sections the view model answers
    // through sslSectionShown(), which returns the same switch.
    const auto showSections = [this] {
        const bool use = m_viewModel->useSchemaRegistry();
        m_ui->endpointGrid->setVisible(use);
        m_ui->basicAuthGrid->setVisible(use);
    };
    connect(m_viewModel, &Model::sectionsChanged, this, showSections);
    // The signal reports later changes only, so the starting state has to be applied by hand. The
    // switch is off in a new view model, which leaves both grids hidden at first.
    showSections();

    // One validator covers two rules, the form of the URL and the ban on credentials inside it.
    // While the registry is switched off the message is empty, so the hidden field does not count
    // as invalid.
    auto* urlValidator = following(
        m_viewModel, [model = m_viewModel] { return model->urlMessage(); }, this);
    QTimer::singleShot(0, this, [this, urlValidator] {
        // Runs from the event loop after the constructor has returned, once the dialog has laid
        // the tab out. With this view as the timer's context, the call is dropped if the view is
        // gone by then.
        visualizer()->registerValidator(m_ui->schemaRegistryUrl->getTextField(), urlValidator);
    });
}

// Placed where the generated header is included, as deleting the form needs its complete type.
SchemaRegistryPropertiesView::~SchemaRegistryPropertiesView() = default;

QString SchemaRegistryPropertiesView::getTabName() const
{
    return m_viewModel->tabName();
}

PropertiesTabViewModel* SchemaRegistryPropertiesView::getViewModel() const
{
    return m_viewModel;
}

void SchemaRegistryPropertiesView::addShowInfoBoolean(const widgets::controls::helpers::ObservedValue& show)
{
    // This override replaces the base class's handling of the hint switch, so the base version has
    // to be called explicitly before the tab's own fields are added.
    SecurityViewBase::addShowInfoBoolean(show);
    m_ui->schemaRegistryUrl->addShowInfoBoolean(show);
    m_ui->useProxyIfConfigured->addShowInfoBoolean(show);
    m_ui->basicAuthUserPass->addShowInfoBoolean(show);
    // The lambda holds the tips pointer and not the view. An empty QVariant converts to false and
    // so hides the tips.
    QWidget* tips = m_ui->tips;
    show.watch(tips, [tips](const QVariant& value) { tips->setVisible(value.toBool()); });
}

} // namespace orvanta::gui::connection::properties::schemaregistry
