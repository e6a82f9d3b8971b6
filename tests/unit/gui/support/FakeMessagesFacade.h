#pragma once

// A messages facade whose answers the tests set: the pages of a search (one
// per query, in order), the serde lists, the metadata of a send, or failures.
// Records every query and every record sent. Header only.

#include "logic/kafka/KafkaResult.h"
#include "logic/kafka/MessagesFacade.h"
#include "logic/kafka/SeekOptions.h"
#include "logic/kafka/util/MessagesResult.h"
#include "model/dto/InternalTopic.h"
#include "model/dto/SerdeDescriptionDTO.h"
#include "pt/service/RecordMetadata.h"

#include <QtCore/QMutex>
#include <QtCore/QStringList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <stop_token>

namespace orvanta::tests {

class FakeMessagesFacade : public logic::kafka::MessagesFacade
{
public:
    using Serde = pt::model::SerdeDescriptionDTO;
    using Target = pt::serdes::api::Serde::Target;
    template <typename T> using Result = logic::kafka::KafkaResult<T>;

    // One record handed to sendMessage.
    struct Sent
    {
        QString topic;
        std::optional<int> partition;
        HeaderList headers;
        std::optional<QString> key;
        std::optional<QString> value;
        QString keySerde;
        QString valueSerde;
    };

    Result<logic::kafka::util::MessagesResult> getMessages(const logic::kafka::SeekOptions& options,
        const ClusterContext&, const pt::model::InternalTopic& topic, bool, std::stop_token stop = {}) override
    {
        if (holdUntilStopped) {
            // A search that reads until asked to stop (bounded, so that a
            // broken stop fails the test rather than hanging it).
            std::unique_lock hold(holdMutex);
            searching = true;
            std::condition_variable_any().wait_for(hold, stop, std::chrono::seconds(30), [] { return false; });
            stopped = stop.stop_requested();
        }
        QMutexLocker lock(&mutex);
        queries << options;
        queriedTopics << topic.getName();
        if (pages.isEmpty())
            return failure<logic::kafka::util::MessagesResult>(QStringLiteral("Could not get messages"), "no page");
        return Result<logic::kafka::util::MessagesResult>::success(pages.takeFirst());
    }

    Result<pt::service::RecordMetadata> sendMessage(const ClusterContext&, const QString& topic,
        std::optional<int> partition, const HeaderList& headers, const std::optional<QString>& key,
        const std::optional<QString>& value, const QString& keySerde, const QString& valueSerde) override
    {
        QMutexLocker lock(&mutex);
        if (!failSend.isEmpty())
            return failure<pt::service::RecordMetadata>(QStringLiteral("Could not send message"), failSend);
        sent << Sent { topic, partition, headers, key, value, keySerde, valueSerde };
        pt::service::RecordMetadata metadata;
        metadata.partition = partition.value_or(0);
        metadata.offset = sent.size() - 1;
        metadata.timestamp = 1700000000123;
        metadata.serializedKeySize = key ? int(key->toUtf8().size()) : -1;
        metadata.serializedValueSize = value ? int(value->toUtf8().size()) : -1;
        return Result<pt::service::RecordMetadata>::success(metadata);
    }

    Result<QList<Serde>> getDeserializers(const ClusterContext&, const QString&, Target target) override
    {
        QMutexLocker lock(&mutex);
        ++deserializerCalls;
        return serdesFor(target, deserializers);
    }

    Result<QList<Serde>> getSerializers(const ClusterContext&, const QString&, Target target) override
    {
        QMutexLocker lock(&mutex);
        ++serializerCalls;
        return serdesFor(target, serializers);
    }

    int queryCount()
    {
        QMutexLocker lock(&mutex);
        return int(queries.size());
    }
    int sentCount()
    {
        QMutexLocker lock(&mutex);
        return int(sent.size());
    }

    static Serde serde(const QString& name, bool preferred)
    {
        Serde s;
        s.setName(name);
        s.setPreferred(preferred);
        return s;
    }

    // With holdUntilStopped set, a search waits for its stop request;
    // searching tells that one waits, stopped that its stop came.
    std::atomic<bool> holdUntilStopped { false };
    std::atomic<bool> searching { false };
    std::atomic<bool> stopped { false };

    QMutex mutex;
    // The answers of the next queries, first one first; none left is a failure.
    QList<logic::kafka::util::MessagesResult> pages;
    QList<logic::kafka::SeekOptions> queries;
    QStringList queriedTopics;
    // The same list for keys and values.
    QList<Serde> deserializers;
    QList<Serde> serializers;
    // A failure of the serde lists of one target (empty: none).
    QString failKeySerdes;
    QString failValueSerdes;
    QString failSend;
    QList<Sent> sent;
    int deserializerCalls = 0;
    int serializerCalls = 0;

private:
    std::mutex holdMutex;

    Result<QList<Serde>> serdesFor(Target target, const QList<Serde>& list) const
    {
        const QString& fail = target == Target::KEY ? failKeySerdes : failValueSerdes;
        if (!fail.isEmpty())
            return failure<QList<Serde>>(QStringLiteral("Could not get serdes"), fail);
        return Result<QList<Serde>>::success(list);
    }

    template <typename T> static Result<T> failure(const QString& text, const QString& cause)
    {
        return Result<T>::failure(text, std::make_exception_ptr(std::runtime_error(cause.toStdString())));
    }
};

} // namespace orvanta::tests
