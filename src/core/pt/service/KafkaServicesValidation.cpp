/*
 * Checks whether a cluster's Kafka and Schema Registry settings work by trying them, and reports
 * the outcome as a DTO instead of an exception. The Kafka check tests the form of the address
 * list, builds a short-lived admin client from the validation properties and asks it for metadata.
 * The registry check gets a client from the supplier and makes one request. Failures in both go
 * through rootCauseText, which reduces an exception chain to one line for the log and the user.
 * The time-out is the state shared by the whole process.
 */
#include "pt/service/KafkaServicesValidation.h"

#include "common/exception/CausedException.h"
#include "common/logging/Logger.h"
#include "kafka/rdkafka/Futures.h"
#include "kafka/rdkafka/KafkaAdminHandle.h"
#include "kafka/rdkafka/KafkaException.h"
#include "model/cluster/ClusterProperties.h"
#include "model/exception/CustomBaseException.h"
#include "pt/sr/api/KafkaSrClientApi.h"
#include "pt/util/SslPropertiesUtil.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <atomic>
#include <cxxabi.h>

namespace orvanta::pt::service {

using orvanta::kafka::rdkafka::Futures;
using orvanta::kafka::rdkafka::KafkaAdminHandle;
using orvanta::kafka::rdkafka::KafkaClientConfig;
using orvanta::kafka::rdkafka::KafkaException;
using Result = model::ApplicationPropertyValidationDTO;

namespace {

// Atomic because setTimeout may run while another thread builds validation properties.
std::atomic<long> timeoutMs { KafkaServicesValidation::DefaultTimeoutMs };

Result success()
{
    Result result;
    result.setError(false);
    return result;
}

Result failure(const QString& message)
{
    Result result;
    result.setError(true);
    result.setErrorMessage(message);
    return result;
}

// Exceptions that carry their own type name are asked for it; for others the C++ name is demangled
// and cut after the last "::", so std::runtime_error becomes "runtime_error".
QString shortTypeName(const std::exception& error)
{
    if (const auto* kafka = dynamic_cast<const KafkaException*>(&error))
        return kafka->typeName();
    if (const auto* caused = dynamic_cast<const common::exception::CausedException*>(&error))
        return caused->typeName();
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status);
    QString name = QString::fromUtf8(status == 0 && demangled ? demangled : typeid(error).name());
    // __cxa_demangle allocates its result with malloc, so it must be released with free, and only
    // after the text was copied into name. On failure the pointer is null, which free accepts.
    std::free(demangled);
    return name.section(QStringLiteral("::"), -1);
}

// Looks for a cause in the project's own exception types first, then in std::nested_exception.
// Null means that the error is itself the root.
std::exception_ptr causeOf(const std::exception& error)
{
    if (const auto* caused = dynamic_cast<const common::exception::CausedException*>(&error))
        return caused->cause();
    if (const auto* custom = dynamic_cast<const exception::CustomBaseException*>(&error))
        return custom->cause();
    if (const auto* nested = dynamic_cast<const std::nested_exception*>(&error))
        return nested->nested_ptr();
    return nullptr;
}

QString messageOf(const std::exception& error)
{
    if (const auto* kafka = dynamic_cast<const KafkaException*>(&error))
        return kafka->message();
    if (const auto* caused = dynamic_cast<const common::exception::CausedException*>(&error))
        return caused->message();
    if (const auto* custom = dynamic_cast<const exception::CustomBaseException*>(&error))
        return custom->message();
    return QString::fromUtf8(error.what());
}

} // namespace

// Follows the causes down to the innermost exception and returns "type: message". A runtime_error
// "refused" wrapped in two other exceptions gives "runtime_error: refused". A null pointer, or a
// thrown object that is no std::exception, gives the bare "Exception: ".
QString KafkaServicesValidation::rootCauseText(std::exception_ptr failure)
{
    // The limit ends the walk if causes form a loop; a chain of more than 32 exceptions also ends
    // in the bare text below.
    for (int depth = 0; failure && depth < 32; ++depth) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            if (std::exception_ptr cause = causeOf(error)) {
                failure = cause;
                continue;
            }
            return shortTypeName(error) + QStringLiteral(": ") + messageOf(error);
        } catch (...) {
            return QStringLiteral("Exception: ");
        }
    }
    return QStringLiteral("Exception: ");
}

