#include "gui/connection/properties/schemaregistry/SchemaRegistryPropertiesView.h"

#include "common/localization/Localization.h"
#include "common/util/VeStringUtils.h"
#include "widgets/controls/InfoCheckBoxField.h"
#include "widgets/controls/InfoTextField.h"
#include "widgets/controls/ViewablePasswordField.h"
#include "widgets/validation/ValidationSupport.h"

#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::connection::properties::schemaregistry {

using common::localization::Localization;
using widgets::controls::InfoCheckBoxField;
using widgets::controls::InfoTextField;

namespace {

// A text field with an information icon whose text shows masked.
class MaskedInfoTextField : public InfoTextField
{
public:
    explicit MaskedInfoTextField(QWidget* parent)
        : InfoTextField(new widgets::controls::ViewablePasswordField, parent)
    { }
};

QLabel* paragraph(const QString& key, QWidget* parent)
{
    auto* label = new QLabel(Localization::lang(key), parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

SchemaRegistryPropertiesView::SchemaRegistryPropertiesView(QWidget* parent)
    : SecurityViewBase(parent)
{
    setObjectName(QStringLiteral("schemaRegistryPropertiesView"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    auto* top = new QWidget(this);
    grid(top, 6)->addWidget(header(Localization::lang(QStringLiteral("Schema Registry")), top), 0, 0, 1, 2);
    layout->addWidget(top);

    m_tips = new QWidget(this);
    m_tips->setObjectName(QStringLiteral("tips"));
    auto* tips = new QVBoxLayout(m_tips);
    tips->setContentsMargins(0, 0, 30, 0);
    tips->setSpacing(10);
    tips->addWidget(
        paragraph(QStringLiteral("A Schema Registry, if available, is a simple REST API, and may or may not "
                                 "have different security configuration to the Kafka cluster. Usually "
                                 "however, the same same TLS/SSL configuration will be used."),
            m_tips));
    tips->addWidget(paragraph(QStringLiteral("Configuring a connection to the Schema Registry will allow automatic "
                                             "decoding of encoded messages (i.e, Avro/binary), and allow you to view "
                                             "schemas and their versions."),
        m_tips));
    layout->addWidget(m_tips);

    m_useSchemaRegistry = new QCheckBox(QStringLiteral("Use Schema Registry"), this);
    m_useSchemaRegistry->setObjectName(QStringLiteral("useSchemaRegistryCheck"));
    layout->addWidget(m_useSchemaRegistry);

    m_endpointGrid = new QWidget(this);
    m_endpointGrid->setObjectName(QStringLiteral("endpointGrid"));
    auto* endpoint = grid(m_endpointGrid, 6);
    endpoint->addWidget(header(Localization::lang(QStringLiteral("Endpoint")), m_endpointGrid), 0, 0, 1, 2);
    m_schemaRegistryUrl = new InfoTextField(m_endpointGrid);
    m_schemaRegistryUrl->setObjectName(QStringLiteral("schemaRegistryUrl"));
    m_schemaRegistryUrl->getTextField()->setObjectName(QStringLiteral("schemaRegistryUrlField"));
    m_schemaRegistryUrl->setPromptText(QStringLiteral("https://schema-registry.example.com:8081"));
    m_schemaRegistryUrl->withContentForInfoPopOver(QStringLiteral("The Schema Registry's base URL."));
    endpoint->addWidget(new QLabel(Localization::lang(QStringLiteral("URL")), m_endpointGrid), 1, 0);
    endpoint->addWidget(m_schemaRegistryUrl, 1, 1);
    m_useProxyIfConfigured = new InfoCheckBoxField(QString(), m_endpointGrid);
    m_useProxyIfConfigured->setObjectName(QStringLiteral("useProxyIfConfigured"));
    m_useProxyIfConfigured->getCheckBox()->setObjectName(QStringLiteral("useProxyCheck"));
    m_useProxyIfConfigured->withContentForInfoPopOver(
        QStringLiteral("Connect to the Schema Registry through the configured proxy."));
    endpoint->addWidget(
        new QLabel(Localization::lang(QStringLiteral("Use proxy (if configured)")), m_endpointGrid), 3, 0);
    endpoint->addWidget(m_useProxyIfConfigured, 3, 1);
    layout->addWidget(m_endpointGrid);

    m_basicAuthGrid = new QWidget(this);
    m_basicAuthGrid->setObjectName(QStringLiteral("basicAuthGrid"));
    auto* basic = grid(m_basicAuthGrid, 6);
    basic->addWidget(header(Localization::lang(QStringLiteral("Basic Auth")), m_basicAuthGrid), 0, 0, 1, 2);
    m_basicAuthUserPass = new MaskedInfoTextField(m_basicAuthGrid);
    m_basicAuthUserPass->setObjectName(QStringLiteral("basicAuthUserPass"));
    m_basicAuthUserPass->getTextField()->setObjectName(QStringLiteral("basicAuthUserPassField"));
    m_basicAuthUserPass->setPromptText(QStringLiteral("user:password"));
    m_basicAuthUserPass->withContentForInfoPopOver(
        QStringLiteral("If provided, it should be in the format user:password"));
    basic->addWidget(new QLabel(Localization::lang(QStringLiteral("User:password")), m_basicAuthGrid), 1, 0);
    basic->addWidget(m_basicAuthUserPass, 1, 1);
    layout->addWidget(m_basicAuthGrid);
    layout->addWidget(sslGrid());
    layout->addWidget(keyStoreSslGrid());
    layout->addStretch(1);

    m_urlValidator = widgets::validation::Validator::watching(
        m_schemaRegistryUrl->getTextField(), &QLineEdit::textChanged,
        [this]() -> std::optional<widgets::validation::ValidationMessage> {
            if (const auto message = urlMessage()) {
                return widgets::validation::ValidationMessage { *message };
            }
            return std::nullopt;
        },
        this);
    connect(m_useSchemaRegistry, &QCheckBox::toggled, m_urlValidator, &widgets::validation::Validator::revalidate);
    connect(m_useSchemaRegistry, &QCheckBox::toggled, this, &SchemaRegistryPropertiesView::refresh);
    connect(m_schemaRegistryUrl->getTextField(), &QLineEdit::textChanged, this, &SchemaRegistryPropertiesView::refresh);
    QTimer::singleShot(
        0, this, [this] { visualizer()->registerValidator(m_schemaRegistryUrl->getTextField(), m_urlValidator); });
    updateSections();
}

QString SchemaRegistryPropertiesView::getTabName() const
{
    static const QString name = Localization::lang(QStringLiteral("Schema Registry"));
    return name;
}

bool SchemaRegistryPropertiesView::useSchemaRegistry() const
{
    return m_useSchemaRegistry->isChecked();
}

void SchemaRegistryPropertiesView::addShowInfoBoolean(const widgets::controls::helpers::ObservedValue& show)
{
    SecurityViewBase::addShowInfoBoolean(show);
    m_schemaRegistryUrl->addShowInfoBoolean(show);
    m_useProxyIfConfigured->addShowInfoBoolean(show);
    m_basicAuthUserPass->addShowInfoBoolean(show);
    m_tips->setVisible(show.get().toBool());
    show.watch(m_tips, [tips = m_tips](const QVariant& value) { tips->setVisible(value.toBool()); });
}

std::optional<QString> SchemaRegistryPropertiesView::urlMessage() const
{
    if (m_useSchemaRegistry->isChecked()
        && !common::util::VeStringUtils::isValidHttpUrl(m_schemaRegistryUrl->getText())) {
        return Localization::lang(QStringLiteral("Please enter a valid Schema Registry URL."));
    }
    return std::nullopt;
}

void SchemaRegistryPropertiesView::updateSections()
{
    const bool use = m_useSchemaRegistry->isChecked();
    for (QWidget* section : { m_endpointGrid, m_basicAuthGrid, sslGrid() }) {
        section->setVisible(use);
    }
    keyStoreSslGrid()->setVisible(use && twoWaySslToggle()->isChecked());
}

void SchemaRegistryPropertiesView::setValues(const model::cluster::ClusterProperties& properties)
{
    const auto& registry = properties.getConfluentSchemaRegistrySecurity();
    m_basicAuthUserPass->setText(registry.getBasicAuthUserPass().value_or(QString()));
    m_schemaRegistryUrl->setText(registry.getSchemaRegistryUrl().value_or(QString()));
    loadTls(registry);
    m_useSchemaRegistry->setChecked(registry.getUseSchemaRegistry());
    m_useProxyIfConfigured->setSelected(registry.getUseProxyIfConfigured());
    refresh();
}

model::cluster::ClusterProperties& SchemaRegistryPropertiesView::populateWithSettings(
    model::cluster::ClusterProperties& properties) const
{
    // Every field, used or not: a switched-off registry keeps its address and credentials.
    auto& registry = properties.confluentSchemaRegistrySecurity();
    storeTls(registry);
    // Trimmed as the URL check trims it, so that a URL that passed is one the client can use.
    registry.setSchemaRegistryUrl(detail::optionalText(m_schemaRegistryUrl->getText().trimmed()));
    registry.setUseSchemaRegistry(m_useSchemaRegistry->isChecked());
    registry.setBasicAuthUserPass(detail::optionalText(m_basicAuthUserPass->getText()));
    registry.setUseProxyIfConfigured(m_useProxyIfConfigured->isSelected());
    return properties;
}

QStringList SchemaRegistryPropertiesView::validationMessages() const
{
    QStringList messages;
    if (const auto message = urlMessage()) {
        messages << *message;
    }
    const bool use = m_useSchemaRegistry->isChecked();
    messages << storeMessages(use, use && twoWaySslToggle()->isChecked());
    return messages;
}

} // namespace orvanta::gui::connection::properties::schemaregistry
