/*
 * Holds one configuration entry as plain data, together with the synonyms it was resolved from and
 * a text form. Equality compares all fields, while toString() hides a sensitive value, so two
 * entries with the same text can still be unequal.
 */
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model::kafka {

// One configuration entry of a broker or topic, with its source and synonyms.
struct ConfigEntry
{
    // sourceName() uses the enumerator's position as an array index, so a new source needs its
    // name at the same position there.
    enum class ConfigSource {
        UNKNOWN,
        DYNAMIC_TOPIC_CONFIG,
        DYNAMIC_BROKER_CONFIG,
        DYNAMIC_DEFAULT_BROKER_CONFIG,
        STATIC_BROKER_CONFIG,
        DEFAULT_CONFIG,
        DYNAMIC_BROKER_LOGGER_CONFIG,
        CLIENT_METRICS_CONFIG,
        GROUP_CONFIG,
    };

    struct ConfigSynonym
    {
        QString name;
        std::optional<QString> value;
        ConfigSource source = ConfigSource::UNKNOWN;

        friend bool operator==(const ConfigSynonym&, const ConfigSynonym&) = default;
    };

    QString name;
    // Absent is distinct from an empty string in comparisons; toString() writes an absent value as
    // null.
    std::optional<QString> value;
    ConfigSource source = ConfigSource::UNKNOWN;
    bool isSensitive = false;
    bool isReadOnly = false;
    QList<ConfigSynonym> synonyms;
    std::optional<QString> documentation;

    ConfigEntry() = default;
    // Sets the name and value only; the source stays UNKNOWN and both flags stay false until the
    // caller sets them.
    ConfigEntry(QString entryName, std::optional<QString> entryValue)
        : name(std::move(entryName))
        , value(std::move(entryValue))
    { }

    friend bool operator==(const ConfigEntry&, const ConfigEntry&) = default;

    static QString sourceName(ConfigSource source)
    {
        static const char* const names[] = { "UNKNOWN", "DYNAMIC_TOPIC_CONFIG", "DYNAMIC_BROKER_CONFIG",
            "DYNAMIC_DEFAULT_BROKER_CONFIG", "STATIC_BROKER_CONFIG", "DEFAULT_CONFIG", "DYNAMIC_BROKER_LOGGER_CONFIG",
            "CLIENT_METRICS_CONFIG", "GROUP_CONFIG" };
        // DEFAULT_CONFIG has position 5 and so picks names[5]. The argument has to be one of the
        // declared enumerators.
        return QString::fromLatin1(names[static_cast<int>(source)]);
    }
    // The Kafka client's form; a sensitive value is never shown.
    QString toString() const
    {
        // The multi-argument arg() fills all places in one pass, so a value that itself contains
        // "%3" is printed as it is and not replaced.
        return QStringLiteral("ConfigEntry(name=%1, value=%2, source=%3, isSensitive=%4, isReadOnly=%5, "
                              "synonyms=[...], type=UNKNOWN, documentation=%6)")
            .arg(name, isSensitive ? QStringLiteral("null") : value.value_or(QStringLiteral("null")),
                sourceName(source), isSensitive ? QStringLiteral("true") : QStringLiteral("false"),
                isReadOnly ? QStringLiteral("true") : QStringLiteral("false"),
                documentation.value_or(QStringLiteral("null")));
    }
};

} // namespace orvanta::pt::model::kafka
