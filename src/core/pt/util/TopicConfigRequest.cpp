/*
 * Turns the values of a topic form into the text map that is sent to Kafka, and works out what an
 * update has to touch. For an update, build() gives the full wanted state, changed() reduces it to
 * the entries to set, and emptied() names the settings to reset. The last two complement each
 * other, because a cleared number is simply absent from the map and cannot show up as a
 * difference.
 */
#include "pt/util/TopicConfigRequest.h"

namespace orvanta::pt::util {

const QString TopicConfigRequest::kMinInSync = QStringLiteral("min.insync.replicas");
const QString TopicConfigRequest::kRetentionMs = QStringLiteral("retention.ms");
const QString TopicConfigRequest::kRetentionBytes = QStringLiteral("retention.bytes");
const QString TopicConfigRequest::kMaxMessageBytes = QStringLiteral("max.message.bytes");
const QString TopicConfigRequest::kCleanupPolicy = QStringLiteral("cleanup.policy");

QMap<QString, QString> TopicConfigRequest::build(const TopicConfigValues& values)
{
    QMap<QString, QString> configs;
    // These rows go in first so that the dedicated fields below overwrite a row with the same key.
    // A row for retention.ms survives only while retentionTimeMs has no value.
    for (const TopicOtherProperty& row : values.otherProperties) {
        if (row.key != nullptr && !row.value.isEmpty()) {
            configs.insert(row.key->key(), row.value);
        }
    }
    configs.insert(kCleanupPolicy, pt::model::getPolicy(values.cleanupPolicy));
    if (values.maxMessageSizeBytes) {
        configs.insert(kMaxMessageBytes, QString::number(*values.maxMessageSizeBytes));
    }
    if (values.retentionSizeBytes) {
        configs.insert(kRetentionBytes, QString::number(*values.retentionSizeBytes));
    }
    if (values.retentionTimeMs) {
        configs.insert(kRetentionMs, QString::number(*values.retentionTimeMs));
    }
    if (values.minInSyncReplicas) {
        configs.insert(kMinInSync, QString::number(*values.minInSyncReplicas));
    }
    return configs;
}

QMap<QString, QString> TopicConfigRequest::changed(
    const QMap<QString, QString>& all, const QMap<QString, QString>& loaded)
{
    QMap<QString, QString> result;
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        const auto before = loaded.constFind(it.key());
        // Values are compared as text. A key found only in the loaded map is not reported, since
        // the loop runs over the wanted entries: with retention.ms loaded as 604800000 and wanted
        // as 86400000, only that pair is returned.
        if (before == loaded.cend() || before.value() != it.value()) {
            result.insert(it.key(), it.value());
        }
    }
    return result;
}

QList<QString> TopicConfigRequest::emptied(const TopicConfigValues& values, const TopicConfigValues& before)
{
    QList<QString> keys;
    // Reports only the step from a value to none; a field empty both times was not set before and
    // needs no reset. The cleanup policy is not checked because it always has a value.
    const auto check = [&keys](const QString& key, bool now, bool then) {
        if (then && !now) {
            keys << key;
        }
    };
    check(kMaxMessageBytes, values.maxMessageSizeBytes.has_value(), before.maxMessageSizeBytes.has_value());
    check(kRetentionBytes, values.retentionSizeBytes.has_value(), before.retentionSizeBytes.has_value());
    check(kRetentionMs, values.retentionTimeMs.has_value(), before.retentionTimeMs.has_value());
    check(kMinInSync, values.minInSyncReplicas.has_value(), before.minInSyncReplicas.has_value());
    return keys;
}

} // namespace orvanta::pt::util
