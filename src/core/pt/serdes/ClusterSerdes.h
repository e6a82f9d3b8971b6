#pragma once

#include "pt/serdes/SerdeInstance.h"

#include <QtCore/QList>
#include <functional>
#include <memory>
#include <optional>

namespace orvanta::pt::serdes {

using SerdeInstancePtr = std::shared_ptr<const SerdeInstance>;

// The serde set of one connected cluster: registered instances in registration
// order, the cluster's defaults and the fallback. Immutable once made.
class ClusterSerdes
{
public:
    ClusterSerdes(QList<SerdeInstancePtr> serdes, SerdeInstancePtr defaultKeySerde, SerdeInstancePtr defaultValueSerde,
        SerdeInstancePtr fallbackSerde);

    // The registered instance with exactly that name; the fallback is never found.
    SerdeInstancePtr serdeForName(const QString& name) const;
    const QList<SerdeInstancePtr>& all() const { return m_serdes; }
    const SerdeInstancePtr& defaultKeySerde() const { return m_defaultKeySerde; }
    const SerdeInstancePtr& defaultValueSerde() const { return m_defaultValueSerde; }
    const SerdeInstancePtr& fallbackSerde() const { return m_fallbackSerde; }

    // The serde that should decode a topic's keys or values when none was chosen.
    SerdeInstancePtr suggestSerdeForDeserialize(const QString& topic, api::Serde::Target target) const;
    SerdeInstancePtr findSerdeByPatternsOrDefault(
        const QString& topic, api::Serde::Target target, const std::function<bool(const SerdeInstance&)>& test) const;

    // Closes every registered instance; the fallback is not closed.
    void close() const;

private:
    QList<SerdeInstancePtr> m_serdes;
    SerdeInstancePtr m_defaultKeySerde;
    SerdeInstancePtr m_defaultValueSerde;
    SerdeInstancePtr m_fallbackSerde;
};

} // namespace orvanta::pt::serdes
