/*
 * Keeps subjects and their versions in a map that tests seed and that registrations and deletions
 * change, so later reads show the effect of earlier calls. Each facade call takes the mutex, logs
 * a short line, and then consults the switches that can make it fail. Reads build their answers
 * from the versions not marked as deleted. A read of the latest schemas can also be parked
 * halfway: it hands on its first answers and blocks its worker until the test releases it from
 * another thread.
 */
#pragma once

// An in-memory Schema Registry behind the RegistryFacade: subjects with
// numbered versions (soft-deleted ones hidden from reads), a default level and
// subject levels, a log of the calls, and switches that make calls fail.
// Calls come from workers; everything is guarded by one mutex. Header only.

#include "logic/kafka/KafkaResult.h"
#include "logic/kafka/RegistryFacade.h"
#include "logic/kafka/SoftDeletedException.h"
#include "model/sr/Compatibility.h"
#include "model/sr/CompatibilityCheckResponse.h"
#include "model/sr/NewSubject.h"
#include "model/sr/SchemaType.h"
#include "model/sr/SubjectWithCompatibilityLevel.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace orvanta::gui::test {

class FakeRegistryFacade : public logic::kafka::RegistryFacade
{
public:
    template <typename T> using KafkaResult = logic::kafka::KafkaResult<T>;

    // The number counts within one subject, while the id is unique across all subjects. An empty
    // type means that none was given at registration.
    struct Version
    {
        int number = 0;
        int id = 0;
        QString schema;
        std::optional<pt::sr::model::SchemaType> type;
        bool deleted = false;
    };

    // Test side.
    void addVersion(
        const QString& subject, const QString& schema, std::optional<pt::sr::model::SchemaType> type = std::nullopt)
    {
        std::lock_guard lock(m_mutex);
        auto& versions = m_subjects[subject];
        // Counts on from the last entry, soft-deleted or not: with versions 1 and 2, of which 2 is
        // soft-deleted, the next is 3. After a permanent delete of 2 the entry is gone and the
        // next is 2 again.
        const int number = versions.isEmpty() ? 1 : versions.last().number + 1;
        // Ids only go up and are not reused, even after a permanent delete.
        versions.append({ number, ++m_lastId, schema, type, false });
    }
    QList<int> liveVersions(const QString& subject) const
    {
        std::lock_guard lock(m_mutex);
        QList<int> numbers;
        // value() gives an empty list for an unknown subject and, unlike the subscript operator,
        // does not add it to the map.
        for (const auto& version : m_subjects.value(subject)) {
            if (!version.deleted)
                numbers << version.number;
        }
        return numbers;
    }
    QList<int> allVersions(const QString& subject) const
    {
        std::lock_guard lock(m_mutex);
        QList<int> numbers;
        for (const auto& version : m_subjects.value(subject))
            numbers << version.number;
        return numbers;
    }
    QStringList calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    void clearCalls()
    {
        std::lock_guard lock(m_mutex);
        m_calls.clear();
    }

    // The facade calls read these settings under the private mutex, but tests set them directly,
    // so they should be set while no call is running.
    std::optional<Compatibility> defaultLevel = Compatibility::BACKWARD;
    QMap<QString, Compatibility> subjectLevels;
    bool failDefaultRead = false;
    bool failPermanentDelete = false;
    bool failVersionsOf = false;
    // When set, a subjects read hands on this many answers and waits for
    // releaseLatest(); then it fails when failLatestRead is set.
    std::optional<int> latestHeldAfter;
    bool failLatestRead = false;
    // When set, a registration fails with it as its cause.
    std::exception_ptr registrationFailure;
    // Handed out for every check, whatever schema was sent.
    pt::sr::model::CompatibilityCheckResponse checkAnswer;

