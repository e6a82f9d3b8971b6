#pragma once

#include "preferences/PreferencesFilter.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>

namespace orvanta::gui::preferencesdialog {

// The rows of the stored-preferences list: every stored setting with its
// type, value and default, optionally only those that deviate from their
// default, narrowed by a text the key contains (any case). Read from the store
// when made and on every change of the deviating-only switch.
class PreferencesFilterViewModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(QString countText READ countText NOTIFY changed)

public:
    enum Column { TYPE, KEY, VALUE, DEFAULT, ColumnCount };

    explicit PreferencesFilterViewModel(
        const ::orvanta::preferences::OrvantaPreferences& preferences, QObject* parent = nullptr);

    bool deviatingOnly() const { return m_deviatingOnly; }
    void setDeviatingOnly(bool value);
    QString keyFilter() const { return m_keyFilter; }
    void setKeyFilter(const QString& value);
    // "(n)" with the number of rows shown.
    QString countText() const { return QStringLiteral("(%1)").arg(m_rows.size()); }
    const QList<::orvanta::preferences::PreferencesFilter::PreferenceOption>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    void changed();

private:
    void reload();
    void applyFilter();

    ::orvanta::preferences::PreferencesFilter m_filter;
    QList<::orvanta::preferences::PreferencesFilter::PreferenceOption> m_all;
    QList<::orvanta::preferences::PreferencesFilter::PreferenceOption> m_rows;
    bool m_deviatingOnly = false;
    QString m_keyFilter;
};

} // namespace orvanta::gui::preferencesdialog
