/*
 * Reads and changes Schema Registry subjects on behalf of a cluster, using the client that
 * clientOf takes from the cluster context. A subject read joins two things, the schema version and
 * the compatibility level in force, the latter falling back from the subject to the global
 * setting. Reads of a full subject and registrations translate certain HTTP statuses into the
 * application's exceptions; the plain pass-through calls let HttpStatusException reach the caller.
 * Reading many subjects spreads the work over threads while keeping input order in the result.
 */
#include "pt/service/SchemaRegistryService.h"

#include "model/cluster/ClusterContext.h"
#include "model/exception/SchemaCompatibilityException.h"
#include "model/exception/SchemaNotFoundException.h"
#include "model/exception/ValidationException.h"
#include "pt/sr/api/HttpStatusException.h"
#include "pt/sr/api/KafkaSrClientApi.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace orvanta::pt::service {

namespace {

using sr::api::HttpStatusException;
using sr::api::KafkaSrClientApi;
using sr::model::Compatibility;

constexpr int kNotFound = 404;
constexpr int kConflict = 409;
constexpr int kUnprocessable = 422;

// Turns a missing client into a ValidationException that names the cluster, so the methods below
// can use the reference without a null check.
KafkaSrClientApi& clientOf(const ::orvanta::model::cluster::ClusterContext& context)
{
    const auto& client = context.getSchemaRegistryClient();
    if (!client)
        throw exception::ValidationException(QStringLiteral("No Schema Registry is configured for cluster %1")
                                                 .arg(context.getClusterProperties().getName()));
    return *client;
}

[[noreturn]] void schemaNotFound()
{
    throw exception::SchemaNotFoundException(QStringLiteral("Schema not found"));
}

// The failures a registration turns into its own.
template <typename Call> auto mapRegistrationErrors(Call&& call)
{
    try {
        return call();
    } catch (const HttpStatusException& e) {
        if (e.status() == kConflict)
            throw exception::SchemaCompatibilityException(
                QStringLiteral("Schema being registered is incompatible with an earlier schema"));
        if (e.status() == kUnprocessable) {
            // The registry's own message, else the body; either bounded, as an
            // answer of any size may come.
            const QString detail = e.body().isEmpty() ? QString::fromUtf8(e.what()) : e.detail();
            throw exception::ValidationException(QStringLiteral("Invalid schema. Error from registry: ") + detail);
        }
        throw;
    }
}

} // namespace

QStringList SchemaRegistryService::getAllSubjectNames(const ClusterContext& context) const
{
    return clientOf(context).getAllSubjectNames(std::nullopt, false);
}

