/*
 * Declares the HTTP implementation of the registry interface, a thin layer that holds one
 * RestTransport and no other state. Each override maps to one path and method, and leaves
 * addresses, credentials, time-outs and retries to the transport. Callers can therefore work
 * against KafkaSrClientApi alone.
 */
#pragma once

#include "pt/sr/api/KafkaSrClientApi.h"
#include "pt/sr/api/RestTransport.h"

namespace orvanta::pt::sr::api {

// KafkaSrClientApi over HTTP: each call is one request of the registry's REST
// API (plus the transport's retry and fail-over), with JSON bodies.
class KafkaSrRestClient : public KafkaSrClientApi
{
public:
    // Takes the settings by value and moves them into the transport; they cannot be changed
    // through this class afterwards.
    explicit KafkaSrRestClient(SrClientSettings settings);

    model::CompatibilityConfig getGlobalCompatibilityLevel() override;
    model::CompatibilityLevelChange updateGlobalCompatibilityLevel(
        const model::CompatibilityLevelChange& body) override;
    model::CompatibilityConfig getSubjectCompatibilityLevel(
        const QString& subject, std::optional<bool> defaultToGlobal) override;
    model::CompatibilityLevelChange updateSubjectCompatibilityLevel(
        const QString& subject, const model::CompatibilityLevelChange& body) override;
    void deleteSubjectCompatibilityLevel(const QString& subject) override;
    QStringList getAllSubjectNames(const std::optional<QString>& subjectPrefix, std::optional<bool> deleted) override;
    QList<std::int32_t> getSubjectVersions(const QString& subject) override;
    model::SubjectId registerNewSchema(const QString& subject, const model::NewSubject& body) override;
    model::SchemaSubject getSubjectVersion(
        const QString& subject, const QString& version, std::optional<bool> deleted) override;
    void deleteSubjectVersion(const QString& subject, const QString& version, std::optional<bool> permanent) override;
    void deleteAllSubjectVersions(const QString& subject, std::optional<bool> permanent) override;
    model::CompatibilityCheckResponse checkSchemaCompatibility(const QString& subject, const QString& version,
        std::optional<bool> verbose, const model::NewSubject& body) override;
    model::SchemaSubject getSchemaById(std::int32_t id) override;

    // Read access to the transport, which lives as long as this client; the reference must not
    // outlive it.
    const RestTransport& transport() const { return m_transport; }

private:
    // The sole member. Every call goes through its const execute().
    RestTransport m_transport;
};

} // namespace orvanta::pt::sr::api
