/*
 * Works in two stages: m_all holds the options last read through the filter object, and m_rows the
 * part of them whose key matches the search text. The deviating-only switch runs both stages, a
 * new search text only the second. The table functions and the count read m_rows alone, so
 * whatever changes m_all must run applyFilter() afterwards.
 */
#include "gui/preferencesdialog/PreferencesFilterViewModel.h"

namespace orvanta::gui::preferencesdialog {

using ::orvanta::preferences::PreferencesFilter;

namespace {

QString text(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return value.toString();
}

} // namespace

PreferencesFilterViewModel::PreferencesFilterViewModel(
    const ::orvanta::preferences::OrvantaPreferences& preferences, QObject* parent)
    : QAbstractTableModel(parent)
    , m_filter(preferences)
{
    reload();
}

void PreferencesFilterViewModel::setDeviatingOnly(bool value)
{
    // An unchanged value must not reset the model, since a reset costs the view its selection.
    if (value == m_deviatingOnly)
        return;
    m_deviatingOnly = value;
    reload();
}

void PreferencesFilterViewModel::setKeyFilter(const QString& value)
{
    if (value == m_keyFilter)
        return;
    m_keyFilter = value;
    // Narrows m_all again without reading the store, so typing does not pick up settings changed
    // meanwhile.
    applyFilter();
}

void PreferencesFilterViewModel::reload()
{
    m_all = m_deviatingOnly ? m_filter.getDeviatingPreferences() : m_filter.getPreferenceOptions();
    applyFilter();
}

void PreferencesFilterViewModel::applyFilter()
{
    // m_rows may change only between the begin and end calls, which tell views to drop their old
    // indexes; changed() follows once the new count is in place.
    beginResetModel();
    m_rows.clear();
    const QString wanted = m_keyFilter.toLower();
    for (const auto& option : m_all) {
        if (wanted.isEmpty() || option.getKey().toLower().contains(wanted))
            m_rows.append(option);
    }
    endResetModel();
    Q_EMIT changed();
}

int PreferencesFilterViewModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent gives zero.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PreferencesFilterViewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PreferencesFilterViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::DisplayRole)
        return {};
    const auto& option = m_rows.at(index.row());
    switch (index.column()) {
    case TYPE:
        return PreferencesFilter::typeName(option.getType());
    case KEY:
        return option.getKey();
    case VALUE:
        return text(option.getValue());
    case DEFAULT:
        // An option without a default gets an empty cell.
        return option.getDefaultValue() ? text(*option.getDefaultValue()) : QString();
    default:
        return {};
    }
}

QVariant PreferencesFilterViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case TYPE:
        return QStringLiteral("type");
    case KEY:
        return QStringLiteral("key");
    case VALUE:
        return QStringLiteral("value");
    case DEFAULT:
        return QStringLiteral("default");
    default:
        return {};
    }
}

} // namespace orvanta::gui::preferencesdialog
