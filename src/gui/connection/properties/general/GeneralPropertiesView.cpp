/*
 * Builds the tab where a cluster's name and bootstrap servers are edited. The constructor fills
 * the generated form with texts and hints, ties both text fields to properties of the view model,
 * and gives each field a validator that asks the view model for its current message. The view
 * holds no values and makes no checks of its own: tab name, field contents and validity come from
 * the view model, which therefore has to stay alive as long as the view.
 */
#include "gui/connection/properties/general/GeneralPropertiesView.h"

#include "common/localization/Localization.h"
#include "gui/connection/properties/FieldValidator.h"
#include "gui/connection/properties/general/GeneralPropertiesViewModel.h"
#include "ui_GeneralProperties.h"
#include "widgets/binding/PropertyBinder.h"
#include "widgets/controls/InfoTextField.h"
#include "widgets/util/NodeUtils.h"
#include "widgets/validation/ValidationSupport.h"

#include <QtCore/QTimer>

namespace orvanta::gui::connection::properties::general {

using common::localization::Localization;

GeneralPropertiesView::GeneralPropertiesView(GeneralPropertiesViewModel* viewModel, QWidget* parent)
    : ClusterPropertiesTab(parent)
    , m_viewModel(viewModel)
    , m_ui(std::make_unique<Ui::GeneralProperties>())
    , m_visualizer(nullptr)
{
    // Creates the child widgets behind the pointers in m_ui, so it has to run before any line
    // below that reaches through them.
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("generalPropertiesView"));
    m_visualizer = new widgets::validation::ValidationSupport(this);
    m_ui->generalHeader->setText(Localization::lang(QStringLiteral("General")));
    widgets::util::NodeUtils::addStyleClass(m_ui->generalHeader, QStringLiteral("sectionHeader"));
    m_ui->nameLbl->setText(Localization::lang(QStringLiteral("Name")));
    m_ui->bootStrapServersLbl->setText(Localization::lang(QStringLiteral("Bootstrap Servers")));

    auto* name = m_ui->name;
    name->getTextField()->setObjectName(QStringLiteral("clusterNameField"));
    name->setPromptText(QStringLiteral("Cluster name..."));
    name->withContentForInfoPopOver(QStringLiteral("Any descriptive name (for display purposes)"));
    auto* servers = m_ui->bootStrapServers;
    servers->getTextField()->setObjectName(QStringLiteral("bootstrapServersField"));
    servers->setPromptText(QStringLiteral("broker1.example.com:9092, broker2.example.com:9092"));
    servers->getTextField()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    servers->withContentForInfoPopOver(QStringLiteral("One or more accessible Kafka brokers"));

    using widgets::binding::PropertyBinder;
    // The properties are named by string, so renaming one in the view model has to be repeated
    // here by hand; the compiler will not notice a mismatch.
    PropertyBinder::bind(name->getTextField(), m_viewModel, "name");
    PropertyBinder::bind(servers->getTextField(), m_viewModel, "bootstrapServers");

    // The message is computed afresh at each call from the view model's current text: two spaces
    // give the "enter a name" message, "dev" gives none.
    auto* nameValidator = following(
        m_viewModel, [model = m_viewModel] { return model->nameMessage(); }, this);
    auto* serversValidator = following(
        m_viewModel, [model = m_viewModel] { return model->bootstrapServersMessage(); }, this);
    // The markers go on once the dialog has laid the tab out.
    QTimer::singleShot(0, this, [this, nameValidator, serversValidator] {
        // The timer has this view as its context object, so Qt drops the call if the view is
        // destroyed before the event loop gets to it, and the lambda cannot reach a deleted form.
        m_visualizer->registerValidator(m_ui->name->getTextField(), nameValidator);
        m_visualizer->registerValidator(m_ui->bootStrapServers->getTextField(), serversValidator);
    });
}

// Defined here and not in the header because unique_ptr needs the complete Ui type to delete the
// form, and the header only forward-declares it.
GeneralPropertiesView::~GeneralPropertiesView() = default;

QString GeneralPropertiesView::getTabName() const
{
    return m_viewModel->tabName();
}

PropertiesTabViewModel* GeneralPropertiesView::getViewModel() const
{
    return m_viewModel;
}

void GeneralPropertiesView::addShowInfoBoolean(const widgets::controls::helpers::ObservedValue& show)
{
    m_ui->name->addShowInfoBoolean(show);
    m_ui->bootStrapServers->addShowInfoBoolean(show);
}

} // namespace orvanta::gui::connection::properties::general
