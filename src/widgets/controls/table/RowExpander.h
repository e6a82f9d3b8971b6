#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtWidgets/QStyledItemDelegate>
#include <functional>

class QAbstractItemView;
class QTreeView;

namespace orvanta::widgets::controls::table {

class DetailRowsProxyModel;

// Expandable rows of a table shown in a tree view: a toggle ("+" / "-") in
// the expander column shows, below the row's cells, a detail widget built
// once per row identity (RowKeyRole). The expanded state and the widget stay
// with the row through sorting, filtering and in-place updates.
class RowExpander : public QObject
{
    Q_OBJECT

public:
    // Builds the detail widget of a row (given its index in the view's model).
    using DetailBuilder = std::function<QWidget*(const QModelIndex& row)>;

    // Wraps the view's current model; the view must be a tree view and the
    // column one of the model's columns, else std::logic_error.
    RowExpander(QAbstractItemView* view, int column, DetailBuilder builder);

    // Rows are indexes of the view's model (the wrapper).
    bool isExpanded(const QModelIndex& row) const;
    void setExpanded(const QModelIndex& row, bool expanded);
    void toggle(const QModelIndex& row);
    // The detail widget of a row, if it was ever expanded.
    QWidget* detailWidget(const QModelIndex& row) const;
    DetailRowsProxyModel* model() const { return m_model; }
    int column() const { return m_column; }

private:
    QString keyOf(const QModelIndex& row) const;
    void show(const QModelIndex& row, const QString& key);
    void parkAll();
    void parkRows(int first, int last);
    void park(const QString& key);
    void reapply(int first, int last);
    void reapplyKnownRows();

    QTreeView* m_view;
    DetailRowsProxyModel* m_model;
    int m_column;
    DetailBuilder m_builder;
    QWidget* m_parking;
    QSet<QString> m_expanded;
    QHash<QString, QPointer<QWidget>> m_details;
    QHash<QString, QPointer<QWidget>> m_holders;
    // Where each expanded row was last seen; follows it through sorting.
    QHash<QString, QPersistentModelIndex> m_rows;
};

// Paints the expander toggle and toggles the row on a click.
class ExpanderDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    ExpanderDelegate(RowExpander* expander, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

private:
    RowExpander* m_expander;
};

} // namespace orvanta::widgets::controls::table
