/*
 * Turns the store's listing into rows that pair each value with its default, and picks out those
 * that deviate. getDeviatingPreferences() filters and sorts what getPreferenceOptions() builds.
 * Rows hold their own values, so they show the state at the time of the call and do not follow
 * later changes of the store.
 */
#include "preferences/PreferencesFilter.h"

#include "preferences/OrvantaPreferences.h"

#include <algorithm>
#include <stdexcept>

namespace orvanta::preferences {

namespace {

QString valueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
        return OrvantaPreferences::doubleToText(value.toDouble());
    default:
        return value.toString();
    }
}

} // namespace

// Anything but a boolean or an int counts as STRING, doubles included. A double may therefore be
// paired with a text default, but not with an integer one.
PreferencesFilter::PreferenceType PreferencesFilter::typeOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return PreferenceType::BOOLEAN;
    case QMetaType::Int:
        return PreferenceType::INTEGER;
    default:
        return PreferenceType::STRING;
    }
}

QString PreferencesFilter::typeName(PreferenceType type)
{
    switch (type) {
    case PreferenceType::BOOLEAN:
        return QStringLiteral("BOOLEAN");
    case PreferenceType::INTEGER:
        return QStringLiteral("INTEGER");
    case PreferenceType::STRING:
        break;
    }
    return QStringLiteral("STRING");
}

// m_type is computed from the member, not the parameter, which has been moved from by then. This
// relies on m_value being declared before m_type.
PreferencesFilter::PreferenceOption::PreferenceOption(QString key, QVariant value, std::optional<QVariant> defaultValue)
    : m_key(std::move(key))
    , m_value(std::move(value))
    , m_defaultValue(std::move(defaultValue))
    , m_type(typeOf(m_value))
{
    if (m_defaultValue && typeOf(*m_defaultValue) != m_type)
        throw std::logic_error("types must match between default value and value");
}

bool PreferencesFilter::PreferenceOption::isUnchanged() const
{
    if (!m_defaultValue)
        return false;
    // Different type ids get past the constructor only when both count as STRING, such as the
    // double 0.65 and the text "0.65". Their displayed texts decide then.
    if (m_value.typeId() != m_defaultValue->typeId()) {
        // A double against an integer default, for instance.
        return valueText(m_value) == valueText(*m_defaultValue);
    }
    return m_value == *m_defaultValue;
}

int PreferencesFilter::PreferenceOption::compareTo(const PreferenceOption& other) const
{
    return m_key.compare(other.m_key, Qt::CaseSensitive);
}

QString PreferencesFilter::PreferenceOption::toString() const
{
    // For example "INTEGER: remoteServerPort=7000 (6050)". The arguments go in together, so
    // percent signs in a value are not taken for markers.
    return QStringLiteral("%1: %2=%3 (%4)")
        .arg(typeName(m_type), m_key, valueText(m_value),
            m_defaultValue ? valueText(*m_defaultValue) : QStringLiteral("NULL"));
}

PreferencesFilter::PreferencesFilter(const OrvantaPreferences& preferences)
    : m_preferences(preferences)
{ }

QList<PreferencesFilter::PreferenceOption> PreferencesFilter::getPreferenceOptions() const
{
    const auto defaults = m_preferences.getDefaults();
    const auto listing = m_preferences.getPreferences();
    QList<PreferenceOption> rows;
    rows.reserve(listing.size());
    for (auto it = listing.constBegin(); it != listing.constEnd(); ++it) {
        const auto found = defaults.constFind(it.key());
        // The constructor throws when value and default differ in type, which would end the whole
        // listing; getPreferences() has to deliver values typed like their defaults.
        rows.append(PreferenceOption(
            it.key(), it.value(), found == defaults.constEnd() ? std::nullopt : std::optional<QVariant>(*found)));
    }
    return rows;
}

QList<PreferencesFilter::PreferenceOption> PreferencesFilter::getDeviatingPreferences() const
{
    QList<PreferenceOption> rows;
    for (auto& row : getPreferenceOptions()) {
        // A row without a default never counts as unchanged, so it is listed here.
        if (!row.isUnchanged())
            rows.append(row);
    }
    // Capitals sort before small letters: "AskAutoNamingPDFsAgain" comes before
    // "acceptRecommendations".
    std::sort(rows.begin(), rows.end(),
        [](const PreferenceOption& a, const PreferenceOption& b) { return a.compareTo(b) < 0; });
    return rows;
}

} // namespace orvanta::preferences
