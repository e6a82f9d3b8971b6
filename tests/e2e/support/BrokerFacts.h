/*
 * Runs the broker's own command-line tools and turns their text into plain value structs that a
 * test can hold against what the application shows. metadataByKcat starts kcat itself, while
 * logDirsByTool and settingsByTool go through kitTool; a call asks the broker anew and keeps
 * nothing for the next one. The structs for metadata and log directories compare member by member
 * with ==, so a caller can take one reading before and one after a refresh and tell whether the
 * cluster changed in between. sourceName works from the other side: it gives the application's
 * enum the spelling the config tool prints, so sources compare as strings.
 */
#pragma once

// What the broker's own tools and kcat say about the cluster's brokers: the
// metadata (kcat -L), one broker's log directories (the log-dirs tool) and
// its settings (the config tool). Header only.

#include "integration/support/BrokerTools.h"
#include "kafka/model/ConfigEntry.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <optional>

namespace orvanta::tests::e2e {

inline const QString kConfigTool = QStringLiteral("kafka.admin.ConfigCommand");
inline const QString kLogDirsTool = QStringLiteral("org.apache.kafka.tools.LogDirsCommand");

// One broker as the cluster's metadata describes it.
struct BrokerFacts
{
    QString host;
    int port = 0;
    int replicas = 0;
    int leaders = 0;
    bool operator==(const BrokerFacts&) const = default;
};

struct Metadata
{
    QMap<int, BrokerFacts> brokers;
    // Stays -1 when the reply names no controller, a value no broker id takes.
    int controller = -1;
    bool operator==(const Metadata&) const = default;
};

// What kcat -L reads from the cluster's metadata.
inline std::optional<Metadata> metadataByKcat(const QString& bootstrap)
{
    QProcess kcat;
    kcat.start(QStringLiteral("kcat"), { QStringLiteral("-L"), QStringLiteral("-J"), QStringLiteral("-b"), bootstrap });
    // A kcat that can't be started ends here too, since waitForFinished then returns false, and so
    // does one that runs for more than 60 seconds.
    if (!kcat.waitForFinished(60000) || kcat.exitCode() != 0) {
        return std::nullopt;
    }
    // Output that isn't JSON parses to an empty object, so the caller gets metadata without
    // brokers and with controller -1, not nullopt.
    const QJsonObject root = QJsonDocument::fromJson(kcat.readAllStandardOutput()).object();
    Metadata metadata;
    metadata.controller = root.value(QStringLiteral("controllerid")).toInt(-1);
    for (const QJsonValue& value : root.value(QStringLiteral("brokers")).toArray()) {
        const QJsonObject broker = value.toObject();
        const QString name = broker.value(QStringLiteral("name")).toString();
        // The cut is at the last colon, so a host that holds colons itself stays whole:
        // "localhost:9092" gives host "localhost" and port 9092.
        const qsizetype colon = name.lastIndexOf(u':');
        BrokerFacts facts;
        facts.host = name.left(colon);
        facts.port = name.mid(colon + 1).toInt();
        metadata.brokers.insert(broker.value(QStringLiteral("id")).toInt(), facts);
    }
    // The broker map has to be complete before this pass. Ids that aren't in it, such as the -1 of
    // a partition without a leader, are skipped, because operator[] would otherwise add a broker
    // the metadata doesn't list.
    for (const QJsonValue& topic : root.value(QStringLiteral("topics")).toArray()) {
        for (const QJsonValue& value : topic.toObject().value(QStringLiteral("partitions")).toArray()) {
            const QJsonObject partition = value.toObject();
            const int leader = partition.value(QStringLiteral("leader")).toInt(-1);
            if (metadata.brokers.contains(leader)) {
                metadata.brokers[leader].leaders += 1;
            }
            for (const QJsonValue& replica : partition.value(QStringLiteral("replicas")).toArray()) {
                const int id = replica.toObject().value(QStringLiteral("id")).toInt(-1);
                if (metadata.brokers.contains(id)) {
                    metadata.brokers[id].replicas += 1;
                }
            }
        }
    }
    return metadata;
}

// One log directory as the broker's log-dirs tool describes it.
struct DirFacts
{
    int topics = 0;
    int partitions = 0;
    qint64 size = 0;
    bool operator==(const DirFacts&) const = default;
};

// Path -> facts of the broker's log directories; nullopt when the tool fails.
inline std::optional<QMap<QString, DirFacts>> logDirsByTool(const QString& bootstrap, int broker)
{
    const auto run = kitTool(kLogDirsTool,
        { QStringLiteral("--bootstrap-server"), bootstrap, QStringLiteral("--describe"),
            QStringLiteral("--broker-list"), QString::number(broker) });
    if (run.exitCode != 0) {
        qWarning("log-dirs tool: %s", qPrintable(run.errors));
        return std::nullopt;
    }
    // The answer is the one JSON line of the output.
    QJsonObject answer;
    for (const QString& line : run.output.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'{')) {
            // Messages the tool prints around the answer don't start with a brace. Without such a
            // line the answer stays empty and the result is an empty map.
            answer = QJsonDocument::fromJson(line.toUtf8()).object();
        }
    }
    QMap<QString, DirFacts> dirs;
    for (const QJsonValue& entry : answer.value(QStringLiteral("brokers")).toArray()) {
        if (entry.toObject().value(QStringLiteral("broker")).toInt() != broker) {
            continue;
        }
        for (const QJsonValue& dirValue : entry.toObject().value(QStringLiteral("logDirs")).toArray()) {
            const QJsonObject dir = dirValue.toObject();
            DirFacts facts;
            QSet<QString> topics;
            for (const QJsonValue& partitionValue : dir.value(QStringLiteral("partitions")).toArray()) {
                const QJsonObject partition = partitionValue.toObject();
                const QString name = partition.value(QStringLiteral("partition")).toString();
                // A partition is named by topic and number, and a topic may hold hyphens itself,
                // so "my-topic-2" is cut at the last one and counts for "my-topic". The set lets
                // three partitions of one topic count as one topic.
                topics.insert(name.left(name.lastIndexOf(u'-')));
                facts.partitions += 1;
                // toInteger keeps 64 bits; toInt would give 0 for a size beyond the range of int.
                facts.size += partition.value(QStringLiteral("size")).toInteger();
            }
            facts.topics = int(topics.size());
            dirs.insert(dir.value(QStringLiteral("logDir")).toString(), facts);
        }
    }
    return dirs;
}

