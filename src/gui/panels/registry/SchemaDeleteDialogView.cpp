#include "gui/panels/registry/SchemaDeleteDialogView.h"

#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "gui/icon/OrvantaIcons.h"
#include "gui/panels/registry/RegistryDialogs.h"
#include "widgets/controls/InfoCheckBoxField.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/icon/VeStandardIcons.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::panels::registry {

using common::localization::Localization;

const QString SchemaDeleteDialogView::LATEST_VERSION = QStringLiteral("Latest Version");
const QString SchemaDeleteDialogView::ALL_VERSIONS = QStringLiteral("All Versions");

namespace {

QWidget* deleteLines(const QStringList& texts)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(4);
    for (const QString& text : texts) {
        auto* label = new QLabel(text, box);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    return box;
}

} // namespace

SchemaDeleteDialogView::SchemaDeleteDialogView(logic::injector::CoreServices core,
    model::cluster::ClusterContext cluster, QString subject, std::optional<QString> version,
    QString seenLatestVersion, QWidget* parent)
    : BaseDialog(parent)
    , m_core(core)
    , m_cluster(std::move(cluster))
    , m_subject(std::move(subject))
    , m_version(std::move(version))
    , m_seenLatestVersion(std::move(seenLatestVersion))
{
    setObjectName(QStringLiteral("schemaDeleteDialog"));
    setModal(false);
    setWindowModality(Qt::NonModal);
    resize(500, 300);
    setWindowTitle(Localization::lang(QStringLiteral("Delete Schema")) + QLatin1Char(' ') + m_subject
        + (m_version ? QStringLiteral(" version ") + *m_version : QString()));

    auto* root = new QVBoxLayout(this);
    auto* header = new QLabel(m_version
            ? Localization::lang(QStringLiteral("You can delete the specific schema version from this dialog."))
            : Localization::lang(
                QStringLiteral("You can delete the latest schema version, or all versions, from this dialog.")),
        this);
    header->setObjectName(QStringLiteral("descriptionLabel"));
    header->setWordWrap(true);
    auto* headerBox = new QWidget(this);
    headerBox->setProperty("styleClass", QStringLiteral("info-section"));
    auto* headerLayout = new QHBoxLayout(headerBox);
    auto* icon = new QLabel(headerBox);
    icon->setPixmap(icon::OrvantaIcons::SCHEMA_DELETE.toIcon().pixmap(24, 24));
    headerLayout->addWidget(icon);
    headerLayout->addWidget(header, 1);
    root->addWidget(headerBox);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    grid->addWidget(new QLabel(Localization::lang(QStringLiteral("Subject:")), this), 0, 0);
    auto* subjectLabel = new QLabel(m_subject, this);
    subjectLabel->setObjectName(QStringLiteral("schemaSubjectLbl"));
    subjectLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(subjectLabel, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Version:"), this), 1, 0);
    auto* versionField = new widgets::controls::InfoComboBox(this);
    versionField->setObjectName(QStringLiteral("versionDropdown"));
    m_versionDropdown = versionField->getComboBox();
    if (m_version) {
        m_versionDropdown->addItem(*m_version);
        versionField->setEnabled(false);
    } else {
        m_versionDropdown->addItem(LATEST_VERSION);
        m_versionDropdown->addItem(ALL_VERSIONS);
    }
    m_versionDropdown->setCurrentIndex(0);
    const QIcon help = widgets::icon::VeStandardIcons::HELP_CIRCLE_OUTLINE.toIcon();
    versionField->setContentForPopOver(
        deleteLines({ QStringLiteral("Latest Version: Removes the latest version of the schema."),
            QStringLiteral("All Versions: Entirely removes all versions of the schema.") }),
        help);
    grid->addWidget(versionField, 1, 1);
    auto* softField = new widgets::controls::InfoCheckBoxField(QStringLiteral("Soft delete:"), this);
    softField->setObjectName(QStringLiteral("softDeleteCheckbox"));
    m_softDelete = softField->findChild<QCheckBox*>();
    softField->setSelected(true);
    softField->setContentForPopOver(
        deleteLines({ QStringLiteral("In a Kafka Schema Registry, a hard delete and a soft delete relates to how the schema "
                               "is removed and the potential for recovery."),
            QStringLiteral("Soft Delete: Marks the schema as deleted but allows for potential recovery (hidden but "
                           "not removed)."),
            QStringLiteral("Hard Delete: Permanently removes the schema, with no possibility of recovery.") }),
        help);
    grid->addWidget(softField, 2, 1, 1, 2);
    root->addLayout(grid);
    root->addStretch(1);

    auto* buttons = new QDialogButtonBox(this);
    auto* cancel = buttons->addButton(Localization::lang(QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    m_deleteButton = buttons->addButton(Localization::lang(QStringLiteral("Delete")), QDialogButtonBox::AcceptRole);
    m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
    m_deleteButton->setDefault(true);
    root->addWidget(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_deleteButton, &QPushButton::clicked, this, &SchemaDeleteDialogView::confirmDelete);
    connect(this, &QDialog::finished, this, [this](int code) {
        m_response = code == QDialog::Accepted ? deleteAnswer() : SchemaDeleteResponse();
        Q_EMIT answered(m_response);
    });
    closeOnDisconnect(this, m_cluster);
    tieToHints(versionField, m_core);
    tieToHints(softField, m_core);
}

void SchemaDeleteDialogView::confirmDelete()
{
    const QString question = Localization::lang(QStringLiteral("Are you sure?"));
    if (!m_core.getDialogService()->showConfirmationDialogAndWait(question, question,
            Localization::lang(QStringLiteral("Yes")), Localization::lang(QStringLiteral("No")))) {
        return;
    }
    // The cluster may have gone while the question was open.
    if (isVisible() && isConnected(m_cluster)) {
        accept();
    } else if (isVisible()) {
        reject();
    }
}

SchemaDeleteResponse SchemaDeleteDialogView::deleteAnswer() const
{
    SchemaDeleteResponse answer;
    answer.hardDelete = !m_softDelete->isChecked();
    if (m_version) {
        answer.choice = SchemaDeleteResponse::DeleteChoice::VERSION;
        answer.version = *m_version;
    } else if (m_versionDropdown->currentText() == ALL_VERSIONS) {
        answer.choice = SchemaDeleteResponse::DeleteChoice::ALL;
    } else {
        answer.choice = SchemaDeleteResponse::DeleteChoice::LATEST;
        answer.version = m_seenLatestVersion;
    }
    return answer;
}

} // namespace orvanta::gui::panels::registry
