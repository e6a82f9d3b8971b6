#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model::kafka {

// A broker of a cluster as the Kafka client describes it. Two nodes are the
// same broker when id, host, port and rack are equal.
struct Node
{
    int id = -1;
    QString host;
    int port = 0;
    std::optional<QString> rack;

    int getId() const { return id; }
    QString idString() const { return QString::number(id); }

    friend bool operator==(const Node&, const Node&) = default;
    // "host:port (id: 1 rack: null)", as the Kafka client writes it.
    QString toString() const
    {
        return QStringLiteral("%1:%2 (id: %3 rack: %4)")
            .arg(host)
            .arg(port)
            .arg(id)
            .arg(rack.value_or(QStringLiteral("null")));
    }
};

inline size_t qHash(const Node& node, size_t seed = 0)
{
    return qHashMulti(seed, node.id, node.host, node.port, node.rack.value_or(QString()));
}

} // namespace orvanta::pt::model::kafka
