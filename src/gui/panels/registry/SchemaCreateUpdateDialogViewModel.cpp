/*
 * Holds the state of the create/update dialog and runs its three registry calls: the compatibility
 * check, the registration and the change of level. Each call copies its input on the GUI thread,
 * lets a worker talk to the facade, and handles the outcome in callbacks that update the fields,
 * emit signals and show dialogs. Each outcome ends with finished(), whether the call succeeded or
 * failed. A successful registration also moves the object from create to update mode for good.
 */
#include "gui/panels/registry/SchemaCreateUpdateDialogViewModel.h"

#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "gui/panels/registry/SchemaRegistryViewModel.h"
#include "logic/kafka/RegistryFacade.h"
#include "logic/registry/SchemaTextCheck.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/mapper/KafkaSrMapper.h"

#include <stdexcept>

namespace orvanta::gui::panels::registry {

using common::localization::Localization;

// Create mode leaves the fields at their defaults. Update mode copies the selected schema once, so
// a later change of selection does not alter what this dialog edits.
SchemaCreateUpdateDialogViewModel::SchemaCreateUpdateDialogViewModel(
    Services services, model::cluster::ClusterContext cluster, bool update, async::TaskRunner runner, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_cluster(std::move(cluster))
    , m_runner(runner.shownToUser())
    , m_update(update)
{
    if (!m_update) {
        return;
    }
    const auto selected = m_services.getStateManager()->getSelectedSchema(m_cluster)->get();
    if (!selected) {
        // Update mode has no subject to work on without a selection, so it refuses to start.
        throw std::logic_error("Updating a schema needs a selected schema");
    }
    m_subject = selected->schemaSubject.getSubject().value_or(QString());
    m_schemaType = pt::mapper::KafkaSrMapper::getSchemaType(selected->schemaSubject);
    m_schema = selected->schemaSubject.getSchema().value_or(QString());
    m_compatibility = selected->compatibilityLevel;
}

void SchemaCreateUpdateDialogViewModel::setSchemaSubject(const QString& subject)
{
    // Setting an equal value emits nothing, which keeps a two-way binding from echoing a change
    // back and forth.
    if (subject != m_subject) {
        m_subject = subject;
        Q_EMIT schemaSubjectChanged();
        Q_EMIT validChanged();
    }
}

// Emits no validChanged itself: the dialog answers schemaTypeChanged with a new text check, and
// checkSchemaText reports any change of validity.
void SchemaCreateUpdateDialogViewModel::setSchemaType(SchemaType type)
{
    if (type != m_schemaType) {
        m_schemaType = type;
        Q_EMIT schemaTypeChanged();
    }
}

QString SchemaCreateUpdateDialogViewModel::compatibilityText() const
{
    return m_compatibility ? pt::sr::model::toString(*m_compatibility) : Localization::lang(QStringLiteral("unknown"));
}

QString SchemaCreateUpdateDialogViewModel::subjectError() const
{
    return isSubjectValid() ? QString() : Localization::lang(QStringLiteral("Please enter a schema subject name."));
}

// The verbs follow the current mode, so a callback that wants "created" for a first registration
// must ask before m_update is switched.
QString SchemaCreateUpdateDialogViewModel::verbPast() const
{
    return m_update ? QStringLiteral("updated") : QStringLiteral("created");
}

QString SchemaCreateUpdateDialogViewModel::verbIng() const
{
    return m_update ? QStringLiteral("updating") : QStringLiteral("creating");
}

QString SchemaCreateUpdateDialogViewModel::verbIngCaps() const
{
    return m_update ? QStringLiteral("Updating") : QStringLiteral("Creating");
}

// The text is the one last passed to setSchema, not what the editor holds now. The list of
// references is sent empty.
pt::sr::model::NewSubject SchemaCreateUpdateDialogViewModel::newSubject() const
{
    return pt::sr::model::NewSubject().schema(m_schema).schemaType(m_schemaType).references({});
}

std::optional<common::json::JsonErrorInfo> SchemaCreateUpdateDialogViewModel::validateSchemaText(
    const QString& text) const
{
    return logic::registry::SchemaTextCheck::check(text, m_schemaType);
}

std::optional<common::json::JsonErrorInfo> SchemaCreateUpdateDialogViewModel::checkSchemaText(const QString& text)
{
    auto error = validateSchemaText(text);
    // Signals only when the outcome flips: after a passed check, the results failed, failed,
    // passed emit twice, on the first and on the third.
    if (m_schemaCheckFailed != error.has_value()) {
        m_schemaCheckFailed = error.has_value();
        Q_EMIT validChanged();
    }
    return error;
}

// Turns the registry's answer into a title, a message and a kind. Each reason goes on its own line
// after the verdict, so two reasons A and B give "Schema is not compatible.", then A, then B.
SchemaCreateUpdateDialogViewModel::CheckReport SchemaCreateUpdateDialogViewModel::reportOf(
    const pt::sr::model::CompatibilityCheckResponse& response)
{
    const QString title = Localization::lang(QStringLiteral("Compatibility check"));
    QString reasons;
    for (const QString& message : response.getMessages().value_or(QList<QString>())) {
        reasons += QStringLiteral("\n") + message;
    }
    // An absent verdict is kept apart from a negative one, so a silent registry is not shown as an
    // incompatible schema.
    if (!response.getIsCompatible()) {
        return { title,
            Localization::lang(QStringLiteral("The registry did not say whether the schema is compatible.")) + reasons,
            CheckReport::Kind::UNKNOWN };
    }
    if (*response.getIsCompatible()) {
        return { title, Localization::lang(QStringLiteral("Schema is compatible!")) + reasons,
            CheckReport::Kind::COMPATIBLE };
    }
    return { title, Localization::lang(QStringLiteral("Schema is not compatible.")) + reasons,
        CheckReport::Kind::INCOMPATIBLE };
}

void SchemaCreateUpdateDialogViewModel::checkCompatibility()
{
    // Taken now, on the GUI thread, with the request.
    const auto request = newSubject();
    const QString subject = m_subject;
    const auto cluster = m_cluster;
    // The worker gets copies of the cluster, subject and request but only a reference to the
    // facade, which therefore has to outlive the task.
    auto& facade = m_services.registry();
    m_runner.run(
        this, QStringLiteral("Checking compatibility..."),
        [&facade, cluster, subject, request] {
            auto result = facade.checkCompatibility(cluster, subject, request);
            result.throwIfError();
            // A successful call without a body becomes an empty response, which reportOf classes
            // as UNKNOWN.
            return result.getValue().value_or(pt::sr::model::CompatibilityCheckResponse());
        },
        [this](const pt::sr::model::CompatibilityCheckResponse& response) {
            const CheckReport report = reportOf(response);
            auto* dialogs = m_services.getDialogService();
            switch (report.kind) {
            case CheckReport::Kind::COMPATIBLE:
                dialogs->showInformationDialog(report.title, report.message);
                break;
            case CheckReport::Kind::INCOMPATIBLE:
                dialogs->showErrorDialog(report.title, report.message);
                break;
            case CheckReport::Kind::UNKNOWN:
                dialogs->showWarningDialog(report.title, report.message);
                break;
            }
            Q_EMIT finished();
        },
        QString(),
        [this](std::exception_ptr error) {
            m_services.getDialogService()->showErrorDialog(
                Localization::lang(QStringLiteral("Error checking compatibility")),
                SchemaRegistryViewModel::rootCauseMessage(error), error);
            // Emitted after a failure as well, so a listener waiting for the end of the call is
            // not left hanging.
            Q_EMIT finished();
        });
}

void SchemaCreateUpdateDialogViewModel::createUpdateSchema()
{
    const auto request = newSubject();
    // The copy also goes to the success callback: the store is then updated under the name that
    // was sent, even if the field has changed meanwhile.
    const QString subject = m_subject;
    const auto cluster = m_cluster;
    auto& facade = m_services.registry();
    m_runner.run(
        this, verbIngCaps() + QStringLiteral(" schema..."),
        [&facade, cluster, subject, request] {
            auto result = facade.createUpdateSchema(cluster, subject, request, false);
            result.throwIfError();
            return *result.getValue();
        },
        [this, subject](const Schema& registered) {
            // The store follows on the GUI thread: the panel shows and selects it.
            m_services.getStateManager()->addUpdateSchemaBySubject(m_cluster, subject, registered);
            const auto& record = registered.schemaSubject;
            // Still worded for the mode the call began in, for example "Schema created with ID: 12
            // version: 1, compatibility: null" for a first registration without a level.
            common::logging::logger("SchemaCreateUpdateDialogViewModel")
                ->info("{}",
                    Localization::lang(QStringLiteral("Schema ") + verbPast()
                            + QStringLiteral(" with ID: %0 version: %1, compatibility: %2"),
                        record.getId() ? QString::number(*record.getId()) : QStringLiteral("null"),
                        record.getVersion().value_or(QStringLiteral("null")),
                        registered.compatibilityLevel ? pt::sr::model::toString(*registered.compatibilityLevel)
                                                      : QStringLiteral("null"))
                        .toStdString());
            // Stored and announced before the mode switches below, because the dialog's title line
            // reads verbPast() while handling this signal.
            m_result = registered;
            Q_EMIT resultChanged();
            // Only the first registration of a create dialog gets in here; later ones find update
            // mode already set and emit nothing.
            if (!m_update) {
                m_update = true;
                Q_EMIT updateChanged(true);
            }
            // A registration that returns no level leaves the known one standing instead of
            // resetting it to unknown.
            if (registered.compatibilityLevel) {
                m_compatibility = registered.compatibilityLevel;
                Q_EMIT compatibilityChanged();
            }
            Q_EMIT finished();
        },
        QString(),
        [this](std::exception_ptr error) {
            m_services.getDialogService()->showErrorDialog(
                Localization::lang(QStringLiteral("Error ") + verbIng() + QStringLiteral(" schema")),
                SchemaRegistryViewModel::rootCauseMessage(error), error);
            Q_EMIT finished();
        });
}

void SchemaCreateUpdateDialogViewModel::updateCompatLvl(Compatibility level)
{
    const QString subject = m_subject;
    const auto cluster = m_cluster;
    auto& facade = m_services.registry();
    // Carries the versions read back from the worker to the GUI thread. An empty optional means
    // there is nothing to apply, which differs from an empty list.
    struct Outcome
    {
        std::optional<QList<Schema>> versions;
    };
    m_runner.run(
        this, QStringLiteral("Updating compatibility..."),
        [&facade, cluster, subject, level] {
            // A failure to set the level throws here, so the read is skipped and the failure
            // callback runs.
            auto result = facade.setSchemaCompatLevel(cluster, subject, level, false);
            result.throwIfError();
            // Read back what the subject now is; a failed read changes nothing shown.
            Outcome outcome;
            const auto read = facade.readSubject(cluster, subject);
            if (read.isSuccess()) {
                outcome.versions = read.getValue().value_or(std::optional<QList<Schema>>());
            }
            return outcome;
        },
        [this, subject, level](const Outcome& outcome) {
            // Without versions the store keeps what it had, yet the call still counts as a success
            // because the level itself was set.
            if (outcome.versions) {
                m_services.getStateManager()->applySubjectVersions(m_cluster, subject, outcome.versions);
            }
            // Takes the level that was sent, not one from the read, so the dialog shows the new
            // level even when the read failed.
            m_compatibility = level;
            Q_EMIT compatibilityChanged();
            m_services.getDialogService()->showInformationDialog(
                Localization::lang(QStringLiteral("Compatibility check")),
                Localization::lang(QStringLiteral("Compatibility successfully updated!")));
            Q_EMIT finished();
        },
        QString(),
        [this](std::exception_ptr error) {
            m_services.getDialogService()->showErrorDialog(
                Localization::lang(QStringLiteral("Error setting compatibility")),
                SchemaRegistryViewModel::rootCauseMessage(error), error);
            Q_EMIT finished();
        });
}

} // namespace orvanta::gui::panels::registry
