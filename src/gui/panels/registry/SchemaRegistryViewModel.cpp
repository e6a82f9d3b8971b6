/*
 * Reads one cluster's schema subjects, their versions and its default compatibility level in
 * background tasks, and shows the answers on the GUI thread. Subjects, versions and the selection
 * live in the shared state store and are read back from it; only the default level is kept here. A
 * subjects read passes batches through a locked buffer that a timer empties, then its full answer
 * replaces the list and starts a re-read of the versions already loaded. Reads may overlap, so an
 * answer must prove it is still current: by its buffer's identity for subjects, a claim per
 * subject for versions, and a counter for the level.
 */
#include "gui/panels/registry/SchemaRegistryViewModel.h"

#include "common/exception/CausedException.h"
#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "gui/panels/registry/RegistryDialogs.h"
#include "gui/util/UiBindings.h"
#include "logic/kafka/RegistryFacade.h"
#include "logic/state/OrvantaStateManager.h"

#include <QtCore/QSet>
#include <mutex>

namespace orvanta::gui::panels::registry {

using common::localization::Localization;

namespace {

// Every subject with its versions as read, and the failure that stopped the reading.
struct VersionsRead
{
    // In reading order. The subject whose read failed and those after it have no entry.
    QList<std::pair<QString, QList<SchemaRegistryViewModel::Schema>>> subjects;
    std::exception_ptr error;
    int count() const
    {
        // Counts versions, not subjects: two subjects with 3 and 2 versions give 5.
        int total = 0;
        for (const auto& entry : subjects) {
            total += int(entry.second.size());
        }
        return total;
    }
};

} // namespace

struct SchemaRegistryViewModel::PendingRows
{
    // Guards rows, which the reading task appends to while the GUI thread swaps them out.
    std::mutex lock;
    QList<Schema> rows;
};

// A subject is lost to the read when a newer read of it starts or when its
// versions change while it runs (a delete, say): its answer for that subject
// is older than what the store holds.
class SchemaRegistryViewModel::VersionsClaim
{
public:
    // Takes each subject over from the read that claimed it before, by raising that read's flag,
    // and then registers a flag of its own. It touches the model's map and the store's lists, so
    // it has to run on the GUI thread, before the task starts.
    VersionsClaim(SchemaRegistryViewModel& model, const QStringList& subjects)
    {
        for (const QString& subject : subjects) {
            // The map holds weak pointers, so lock() gives null for a subject never claimed and
            // for one whose earlier read is already gone.
            if (auto older = model.m_versionReads.value(subject).lock())
                older->store(true);
            auto lost = std::make_shared<std::atomic_bool>(false);
            model.m_versionReads.insert(subject, lost);
            m_lost.insert(subject, lost);
            // The listener shares the flag instead of pointing at the claim. The claim's own write
            // to the store raises it too, which is why holds() has to be asked before that write.
            m_watches.append(model.versionsOf(subject)->addListener([lost](const auto&) { lost->store(true); }));
        }
    }
    // The result callback owns the claim through a shared pointer, so the watches last until the
    // runner lets go of that callback.
    ~VersionsClaim()
    {
        for (const auto& watch : std::as_const(m_watches))
            watch.unsubscribe();
    }
    // A copy would share the subscriptions, and the first one destroyed would end them for the
    // other.
    VersionsClaim(const VersionsClaim&) = delete;
    VersionsClaim& operator=(const VersionsClaim&) = delete;

