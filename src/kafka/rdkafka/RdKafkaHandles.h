/*
 * Gives librdkafka's C objects scoped ownership through std::unique_ptr, with the destroy function
 * fixed at compile time as a template argument. The deleter holds no state, so the destroy
 * function is part of the pointer's type and need not be passed when one is built. Where a
 * librdkafka call takes ownership, as rd_kafka_new() does with the configuration when it succeeds,
 * the pointer must be released or the object is freed twice. Objects made from a client, such as
 * queues, must go before the client handle, so declare the handle first.
 */
#pragma once

#include <librdkafka/rdkafka.h>
#include <memory>

namespace orvanta::kafka::rdkafka {

// Owning pointers of librdkafka's C objects: each frees its object with the
// library's own destroy function.
template <auto Destroy> struct RdKafkaDeleter
{
    // T is deduced from the pointer, so one deleter also serves const objects such as the
    // metadata.
    template <typename T> void operator()(T* object) const
    {
        // unique_ptr skips its deleter for null anyway; the test covers a direct call.
        if (object)
            Destroy(object);
    }
};

using ConfPtr = std::unique_ptr<rd_kafka_conf_t, RdKafkaDeleter<rd_kafka_conf_destroy>>;
using HandlePtr = std::unique_ptr<rd_kafka_t, RdKafkaDeleter<rd_kafka_destroy>>;
using QueuePtr = std::unique_ptr<rd_kafka_queue_t, RdKafkaDeleter<rd_kafka_queue_destroy>>;
using EventPtr = std::unique_ptr<rd_kafka_event_t, RdKafkaDeleter<rd_kafka_event_destroy>>;
using AdminOptionsPtr = std::unique_ptr<rd_kafka_AdminOptions_t, RdKafkaDeleter<rd_kafka_AdminOptions_destroy>>;
using TopicPartitionListPtr
    = std::unique_ptr<rd_kafka_topic_partition_list_t, RdKafkaDeleter<rd_kafka_topic_partition_list_destroy>>;
using ConfigResourcePtr = std::unique_ptr<rd_kafka_ConfigResource_t, RdKafkaDeleter<rd_kafka_ConfigResource_destroy>>;
using NewTopicPtr = std::unique_ptr<rd_kafka_NewTopic_t, RdKafkaDeleter<rd_kafka_NewTopic_destroy>>;
using NewPartitionsPtr = std::unique_ptr<rd_kafka_NewPartitions_t, RdKafkaDeleter<rd_kafka_NewPartitions_destroy>>;
using DeleteTopicPtr = std::unique_ptr<rd_kafka_DeleteTopic_t, RdKafkaDeleter<rd_kafka_DeleteTopic_destroy>>;
using DeleteRecordsPtr = std::unique_ptr<rd_kafka_DeleteRecords_t, RdKafkaDeleter<rd_kafka_DeleteRecords_destroy>>;
using DeleteGroupPtr = std::unique_ptr<rd_kafka_DeleteGroup_t, RdKafkaDeleter<rd_kafka_DeleteGroup_destroy>>;
using AclBindingFilterPtr = std::unique_ptr<rd_kafka_AclBindingFilter_t, RdKafkaDeleter<rd_kafka_AclBinding_destroy>>;
using ListGroupOffsetsPtr
    = std::unique_ptr<rd_kafka_ListConsumerGroupOffsets_t, RdKafkaDeleter<rd_kafka_ListConsumerGroupOffsets_destroy>>;
using AlterGroupOffsetsPtr
    = std::unique_ptr<rd_kafka_AlterConsumerGroupOffsets_t, RdKafkaDeleter<rd_kafka_AlterConsumerGroupOffsets_destroy>>;
using ErrorPtr = std::unique_ptr<rd_kafka_error_t, RdKafkaDeleter<rd_kafka_error_destroy>>;
using MetadataPtr = std::unique_ptr<const rd_kafka_metadata_t, RdKafkaDeleter<rd_kafka_metadata_destroy>>;

} // namespace orvanta::kafka::rdkafka
