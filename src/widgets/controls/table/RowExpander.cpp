#include "widgets/controls/table/RowExpander.h"

#include "widgets/controls/table/DetailRowsProxyModel.h"
#include "widgets/controls/table/ItemDataRole.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>
#include <stdexcept>

namespace orvanta::widgets::controls::table {

RowExpander::RowExpander(QAbstractItemView* view, int column, DetailBuilder builder)
    : QObject(view)
    , m_view(qobject_cast<QTreeView*>(view))
    , m_model(nullptr)
    , m_column(column)
    , m_builder(std::move(builder))
{
    if (!m_view) {
        throw std::logic_error("Expandable rows need a tree view");
    }
    QAbstractItemModel* source = view->model();
    if (!source || column < 0 || column >= source->columnCount()) {
        throw std::logic_error("The table has no expander column");
    }
    m_model = new DetailRowsProxyModel(this);
    m_model->setRowHeight(std::max(view->fontMetrics().height() + 8, 26));
    m_model->setSourceModel(source);
    m_parking = new QWidget(m_view);
    m_parking->hide();

    m_view->setModel(m_model);
    m_view->setRootIsDecorated(false);
    m_view->setItemsExpandable(false);
    m_view->setExpandsOnDoubleClick(false);
    m_view->setIndentation(0);
    m_view->setUniformRowHeights(false);
    m_view->setAllColumnsShowFocus(true);
    m_view->setItemDelegateForColumn(column, new ExpanderDelegate(this, m_view));

    // Details leave the view before their rows move or go, and come back after.
    connect(m_model, &QAbstractItemModel::layoutAboutToBeChanged, this, &RowExpander::parkAll);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &RowExpander::parkAll);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        [this](const QModelIndex& parent, int first, int last) {
            if (!parent.isValid()) {
                parkRows(first, last);
            }
        });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &RowExpander::reapplyKnownRows);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { reapply(0, m_model->rowCount() - 1); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        if (!parent.isValid()) {
            reapply(first, last);
        }
    });
}

QString RowExpander::keyOf(const QModelIndex& row) const
{
    return row.siblingAtColumn(0).data(RowKeyRole).toString();
}

bool RowExpander::isExpanded(const QModelIndex& row) const
{
    const QString key = keyOf(row);
    return !key.isEmpty() && m_expanded.contains(key);
}

void RowExpander::setExpanded(const QModelIndex& row, bool expanded)
{
    const QString key = keyOf(row);
    if (key.isEmpty() || DetailRowsProxyModel::isDetailIndex(row)) {
        return;
    }
    const QModelIndex first = row.siblingAtColumn(0);
    if (expanded) {
        m_expanded.insert(key);
        show(first, key);
    } else {
        m_expanded.remove(key);
        m_view->setExpanded(first, false);
    }
    m_view->viewport()->update();
}

void RowExpander::toggle(const QModelIndex& row)
{
    setExpanded(row, !isExpanded(row));
}

QWidget* RowExpander::detailWidget(const QModelIndex& row) const
{
    return m_details.value(keyOf(row));
}

void RowExpander::show(const QModelIndex& row, const QString& key)
{
    QPointer<QWidget>& detail = m_details[key];
    if (!detail) {
        detail = m_builder ? m_builder(row) : nullptr;
        if (!detail) {
            detail = new QWidget;
        }
    }
    const QModelIndex child = m_model->index(0, 0, row);
    QWidget* holder = m_view->indexWidget(child);
    if (!holder || holder != m_holders.value(key) || detail->parentWidget() != holder) {
        // The view deletes the holder when the row moves or goes; the detail
        // is taken out first (park) and put into a new holder here.
        holder = new QWidget;
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(detail);
        detail->show();
        m_view->setIndexWidget(child, holder);
        m_holders.insert(key, holder);
    }
    m_view->setFirstColumnSpanned(0, row, true);
    m_view->setExpanded(row, true);
    m_rows.insert(key, QPersistentModelIndex(row));
}

void RowExpander::park(const QString& key)
{
    const QWidget* holder = m_holders.value(key);
    QWidget* detail = m_details.value(key);
    if (holder && detail && detail->parentWidget() == holder) {
        detail->hide();
        detail->setParent(m_parking);
    }
}

void RowExpander::parkAll()
{
    for (auto it = m_holders.constBegin(); it != m_holders.constEnd(); ++it) {
        park(it.key());
    }
}

void RowExpander::parkRows(int first, int last)
{
    if (m_holders.isEmpty()) {
        return;
    }
    for (int i = first; i <= last; ++i) {
        park(keyOf(m_model->index(i, 0)));
    }
}

void RowExpander::reapplyKnownRows()
{
    for (const QString& key : std::as_const(m_expanded)) {
        const QModelIndex row = m_rows.value(key);
        if (row.isValid() && keyOf(row) == key) {
            show(row, key);
        }
    }
}

void RowExpander::reapply(int first, int last)
{
    if (m_expanded.isEmpty()) {
        return;
    }
    for (int i = first; i <= last; ++i) {
        const QModelIndex row = m_model->index(i, 0);
        const QString key = keyOf(row);
        if (m_expanded.contains(key)) {
            show(row, key);
        }
    }
}

ExpanderDelegate::ExpanderDelegate(RowExpander* expander, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_expander(expander)
{ }

void ExpanderDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem background(option);
    initStyleOption(&background, index);
    background.text.clear();
    background.icon = QIcon();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
    if (DetailRowsProxyModel::isDetailIndex(index)) {
        return;
    }
    QStyleOptionButton button;
    button.state = QStyle::State_Enabled;
    button.text = m_expander->isExpanded(index) ? QStringLiteral("-") : QStringLiteral("+");
    const int side = std::min(option.rect.height() - 4, 22);
    button.rect = QRect(option.rect.left() + (option.rect.width() - side) / 2,
        option.rect.top() + (option.rect.height() - side) / 2, side, side);
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

QSize ExpanderDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize hint = QStyledItemDelegate::sizeHint(option, index);
    return QSize(std::max(hint.width(), 40), std::max(hint.height(), 24));
}

bool ExpanderDelegate::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease && !DetailRowsProxyModel::isDetailIndex(index)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint())) {
            m_expander->toggle(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace orvanta::widgets::controls::table