QList<SchemaRegistryService::SubjectWithCompatibilityLevel> SchemaRegistryService::getAllLatestVersionSchemas(
    const ClusterContext& context, const QStringList& subjects, const SubjectsRead& read) const
{
    const qsizetype count = subjects.size();
    // Never more workers than subjects: with a limit of 8 and 3 subjects, 3 are used. An empty
    // list gives 0 and takes the sequential branch, which returns an empty result without touching
    // the client.
    const int workers = int(std::min<qsizetype>(subjectReadsAtOnce(), count));
    if (workers <= 1) {
        QList<SubjectWithCompatibilityLevel> result;
        result.reserve(count);
        for (const QString& subject : subjects) {
            result.append(getSchemaSubject(context, subject, QStringLiteral("latest")));
            if (read)
                read({ result.last() });
        }
        return result;
    }
    // Called for its check alone: a cluster without a registry fails here, before any thread is
    // started.
    clientOf(context);

    // Subjects are taken in input order, so when one fails every earlier one
    // has been taken too: the earliest failure is the one a one-by-one read meets.
    std::vector<std::optional<SubjectWithCompatibilityLevel>> answers(static_cast<std::size_t>(count));
    std::atomic<qsizetype> next { 0 };
    std::atomic<bool> failed { false };
    std::mutex failureLock;
    // Starts one past the last index, so the first failure always compares as smaller.
    qsizetype failedAt = count;
    std::exception_ptr failure;
    // The answers before this index have been handed to `read`.
    std::mutex readLock;
    // Passes on the longest unbroken run of finished answers. If 1 and 2 finish before 0, nothing
    // is passed; once 0 is stored, all three go out in one call and handedOn becomes 3. Answers
    // are copied, because the final result still needs them. The lock is held during read, so its
    // calls never overlap and arrive in input order, though possibly on a helper thread.
    qsizetype handedOn = 0;
    auto handOn = [&] {
        std::lock_guard guard(readLock);
        QList<SubjectWithCompatibilityLevel> run;
        while (handedOn < count && answers[std::size_t(handedOn)])
            run.append(*answers[std::size_t(handedOn++)]);
        if (!run.isEmpty())
            read(run);
    };
    auto work = [&] {
        // The flag merely stops workers from taking more subjects, so relaxed ordering is enough;
        // the failure itself is guarded by failureLock. A subject already taken is still read to
        // its end.
        while (!failed.load(std::memory_order_relaxed)) {
            // Each index goes to one worker. Past the end, every worker may raise the counter once
            // more, which does no harm.
            const qsizetype index = next.fetch_add(1);
            if (index >= count)
                return;
            try {
                auto answer = getSchemaSubject(context, subjects.at(index), QStringLiteral("latest"));
                if (read) {
                    // With a callback, handOn on another thread may be testing this slot, so the
                    // write needs the same lock. Without one, no other thread looks at the slot
                    // until the workers have been joined.
                    std::lock_guard guard(readLock);
                    answers[std::size_t(index)] = std::move(answer);
                } else {
                    answers[std::size_t(index)] = std::move(answer);
                }
            } catch (...) {
                std::lock_guard guard(failureLock);
                // Failures can arrive out of order. If 5 fails first and 3, already under way,
                // fails later, 3 replaces 5 and is the one rethrown.
                if (index < failedAt) {
                    failedAt = index;
                    failure = std::current_exception();
                }
                failed.store(true);
                continue;
            }
            if (read && !failed.load())
                handOn();
        }
    };
    {
        // The calling thread does one share itself, so one helper fewer is started. The closing
        // brace destroys the jthreads, which joins them; the code after it can read answers and
        // failure without a lock.
        std::vector<std::jthread> helpers;
        helpers.reserve(std::size_t(workers - 1));
        for (int i = 1; i < workers; ++i)
            helpers.emplace_back(work);
        work();
    }
    if (failure)
        std::rethrow_exception(failure);
    QList<SubjectWithCompatibilityLevel> result;
    result.reserve(count);
    // Without a failure the workers stop only when the indexes run out, so each slot is filled and
    // can be dereferenced.
    for (auto& answer : answers)
        result.append(std::move(*answer));
    return result;
}

QList<std::int32_t> SchemaRegistryService::getSubjectVersions(
    const ClusterContext& context, const QString& subject) const
{
    return clientOf(context).getSubjectVersions(subject);
}

// Versions are read one after another, and the first failure ends the whole call. Each can take
// three requests, for the schema, the subject's level and the global level, so 10 versions may
// cost 31 with the initial listing.
QList<SchemaRegistryService::SubjectWithCompatibilityLevel> SchemaRegistryService::getAllVersionsBySubject(
    const ClusterContext& context, const QString& subject) const
{
    QList<SubjectWithCompatibilityLevel> result;
    for (const std::int32_t version : getSubjectVersions(context, subject))
        result.append(getSchemaSubjectByVersion(context, subject, version));
    return result;
}

SchemaRegistryService::SubjectWithCompatibilityLevel SchemaRegistryService::getSchemaSubjectByVersion(
    const ClusterContext& context, const QString& subject, std::int32_t version) const
{
    return getSchemaSubject(context, subject, QString::number(version));
}

