#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>

namespace orvanta::preferences {

class OrvantaPreferences;

// The stored preferences as rows of key, typed value, default and type, for
// the stored-preferences dialog; changes nothing.
class PreferencesFilter
{
public:
    enum class PreferenceType { BOOLEAN, INTEGER, STRING };

    class PreferenceOption
    {
    public:
        // Throws std::logic_error "types must match between default value
        // and value" when a default of another type is given.
        PreferenceOption(QString key, QVariant value, std::optional<QVariant> defaultValue);

        const QString& getKey() const { return m_key; }
        const QVariant& getValue() const { return m_value; }
        const std::optional<QVariant>& getDefaultValue() const { return m_defaultValue; }
        PreferenceType getType() const { return m_type; }

        // The value equals the default; false without a default.
        bool isUnchanged() const;
        // By key, in UTF-16 code-unit order.
        int compareTo(const PreferenceOption& other) const;
        // "TYPE: key=value (default)", "NULL" for no default.
        QString toString() const;

    private:
        QString m_key;
        QVariant m_value;
        std::optional<QVariant> m_defaultValue;
        PreferenceType m_type;
    };

    explicit PreferencesFilter(const OrvantaPreferences& preferences);

    // One row per stored key, in the listing's order.
    QList<PreferenceOption> getPreferenceOptions() const;
    // The rows whose value differs from the default, sorted by key.
    QList<PreferenceOption> getDeviatingPreferences() const;

    static PreferenceType typeOf(const QVariant& value);
    static QString typeName(PreferenceType type);

private:
    const OrvantaPreferences& m_preferences;
};

} // namespace orvanta::preferences
