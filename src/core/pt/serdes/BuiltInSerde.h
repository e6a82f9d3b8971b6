#pragma once

#include "pt/serdes/SerdeSettings.h"
#include "pt/serdes/api/Serde.h"

#include <QtCore/QVariant>

namespace orvanta::pt::serdes {

// A serde of the system, which configures itself from a cluster definition.
class BuiltInSerde : public api::Serde
{
public:
    virtual void autoConfigure(
        const SerdeClusterSettings& cluster, const SerdeKafkaSettings& kafka, const SerdeProxySettings& proxy)
    {
        (void)cluster;
        (void)kafka;
        (void)proxy;
    }
    virtual bool canBeAutoConfigured(const SerdeClusterSettings& cluster, const SerdeKafkaSettings& kafka)
    {
        (void)cluster;
        (void)kafka;
        return true;
    }
    virtual void configure(const QVariantMap& properties) { (void)properties; }
};

} // namespace orvanta::pt::serdes
