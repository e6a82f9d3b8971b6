#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace orvanta::pt::util {

// The topic configuration keys the create/update dialog offers, each with a
// typical default and a short description. The text form is the key.
class KafkaTopicConfig
{
public:
    enum Id {
        CLEANUP_POLICY,
        COMPRESSION_TYPE,
        DELETE_RETENTION_MS,
        FILE_DELETE_DELAY_MS,
        FLUSH_MESSAGES,
        FLUSH_MS,
        INDEX_INTERVAL_BYTES,
        MAX_MESSAGE_BYTES,
        MIN_CLEANABLE_DIRTY_RATIO,
        MIN_INSYNC_REPLICAS,
        RETENTION_BYTES,
        RETENTION_MS,
        SEGMENT_BYTES,
        SEGMENT_INDEX_BYTES,
        SEGMENT_JITTER_MS,
        SEGMENT_MS,
        UNCLEAN_LEADER_ELECTION_ENABLE,
        LOCAL_RETENTION_MS,
        LOCAL_RETENTION_BYTES,
        MIN_COMPACTION_LAG_MS,
        MAX_COMPACTION_LAG_MS,
        MESSAGE_DOWNCONVERSION_ENABLE,
        MESSAGE_FORMAT_VERSION,
        MESSAGE_TIMESTAMP_AFTER_MAX_MS,
        MESSAGE_TIMESTAMP_BEFORE_MAX_MS,
        PREALLOCATE,
        REMOTE_STORAGE_ENABLE,
    };

    static const KafkaTopicConfig& get(Id id);
    // All entries in declaration order.
    static const QList<const KafkaTopicConfig*>& values();
    // The entries without the five keys the dialog has fields of its own for.
    static QList<const KafkaTopicConfig*> otherPropertyKeys();

    Id id() const { return m_id; }
    const QString& key() const { return m_key; }
    // The typical default as help text; empty where no value is typical
    // enough to be sent as it stands.
    const QString& defaultValue() const { return m_defaultValue; }
    // What the help text shows as the default (for an example value, the
    // example with its note).
    const QString& defaultText() const { return m_defaultText; }
    const QString& description() const { return m_description; }
    QString toString() const { return m_key; }
    // "key: description Default is usually: default".
    QString helpText() const;

    KafkaTopicConfig(Id id, QString key, QString defaultValue, QString defaultText, QString description)
        : m_id(id)
        , m_key(std::move(key))
        , m_defaultValue(std::move(defaultValue))
        , m_defaultText(std::move(defaultText))
        , m_description(std::move(description))
    { }

private:
    Id m_id;
    QString m_key;
    QString m_defaultValue;
    QString m_defaultText;
    QString m_description;
};

} // namespace orvanta::pt::util
