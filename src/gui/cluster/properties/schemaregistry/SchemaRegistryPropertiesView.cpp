/*
 * Edits a cluster's Schema Registry settings: a check box that turns the registry on, its URL and
 * a basic-auth pair. User edits of the box or the URL and the end of setValues() lead to update(),
 * which enables the fields, marks a missing URL and emits validationChanged. The URL is required
 * only while the box is checked.
 */
#include "gui/cluster/properties/schemaregistry/SchemaRegistryPropertiesView.h"

#include "common/localization/Localization.h"
#include "gui/cluster/properties/FieldMarks.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>

namespace orvanta::gui::cluster::properties::schemaregistry {

using common::localization::Localization;

SchemaRegistryPropertiesView::SchemaRegistryPropertiesView(QWidget* parent)
    : ClusterPropertiesTab(parent)
    , m_use(new QCheckBox(Localization::lang(QStringLiteral("Use Schema Registry")), this))
    , m_url(new QLineEdit(this))
    , m_basicAuth(new QLineEdit(this))
{
    setObjectName(QStringLiteral("schemaRegistryPropertiesView"));
    m_use->setObjectName(QStringLiteral("useSchemaRegistryCheck"));
    m_url->setObjectName(QStringLiteral("schemaRegistryUrlField"));
    m_url->setPlaceholderText(QStringLiteral("http://localhost:8081"));
    m_basicAuth->setObjectName(QStringLiteral("basicAuthUserPassField"));
    m_basicAuth->setPlaceholderText(QStringLiteral("user:password"));
    m_basicAuth->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout(this);
    form->addRow(m_use);
    form->addRow(Localization::lang(QStringLiteral("Schema Registry URL")), m_url);
    form->addRow(Localization::lang(QStringLiteral("Basic auth (user:password)")), m_basicAuth);
    // toggled carries a bool that update() does not take; Qt drops the extra argument.
    connect(m_use, &QCheckBox::toggled, this, &SchemaRegistryPropertiesView::update);
    connect(m_url, &QLineEdit::textChanged, this, &SchemaRegistryPropertiesView::update);
    // Nothing has changed yet, so no signal has set the fields' first state; with the box
    // unchecked they start disabled.
    update();
}

QString SchemaRegistryPropertiesView::getTabName() const
{
    return Localization::lang(QStringLiteral("Schema Registry"));
}

bool SchemaRegistryPropertiesView::useSchemaRegistry() const
{
    return m_use->isChecked();
}

// Hides QWidget::update(), so a call to update() in this class checks the form and does not
// request a repaint.
void SchemaRegistryPropertiesView::update()
{
    m_url->setEnabled(m_use->isChecked());
    m_basicAuth->setEnabled(m_use->isChecked());
    FieldMarks::mark(m_url, m_use->isChecked() && m_url->text().trimmed().isEmpty(),
        Localization::lang(QStringLiteral("Please enter the Schema Registry URL.")));
    Q_EMIT validationChanged();
}

void SchemaRegistryPropertiesView::setValues(const model::cluster::ClusterProperties& properties)
{
    const auto& registry = properties.getConfluentSchemaRegistrySecurity();
    m_use->setChecked(registry.getUseSchemaRegistry());
    m_url->setText(registry.getSchemaRegistryUrl().value_or(QString()));
    m_basicAuth->setText(registry.getBasicAuthUserPass().value_or(QString()));
    // The setters above signal only real changes, and m_basicAuth is not connected at all. This
    // last call judges the form once everything is loaded.
    update();
}

model::cluster::ClusterProperties& SchemaRegistryPropertiesView::populateWithSettings(
    model::cluster::ClusterProperties& properties) const
{
    // A mutable reference into properties, so the setters below write straight into the caller's
    // object.
    auto& registry = properties.confluentSchemaRegistrySecurity();
    registry.setUseSchemaRegistry(m_use->isChecked());
    const QString url = m_url->text().trimmed();
    // An empty field is stored as no value, which setValues() turns back into an empty field. The
    // URL and the pair are kept even with the box unchecked, so checking it again later brings
    // them back.
    registry.setSchemaRegistryUrl(url.isEmpty() ? std::nullopt : std::optional<QString>(url));
    // Not trimmed, unlike the URL, since a space can be part of a password.
    const QString auth = m_basicAuth->text();
    registry.setBasicAuthUserPass(auth.isEmpty() ? std::nullopt : std::optional<QString>(auth));
    return properties;
}

QStringList SchemaRegistryPropertiesView::validationMessages() const
{
    // The same condition as the mark in update(); the two must change together.
    if (m_use->isChecked() && m_url->text().trimmed().isEmpty()) {
        return { Localization::lang(QStringLiteral("Please enter the Schema Registry URL.")) };
    }
    return {};
}

} // namespace orvanta::gui::cluster::properties::schemaregistry
