/*
 * Keeps one fixed table of topic configuration keys, each with a usual default and a help
 * sentence. The table is built on the first lookup and not changed afterwards, so the references
 * and pointers handed out stay valid until the program's static objects are destroyed. Lookup by
 * id goes straight to a position in the table, which ties the order of its entries to the order of
 * the Id enum. The pointer lists for display are derived from the same table, so an entry has the
 * same address whichever way it is reached.
 */
#include "pt/util/KafkaTopicConfig.h"

namespace orvanta::pt::util {

namespace {

// The largest signed 64-bit value, 2^63 - 1, which Kafka uses where a message count or a time is
// in effect unlimited.
const QString kLongMax = QStringLiteral("9223372036854775807");

// The entries must stand in exactly the order of the Id enum, with none left out, because get()
// uses the id as an index. A key added in the middle of the enum has to be added at the same place
// here, or each later id would return its neighbour's entry.
QList<KafkaTopicConfig> makeAll()
{
    using C = KafkaTopicConfig;
    // Covers the usual case, where the default shown in the help text is also a value that can be
    // sent: the same text goes into both fields. Key and description are read as Latin-1, so a
    // character outside that set would come out garbled.
    auto entry = [](C::Id id, const char* key, const QString& value, const char* description) {
        return C(id, QString::fromLatin1(key), value, value, QString::fromLatin1(description));
    };
    QList<C> all {
        entry(C::CLEANUP_POLICY, "cleanup.policy", "delete",
            "The cleanup policy for segments beyond the retention window."),
        entry(C::COMPRESSION_TYPE, "compression.type", "producer", "The compression type for the topic."),
        entry(C::DELETE_RETENTION_MS, "delete.retention.ms", "86400000",
            "The time to retain delete tombstone markers for log compacted topics."),
        entry(C::FILE_DELETE_DELAY_MS, "file.delete.delay.ms", "60000",
            "The time to wait before deleting a file from the filesystem."),
        entry(C::FLUSH_MESSAGES, "flush.messages", kLongMax,
            "Number of messages accumulated on a log segment before data is flushed to disk."),
        entry(C::FLUSH_MS, "flush.ms", kLongMax, "Maximum time before a log segment is flushed to disk."),
        entry(C::INDEX_INTERVAL_BYTES, "index.interval.bytes", "4096",
            "The interval with which we add an entry to the offset index."),
        entry(C::MAX_MESSAGE_BYTES, "max.message.bytes", "1000012", "The largest record batch size allowed by Kafka."),
        entry(C::MIN_CLEANABLE_DIRTY_RATIO, "min.cleanable.dirty.ratio", "0.5",
            "Ratio of log data that must be marked as deletable before log compaction."),
        entry(C::MIN_INSYNC_REPLICAS, "min.insync.replicas", "1",
            "Minimum number of replicas in ISR needed to commit a message."),
        entry(C::RETENTION_BYTES, "retention.bytes", "-1",
            "The maximum size of the log before older segments are deleted."),
        entry(C::RETENTION_MS, "retention.ms", "604800000",
            "The maximum time to retain a log before older segments are deleted."),
        entry(C::SEGMENT_BYTES, "segment.bytes", "1073741824", "The size of a single log segment."),
        entry(C::SEGMENT_INDEX_BYTES, "segment.index.bytes", "10485760",
            "The size of the index that maps offsets to file positions."),
        entry(C::SEGMENT_JITTER_MS, "segment.jitter.ms", "0",
            "The maximum jitter to subtract from log segment roll time."),
        entry(C::SEGMENT_MS, "segment.ms", "604800000", "The time after which a new log segment is rolled."),
        entry(C::UNCLEAN_LEADER_ELECTION_ENABLE, "unclean.leader.election.enable", "false",
            "Indicates whether to enable unclean leader election."),
        entry(C::LOCAL_RETENTION_MS, "local.retention.ms", "-1",
            "The time to retain a log locally before archiving it to remote storage."),
        entry(C::LOCAL_RETENTION_BYTES, "local.retention.bytes", "-1",
            "The size of the log to retain locally before archiving it to remote storage."),
        entry(C::MIN_COMPACTION_LAG_MS, "min.compaction.lag.ms", "0",
            "The minimum time a message will remain uncompacted."),
        entry(C::MAX_COMPACTION_LAG_MS, "max.compaction.lag.ms", kLongMax,
            "The maximum time a message will remain uncompacted."),
        entry(C::MESSAGE_DOWNCONVERSION_ENABLE, "message.downconversion.enable", "true",
            "Whether to enable down conversion of message formats for consumers."),
        // An example, not a value: the field is left empty for the user to fill.
        C(C::MESSAGE_FORMAT_VERSION, QStringLiteral("message.format.version"), QString(),
            QStringLiteral("3.0-IV1 (example)"), QStringLiteral("The message format version.")),
        entry(C::MESSAGE_TIMESTAMP_AFTER_MAX_MS, "message.timestamp.after.max.ms", kLongMax,
            "The maximum allowed timestamp difference for messages in the future."),
        entry(C::MESSAGE_TIMESTAMP_BEFORE_MAX_MS, "message.timestamp.before.max.ms", kLongMax,
            "The maximum allowed timestamp difference for messages in the past."),
        entry(C::PREALLOCATE, "preallocate", "false", "Whether to preallocate file when creating a new log segment."),
        entry(C::REMOTE_STORAGE_ENABLE, "remote.storage.enable", "false", "Whether to enable remote storage."),
    };
    return all;
}

const QList<KafkaTopicConfig>& all()
{
    // Built by the first caller; C++ guarantees that this happens once, even when several threads
    // arrive together. The list is const, so it never detaches and its elements keep their
    // addresses.
    static const QList<KafkaTopicConfig> entries = makeAll();
    return entries;
}

} // namespace

// The id serves as the list index: DELETE_RETENTION_MS is 2 and yields the third entry,
// delete.retention.ms. There is no search and no fallback, so a number cast to Id must lie within
// the enum's range.
const KafkaTopicConfig& KafkaTopicConfig::get(Id id)
{
    return all().at(int(id));
}

const QList<const KafkaTopicConfig*>& KafkaTopicConfig::values()
{
    // The addresses are taken from the static table, not from copies, so callers may keep the
    // pointers and compare them with the address of a get() result. They do not own the entries
    // and must not delete them.
    static const QList<const KafkaTopicConfig*> pointers = [] {
        QList<const KafkaTopicConfig*> list;
        for (const KafkaTopicConfig& entry : all()) {
            list << &entry;
        }
        return list;
    }();
    return pointers;
}

QList<const KafkaTopicConfig*> KafkaTopicConfig::otherPropertyKeys()
{
    QList<const KafkaTopicConfig*> list;
    for (const KafkaTopicConfig* entry : values()) {
        // The choice is by exclusion: an id added to the enum appears among the other properties
        // unless it is also listed here. With 27 entries and five excluded, 22 remain, still in
        // table order.
        switch (entry->id()) {
        case CLEANUP_POLICY:
        case MAX_MESSAGE_BYTES:
        case MIN_INSYNC_REPLICAS:
        case RETENTION_BYTES:
        case RETENTION_MS:
            break;
        default:
            list << entry;
        }
    }
    return list;
}

// Uses the default text rather than the default value, so message.format.version shows its example
// although its value is empty. For preallocate the result ends in "log segment. Default is
// usually: false".
QString KafkaTopicConfig::helpText() const
{
    return m_key + QStringLiteral(": ") + m_description + QStringLiteral(" Default is usually: ") + m_defaultText;
}

} // namespace orvanta::pt::util
