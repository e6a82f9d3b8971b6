/*
 * Deletes a schema subject or one of its versions in three stages. execute settles the subject and
 * opens the dialog, the dialog's answer leads to remove, and remove calls the registry in the
 * background before reporting on the GUI side. The open dialogs are kept in one map shared by all
 * actions, keyed by cluster. The subject is read back after success and failure alike, since a
 * failed permanent delete may still have changed it.
 */
#include "gui/panels/registry/actions/SchemaRemoveAction.h"

#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "gui/action/ActionHelper.h"
#include "gui/async/ViewTask.h"
#include "gui/panels/registry/RegistryDialogs.h"
#include "gui/panels/registry/SchemaRegistryViewModel.h"
#include "gui/util/ViewMaker.h"
#include "logic/kafka/RegistryFacade.h"
#include "logic/kafka/SoftDeletedException.h"
#include "logic/state/OrvantaStateManager.h"

#include <QtCore/QHash>
#include <QtWidgets/QApplication>

namespace orvanta::gui::panels::registry::actions {

using common::localization::Localization;

namespace {

// One map for the whole process, so that separate action objects for the same cluster find the
// same dialog. It has no lock and is meant for the GUI thread. The QPointer values turn null when
// a dialog is deleted without its entry being removed.
QHash<QString, QPointer<SchemaDeleteDialogView>>& openDialogs()
{
    static QHash<QString, QPointer<SchemaDeleteDialogView>> dialogs;
    return dialogs;
}

// What a delete came to: the registry's answer, and the subject as read afterwards.
struct RemoveOutcome
{
    bool deleted = false;
    bool softOnly = false; // the soft delete took place, the permanent one failed
    // Set only when deleted is false.
    std::exception_ptr error;
    // Tells a failed read from a successful one that came back without versions; in both cases the
    // list below is empty.
    bool subjectRead = false;
    std::optional<QList<pt::sr::model::SubjectWithCompatibilityLevel>> versions;
};

} // namespace

SchemaRemoveAction::SchemaRemoveAction(Services services, model::cluster::ClusterContext cluster,
    std::optional<Schema> row, std::optional<QString> version, QObject* parent)
    : SimpleCommand(parent)
    , m_services(services)
    , m_cluster(std::move(cluster))
    , m_row(std::move(row))
    , m_version(std::move(version))
{
    // The command follows the store's selection even when a row was passed in; the row only
    // decides which subject execute works on.
    bindExecutable(action::ActionHelper::needsSelectedSchema(*m_services.getStateManager(), m_cluster));
}

SchemaDeleteDialogView* SchemaRemoveAction::openDialog(const model::cluster::ClusterContext& cluster)
{
    return openDialogs().value(cluster.getIdName());
}

void SchemaRemoveAction::execute()
{
    // The subject and the version the user sees now, on the GUI thread.
    const std::optional<Schema> target
        = m_row ? m_row : m_services.getStateManager()->getSelectedSchema(m_cluster)->get();
    // No target and a target without a subject name both end up as an empty string, so the one
    // check below covers both.
    const QString subject = target ? target->schemaSubject.getSubject().value_or(QString()) : QString();
    if (subject.isEmpty()) {
        common::logging::logger("SchemaRemoveAction")->warn("No schema selected or provided.");
        return;
    }
    if (auto* open = openDialog(m_cluster); open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return;
    }
    // Checked here before asking and again when the answer arrives, because the connection can
    // drop while the dialog is open.
    if (!isConnected(m_cluster)) {
        return;
    }
    // Filled only when no fixed version was given. If the row says version 3 and the store's
    // latest list says 5 for the subject, the dialog gets 5; if the subject is not in that list,
    // the row's 3 stays.
    QString seenLatest;
    if (!m_version) {
        seenLatest = target->schemaSubject.getVersion().value_or(QString());
        // The subjects table shows the subject's latest version: take it from there.
        for (const auto& latest : m_services.getStateManager()->getLatestSchemas(m_cluster)->items()) {
            if (latest.schemaSubject.getSubject() == subject) {
                seenLatest = latest.schemaSubject.getVersion().value_or(seenLatest);
                break;
            }
        }
    }
    auto* dialog = util::makeView<SchemaDeleteDialogView>(
        m_services.getObjectFactory(), m_services, m_cluster, subject, m_version, seenLatest);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    openDialogs().insert(m_cluster.getIdName(), dialog);
    // Copies for the handler below: its context is the application and not this action, so it may
    // run after the action is gone and must not use its members.
    const Services services = m_services;
    const model::cluster::ClusterContext cluster = m_cluster;
    connect(dialog, &SchemaDeleteDialogView::answered, qApp,
        [services, cluster, subject](const SchemaDeleteResponse& response) {
            // The entry goes first, whatever the answer, so a cancelled dialog no longer counts as
            // open for the cluster.
            openDialogs().remove(cluster.getIdName());
            if (response.choice != SchemaDeleteResponse::DeleteChoice::CANCEL && isConnected(cluster)) {
                remove(services, cluster, subject, response);
            }
        });
    m_services.getDialogService()->showCustomDialog(*dialog);
}

// Static, so it needs no living action. Callers must sort out CANCEL beforehand: every choice
// other than ALL takes the path that deletes a single version.
void SchemaRemoveAction::remove(const Services& services, const model::cluster::ClusterContext& cluster,
    const QString& subject, const SchemaDeleteResponse& response)
{
    // The background task captures this as a reference, so the facade must live until the task
    // ends.
    auto& facade = services.registry();
    // Counted as running, so that quitting asks before a permanent delete is cut in half.
    async::TaskRunner(services).shownToUser().runOutliving(
        QStringLiteral("Deleting schema..."),
        [&facade, cluster, subject, response] {
            // Runs off the GUI thread, so it touches neither the store nor dialogs; all it learns
            // travels in the outcome to the second function.
            RemoveOutcome outcome;
            logic::kafka::KafkaResult<bool> result = response.choice == SchemaDeleteResponse::DeleteChoice::ALL
                ? facade.deleteEntireSchema(cluster, subject, response.hardDelete, false)
                : facade.deleteVersionSchema(cluster, subject, response.version, response.hardDelete, false);
            outcome.deleted = result.isSuccess();
            if (!outcome.deleted) {
                const auto& exception = result.getException();
                // The exception's type is the only sign that the soft half succeeded; it changes
                // the wording of the message, not the handling.
                outcome.softOnly = std::dynamic_pointer_cast<logic::kafka::SoftDeletedException>(exception) != nullptr;
                // Throwing and catching on the spot turns the result's error into an
                // exception_ptr, which can be carried to the other thread.
                try {
                    result.throwIfError();
                } catch (...) {
                    outcome.error = std::current_exception();
                }
            }
            // Whatever happened, show the subject as the registry has it now.
            const auto read = facade.readSubject(cluster, subject);
            if (read.isSuccess()) {
                outcome.subjectRead = true;
                // A read without a value and a value that is itself empty both become an empty
                // optional here.
                outcome.versions = read.getValue().value_or(std::nullopt);
            }
            return outcome;
        },
        [services, cluster, subject, response](const RemoveOutcome& outcome) {
            // Done before the messages and also after a failed delete, so the tables are already
            // up to date when the user reads the error. If the read failed, the store keeps what
            // it had.
            if (outcome.subjectRead) {
                services.getStateManager()->applySubjectVersions(cluster, subject, outcome.versions);
            }
            auto* dialogs = services.getDialogService();
            if (outcome.deleted) {
                dialogs->notify(Localization::lang(QStringLiteral("Deleted schema.")));
                return;
            }
            // Names what the message is about: the bare subject for ALL, otherwise for example
            // version 3 of orders.
            const QString what = response.choice == SchemaDeleteResponse::DeleteChoice::ALL
                ? subject
                : Localization::lang(QStringLiteral("version %0 of %1"), response.version, subject);
            const QString text = outcome.softOnly
                ? Localization::lang(QStringLiteral("%0 was soft-deleted, but the permanent delete failed: %1"), what,
                    SchemaRegistryViewModel::rootCauseMessage(outcome.error))
                : Localization::lang(QStringLiteral("%0 was not deleted: %1"), what,
                    SchemaRegistryViewModel::rootCauseMessage(outcome.error));
            dialogs->showErrorDialog(Localization::lang(QStringLiteral("Error deleting schema")), text, outcome.error);
        },
        Localization::lang(QStringLiteral("Error deleting schema")));
}

} // namespace orvanta::gui::panels::registry::actions
