#pragma once

#include <QString>

#include <optional>

namespace orvanta::logic::kafka::protocol {

struct BrokerNode
{
    int id = -1;
    QString host;
    int port = 0;
    std::optional<QString> rack;

    friend bool operator==(const BrokerNode &, const BrokerNode &) = default;
};

} // namespace orvanta::logic::kafka::protocol