// One broker setting as the config tool describes it: value, whether it is
// sensitive, and the source of the value in effect (its first synonym).
struct SettingFacts
{
    QString value;
    bool sensitive = false;
    QString source;
};

// A run that prints no matching line gives an empty map, so the caller has to check the size
// before it relies on the content.
inline QMap<QString, SettingFacts> settingsByTool(const QString& bootstrap, int broker)
{
    const auto run = kitTool(kConfigTool,
        { QStringLiteral("--bootstrap-server"), bootstrap, QStringLiteral("--describe"), QStringLiteral("--all"),
            QStringLiteral("--entity-type"), QStringLiteral("brokers"), QStringLiteral("--entity-name"),
            QString::number(broker) });
    QMap<QString, SettingFacts> settings;
    // "  log.dirs=/tmp/x sensitive=false synonyms={STATIC_BROKER_CONFIG:log.dirs=/tmp/x}"
    const QRegularExpression line(
        QStringLiteral(R"(^\s+([a-zA-Z0-9._-]+)=(.*) sensitive=(true|false) synonyms=\{([A-Z_]*))"),
        QRegularExpression::MultilineOption);
    // The name ends at the first equals sign, while the value group is greedy and may hold spaces
    // and equals signs. The last group stops at the colon after the first synonym's source: the
    // sample line gives "log.dirs", "/tmp/x", "false" and "STATIC_BROKER_CONFIG". An empty synonym
    // list gives an empty source.
    for (auto it = line.globalMatch(run.output); it.hasNext();) {
        const auto match = it.next();
        settings.insert(
            match.captured(1), { match.captured(2), match.captured(3) == QStringLiteral("true"), match.captured(4) });
    }
    return settings;
}

inline QString sourceName(pt::model::kafka::ConfigEntry::ConfigSource source)
{
    using Source = pt::model::kafka::ConfigEntry::ConfigSource;
    switch (source) {
    case Source::DYNAMIC_TOPIC_CONFIG:
        return QStringLiteral("DYNAMIC_TOPIC_CONFIG");
    case Source::DYNAMIC_BROKER_CONFIG:
        return QStringLiteral("DYNAMIC_BROKER_CONFIG");
    case Source::DYNAMIC_DEFAULT_BROKER_CONFIG:
        return QStringLiteral("DYNAMIC_DEFAULT_BROKER_CONFIG");
    case Source::STATIC_BROKER_CONFIG:
        return QStringLiteral("STATIC_BROKER_CONFIG");
    case Source::DEFAULT_CONFIG:
        return QStringLiteral("DEFAULT_CONFIG");
    case Source::DYNAMIC_BROKER_LOGGER_CONFIG:
        return QStringLiteral("DYNAMIC_BROKER_LOGGER_CONFIG");
    // Any source without a case of its own ends up here.
    default:
        return QStringLiteral("UNKNOWN");
    }
}

} // namespace orvanta::tests::e2e
