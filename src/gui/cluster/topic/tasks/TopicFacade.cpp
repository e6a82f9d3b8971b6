/*
 * Decides which object serves the topic browser's calls: an override shared by the whole process
 * when one is set, otherwise a thin adaptor around the Kafka service of the given core services.
 * The adaptor forwards each call with its arguments and hands back the service's result untouched,
 * so failures reach the caller just as the service reports them. The override is read afresh on
 * each lookup, while adaptors are kept per thread and rebuilt when the service pointer changes.
 */
#include "gui/cluster/topic/tasks/TopicFacade.h"

#include "logic/injector/CoreServices.h"
#include "logic/kafka/KafkaWrapperService.h"

#include <atomic>
#include <stdexcept>

namespace orvanta::gui::cluster::topic::tasks {

namespace {

// Atomic because it can be set on one thread while workers look it up on others. The pointer is
// borrowed: nothing here deletes the object, so whoever sets it keeps it alive for as long as
// callers may use it.
std::atomic<TopicFacade*> g_override { nullptr };

class WrapperFacade final : public TopicFacade
{
public:
    explicit WrapperFacade(logic::kafka::KafkaWrapperService& facade)
        : m_facade(facade)
    {
    }
    Result<QList<pt::model::InternalTopic>> getTopics(const ClusterContext& cluster, bool updateState) override
    {
        return m_facade.getTopics(cluster, updateState);
    }
    Result<pt::model::InternalTopic> getTopic(const ClusterContext& cluster, const QString& name) override
    {
        return m_facade.getTopic(cluster, name);
    }
    Result<QList<pt::model::kafka::ConfigEntry>> getTopicConfig(const ClusterContext& cluster,
        const QString& name) override
    {
        return m_facade.getTopicConfig(cluster, name);
    }
    Result<pt::model::InternalTopic> createTopic(const ClusterContext& cluster,
        const pt::model::TopicCreationDTO& request) override
    {
        return m_facade.createTopic(cluster, request);
    }
    Result<pt::model::InternalTopic> updateTopic(const ClusterContext& cluster, const QString& name,
        const pt::model::TopicUpdateDTO& request) override
    {
        return m_facade.updateTopic(cluster, name, request);
    }
    Result<pt::model::PartitionsIncreaseResponseDTO> updateTopicChangePartitions(const ClusterContext& cluster,
        const QString& name, const pt::model::PartitionsIncreaseDTO& request) override
    {
        return m_facade.updateTopicChangePartitions(cluster, name, request);
    }
    Result<pt::model::ReplicationFactorChangeResponseDTO> updateTopicChangeReplicationFactor(
        const ClusterContext& cluster, const QString& name, const pt::model::ReplicationFactorChangeDTO& request) override
    {
        return m_facade.updateTopicChangeReplicationFactor(cluster, name, request);
    }
    Result<bool> clearTopic(const ClusterContext& cluster, const QString& name) override
    {
        return m_facade.clearTopic(cluster, name);
    }
    Result<bool> deleteTopic(const ClusterContext& cluster, const QString& name) override
    {
        return m_facade.deleteTopic(cluster, name);
    }
    Result<pt::model::InternalTopic> recreateTopic(const ClusterContext& cluster, const QString& name) override
    {
        return m_facade.recreateTopic(cluster, name);
    }

private:
    // Not owned; the service has to outlive the adaptor.
    logic::kafka::KafkaWrapperService& m_facade;
};

} // namespace

// Without an override the reference belongs to the calling thread: it holds until that thread ends
// or asks again with core services that have another Kafka service. Look it up on the thread that
// does the work.
TopicFacade& TopicFacade::of(const logic::injector::CoreServices& core)
{
    // Loaded once, so the pointer tested is the pointer returned even if setOverride() runs in
    // between. An override wins before the core services are read, so they need no Kafka service
    // then.
    if (TopicFacade* facade = g_override.load()) {
        return *facade;
    }
    auto* wrapper = core.getKafkaWrapperService();
    if (wrapper == nullptr) {
        throw std::logic_error("The topic browser needs the Kafka facade");
    }
    // One adaptor per facade object; the facade lives for the whole run.
    thread_local logic::kafka::KafkaWrapperService* last = nullptr;
    thread_local std::unique_ptr<WrapperFacade> adaptor;
    // Compared by address: lookups with services A, A, B on one thread build two adaptors. The
    // pointer is noted after the adaptor exists, so if building it throws, the next call tries
    // again.
    if (last != wrapper) {
        adaptor = std::make_unique<WrapperFacade>(*wrapper);
        last = wrapper;
    }
    return *adaptor;
}

void TopicFacade::setOverride(TopicFacade* facade)
{
    g_override.store(facade);
}

} // namespace orvanta::gui::cluster::topic::tasks