// Checks the form only; no name is resolved and no connection is made. Empty parts are skipped, so
// "a:9092,,b:9092" passes, while a part made of blanks next to a valid one is rejected as an
// invalid url.
void KafkaServicesValidation::checkBootstrapServers(const QString& bootstrapServers)
{
    const QStringList servers = bootstrapServers.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (servers.isEmpty() || bootstrapServers.trimmed().isEmpty())
        throw KafkaException(
            RD_KAFKA_RESP_ERR__INVALID_ARG, QStringLiteral("No resolvable bootstrap urls given in bootstrap.servers"));
    // Accepts an IPv6 address in brackets, or a host name or IPv4 address, followed by a port.
    // "[::1]:9092" matches; "::1:9092" does not.
    static const QRegularExpression address(QStringLiteral("^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9._-]+):([0-9]{1,5})$"));
    for (const QString& raw : servers) {
        const QString server = raw.trimmed();
        const QRegularExpressionMatch match = address.match(server);
        const int port = match.hasMatch() ? match.captured(2).toInt() : 0;
        // Five digits can exceed the port range: "host:70000" matches the pattern and is refused
        // here, as is port 0.
        if (!match.hasMatch() || port < 1 || port > 65535)
            throw KafkaException(
                RD_KAFKA_RESP_ERR__INVALID_ARG, QStringLiteral("Invalid url in bootstrap.servers: %1").arg(server));
    }
}

// Affects validations whose properties are built afterwards; a client that already exists keeps
// its value.
void KafkaServicesValidation::setTimeout(std::chrono::milliseconds timeout)
{
    timeoutMs.store(long(timeout.count()));
}

QMap<QString, QString> KafkaServicesValidation::validationProperties(
    const QString& bootstrapServers, const ::orvanta::model::cluster::ClusterProperties& cluster)
{
    QMap<QString, QString> properties;
    // The security properties go in first, since insert replaces an existing key: the entries
    // below win over any of the same name.
    util::SslPropertiesUtil::addKafkaSecurityProperties(cluster, properties);
    properties.insert(QStringLiteral("bootstrap.servers"), bootstrapServers);
    properties.insert(QStringLiteral("retries"), QStringLiteral("1"));
    // Loaded once, so both time-outs get the same value even if setTimeout runs in between.
    const QString timeout = QString::number(timeoutMs.load());
    properties.insert(QStringLiteral("request.timeout.ms"), timeout);
    properties.insert(QStringLiteral("default.api.timeout.ms"), timeout);
    properties.insert(QStringLiteral("client.id"),
        QStringLiteral("orvanta-client-validation-") + QString::number(QDateTime::currentMSecsSinceEpoch()));
    return properties;
}

QFuture<Result> KafkaServicesValidation::validateClusterConnection(
    const QString& bootstrapServers, const ::orvanta::model::cluster::ClusterProperties& cluster) const
{
    std::shared_ptr<KafkaAdminHandle> handle;
    try {
        // Runs before the client is created, so a malformed address gives a direct message and no
        // handle has to be closed.
        checkBootstrapServers(bootstrapServers);
        handle = std::make_shared<KafkaAdminHandle>(
            KafkaClientConfig::fromJavaProperties(validationProperties(bootstrapServers, cluster)));
    } catch (...) {
        const QString cause = rootCauseText(std::current_exception());
        log()->error("Error creating admin client during validation: {}", cause);
        return Futures::ready(failure(QStringLiteral("Error while creating client: ") + cause));
    }
    // The topic listing: the names are not used.
    QFuture<bool> listing = KafkaAdminHandle::run([handle] {
        handle->metadata(true);
        return true;
    });
    // recover turns a failed listing into an ordinary result. The closing step below therefore
    // runs after success and failure alike.
    QFuture<Result> result
        = Futures::recover(Futures::map(listing, [](bool) { return success(); }), [](std::exception_ptr error) {
              const QString cause = rootCauseText(error);
              log()->error("Error connecting to cluster: {}", cause);
              return failure(QStringLiteral("Error connecting to cluster: ") + cause);
          });
    // The captured pointer keeps the handle alive until the listing is over, and the inner lambda
    // then holds it until close() has returned.
    return Futures::map(result, [handle](const Result& outcome) {
        // The answer goes out at once: a metadata request given up on after a
        // fatal error may hold the close until its own time-out.
        orvanta::kafka::rdkafka::KafkaExecutors::blocking()->start([handle] { handle->close(); });
        return outcome;
    });
}

// Works in the calling thread: the supplier and the request have both finished when the ready
// future is returned. An empty supplier is treated like one that returns null.
QFuture<Result> KafkaServicesValidation::validateSchemaRegistry(
    const std::function<std::shared_ptr<sr::api::KafkaSrClientApi>()>& clientSupplier) const
{
    try {
        std::shared_ptr<sr::api::KafkaSrClientApi> client = clientSupplier ? clientSupplier() : nullptr;
        // Thrown to reach the catch below, so the user sees "Error creating Schema Registry
        // client: runtime_error: The Schema Registry is not switched on for this cluster".
        if (!client)
            throw std::runtime_error("The Schema Registry is not switched on for this cluster");
        // The level itself is not used; the request counts as passed when it does not throw.
        client->getGlobalCompatibilityLevel();
        return Futures::ready(success());
    } catch (...) {
        const QString cause = rootCauseText(std::current_exception());
        log()->error("Error creating Schema Registry client: {}", cause);
        return Futures::ready(failure(QStringLiteral("Error creating Schema Registry client: ") + cause));
    }
}

} // namespace orvanta::pt::service
