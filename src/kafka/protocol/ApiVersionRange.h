#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>

namespace orvanta::kafka::protocol {

struct ApiVersionRange
{
    qint16 minVersion = 0;
    qint16 maxVersion = -1;

    friend bool operator==(const ApiVersionRange&, const ApiVersionRange&) = default;
};

// What one broker answered to ApiVersions: its version range per API key and
// its feature levels (supported ranges and finalized levels, e.g. "metadata.version").
struct BrokerApiVersions
{
    int brokerId = -1;
    QMap<qint16, ApiVersionRange> apis;
    QMap<QString, ApiVersionRange> supportedFeatures;
    QMap<QString, qint16> finalizedFeatures;
    qint64 finalizedFeaturesEpoch = -1;

    friend bool operator==(const BrokerApiVersions&, const BrokerApiVersions&) = default;
};

} // namespace orvanta::kafka::protocol
