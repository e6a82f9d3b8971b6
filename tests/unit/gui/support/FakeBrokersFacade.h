/*
 * Answers broker queries from values that a test puts in beforehand, and turns a non-empty error
 * text into a failed result. Setters and reads share one mutex, so a test can change the answers
 * while workers ask. A broker read can also queue its list for the state store; that write happens
 * only when the application's event loop runs, after the read has returned.
 */
#pragma once

// A brokers facade whose answers the tests set: the figures, the broker list
// (stored into the state store as the real facade does, on the GUI thread),
// or a failure. Counts its calls. Header only.

#include "logic/kafka/BrokersFacade.h"
#include "logic/kafka/KafkaResult.h"
#include "logic/state/BrokerWithDiskUsage.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/dto/InternalClusterState.h"
#include "model/dto/Statistics.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <atomic>
#include <mutex>
#include <stdexcept>

namespace orvanta::tests {

class FakeBrokersFacade : public logic::kafka::BrokersFacade
{
public:
    using ClusterContext = model::cluster::ClusterContext;
    using Broker = logic::state::BrokerWithDiskUsage;
    template <typename T> using Result = logic::kafka::KafkaResult<T>;

    explicit FakeBrokersFacade(logic::state::OrvantaStateManager& store)
        : m_store(store)
    { }

    void setBrokers(const QList<Broker>& brokers)
    {
        std::lock_guard lock(m_mutex);
        m_brokers = brokers;
        // Setting an answer also ends an earlier failure, so a test can go from failing to working
        // with one call.
        m_brokersError.clear();
    }
    void failBrokers(const QString& message)
    {
        std::lock_guard lock(m_mutex);
        // The brokers set before are kept but not handed out. An empty message counts as no
        // failure.
        m_brokersError = message;
    }
    void setClusterState(const pt::model::InternalClusterState& state)
    {
        std::lock_guard lock(m_mutex);
        m_state = state;
        m_stateError.clear();
    }
    void failClusterState(const QString& message)
    {
        std::lock_guard lock(m_mutex);
        m_stateError = message;
    }

    Result<QList<Broker>> getBrokersWithDiskUsage(const ClusterContext& cluster, bool updateState) override
    {
        // Counted before the outcome is known, so failed reads count too.
        ++brokerCalls;
        std::lock_guard lock(m_mutex);
        if (!m_brokersError.isEmpty()) {
            return Result<QList<Broker>>::failure(QStringLiteral("Could not get broker information"),
                std::make_exception_ptr(std::runtime_error(m_brokersError.toStdString())));
        }
        if (updateState) {
            // The list is copied into the queued call, so a later setBrokers does not change what
            // gets stored. The store is held by pointer and must live until the event loop has run
            // the call. A failed read returns earlier and leaves the store alone.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [store = &m_store, cluster, brokers = m_brokers] { store->setClusterBrokers(cluster, brokers); },
                Qt::QueuedConnection);
        }
        return Result<QList<Broker>>::success(m_brokers);
    }

    Result<pt::model::InternalClusterState> getClusterStats(const ClusterContext&) override
    {
        ++statsCalls;
        std::lock_guard lock(m_mutex);
        // Until a state is set the read fails as well, then with an empty cause text.
        if (!m_stateError.isEmpty() || !m_state) {
            return Result<pt::model::InternalClusterState>::failure(QStringLiteral("Could not get broker information"),
                std::make_exception_ptr(std::runtime_error(m_stateError.toStdString())));
        }
        return Result<pt::model::InternalClusterState>::success(*m_state);
    }

    Result<pt::model::Statistics> getStatistics(const ClusterContext&) override
    {
        return Result<pt::model::Statistics>::success(pt::model::Statistics::empty());
    }

    // Atomic, so tests can read the counts without the mutex while workers call.
    std::atomic_int brokerCalls { 0 };
    std::atomic_int statsCalls { 0 };

private:
    logic::state::OrvantaStateManager& m_store;
    std::mutex m_mutex;
    QList<Broker> m_brokers;
    QString m_brokersError;
    std::optional<pt::model::InternalClusterState> m_state;
    QString m_stateError;
};

} // namespace orvanta::tests
