#pragma once

#include "model/dto/CleanupPolicy.h"
#include "pt/util/KafkaTopicConfig.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::util {

// One "other property" of a topic being made or changed: a chosen key (or
// none) and a text.
struct TopicOtherProperty
{
    const KafkaTopicConfig* key = nullptr;
    QString value;
};

// The values that make the configuration of a topic.
struct TopicConfigValues
{
    pt::model::CleanupPolicy cleanupPolicy = pt::model::CleanupPolicy::DELETE;
    std::optional<qint32> minInSyncReplicas;
    std::optional<qint64> retentionTimeMs;
    std::optional<qint64> retentionSizeBytes;
    std::optional<qint32> maxMessageSizeBytes;
    QList<TopicOtherProperty> otherProperties;
};

// What a topic create or update sends as configuration.
class TopicConfigRequest
{
public:
    static const QString kMinInSync;
    static const QString kRetentionMs;
    static const QString kRetentionBytes;
    static const QString kMaxMessageBytes;
    static const QString kCleanupPolicy;

    // The whole configuration of the values: the rows with a key and a
    // non-empty text (a later row wins), then cleanup.policy and each numeric
    // setting that has a value.
    static QMap<QString, QString> build(const TopicConfigValues& values);
    // What an update sends: only the entries that differ from the topic's
    // configuration as it was loaded, so settings the user left alone stay as
    // they are (a broker default is not turned into a topic override).
    static QMap<QString, QString> changed(const QMap<QString, QString>& all, const QMap<QString, QString>& loaded);
    // The numeric settings that had a value before and have none now: an
    // update returns them to the broker's default.
    static QList<QString> emptied(const TopicConfigValues& values, const TopicConfigValues& before);
};

} // namespace orvanta::pt::util
