/*
 * Defines the states of a consumer group and turns each into the mixed-case text that Kafka uses,
 * for example PREPARING_REBALANCE into "PreparingRebalance".
 */
#pragma once

#include <QtCore/QString>

namespace orvanta::pt::model::kafka {

enum class ConsumerGroupState { UNKNOWN, PREPARING_REBALANCE, COMPLETING_REBALANCE, STABLE, DEAD, EMPTY };

// "Stable", "Empty", ... as the Kafka client writes the state.
inline QString toString(ConsumerGroupState state)
{
    switch (state) {
    case ConsumerGroupState::PREPARING_REBALANCE:
        return QStringLiteral("PreparingRebalance");
    case ConsumerGroupState::COMPLETING_REBALANCE:
        return QStringLiteral("CompletingRebalance");
    case ConsumerGroupState::STABLE:
        return QStringLiteral("Stable");
    case ConsumerGroupState::DEAD:
        return QStringLiteral("Dead");
    case ConsumerGroupState::EMPTY:
        return QStringLiteral("Empty");
    // UNKNOWN shares the final return with any value outside the enum. As there is no default
    // label, the compiler can warn when a new state has no case.
    case ConsumerGroupState::UNKNOWN:
        break;
    }
    return QStringLiteral("Unknown");
}

} // namespace orvanta::pt::model::kafka
