#pragma once

#include "widgets/controls/table/ItemDataRole.h"
#include "widgets/controls/table/ViewModelCellDelegate.h"

#include <QtWidgets/QAbstractItemView>

namespace orvanta::widgets::controls::table {

// Configures how one column of a table shows its values: text, graphic,
// tooltip and click handler, each a function of the cell value (the column's
// raw value, a T). Cells of rows without an item (ItemRole of type S) show
// nothing. Configure once, then install on the column:
//   ViewModelTableCellFactory<Topic, qint64>().withText(format).install(view, column);
template <typename S, typename T> class ViewModelTableCellFactory
{
public:
    using MouseHandler = std::function<void(QMouseEvent*)>;

    ViewModelTableCellFactory& withText(std::function<std::optional<QString>(const T&)> text)
    {
        m_text = std::move(text);
        return *this;
    }
    ViewModelTableCellFactory& withGraphic(std::function<QIcon(const T&)> graphic)
    {
        m_graphic = std::move(graphic);
        return *this;
    }
    ViewModelTableCellFactory& withTooltip(std::function<QString(const T&)> tooltip)
    {
        m_tooltip = std::move(tooltip);
        return *this;
    }
    ViewModelTableCellFactory& withOnMouseClickedEvent(std::function<MouseHandler(const T&)> click)
    {
        m_click = std::move(click);
        return *this;
    }

    // The column's delegate from now on; owned by the view.
    ViewModelCellDelegate* install(QAbstractItemView* view, int column) const
    {
        auto* delegate = new ViewModelCellDelegate(functions(), view);
        view->setItemDelegateForColumn(column, delegate);
        return delegate;
    }

    ViewModelCellDelegate::Functions functions() const
    {
        ViewModelCellDelegate::Functions functions;
        functions.hasItem = [](const QModelIndex& index) {
            const QVariant item = index.data(ItemRole);
            return item.isValid() && item.metaType() == QMetaType::fromType<S>();
        };
        if (m_text) {
            functions.text = [text = m_text](const QModelIndex& index) { return text(valueOf(index)); };
        }
        if (m_graphic) {
            functions.graphic = [graphic = m_graphic](const QModelIndex& index) { return graphic(valueOf(index)); };
        }
        if (m_tooltip) {
            functions.tooltip = [tooltip = m_tooltip](const QModelIndex& index) { return tooltip(valueOf(index)); };
        }
        if (m_click) {
            functions.click = [click = m_click](const QModelIndex& index) { return click(valueOf(index)); };
        }
        return functions;
    }

    static T valueOf(const QModelIndex& index)
    {
        const QVariant value = index.data(RawValueRole);
        if constexpr (std::is_same_v<T, QVariant>) {
            return value;
        } else {
            return value.value<T>();
        }
    }

private:
    std::function<std::optional<QString>(const T&)> m_text;
    std::function<QIcon(const T&)> m_graphic;
    std::function<QString(const T&)> m_tooltip;
    std::function<MouseHandler(const T&)> m_click;
};

} // namespace orvanta::widgets::controls::table
