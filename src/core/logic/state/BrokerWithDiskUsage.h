#pragma once

#include "model/dto/BrokerDiskUsageDTO.h"
#include "model/dto/BrokersLogdirsDTO.h"
#include "model/dto/InternalBroker.h"
#include "model/dto/InternalBrokerConfig.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace orvanta::logic::state {

// One row of the brokers panel.
struct BrokerWithDiskUsage
{
    pt::model::InternalBroker broker;
    pt::model::BrokerDiskUsageDTO diskUsageDTO;
    QList<pt::model::InternalBrokerConfig> brokerConfig;
    QList<pt::model::BrokersLogdirsDTO> logDirs;
    // Why the broker's log directories could not be read (then logDirs is
    // empty); absent when they were read, an empty answer included.
    std::optional<QString> logDirsError;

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
        return QStringLiteral(
            "BrokerWithDiskUsage[broker=%1, diskUsageDTO=%2, brokerConfig=%3, logDirs=%4, logDirsError=%5]")
            .arg(broker.toString(), diskUsageDTO.toString(), listText(brokerConfig), listText(logDirs),
                logDirsError.value_or(QStringLiteral("null")));
    }
};

} // namespace orvanta::logic::state
