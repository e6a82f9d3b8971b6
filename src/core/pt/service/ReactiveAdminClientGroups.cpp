/*
 * Reads partition offsets and lists, describes, alters and deletes consumer groups. The public
 * offset reads first drop or reject topics with leaderless partitions, then hand the remaining
 * partitions to listOffsetsUnsafe, which queries them in chunks through the protocol client. The
 * group calls are librdkafka requests wrapped in withCoordinatorRetry; their lambdas copy the
 * handle and the arguments, so each attempt can build its request again after the caller has
 * returned. Reads over many groups go through partitionCalls and are merged into one table.
 */
#include "pt/service/ReactiveAdminClientCalls.h"

namespace orvanta::pt::service {

using namespace admincalls;

// ---------------- offsets ----------------

QSet<kafka::TopicPartition> ReactiveAdminClient::filterPartitionsWithLeaderCheck(
    const QList<kafka::TopicDescription>& descriptions, const std::function<bool(const TopicPartition&)>& filter,
    bool failOnMissingLeader)
{
    QSet<TopicPartition> result;
    for (const kafka::TopicDescription& description : descriptions) {
        // Partitions are gathered per topic first, because one without a leader disqualifies its
        // whole topic. With partitions 0, 1 and 2 where 1 has no leader, 0 is kept, then cleared,
        // and 2 is not looked at, so the topic adds nothing. Other topics are unaffected.
        QList<TopicPartition> kept;
        for (const kafka::TopicPartitionInfo& partition : description.partitions) {
            const TopicPartition tp { description.name, partition.partition };
            // The leader is checked before the filter, so a leaderless partition counts even if
            // the filter would have refused it.
            if (!partition.leader) {
                // In strict mode the first leaderless partition ends the whole call, and nothing
                // gathered from earlier topics is returned.
                if (failOnMissingLeader)
                    throw exception::ValidationException(
                        QStringLiteral("Topic partition %1 has no leader").arg(tp.toString()));
                kept.clear();
                break;
            }
            if (filter(tp))
                kept.append(tp);
        }
        for (const TopicPartition& tp : kept)
            result.insert(tp);
    }
    return result;
}

QFuture<QSet<kafka::TopicPartition>> ReactiveAdminClient::filterPartitionsWithLeaderCheck(
    const QList<TopicPartition>& partitions, bool failOnMissingLeader)
{
    // Several partitions of one topic need a single description, so each name is collected once,
    // in order of first appearance.
    QList<QString> topics;
    for (const TopicPartition& tp : partitions) {
        if (!topics.contains(tp.topic))
            topics.append(tp.topic);
    }
    // The lambda below tests membership once per described partition, which a hash set answers
    // without scanning the list.
    const QSet<TopicPartition> wanted(partitions.begin(), partitions.end());
    return Futures::map(describeTopicsImpl(topics),
        [wanted, failOnMissingLeader](const QHash<QString, kafka::TopicDescription>& described) {
            // The result is drawn from the descriptions and not from the request, so an unknown
            // partition just drops out: asking for partition 9 of a topic that has 0 to 2 returns
            // nothing for it. Since whole topics are examined, a leaderless partition that was not
            // asked for also affects the outcome.
            return filterPartitionsWithLeaderCheck(
                described.values(), [&wanted](const TopicPartition& tp) { return wanted.contains(tp); },
                failOnMissingLeader);
        });
}

QFuture<QHash<kafka::TopicPartition, qint64>> ReactiveAdminClient::listOffsetsUnsafe(
    const QList<TopicPartition>& partitions, OffsetSpec offsetKind)
{
    using Result = QHash<TopicPartition, qint64>;
    // An empty request is answered at once, which also covers callers whose leader check left
    // nothing over.
    if (partitions.isEmpty())
        return Futures::ready(Result());
    // The chunks need just the handle, so its shared pointer is captured instead of the whole
    // client.
    auto handle = m_handle;
    return partitionCalls<TopicPartition, Result>(
        partitions, TOPICS_PER_REQUEST,
        [handle, offsetKind](const QList<TopicPartition>& chunk) {
            QFuture<QMap<kafka::TopicPartition, protocol::ListOffsetsResult>> answer
                = protocolCall(handle, [chunk, offsetKind](protocol::KafkaProtocolClient& c) {
                      // The map gives each partition one target, the number that stands for the
                      // wanted offset kind. A partition repeated within a chunk is therefore asked
                      // for once.
                      QMap<kafka::TopicPartition, qint64> targets;
                      for (const TopicPartition& tp : chunk)
                          targets.insert(tp, offsetKind.value());
                      // Reading uncommitted makes the latest offset the high watermark, so records
                      // of transactions still open are counted.
                      return c.listOffsets(targets, protocol::IsolationLevel::ReadUncommitted);
                  });
            return Futures::flatMap(answer, [chunk](const QMap<kafka::TopicPartition, protocol::ListOffsetsResult>& r) {
                QList<std::pair<TopicPartition, QFuture<std::optional<qint64>>>> perPartition;
                // Walks the requested partitions and not the answer, so that one the broker left
                // out gets an explicit error instead of vanishing unnoticed. A negative offset is
                // no failure: Kafka answers -1 when no offset fits the request, and that becomes a
                // ready nullopt.
                for (const TopicPartition& tp : chunk) {
                    const auto found = r.constFind(tp);
                    if (found == r.constEnd())
                        perPartition.append({ tp,
                            Futures::failed<std::optional<qint64>>(
                                errorOf(protocol::KafkaErrorCode::UnknownTopicOrPartition)) });
                    else if (found->errorCode != 0)
                        perPartition.append({ tp, Futures::failed<std::optional<qint64>>(errorOf(found->errorCode)) });
                    else
                        perPartition.append({ tp,
                            Futures::ready(found->offset >= 0 ? std::optional<qint64>(found->offset) : std::nullopt) });
                }
                // The one code named here is also the one given above to partitions missing from
                // the answer, so both cases are treated alike.
                return toMonoWithExceptionFilter<TopicPartition, qint64>(
                    perPartition, { RD_KAFKA_RESP_ERR_UNKNOWN_TOPIC_OR_PART });
            });
        },
        mapMerger<Result>());
}

QFuture<QHash<kafka::TopicPartition, qint64>> ReactiveAdminClient::listOffsets(
    const QList<kafka::TopicDescription>& descriptions, OffsetSpec offsetKind)
{
    // Works from the descriptions the caller already holds and sends no request for them, so the
    // leader check is as recent as they are. Topics with a leaderless partition are skipped
    // without an error.
    const QSet<TopicPartition> partitions = filterPartitionsWithLeaderCheck(
        descriptions, [](const TopicPartition&) { return true; }, false);
    return listOffsetsUnsafe(QList<TopicPartition>(partitions.begin(), partitions.end()), offsetKind);
}

QFuture<QHash<kafka::TopicPartition, qint64>> ReactiveAdminClient::listOffsets(
    const QList<TopicPartition>& partitions, OffsetSpec offsetKind, bool failOnMissingLeader)
{
    auto self = shared_from_this();
    // This overload has no descriptions to go by, so it fetches them first, at the cost of an
    // extra request before the offsets are read.
    return Futures::flatMap(filterPartitionsWithLeaderCheck(partitions, failOnMissingLeader),
        [self, offsetKind](const QSet<TopicPartition>& checked) {
            return self->listOffsetsUnsafe(QList<TopicPartition>(checked.begin(), checked.end()), offsetKind);
        });
}

QFuture<std::optional<QHash<kafka::TopicPartition, qint64>>> ReactiveAdminClient::listTopicOffsets(
    const QString& topic, OffsetSpec offsetKind, bool failOnMissingLeader)
{
    using Result = std::optional<QHash<TopicPartition, qint64>>;
    auto self = shared_from_this();
    return Futures::flatMap(describeTopic(topic),
        [self, offsetKind, failOnMissingLeader](const std::optional<kafka::TopicDescription>& description) {
            // nullopt means that the topic was not found. A topic that exists but has no usable
            // partitions gives an empty hash instead, so callers can tell the two apart.
            if (!description)
                return Futures::ready(Result());
            // Each partition passes the filter; the call is made for its leader check.
            const QSet<TopicPartition> partitions = filterPartitionsWithLeaderCheck(
                { *description }, [](const TopicPartition&) { return true; }, failOnMissingLeader);
            return Futures::map(
                self->listOffsetsUnsafe(QList<TopicPartition>(partitions.begin(), partitions.end()), offsetKind),
                [](const QHash<TopicPartition, qint64>& offsets) { return Result(offsets); });
        });
}

// ---------------- consumer groups ----------------

QFuture<QList<kafka::ConsumerGroupListing>> ReactiveAdminClient::listConsumerGroups()
{
    return listConsumerGroups(m_handle);
}

QFuture<QList<kafka::ConsumerGroupListing>> ReactiveAdminClient::listConsumerGroups(
    const std::shared_ptr<Handle>& handle)
{
    using Result = QList<kafka::ConsumerGroupListing>;
    // The lambda starts a fresh request on each call, which is what the retry needs. It refers to
    // the handle parameter and to no member of the client.
    return withCoordinatorRetry<Result>([handle] {
        return handle->request<Result>(
            RD_KAFKA_ADMIN_OP_LISTCONSUMERGROUPS,
            [](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
                rd_kafka_ListConsumerGroups(rk, options, queue);
            },
            [](rd_kafka_event_t* event) {
                const rd_kafka_ListConsumerGroups_result_t* result = rd_kafka_event_ListConsumerGroups_result(event);
                size_t errorCount = 0;
                const rd_kafka_error_t** errors = rd_kafka_ListConsumerGroups_result_errors(result, &errorCount);
                // librdkafka can return errors beside valid listings, as several brokers are
                // asked. Any error discards the listings, so that a partial list is not taken for
                // the full one and a coordinator error can reach the retry. The first error stands
                // for the rest.
                if (errorCount > 0)
                    throw KafkaException::fromError(errors[0]);
                size_t count = 0;
                const rd_kafka_ConsumerGroupListing_t** listings
                    = rd_kafka_ListConsumerGroups_result_valid(result, &count);
                Result groups;
                // The listings and their strings belong to the event, so they are copied into
                // model objects before it is released.
                for (size_t i = 0; i < count; ++i)
                    groups.append({ QString::fromUtf8(rd_kafka_ConsumerGroupListing_group_id(listings[i])),
                        rd_kafka_ConsumerGroupListing_is_simple_consumer_group(listings[i]) != 0,
                        toState(rd_kafka_ConsumerGroupListing_state(listings[i])) });
                return groups;
            });
    });
}

QFuture<QList<QString>> ReactiveAdminClient::listConsumerGroupNames()
{
    // Keeps the order of the listing; a failed listing yields a failure and not an empty list of
    // names.
    return Futures::map(listConsumerGroups(), [](const QList<kafka::ConsumerGroupListing>& listings) {
        QList<QString> names;
        for (const kafka::ConsumerGroupListing& listing : listings)
            names.append(listing.groupId);
        return names;
    });
}

QFuture<QHash<QString, kafka::ConsumerGroupDescription>> ReactiveAdminClient::describeConsumerGroups(
    const QList<QString>& ids)
{
    using Result = QHash<QString, kafka::ConsumerGroupDescription>;
    auto handle = m_handle;
    return partitionCalls<QString, Result>(
        ids, GROUPS_PER_REQUEST, GROUP_REQUESTS_IN_FLIGHT,
        [handle](const QList<QString>& chunk) {
            if (chunk.isEmpty())
                return Futures::ready(Result());
            // The retry covers a whole chunk: if one group's coordinator is not ready, the other
            // groups of the chunk are described again too, which is harmless for a read.
            return withCoordinatorRetry<Result>([handle, chunk] {
                return handle->request<Result>(
                    RD_KAFKA_ADMIN_OP_DESCRIBECONSUMERGROUPS,
                    [chunk](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
                        // `names` owns the UTF-8 bytes that `raw` points into, so it has to live
                        // until the call below has returned. The pointers are taken in a second
                        // loop, once the vector has stopped growing.
                        std::vector<QByteArray> names;
                        for (const QString& id : chunk)
                            names.push_back(id.toUtf8());
                        std::vector<const char*> raw;
                        for (const QByteArray& name : names)
                            raw.push_back(name.constData());
                        rd_kafka_DescribeConsumerGroups(rk, raw.data(), raw.size(), options, queue);
                    },
                    [](rd_kafka_event_t* event) {
                        size_t count = 0;
                        const rd_kafka_ConsumerGroupDescription_t** groups
                            = rd_kafka_DescribeConsumerGroups_result_groups(
                                rd_kafka_event_DescribeConsumerGroups_result(event), &count);
                        Result result;
                        for (size_t i = 0; i < count; ++i) {
                            const rd_kafka_ConsumerGroupDescription_t* group = groups[i];
                            // Errors are reported per group, but the first one fails the chunk,
                            // and descriptions already built for it are dropped.
                            if (const rd_kafka_error_t* error = rd_kafka_ConsumerGroupDescription_error(group))
                                throw KafkaException::fromError(error);
                            kafka::ConsumerGroupDescription description;
                            description.groupId = QString::fromUtf8(rd_kafka_ConsumerGroupDescription_group_id(group));
                            description.isSimpleConsumerGroup
                                = rd_kafka_ConsumerGroupDescription_is_simple_consumer_group(group) != 0;
                            description.partitionAssignor
                                = QString::fromUtf8(rd_kafka_ConsumerGroupDescription_partition_assignor(group));
                            description.state = toState(rd_kafka_ConsumerGroupDescription_state(group));
                            // Without a known coordinator the field is left as it was constructed,
                            // so toNode's empty default node is not stored as if it were a broker.
                            if (const rd_kafka_Node_t* coordinator
                                = rd_kafka_ConsumerGroupDescription_coordinator(group))
                                description.coordinator = toNode(coordinator);
                            const size_t members = rd_kafka_ConsumerGroupDescription_member_count(group);
                            for (size_t m = 0; m < members; ++m) {
                                const rd_kafka_MemberDescription_t* member
                                    = rd_kafka_ConsumerGroupDescription_member(group, m);
                                kafka::MemberDescription md;
                                md.consumerId = QString::fromUtf8(rd_kafka_MemberDescription_consumer_id(member));
                                // Members without static membership have no instance id. The null
                                // leaves the field unset, which stays distinct from an empty id.
                                if (const char* instance = rd_kafka_MemberDescription_group_instance_id(member))
                                    md.groupInstanceId = QString::fromUtf8(instance);
                                md.clientId = QString::fromUtf8(rd_kafka_MemberDescription_client_id(member));
                                md.host = QString::fromUtf8(rd_kafka_MemberDescription_host(member));
                                const rd_kafka_topic_partition_list_t* assigned = rd_kafka_MemberAssignment_partitions(
                                    rd_kafka_MemberDescription_assignment(member));
                                // A member may have no assignment, for example while a rebalance
                                // is under way. The null test in the loop condition then leaves
                                // its set empty.
                                for (int p = 0; assigned && p < assigned->cnt; ++p)
                                    md.assignment.insert(
                                        { QString::fromUtf8(assigned->elems[p].topic), assigned->elems[p].partition });
                                description.members.append(md);
                            }
                            result.insert(description.groupId, description);
                        }
                        return result;
                    });
            });
        },
        mapMerger<Result>());
}

QFuture<GroupOffsetsTable> ReactiveAdminClient::listConsumerGroupOffsets(
    const QList<QString>& groups, const std::optional<QList<TopicPartition>>& partitions)
{
    // A group given twice is asked once.
    QList<QString> distinct;
    // Preserves the order in which the groups were first given. Distinct names also mean that the
    // tables merged further down do not overwrite one another.
    for (const QString& group : groups) {
        if (!distinct.contains(group))
            distinct.append(group);
    }
    auto handle = m_handle;
    // Builds the request for one group with its own retry, so a coordinator that is moving delays
    // that group without resending the others.
    auto one = [handle, partitions](const QString& group) {
        return withCoordinatorRetry<GroupOffsetsTable>([handle, partitions, group] {
            return handle->request<GroupOffsetsTable>(
                RD_KAFKA_ADMIN_OP_LISTCONSUMERGROUPOFFSETS,
                [group, partitions](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
                    TopicPartitionListPtr list;
                    // Without `partitions` the pointer stays null, which asks librdkafka for the
                    // partitions that have committed offsets. A given but empty list becomes a
                    // non-null list and is a different request.
                    if (partitions)
                        list = toList(*partitions);
                    // The constructor copies the group id and the list, so the temporary bytes may
                    // go at the end of this statement and `list` when the lambda returns.
                    orvanta::kafka::rdkafka::ListGroupOffsetsPtr request(
                        rd_kafka_ListConsumerGroupOffsets_new(group.toUtf8().constData(), list.get()));
                    rd_kafka_ListConsumerGroupOffsets_t* raw[] = { request.get() };
                    rd_kafka_ListConsumerGroupOffsets(rk, raw, 1, options, queue);
                },
                [](rd_kafka_event_t* event) {
                    size_t count = 0;
                    const rd_kafka_group_result_t** results = rd_kafka_ListConsumerGroupOffsets_result_groups(
                        rd_kafka_event_ListConsumerGroupOffsets_result(event), &count);
                    GroupOffsetsTable table;
                    for (size_t i = 0; i < count; ++i) {
                        // A failed group has to be caught before its partitions are read, or its
                        // error would look like a group without offsets.
                        if (const rd_kafka_error_t* error = rd_kafka_group_result_error(results[i]))
                            throw KafkaException::fromError(error);
                        const QString name = QString::fromUtf8(rd_kafka_group_result_name(results[i]));
                        const rd_kafka_topic_partition_list_t* offsets = rd_kafka_group_result_partitions(results[i]);
                        for (int p = 0; offsets && p < offsets->cnt; ++p) {
                            const rd_kafka_topic_partition_t& entry = offsets->elems[p];
                            // Partitions that failed or have no committed offset, which librdkafka
                            // marks with a negative number, are left out. If partition 0 is at 42
                            // and partition 1 at -1001, the table holds 0 with 42 and nothing for
                            // 1.
                            if (entry.err != RD_KAFKA_RESP_ERR_NO_ERROR || entry.offset < 0)
                                continue;
                            // The group's row is created by its first stored offset. A group with
                            // no commits thus has no row, and callers must read a missing row as
                            // no offsets.
                            table[name].insert({ QString::fromUtf8(entry.topic), entry.partition }, entry.offset);
                        }
                    }
                    return table;
                });
        });
    };
    return partitionCalls<QString, GroupOffsetsTable>(
        distinct, GROUPS_PER_REQUEST, GROUP_REQUESTS_IN_FLIGHT,
        [one](const QList<QString>& chunk) {
            // librdkafka 2.0.2 takes one group per request.
            QList<QFuture<GroupOffsetsTable>> requests;
            // Starts the requests of the chunk without waiting between them, so a chunk of three
            // groups puts three requests on their way, and their tables are joined when they have
            // finished.
            for (const QString& group : chunk)
                requests.append(one(group));
            return Futures::map(Futures::all(requests), [](const QList<GroupOffsetsTable>& tables) {
                GroupOffsetsTable merged;
                for (const GroupOffsetsTable& table : tables)
                    for (auto it = table.cbegin(); it != table.cend(); ++it)
                        merged.insert(it.key(), it.value());
                return merged;
            });
        },
        mapMerger<GroupOffsetsTable>());
}

QFuture<void> ReactiveAdminClient::alterConsumerGroupOffsets(
    const QString& group, const QMap<TopicPartition, qint64>& offsets)
{
    auto handle = m_handle;
    // Sending this again after a coordinator error does no harm, because the offsets are absolute:
    // writing 42 twice leaves 42.
    return withCoordinatorRetry<void>([handle, group, offsets] {
        return handle->request<void>(
            RD_KAFKA_ADMIN_OP_ALTERCONSUMERGROUPOFFSETS,
            [group, offsets](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
                TopicPartitionListPtr list(rd_kafka_topic_partition_list_new(static_cast<int>(offsets.size())));
                // The add call returns the new element, and its offset is set in the same
                // statement. The pointer must not be kept, since a later add may move the
                // elements.
                for (auto it = offsets.cbegin(); it != offsets.cend(); ++it)
                    rd_kafka_topic_partition_list_add(
                        list.get(), it.key().topic.toUtf8().constData(), it.key().partition)
                        ->offset
                        = it.value();
                orvanta::kafka::rdkafka::AlterGroupOffsetsPtr request(
                    rd_kafka_AlterConsumerGroupOffsets_new(group.toUtf8().constData(), list.get()));
                rd_kafka_AlterConsumerGroupOffsets_t* raw[] = { request.get() };
                rd_kafka_AlterConsumerGroupOffsets(rk, raw, 1, options, queue);
            },
            [](rd_kafka_event_t* event) {
                size_t count = 0;
                const rd_kafka_group_result_t** results = rd_kafka_AlterConsumerGroupOffsets_result_groups(
                    rd_kafka_event_AlterConsumerGroupOffsets_result(event), &count);
                for (size_t i = 0; i < count; ++i) {
                    // Success has two levels here. The group as a whole can be refused, and in an
                    // accepted group single partitions can still carry errors, so both are checked
                    // before the future succeeds. Partitions that were written stay written when
                    // another one fails.
                    if (const rd_kafka_error_t* error = rd_kafka_group_result_error(results[i]))
                        throw KafkaException::fromError(error);
                    throwOnPartitionErrors(rd_kafka_group_result_partitions(results[i]));
                }
            });
    });
}

QFuture<void> ReactiveAdminClient::deleteConsumerGroups(const QList<QString>& ids)
{
    auto handle = m_handle;
    QFuture<void> request = withCoordinatorRetry<void>([handle, ids] {
        return handle->request<void>(
            RD_KAFKA_ADMIN_OP_DELETEGROUPS,
            [ids](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
                // `owned` keeps the request objects alive until the call returns and frees them
                // after it, while `raw` is the plain array the C function expects.
                std::vector<orvanta::kafka::rdkafka::DeleteGroupPtr> owned;
                std::vector<rd_kafka_DeleteGroup_t*> raw;
                for (const QString& id : ids) {
                    owned.emplace_back(rd_kafka_DeleteGroup_new(id.toUtf8().constData()));
                    raw.push_back(owned.back().get());
                }
                rd_kafka_DeleteGroups(rk, raw.data(), raw.size(), options, queue);
            },
            [](rd_kafka_event_t* event) {
                size_t count = 0;
                const rd_kafka_group_result_t** results
                    = rd_kafka_DeleteGroups_result_groups(rd_kafka_event_DeleteGroups_result(event), &count);
                // The answer holds one result per group. The first error fails the call, but
                // groups deleted by the same request remain deleted.
                for (size_t i = 0; i < count; ++i) {
                    if (const rd_kafka_error_t* error = rd_kafka_group_result_error(results[i]))
                        throw KafkaException::fromError(error);
                }
            });
    });
    // Runs after the retries have ended, so what arrives here is the final failure. Two codes that
    // callers can act on become domain exceptions.
    return Futures::recover(request, [](std::exception_ptr failure) {
        if (hasCode(failure, { RD_KAFKA_RESP_ERR_GROUP_ID_NOT_FOUND }))
            throw exception::NotFoundException(QStringLiteral("The group id does not exist"));
        if (hasCode(failure, { RD_KAFKA_RESP_ERR_NON_EMPTY_GROUP }))
            throw exception::IllegalEntityStateException(QStringLiteral("The group is not empty"));
        // Failures with other codes keep their original type and message.
        std::rethrow_exception(failure);
    });
}

} // namespace orvanta::pt::service
