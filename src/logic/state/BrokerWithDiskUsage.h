#pragma once

#include "pt/model/BrokerDiskUsageDTO.h"
#include "pt/model/BrokersLogdirsDTO.h"
#include "pt/model/InternalBroker.h"
#include "pt/model/InternalBrokerConfig.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace orvanta::logic::state {

// One row of the brokers panel.
struct BrokerWithDiskUsage
{
    pt::model::InternalBroker broker;
    pt::model::BrokerDiskUsageDTO diskUsageDTO;
    QList<pt::model::InternalBrokerConfig> brokerConfig;
    QList<pt::model::BrokersLogdirsDTO> logDirs;

    bool operator==(const BrokerWithDiskUsage&) const = default;

    QString toString() const
    {
        auto listText = [](const auto& list) {
            QStringList parts;
            for (const auto& item : list) {
                parts << item.toString();
            }
            return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
        };
        return QStringLiteral("BrokerWithDiskUsage[broker=%1, diskUsageDTO=%2, brokerConfig=%3, logDirs=%4]")
            .arg(broker.toString(), diskUsageDTO.toString(), listText(brokerConfig), listText(logDirs));
    }
};

} // namespace orvanta::logic::state
