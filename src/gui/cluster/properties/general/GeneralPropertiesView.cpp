/*
 * Edits a cluster's name and bootstrap servers in a two-row form. setValues() loads the fields,
 * populateWithSettings() writes them back, and each edit refreshes the marks and emits
 * validationChanged. The marks and validationMessages() test the same thing, that the trimmed text
 * is not empty, in separate code, so a new rule has to go into both.
 */
#include "gui/cluster/properties/general/GeneralPropertiesView.h"

#include "common/localization/Localization.h"
#include "gui/cluster/properties/FieldMarks.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>

namespace orvanta::gui::cluster::properties::general {

using common::localization::Localization;

GeneralPropertiesView::GeneralPropertiesView(QWidget* parent)
    : ClusterPropertiesTab(parent)
    , m_name(new QLineEdit(this))
    , m_bootstrapServers(new QLineEdit(this))
{
    setObjectName(QStringLiteral("generalPropertiesView"));
    m_name->setObjectName(QStringLiteral("clusterNameField"));
    m_name->setPlaceholderText(Localization::lang(QStringLiteral("Enter a name for this cluster")));
    m_bootstrapServers->setObjectName(QStringLiteral("bootstrapServersField"));
    m_bootstrapServers->setPlaceholderText(QStringLiteral("host1:9092,host2:9092"));
    auto* form = new QFormLayout(this);
    form->addRow(Localization::lang(QStringLiteral("Cluster name")), m_name);
    form->addRow(Localization::lang(QStringLiteral("Bootstrap servers")), m_bootstrapServers);
    // An edit in either field judges both, so typing a name also marks servers that are still
    // empty.
    for (auto* field : { m_name, m_bootstrapServers }) {
        connect(field, &QLineEdit::textChanged, this, [this] {
            FieldMarks::mark(m_name, m_name->text().trimmed().isEmpty(),
                Localization::lang(QStringLiteral("Please enter a name for this cluster")));
            FieldMarks::mark(m_bootstrapServers, m_bootstrapServers->text().trimmed().isEmpty(),
                Localization::lang(QStringLiteral("Please enter boostrap servers")));
            Q_EMIT validationChanged();
        });
    }
}

QString GeneralPropertiesView::getTabName() const
{
    return Localization::lang(QStringLiteral("General"));
}

void GeneralPropertiesView::setValues(const model::cluster::ClusterProperties& properties)
{
    m_name->setText(properties.getName());
    m_bootstrapServers->setText(properties.getBootstrapServers());
    // setText() emits nothing when the text stays the same, as when empty values are loaded into a
    // new form. Emitting by hand makes sure the marks and validationChanged reflect the loaded
    // values.
    Q_EMIT m_name->textChanged(m_name->text());
}

model::cluster::ClusterProperties& GeneralPropertiesView::populateWithSettings(
    model::cluster::ClusterProperties& properties) const
{
    // Trimmed as in the checks, so " demo " is stored as "demo".
    properties.setName(m_name->text().trimmed());
    properties.setBootstrapServers(m_bootstrapServers->text().trimmed());
    return properties;
}

// Reads the fields, not their marks, so it is right even before the first edit. An empty list
// means the tab is valid.
QStringList GeneralPropertiesView::validationMessages() const
{
    QStringList messages;
    if (m_name->text().trimmed().isEmpty()) {
        messages << Localization::lang(QStringLiteral("Please enter a name for this cluster"));
    }
    if (m_bootstrapServers->text().trimmed().isEmpty()) {
        messages << Localization::lang(QStringLiteral("Please enter boostrap servers"));
    }
    return messages;
}

} // namespace orvanta::gui::cluster::properties::general