    // A subject that was never claimed yields a null flag and counts as not held.
    bool holds(const QString& subject) const
    {
        const auto lost = m_lost.value(subject);
        return lost && !lost->load();
    }

private:
    QHash<QString, std::shared_ptr<std::atomic_bool>> m_lost;
    QList<common::binding::Subscription> m_watches;
};

SchemaRegistryViewModel::SchemaRegistryViewModel(
    Services services, model::cluster::ClusterContext cluster, async::TaskRunner runner, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_cluster(std::move(cluster))
    , m_runner(runner.shownToUser())
{
    // Reads the member, since the constructor's parameter has been moved from by now.
    util::UiBindings::onChange(*m_services.getStateManager()->getSelectedSchema(m_cluster), this,
        [this](const std::optional<Schema>&) { Q_EMIT selectionChanged(); });
    // Only set up here; refreshSchemas starts it for a read that fills the table as it goes.
    m_fillTimer = new QTimer(this);
    m_fillTimer->setInterval(kFillPeriodMs);
    connect(m_fillTimer, &QTimer::timeout, this, &SchemaRegistryViewModel::takeReadRows);
}

std::shared_ptr<SchemaRegistryViewModel::SchemaList> SchemaRegistryViewModel::latestSchemas() const
{
    return m_services.getStateManager()->getLatestSchemas(m_cluster);
}

// An empty list is taken to mean "not loaded yet" by schemaSelected and refreshLoadedVersions.
std::shared_ptr<SchemaRegistryViewModel::SchemaList> SchemaRegistryViewModel::versionsOf(const QString& subject) const
{
    return m_services.getStateManager()->getAllSchemaVersionsBySubject(m_cluster, subject);
}

std::optional<SchemaRegistryViewModel::Schema> SchemaRegistryViewModel::selectedSchema() const
{
    return m_services.getStateManager()->getSelectedSchema(m_cluster)->get();
}

// With the subject "orders" selected this gives " / orders"; without a selection it is empty.
QString SchemaRegistryViewModel::subTitle() const
{
    const auto selected = selectedSchema();
    if (!selected) {
        return {};
    }
    return QStringLiteral(" / ") + selected->schemaSubject.getSubject().value_or(QStringLiteral("null"));
}

// Empty text means that nothing is selected, while "null" means that the selected schema carries
// no id.
QString SchemaRegistryViewModel::schemaIdText() const
{
    const auto selected = selectedSchema();
    if (!selected) {
        return {};
    }
    const auto id = selected->schemaSubject.getId();
    return id ? QString::number(*id) : QStringLiteral("null");
}

QString SchemaRegistryViewModel::schemaVersionText() const
{
    const auto selected = selectedSchema();
    if (!selected) {
        return {};
    }
    return selected->schemaSubject.getVersion().value_or(QStringLiteral("null"));
}

QString SchemaRegistryViewModel::defaultCompatibilityText() const
{
    return m_defaultCompatibility ? pt::sr::model::toString(*m_defaultCompatibility)
                                  : Localization::lang(QStringLiteral("unknown"));
}

// Walks the chain of causes to its end: for A caused by B caused by C, the text is that of C. An
// error without a cause is described by its own text.
QString SchemaRegistryViewModel::rootCauseMessage(std::exception_ptr error)
{
    std::exception_ptr innermost = error;
    while (auto cause = common::exception::ExceptionText::causeOf(innermost)) {
        innermost = cause;
    }
    return common::exception::ExceptionText::textForm(innermost);
}

void SchemaRegistryViewModel::refreshSchemas()
{
    auto& facade = m_services.registry();
    const auto cluster = m_cluster;
    // This read is the current one: one started before it shows nothing more.
    const auto pending = std::make_shared<PendingRows>();
    // Copied, so that calling setFillAsRead later does not change a read that is already running.
    const bool fill = m_fillAsRead;
    // Has to be tested before m_pending is replaced. If an older read is still running, the table
    // may hold its partial rows, so the snapshot from before that read is kept and a failure of
    // this one goes back to it.
    if (!m_pending)
        m_rowsBefore.reset();
    m_shownRows.clear();
    if (fill)
        m_fillTimer->start();
    else
        m_fillTimer->stop();
    m_pending = pending;
    // Tells whether this read is still the current one and, if so, closes it. Stopping the timer
    // and clearing m_pending keeps a late tick from putting partial rows over the final list. Rows
    // left in the buffer can be dropped: success stores the whole result, and failure restores the
    // snapshot.
    auto done = [this, pending] {
        if (m_pending != pending)
            return false;
        m_pending.reset();
        m_fillTimer->stop();
        m_shownRows.clear();
        return true;
    };
    const QString failureTitle = Localization::lang(QStringLiteral("Error retrieving schemas"));
    m_runner.run(
        this, QStringLiteral("Retrieving schemas..."),
        [&facade, cluster, pending, fill] {
            logic::kafka::RegistryFacade::SchemasRead read;
            if (fill) {
                // Called from the reading task, so it only queues the rows; the store is left to
                // takeReadRows on the GUI thread.
                read = [pending](const QList<Schema>& rows) {
                    std::lock_guard guard(pending->lock);
                    pending->rows += rows;
                };
            }
            auto result = facade.getLatestSchemas(cluster, false, read);
            // Turns an error result into an exception, which brings it to the error callback
            // below.
            result.throwIfError();
            return result.getValue().value_or(QList<Schema>());
        },
        [this, done](const QList<Schema>& schemas) {
            if (!done())
                return;
            m_rowsBefore.reset();
            m_services.getStateManager()->setLatestSchemas(m_cluster, schemas);
            m_services.getDialogService()->notify(
                Localization::lang(QStringLiteral("Found %0 schemas."), schemas.size()));
            Q_EMIT refreshed();
            // Comes after the store has the new subjects. Only their loaded versions are read
            // again, and refreshed is emitted once more when that read ends.
            refreshLoadedVersions(schemas);
        },
        // The dialog is shown below, for the current read only.
        QString(),
        [this, done, failureTitle](std::exception_ptr error) {
            if (!done())
                return;
            m_services.getDialogService()->showErrorDialog(
                failureTitle, common::exception::ExceptionText::message(error), error);
            // Unset if no batch had reached the table; the list was then never touched and needs
            // no restoring.
            if (m_rowsBefore) {
                m_services.getStateManager()->setLatestSchemas(m_cluster, *m_rowsBefore);
                m_rowsBefore.reset();
            }
            Q_EMIT refreshed();
        });
    // Runs beside the subjects read and has its own check for outdated answers, so either can end
    // first or fail alone.
    readDefaultCompatibility();
}

// Runs on each timer tick and merges the batches that arrived since the last one into the table.
void SchemaRegistryViewModel::takeReadRows()
{
    if (!m_pending)
        return;
    QList<Schema> rows;
    {
        std::lock_guard guard(m_pending->lock);
        // Swapping empties the buffer in one short step, so the reading task is not held up while
        // the store is updated.
        rows.swap(m_pending->rows);
    }
    if (rows.isEmpty())
        return;
    const auto store = m_services.getStateManager();
    const QList<Schema> current = store->getLatestSchemas(m_cluster)->items();
    // Taken at the first batch only, while the list still has its rows from before the read; later
    // batches would record a half-filled table.
    if (!m_rowsBefore)
        m_rowsBefore = current;
    m_shownRows += rows;
    // The subjects read so far first, in the registry's order, then the rows
    // not read yet as they were: kept rows stay (and stay selected).
    QSet<QString> read;
    for (const auto& row : m_shownRows)
        read.insert(subjectOf(row));
    // With A, B, C in the table and C, D read so far, the result is C, D, A, B. A subject that is
    // gone from the registry therefore stays visible until the final answer replaces the list.
    QList<Schema> target = m_shownRows;
    for (const auto& row : current) {
        if (!read.contains(subjectOf(row)))
            target.append(row);
    }
    store->setLatestSchemas(m_cluster, target);
}

void SchemaRegistryViewModel::refreshLoadedVersions(const QList<Schema>& latest)
{
    // Which subjects to re-read is decided here, on the GUI thread that owns the lists.
    QStringList subjects;
    for (const auto& schema : latest) {
        const QString subject = subjectOf(schema);
        // Subjects without loaded versions are left out; schemaSelected loads them when they are
        // selected.
        if (!versionsOf(subject)->items().isEmpty()) {
            subjects << subject;
        }
    }
    auto& facade = m_services.registry();
    const auto cluster = m_cluster;
    // Claimed before the task starts, so that any change to these lists from here on makes the
    // answer for that subject outdated.
    const auto claim = std::make_shared<VersionsClaim>(*this, subjects);
    m_runner.run(
        this, QStringLiteral("Retrieving schemas versions..."),
        [&facade, cluster, subjects] {
            VersionsRead read;
            for (const QString& subject : subjects) {
                try {
                    auto result = facade.getAllSchemaVersionsBySubject(cluster, subject, false);
                    result.throwIfError();
                    read.subjects.append({ subject, result.getValue().value_or(QList<Schema>()) });
                } catch (...) {
                    // The error is returned with the result instead of thrown, so that what was
                    // read before it is not lost. If the third of five subjects fails, the first
                    // two are still stored and the other three keep their old versions.
                    read.error = std::current_exception();
                    break;
                }
            }
            return read;
        },
        [this, claim](const VersionsRead& read) {
            for (const auto& [subject, versions] : read.subjects) {
                // Asked per subject: a change to one of them discards only its own answer.
                if (claim->holds(subject))
                    m_services.getStateManager()->setSchemasForSubject(m_cluster, versions, subject);
            }
            if (read.error) {
                m_services.getDialogService()->showErrorDialog(
                    Localization::lang(QStringLiteral("Error retrieving schemas versions")),
                    Localization::lang(QStringLiteral("Error retrieving schemas versions list.")), read.error);
            } else {
                m_services.getDialogService()->notify(
                    Localization::lang(QStringLiteral("Found %0 schemas versions."), read.count()));
            }
            Q_EMIT refreshed();
        },
        Localization::lang(QStringLiteral("Error retrieving schemas versions")));
}

void SchemaRegistryViewModel::readDefaultCompatibility()
{
    auto& facade = m_services.registry();
    const auto cluster = m_cluster;
    const QString failure = Localization::lang(QStringLiteral("Error retrieving default compatibility level."));
    // Each read captures its number. If read 5 starts while read 4 is running, the counter is 5
    // and the answer of 4 is ignored, whichever ends first.
    const quint64 read = ++m_compatibilityRead;
    m_runner.run(
        this, QStringLiteral("Retrieving default compatibility level..."),
        [&facade, cluster] {
            auto result = facade.getSchemaRegDefaultCompatLevel(cluster);
            result.throwIfError();
            // An answer without a value becomes an empty level, which is shown as unknown.
            return result.getValue().value_or(std::optional<Compatibility>());
        },
        [this, read](const std::optional<Compatibility>& level) {
            if (read != m_compatibilityRead)
                return;
            m_defaultCompatibility = level;
            Q_EMIT defaultCompatibilityChanged();
        },
        // The dialog is shown below, for the latest read only.
        QString(),
        [this, read, failure](std::exception_ptr error) {
            if (read != m_compatibilityRead)
                return;
            m_services.getDialogService()->showErrorDialog(
                failure, common::exception::ExceptionText::message(error), error);
            // A failed read leaves the level unknown, not what it was.
            m_defaultCompatibility.reset();
            Q_EMIT defaultCompatibilityChanged();
        });
}

void SchemaRegistryViewModel::schemaSelected(const std::optional<QString>& subject)
{
    // Stays empty if the subject is not among the latest schemas, which clears the selection just
    // as passing no subject does.
    std::optional<Schema> element;
    if (subject) {
        for (const auto& schema : latestSchemas()->items()) {
            if (subjectOf(schema) == *subject) {
                element = schema;
                break;
            }
        }
    }
    m_services.getStateManager()->setSelectedSchema(m_cluster, element);
    // Versions already in the store are not read again. Selecting the subject a second time before
    // its first read has ended starts another read, whose claim outdates the first.
    if (subject && element && versionsOf(*subject)->items().isEmpty()) {
        loadVersions(*subject);
    }
}

void SchemaRegistryViewModel::loadVersions(const QString& subject)
{
    auto& facade = m_services.registry();
    const auto cluster = m_cluster;
    const auto claim = std::make_shared<VersionsClaim>(*this, QStringList { subject });
    m_runner.run(
        this, QStringLiteral("Retrieving schemas versions..."),
        [&facade, cluster, subject] {
            auto result = facade.getAllSchemaVersionsBySubject(cluster, subject, false);
            result.throwIfError();
            return result.getValue().value_or(QList<Schema>());
        },
        [this, subject, claim](const QList<Schema>& versions) {
            // The newer content of the store is kept, but listeners are still told that this read
            // has ended.
            if (!claim->holds(subject)) {
                Q_EMIT refreshed();
                return;
            }
            m_services.getStateManager()->setSchemasForSubject(m_cluster, versions, subject);
            m_services.getDialogService()->notify(
                Localization::lang(QStringLiteral("Found %0 schemas versions."), versions.size()));
            Q_EMIT refreshed();
        },
        Localization::lang(QStringLiteral("Error retrieving schemas versions")));
}

bool SchemaRegistryViewModel::setDefaultCompatibility(Compatibility level)
{
    // While the level is unknown this cannot match, so the user is asked even if the registry
    // already has that level.
    if (m_defaultCompatibility && *m_defaultCompatibility == level) {
        return true;
    }
    const QString name = pt::sr::model::toString(level);
    if (!m_services.getDialogService()->showConfirmationDialogAndWait(
            Localization::lang(QStringLiteral("Change default compatibility level to %0"), name),
            Localization::lang(QStringLiteral("Are you sure you wish to change the default compatibility level to "
                                              "%0? The change will apply to new schemas, but may also apply to any "
                                              "existing schemas where no level has already been set."),
                name),
            Localization::lang(QStringLiteral("Yes")), Localization::lang(QStringLiteral("Cancel")))) {
        return false;
    }
    auto& facade = m_services.registry();
    const auto cluster = m_cluster;
    const QString failure = Localization::lang(QStringLiteral("Error setting global compatibility level."));
    m_runner.run(
        this, Localization::lang(QStringLiteral("Setting default compatibility level...")),
        [&facade, cluster, level] {
            auto result = facade.setSchemaRegDefaultCompatLevel(cluster, level);
            result.throwIfError();
            return true;
        },
        [this, level](const bool&) {
            // A read that started before the change shows nothing.
            ++m_compatibilityRead;
            m_defaultCompatibility = level;
            Q_EMIT defaultCompatibilityChanged();
            // Also reads the default level back from the registry, under a new number.
            refreshSchemas();
        },
        failure);
    // Returned even though the change is under way. The caller should go on showing the old level
    // until defaultCompatibilityChanged arrives.
    return false;
}

} // namespace orvanta::gui::panels::registry