    // Facade side.
    KafkaResult<QList<Schema>> getLatestSchemas(const ClusterContext&, bool, const SchemasRead& read = {}) override
    {
        // A unique_lock, since the wait below has to give the mutex up and take it back.
        std::unique_lock lock(m_mutex);
        m_calls << QStringLiteral("latest");
        QList<Schema> result;
        // The map is sorted, so the answers come in the order of the subject names. A subject
        // gives its highest live version: with 1, 2 and 3, of which 3 is soft-deleted, that is 2.
        // One without live versions is left out.
        for (auto it = m_subjects.cbegin(); it != m_subjects.cend(); ++it) {
            const auto live = liveOf(it.key());
            if (!live.isEmpty())
                result << live.last();
        }
        // With latestHeldAfter at 2 and five subjects, the callback first gets two schemas and,
        // after the release, the other three. The callback runs under the mutex, so it must not
        // call back into this object.
        if (latestHeldAfter) {
            // The first answers go out, then the read waits to be released.
            if (read)
                read(result.mid(0, *latestHeldAfter));
            m_held = true;
            // Waiting frees the mutex, which lets latestHeld() and releaseLatest() in. The
            // predicate keeps the read parked through spurious wake-ups. The result was built
            // before the wait, so changes made meanwhile do not show in it.
            m_released.wait(lock, [this] { return !m_held; });
            // Checked after the release, so the caller has already received the first part when
            // the failure comes.
            if (failLatestRead)
                return KafkaResult<QList<Schema>>::failure(QStringLiteral("Could not get schemas information"),
                    std::make_exception_ptr(std::runtime_error("subject unreadable")));
            if (read)
                read(result.mid(*latestHeldAfter));
        } else if (read) {
            read(result);
        }
        // The full list is returned even when the callback has had all of it.
        return KafkaResult<QList<Schema>>::success(result);
    }
    // Whether a subjects read waits to be released.
    bool latestHeld() const
    {
        // A test waits for this to turn true before it releases; by then the first answers have
        // been handed on.
        std::lock_guard lock(m_mutex);
        return m_held;
    }
    void releaseLatest()
    {
        std::lock_guard lock(m_mutex);
        // A release is not remembered: without a waiting read it does nothing, and the next held
        // read waits again.
        m_held = false;
        m_released.notify_all();
    }
    KafkaResult<QList<Schema>> getAllSchemaVersionsBySubject(
        const ClusterContext&, const QString& subject, bool) override
    {
        std::lock_guard lock(m_mutex);
        m_calls << QStringLiteral("versions ") + subject;
        if (failVersionsOf)
            return KafkaResult<QList<Schema>>::failure(QStringLiteral("Could not get schema information"),
                std::make_exception_ptr(std::runtime_error("versions unreadable")));
        // An unknown subject, or one with only soft-deleted versions, gives an empty list as a
        // success.
        return KafkaResult<QList<Schema>>::success(liveOf(subject));
    }
    KafkaResult<std::optional<QList<Schema>>> readSubject(const ClusterContext&, const QString& subject) override
    {
        std::lock_guard lock(m_mutex);
        m_calls << QStringLiteral("read ") + subject;
        const auto live = liveOf(subject);
        // Here the same case gives a success that holds an empty optional, so the caller can tell
        // a missing subject from a list of versions.
        return KafkaResult<std::optional<QList<Schema>>>::success(
            live.isEmpty() ? std::optional<QList<Schema>>() : std::optional<QList<Schema>>(live));
    }
    KafkaResult<Schema> createUpdateSchema(
        const ClusterContext&, const QString& subject, const pt::sr::model::NewSubject& request, bool) override
    {
        std::lock_guard lock(m_mutex);
        // A request without a schema type is logged with a dash, as in "register orders -".
        m_calls << QStringLiteral("register ") + subject + u' '
                + (request.getSchemaType() ? pt::sr::model::toString(*request.getSchemaType()) : QStringLiteral("-"));
        // Comes before anything is stored, so a refused registration uses up neither a version
        // number nor an id.
        if (registrationFailure)
            return KafkaResult<Schema>::failure(QStringLiteral("Could not register the schema"), registrationFailure);
        auto& versions = m_subjects[subject];
        const int number = versions.isEmpty() ? 1 : versions.last().number + 1;
        versions.append(
            { number, ++m_lastId, request.getSchema().value_or(QString()), request.getSchemaType(), false });
        // The version just appended is live, so the list cannot be empty here.
        return KafkaResult<Schema>::success(liveOf(subject).last());
    }
    KafkaResult<pt::sr::model::CompatibilityCheckResponse> checkCompatibility(
        const ClusterContext&, const QString& subject, const pt::sr::model::NewSubject&) override
    {
        std::lock_guard lock(m_mutex);
        m_calls << QStringLiteral("check ") + subject;
        return KafkaResult<pt::sr::model::CompatibilityCheckResponse>::success(checkAnswer);
    }
    KafkaResult<bool> deleteEntireSchema(const ClusterContext&, const QString& subject, bool permanent, bool) override
    {
        std::lock_guard lock(m_mutex);
        m_calls << QStringLiteral("delete all ") + subject + (permanent ? QStringLiteral(" hard") : QString());
        // All versions are soft-deleted first, also for a permanent delete. When the permanent
        // step is made to fail, that first step stays in force and the failure says so. An unknown
        // subject has nothing to mark and still succeeds.
        for (auto& version : m_subjects[subject])
            version.deleted = true;
        if (permanent) {
            if (failPermanentDelete)
                return softOnly(QStringLiteral("Could not delete schema permanently; it was soft-deleted"));
            m_subjects.remove(subject);
        }
        return KafkaResult<bool>::success(true);
    }
    KafkaResult<bool> deleteLatestSchema(const ClusterContext&, const QString& subject, bool, bool) override
    {
        std::lock_guard lock(m_mutex);
        m_calls << QStringLiteral("delete latest ") + subject;
        // Refuses each call, without a cause, so a test notices code that takes this way to
        // delete.
        return KafkaResult<bool>::failure(QStringLiteral("not expected"), nullptr);
    }
    KafkaResult<bool> deleteVersionSchema(
        const ClusterContext&, const QString& subject, const QString& version, bool permanent, bool) override
    {
        std::lock_guard lock(m_mutex);
        m_calls << QStringLiteral("delete ") + subject + u' ' + version
                + (permanent ? QStringLiteral(" hard") : QString());
        auto& versions = m_subjects[subject];
        for (qsizetype i = 0; i < versions.size(); ++i) {
            // Versions are matched by their decimal text: "2" finds version 2, while a word such
            // as "latest" matches none and ends in the failure below.
            if (QString::number(versions[i].number) != version)
                continue;
            // Marked before the permanent step, so a refused permanent delete leaves the version
            // soft-deleted: hidden from reads but still listed by allVersions().
            versions[i].deleted = true;
            if (permanent) {
                if (failPermanentDelete)
                    return softOnly(
                        QStringLiteral("Could not delete schema version permanently; version %1 was soft-deleted")
                            .arg(version));
                // The index is not valid for the old entry after this, which is fine because the
                // loop is left right away. The subject stays in the map even when its last version
                // goes, and numbering then starts at 1 again.
                versions.removeAt(i);
            }
            return KafkaResult<bool>::success(true);
        }
        return KafkaResult<bool>::failure(QStringLiteral("Could not delete schema version"),
            std::make_exception_ptr(std::runtime_error("Version not found")));
    }
    KafkaResult<std::optional<Compatibility>> getSchemaRegDefaultCompatLevel(const ClusterContext&) override
    {
        std::lock_guard lock(m_mutex);
        m_calls << QStringLiteral("default");
        if (failDefaultRead)
            return KafkaResult<std::optional<Compatibility>>::failure(
                QStringLiteral("Could not get global compatibility level"),
                std::make_exception_ptr(std::runtime_error("registry down")));
        return KafkaResult<std::optional<Compatibility>>::success(defaultLevel);
    }
    KafkaResult<bool> setSchemaRegDefaultCompatLevel(const ClusterContext&, Compatibility level) override
    {
        std::lock_guard lock(m_mutex);
        m_calls << QStringLiteral("set default ") + pt::sr::model::toString(level);
        // Subjects without a level of their own show the new default from the next read on.
        defaultLevel = level;
        return KafkaResult<bool>::success(true);
    }
    KafkaResult<bool> setSchemaCompatLevel(
        const ClusterContext&, const QString& subject, Compatibility level, bool) override
    {
        std::lock_guard lock(m_mutex);
        m_calls << QStringLiteral("set ") + subject + u' ' + pt::sr::model::toString(level);
        // The level is kept apart from the versions, so it can be set for a subject that has none
        // and stays when the subject is deleted.
        subjectLevels.insert(subject, level);
        return KafkaResult<bool>::success(true);
    }

private:
    // Under the lock.
    QList<Schema> liveOf(const QString& subject) const
    {
        // Takes no lock itself, because the mutex is not recursive and the callers already hold
        // it. Versions keep their ascending order, which lets callers use last() as the latest.
        QList<Schema> result;
        for (const auto& version : m_subjects.value(subject)) {
            if (version.deleted)
                continue;
            Schema schema;
            schema.schemaSubject.subject(subject)
                .version(QString::number(version.number))
                .id(version.id)
                .schema(version.schema);
            schema.schemaSubject.setSchemaType(version.type);
            // The subject's own level wins, otherwise the default applies. When that is unset too,
            // the schema carries no level.
            schema.compatibilityLevel
                = subjectLevels.contains(subject) ? std::optional(subjectLevels.value(subject)) : defaultLevel;
            result << schema;
        }
        return result;
    }
    static KafkaResult<bool> softOnly(const QString& text)
    {
        // The exception type lets a caller tell this half-done delete from one that changed
        // nothing.
        return KafkaResult<bool>::failure(std::make_shared<logic::kafka::SoftDeletedException>(
            text, std::make_exception_ptr(std::runtime_error("permanent delete refused"))));
    }

    // Mutable, so the const reads can lock it too.
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_held = false;
    QMap<QString, QList<Version>> m_subjects;
    QStringList m_calls;
    int m_lastId = 0;
};

} // namespace orvanta::gui::test
