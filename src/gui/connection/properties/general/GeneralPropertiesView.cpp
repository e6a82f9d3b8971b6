#include "gui/connection/properties/general/GeneralPropertiesView.h"

#include "common/localization/Localization.h"
#include "widgets/controls/InfoTextField.h"
#include "widgets/util/NodeUtils.h"
#include "widgets/validation/ValidationSupport.h"

#include <QtCore/QTimer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::connection::properties::general {

using common::localization::Localization;
using widgets::controls::InfoTextField;
using widgets::validation::ValidationMessage;
using widgets::validation::Validator;

namespace {

Validator* notBlank(InfoTextField* field, const QString& message, QObject* parent)
{
    QLineEdit* edit = field->getTextField();
    return Validator::watching(
        edit, &QLineEdit::textChanged,
        [edit, message]() -> std::optional<ValidationMessage> {
            if (edit->text().trimmed().isEmpty()) {
                return ValidationMessage { message };
            }
            return std::nullopt;
        },
        parent);
}

} // namespace

GeneralPropertiesView::GeneralPropertiesView(QWidget* parent)
    : ClusterPropertiesTab(parent)
    , m_name(new InfoTextField(this))
    , m_bootStrapServers(new InfoTextField(this))
    , m_visualizer(new widgets::validation::ValidationSupport(this))
{
    setObjectName(QStringLiteral("generalPropertiesView"));
    m_name->setObjectName(QStringLiteral("name"));
    m_name->getTextField()->setObjectName(QStringLiteral("clusterNameField"));
    m_name->setPromptText(QStringLiteral("Cluster name..."));
    m_name->withContentForInfoPopOver(QStringLiteral("Any descriptive name (for display purposes)"));
    m_bootStrapServers->setObjectName(QStringLiteral("bootStrapServers"));
    m_bootStrapServers->getTextField()->setObjectName(QStringLiteral("bootstrapServersField"));
    m_bootStrapServers->setPromptText(QStringLiteral("broker1.example.com:9092, broker2.example.com:9092"));
    m_bootStrapServers->getTextField()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_bootStrapServers->withContentForInfoPopOver(QStringLiteral("One or more accessible Kafka brokers"));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    auto* grid = new QGridLayout();
    grid->setContentsMargins(0, 0, 30, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 7);
    auto* header = new QLabel(Localization::lang(QStringLiteral("General")), this);
    widgets::util::NodeUtils::addStyleClass(header, QStringLiteral("sectionHeader"));
    grid->addWidget(header, 0, 0, 1, 2);
    grid->addWidget(new QLabel(Localization::lang(QStringLiteral("Name")), this), 1, 0);
    grid->addWidget(m_name, 1, 1);
    grid->addWidget(new QLabel(Localization::lang(QStringLiteral("Bootstrap Servers")), this), 2, 0);
    grid->addWidget(m_bootStrapServers, 2, 1);
    layout->addLayout(grid);
    layout->addStretch(1);

    m_nameValidator
        = notBlank(m_name, Localization::lang(QStringLiteral("Please enter a name for the cluster.")), this);
    m_bootstrapValidator = notBlank(
        m_bootStrapServers, Localization::lang(QStringLiteral("Please enter a boostrap list for the cluster.")), this);
    for (auto* validator : { m_nameValidator, m_bootstrapValidator }) {
        connect(validator, &Validator::validationStatusChanged, this, &ClusterPropertiesTab::validationChanged);
    }
    // The markers go on once the dialog has laid the tab out.
    QTimer::singleShot(0, this, [this] {
        m_visualizer->registerValidator(m_name->getTextField(), m_nameValidator);
        m_visualizer->registerValidator(m_bootStrapServers->getTextField(), m_bootstrapValidator);
    });
}

QString GeneralPropertiesView::getTabName() const
{
    return Localization::lang(QStringLiteral("General"));
}

void GeneralPropertiesView::addShowInfoBoolean(const widgets::controls::helpers::ObservedValue& show)
{
    m_name->addShowInfoBoolean(show);
    m_bootStrapServers->addShowInfoBoolean(show);
}

void GeneralPropertiesView::setValues(const model::cluster::ClusterProperties& properties)
{
    m_name->setText(properties.getName());
    m_bootStrapServers->setText(properties.getBootstrapServers());
    Q_EMIT validationChanged();
}

model::cluster::ClusterProperties& GeneralPropertiesView::populateWithSettings(
    model::cluster::ClusterProperties& properties) const
{
    // The name as typed; the server list without surrounding blanks, which the client would not take.
    properties.setName(m_name->getText());
    properties.setBootstrapServers(m_bootStrapServers->getText().trimmed());
    return properties;
}

QStringList GeneralPropertiesView::validationMessages() const
{
    QStringList messages;
    for (const auto* validator : { m_nameValidator, m_bootstrapValidator }) {
        for (const auto& message : validator->getValidationStatus().getErrors()) {
            messages << message.text;
        }
    }
    return messages;
}

} // namespace orvanta::gui::connection::properties::general
