/*
 * Value types for reading and altering Kafka configs, with no logic beyond comparison. A
 * ConfigResource names the target on both paths: ConfigResourceAlteration pairs it with the
 * operations to apply, ConfigResourceDescription with an error code and the entries read. The
 * enums hold protocol codes, so their numbers must stay as they are.
 */
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace orvanta::kafka::protocol {

// Kafka's resource type codes of the config requests.
enum class ConfigResourceType : qint8 { Unknown = 0, Topic = 2, Broker = 4, BrokerLogger = 8 };

// Kafka's incremental alter operation codes.
enum class AlterConfigOpType : qint8 { Set = 0, Delete = 1, Append = 2, Subtract = 3 };

struct ConfigResource
{
    ConfigResourceType type = ConfigResourceType::Topic;
    QString name; // topic name, or broker id as decimal text

    friend bool operator==(const ConfigResource&, const ConfigResource&) = default;
};

struct AlterConfigOp
{
    QString name;
    AlterConfigOpType op = AlterConfigOpType::Set;
    // Absent differs from empty text: a Delete needs no value, while a Set to the empty string
    // holds an empty QString.
    std::optional<QString> value;

    friend bool operator==(const AlterConfigOp&, const AlterConfigOp&) = default;
};

struct ConfigResourceAlteration
{
    ConfigResource resource;
    QList<AlterConfigOp> ops;
};

// Kafka's config source codes.
enum class ConfigSource : qint8 {
    Unknown = 0,
    DynamicTopicConfig = 1,
    DynamicBrokerConfig = 2,
    DynamicDefaultBrokerConfig = 3,
    StaticBrokerConfig = 4,
    DefaultConfig = 5,
    DynamicBrokerLoggerConfig = 6,
    ClientMetricsConfig = 7,
    GroupConfig = 8,
};

struct ConfigSynonym
{
    QString name;
    std::optional<QString> value;
    ConfigSource source = ConfigSource::Unknown;

    friend bool operator==(const ConfigSynonym&, const ConfigSynonym&) = default;
};

struct ConfigEntryDescription
{
    QString name;
    // Kafka sends no value for a sensitive config, so an absent value does not prove that the
    // config is unset.
    std::optional<QString> value;
    bool readOnly = false;
    bool sensitive = false;
    ConfigSource source = ConfigSource::Unknown;
    QList<ConfigSynonym> synonyms;
    qint8 configType = 0; // Kafka's config type code; 0 when unknown
    std::optional<QString> documentation;

    friend bool operator==(const ConfigEntryDescription&, const ConfigEntryDescription&) = default;
};

struct ConfigResourceDescription
{
    ConfigResource resource;
    // Applies to this resource alone, so one description can carry an error while its neighbour
    // holds entries.
    qint16 errorCode = 0;
    std::optional<QString> errorMessage;
    QList<ConfigEntryDescription> entries;

    friend bool operator==(const ConfigResourceDescription&, const ConfigResourceDescription&) = default;
};

} // namespace orvanta::kafka::protocol
