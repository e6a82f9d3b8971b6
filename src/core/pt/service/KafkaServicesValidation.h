#pragma once

#include "model/dto/ApplicationPropertyValidationDTO.h"

#include <QtCore/QFuture>
#include <QtCore/QString>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>

namespace orvanta::model::cluster {
class ClusterProperties;
}
namespace orvanta::pt::sr::api {
class KafkaSrClientApi;
}

namespace orvanta::pt::service {

// Connection tests with clients made only for the test; they never fail but
// give a result with the error flag and a message for the user.
class KafkaServicesValidation
{
public:
    QFuture<model::ApplicationPropertyValidationDTO> validateClusterConnection(
        const QString& bootstrapServers, const ::orvanta::model::cluster::ClusterProperties& cluster) const;

    // Reads the registry's global compatibility level on the calling thread.
    QFuture<model::ApplicationPropertyValidationDTO> validateSchemaRegistry(
        const std::function<std::shared_ptr<sr::api::KafkaSrClientApi>()>& clientSupplier) const;

    static constexpr int DefaultTimeoutMs = 5000;
    // The request and API time-out of the connection test, DefaultTimeoutMs
    // until set (tests that tell a prompt answer from a timed-out one set more).
    static void setTimeout(std::chrono::milliseconds timeout);

    // The Java client properties of the test's admin client.
    static QMap<QString, QString> validationProperties(
        const QString& bootstrapServers, const ::orvanta::model::cluster::ClusterProperties& cluster);
    // Checks "host:port[,host:port...]"; throws KafkaException (ConfigException) otherwise.
    static void checkBootstrapServers(const QString& bootstrapServers);
    // The innermost cause: its short type name, ": ", its message.
    static QString rootCauseText(std::exception_ptr failure);
};

} // namespace orvanta::pt::service
