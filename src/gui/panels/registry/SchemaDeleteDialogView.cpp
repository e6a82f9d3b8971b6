/*
 * Lets the user choose what to delete of one schema subject and hands the choice back as a
 * SchemaDeleteResponse. The constructor fills the form and wires it: Delete leads to
 * confirmDelete(), which asks once more before accepting, while Cancel rejects. Both ways end in
 * QDialog::finished, whose handler stores the response, built by deleteAnswer() when accepted, and
 * then emits answered. The dialog deletes nothing itself, so its user has to listen to answered or
 * read response() after it has finished.
 */
#include "gui/panels/registry/SchemaDeleteDialogView.h"

#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "gui/icon/OrvantaIcons.h"
#include "gui/panels/registry/RegistryDialogs.h"
#include "ui_SchemaDeleteDialog.h"
#include "widgets/controls/InfoCheckBoxField.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/icon/LabelIcon.h"
#include "widgets/icon/VeStandardIcons.h"
#include "widgets/util/NodeUtils.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace orvanta::gui::panels::registry {

using common::localization::Localization;

// The same constants fill the dropdown and, for ALL_VERSIONS, are compared with its text in
// deleteAnswer(). If the items were ever translated, that comparison would have to use the
// translated text too.
const QString SchemaDeleteDialogView::LATEST_VERSION = QStringLiteral("Latest Version");
const QString SchemaDeleteDialogView::ALL_VERSIONS = QStringLiteral("All Versions");

// m_version decides the form: with a value the dialog is bound to that version, without one the
// user picks between latest and all. The string parameters are moved into members, so the body has
// to read the members.
SchemaDeleteDialogView::SchemaDeleteDialogView(Services services, model::cluster::ClusterContext cluster,
    QString subject, std::optional<QString> version, QString seenLatestVersion, QWidget* parent)
    : BaseDialog(parent)
    , m_services(services)
    , m_cluster(std::move(cluster))
    , m_subject(std::move(subject))
    , m_version(std::move(version))
    , m_seenLatestVersion(std::move(seenLatestVersion))
    , m_ui(std::make_unique<Ui::SchemaDeleteDialog>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("schemaDeleteDialog"));
    setWindowModality(Qt::NonModal);
    // For subject orders and version 3 the title ends in "orders version 3"; without a fixed
    // version it ends with the subject.
    setWindowTitle(Localization::lang(QStringLiteral("Delete Schema")) + QLatin1Char(' ') + m_subject
        + (m_version ? QStringLiteral(" version ") + *m_version : QString()));

    widgets::util::NodeUtils::addStyleClass(m_ui->headerBox, QStringLiteral("info-section"));
    widgets::icon::LabelIcon::set(m_ui->descriptionIcon, icon::OrvantaIcons::SCHEMA_DELETE.toIcon(), 24);
    m_ui->descriptionLabel->setText(m_version
            ? Localization::lang(QStringLiteral("You can delete the specific schema version from this dialog."))
            : Localization::lang(
                QStringLiteral("You can delete the latest schema version, or all versions, from this dialog.")));
    m_ui->subjectTitle->setText(Localization::lang(QStringLiteral("Subject:")));
    m_ui->schemaSubjectLbl->setText(m_subject);

    widgets::controls::InfoComboBox* versionField = m_ui->versionDropdown;
    m_versionDropdown = versionField->getComboBox();
    if (m_version) {
        m_versionDropdown->addItem(*m_version);
        // A fixed version leaves nothing to choose; the disabled dropdown just shows it.
        versionField->setEnabled(false);
    } else {
        m_versionDropdown->addItem(LATEST_VERSION);
        m_versionDropdown->addItem(ALL_VERSIONS);
    }
    // Index 0 is the fixed version or Latest Version, so removing all versions takes a deliberate
    // choice.
    m_versionDropdown->setCurrentIndex(0);
    const QIcon help = widgets::icon::VeStandardIcons::HELP_CIRCLE_OUTLINE.toIcon();
    versionField->setContentForPopOver(
        textLines({ QStringLiteral("Latest Version: Removes the latest version of the schema."),
            QStringLiteral("All Versions: Entirely removes all versions of the schema.") }),
        help);
    widgets::controls::InfoCheckBoxField* softField = m_ui->softDeleteCheckbox;
    m_softDelete = softField->getCheckBox();
    softField->setSelected(true);
    softField->setContentForPopOver(
        textLines(
            { QStringLiteral("In a Kafka Schema Registry, a hard delete and a soft delete relates to how the schema "
                             "is removed and the potential for recovery."),
                QStringLiteral("Soft Delete: Marks the schema as deleted but allows for potential recovery (hidden but "
                               "not removed)."),
                QStringLiteral("Hard Delete: Permanently removes the schema, with no possibility of recovery.") }),
        help);

    QDialogButtonBox* buttons = m_ui->buttonBox;
    auto* cancel = buttons->addButton(Localization::lang(QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    m_deleteButton = buttons->addButton(Localization::lang(QStringLiteral("Delete")), QDialogButtonBox::AcceptRole);
    m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
    // Enter triggers Delete, which still has to pass the question in confirmDelete().
    m_deleteButton->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_deleteButton, &QPushButton::clicked, this, &SchemaDeleteDialogView::confirmDelete);
    // Accepting, rejecting and closing the window all arrive here. A code other than Accepted
    // gives a default response, whose choice is CANCEL. m_response is set before the signal, so a
    // slot that calls response() sees the same answer.
    connect(this, &QDialog::finished, this, [this](int code) {
        m_response = code == QDialog::Accepted ? deleteAnswer() : SchemaDeleteResponse();
        Q_EMIT answered(m_response);
    });
    closeOnDisconnect(this, m_cluster);
    tieToHints(versionField, m_services);
    tieToHints(softField, m_services);
}

SchemaDeleteDialogView::~SchemaDeleteDialogView() = default;

void SchemaDeleteDialogView::confirmDelete()
{
    const QString question = Localization::lang(QStringLiteral("Are you sure?"));
    if (!m_services.getDialogService()->showConfirmationDialogAndWait(
            question, question, Localization::lang(QStringLiteral("Yes")), Localization::lang(QStringLiteral("No")))) {
        // No leaves the dialog open with its settings, so the user can still change them.
        return;
    }
    // The cluster may have gone while the question was open.
    if (isVisible() && isConnected(m_cluster)) {
        accept();
    } else if (isVisible()) {
        // A lost cluster ends the dialog with CANCEL. If the dialog was closed while the question
        // was open, neither branch runs and no second answer is sent.
        reject();
    }
}

// Reads the widgets at the moment of accepting. Bound to version 3 with the soft box ticked it
// gives VERSION, "3" and hardDelete false; with All Versions and the box cleared it gives ALL, an
// empty version and hardDelete true.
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
        // The version seen at opening goes into the answer, so it does not shift if a newer one is
        // registered while the dialog is open.
        answer.version = m_seenLatestVersion;
    }
    return answer;
}

} // namespace orvanta::gui::panels::registry
