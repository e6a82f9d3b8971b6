#pragma once

#include "widgets/controls/helpers/ObservedValue.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <functional>
#include <optional>

class QAbstractItemModel;
class QAbstractItemView;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QTreeView;

namespace orvanta::widgets::controls::table {
class RowFilterProxyModel;
}

namespace orvanta::gui::panels::consumers {

// What the tables of the consumer-group views share: single-row selection,
// sorting by header (no column sorted at first), the last column flexing,
// a placeholder shown while the view has no rows, and information texts in
// the header's tooltips while hints are switched on.
class ConsumerTables
{
public:
    static void configure(QTreeView* view);
    // The label shows over the viewport while the model has no rows.
    static QLabel* addPlaceholder(QAbstractItemView* view, const QString& text);
    // Header tooltips: the title, and below it the column's information text
    // while showHints is true. The view's model is a RowFilterProxyModel, or
    // proxies over one.
    static void addHeaderInfo(
        QTreeView* view, QHash<int, QString> infoTexts, const widgets::controls::helpers::ObservedValue& showHints);
    // A filter field with a clear button whose text applies 200 ms after the
    // last change.
    static QLineEdit* createFilterField(
        QWidget* parent, const QString& prompt, std::function<void(const QString&)> apply);
    // A table of consumer groups: configured as above, the group id column
    // stretching, the others as wide as their titles, the placeholder
    // "No consumers to display", and the hints of the members, lag and
    // coordinator columns.
    static void configureGroupTable(QTreeView* view, int groupIdColumn, int membersColumn, int lagColumn,
        int coordinatorColumn, const widgets::controls::helpers::ObservedValue& showHints);
    // Shows the rows whose group id (in the column) the text's filter
    // accepts; all rows for an empty text.
    static void filterByGroupId(widgets::controls::table::RowFilterProxyModel* proxy, int groupIdColumn,
        const QString& text, std::function<bool(const QString&)> accepts);
};

// Keeps a table of consumer groups and a selected group id in step. A row the
// user selects while the view is shown is reported; select() marks a group's
// row without reporting it back. A right-click selects its row and opens the
// row's menu.
class GroupRowSelection : public QObject
{
public:
    using GroupIdOf = std::function<std::optional<QString>(const QModelIndex&)>;
    using Selected = std::function<void(const std::optional<QString>&)>;
    using MenuFor = std::function<QMenu*(const QString& groupId)>;

    GroupRowSelection(QTreeView* table, const QWidget* view, GroupIdOf groupIdOf, Selected selected, MenuFor menuFor);

    void select(const std::optional<QString>& groupId);

private:
    void selectionChanged();

    QTreeView* m_table;
    const QWidget* m_view;
    GroupIdOf m_groupIdOf;
    Selected m_selected;
    bool m_applying = false;
};

} // namespace orvanta::gui::panels::consumers