// The version is a number in text form or "latest". A 404 becomes SchemaNotFoundException; other
// statuses pass through.
SchemaRegistryService::SubjectWithCompatibilityLevel SchemaRegistryService::getSchemaSubject(
    const ClusterContext& context, const QString& subject, const QString& version) const
{
    SubjectWithCompatibilityLevel result;
    try {
        result.schemaSubject = clientOf(context).getSubjectVersion(subject, version, false);
        // The registry leaves the type out of an Avro schema's answer.
        if (!result.schemaSubject.getSchemaType())
            result.schemaSubject.setSchemaType(sr::model::SchemaType::AVRO);
    } catch (const HttpStatusException& e) {
        if (e.status() == kNotFound)
            schemaNotFound();
        throw;
    }
    // A 404 for the subject's own level has already become nullopt further down, so one caught
    // here comes from the global level.
    try {
        result.compatibilityLevel = getSchemaCompatibilityInfoOrGlobal(context, subject);
    } catch (const HttpStatusException& e) {
        if (e.status() == kNotFound)
            schemaNotFound();
        throw;
    }
    return result;
}

std::optional<Compatibility> SchemaRegistryService::getSchemaCompatibilityLevel(
    const ClusterContext& context, const QString& subject) const
{
    try {
        return clientOf(context).getSubjectCompatibilityLevel(subject, true).getCompatibilityLevel();
    } catch (const HttpStatusException& e) {
        // the subject has no level of its own (and the registry does not fall back)
        if (e.status() == kNotFound)
            return std::nullopt;
        throw;
    }
}

std::optional<Compatibility> SchemaRegistryService::getGlobalSchemaCompatibilityLevel(
    const ClusterContext& context) const
{
    return clientOf(context).getGlobalCompatibilityLevel().getCompatibilityLevel();
}

// The global level is requested only when the subject yields none, which saves a request for
// subjects with their own setting.
std::optional<Compatibility> SchemaRegistryService::getSchemaCompatibilityInfoOrGlobal(
    const ClusterContext& context, const QString& subject) const
{
    if (const auto level = getSchemaCompatibilityLevel(context, subject))
        return level;
    return getGlobalSchemaCompatibilityLevel(context);
}

SchemaRegistryService::SubjectWithCompatibilityLevel SchemaRegistryService::registerNewSchema(
    const ClusterContext& context, const QString& subject, const sr::model::NewSubject& newSchema) const
{
    // The registration's own answer is not used; the returned subject comes from a second read.
    // That read sits inside the wrapper too, so its 409 and 422 would be translated in the same
    // way.
    return mapRegistrationErrors([&] {
        clientOf(context).registerNewSchema(subject, newSchema);
        return getSchemaSubject(context, subject, QStringLiteral("latest"));
    });
}

sr::model::CompatibilityCheckResponse SchemaRegistryService::checksSchemaCompatibility(
    const ClusterContext& context, const QString& subject, const sr::model::NewSubject& newSchema) const
{
    // The candidate is compared with the latest version alone, so a positive answer says nothing
    // about older ones.
    return clientOf(context).checkSchemaCompatibility(subject, QStringLiteral("latest"), true, newSchema);
}

void SchemaRegistryService::deleteSchemaSubject(
    const ClusterContext& context, const QString& subject, const QString& version, bool permanent) const
{
    // The registry expects a soft delete before a permanent one. The flag is passed on as given,
    // and no soft delete is made here first.
    clientOf(context).deleteSubjectVersion(subject, version, permanent);
}

void SchemaRegistryService::deleteSchemaSubjectEntirely(
    const ClusterContext& context, const QString& subject, bool permanent) const
{
    clientOf(context).deleteAllSubjectVersions(subject, permanent);
}

sr::model::CompatibilityLevelChange SchemaRegistryService::updateGlobalSchemaCompatibility(
    const ClusterContext& context, Compatibility level) const
{
    return clientOf(context).updateGlobalCompatibilityLevel(sr::model::CompatibilityLevelChange().compatibility(level));
}

sr::model::CompatibilityLevelChange SchemaRegistryService::updateSchemaCompatibility(
    const ClusterContext& context, const QString& subject, Compatibility level) const
{
    // Once set, this level is found first by getSchemaCompatibilityInfoOrGlobal, so later changes
    // to the global level no longer show for the subject.
    return clientOf(context).updateSubjectCompatibilityLevel(
        subject, sr::model::CompatibilityLevelChange().compatibility(level));
}

} // namespace orvanta::pt::service
