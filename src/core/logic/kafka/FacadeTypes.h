#pragma once

// Forward declarations shared by the per-area facade interfaces, so that a
// panel including its facade does not pull in every transfer object.

#include "logic/kafka/KafkaResult.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <optional>
#include <utility>

namespace orvanta::model::cluster {
class ClusterContext;
}
namespace orvanta::pt::model {
class CreateTopicMessageDTO;
class InternalClusterState;
class InternalConsumerGroup;
class InternalTopic;
class InternalTopicConsumerGroup;
class PartitionsIncreaseDTO;
class PartitionsIncreaseResponseDTO;
class ReplicationFactorChangeDTO;
class ReplicationFactorChangeResponseDTO;
class SerdeDescriptionDTO;
class Statistics;
class TopicCreationDTO;
class TopicUpdateDTO;
} // namespace orvanta::pt::model
namespace orvanta::pt::model::kafka {
struct ConfigEntry;
}
namespace orvanta::pt::service {
struct RecordMetadata;
}
namespace orvanta::pt::sr::model {
enum class Compatibility;
class CompatibilityCheckResponse;
class NewSubject;
struct SubjectWithCompatibilityLevel;
} // namespace orvanta::pt::sr::model
namespace orvanta::logic::state {
struct BrokerWithDiskUsage;
}
namespace orvanta::logic::kafka {
class SeekOptions;
}
namespace orvanta::logic::kafka::util {
class MessagesResult;
}
