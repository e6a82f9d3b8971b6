#pragma once

#include "widgets/controls/table/ItemDataRole.h"
#include "widgets/controls/table/ViewModelCellDelegate.h"
#include "widgets/util/StandardIconProvider.h"

#include <QtWidgets/QTreeView>

namespace orvanta::widgets::controls::tree {

// Configures how one column of a tree shows its rows: every function takes
// the row's view model (the S under ItemRole). Tooltips are plain, without a
// width limit. Configure once, then install on the column.
template <typename S> class ViewModelTreeTableCellFactory
{
public:
    ViewModelTreeTableCellFactory& withText(std::function<QString(const S&)> text)
    {
        m_text = std::move(text);
        return *this;
    }
    ViewModelTreeTableCellFactory& withGraphic(std::function<QIcon(const S&)> graphic)
    {
        m_graphic = std::move(graphic);
        return *this;
    }
    // An icon by name, looked up anew at each paint; replaces a graphic
    // function, as a later graphic function replaces it.
    ViewModelTreeTableCellFactory& withIcon(std::function<QString(const S&)> iconName)
    {
        m_graphic = [iconName = std::move(iconName)](
                        const S& item) { return util::StandardIconProvider::icon(iconName(item)); };
        return *this;
    }
    ViewModelTreeTableCellFactory& withTooltip(std::function<QString(const S&)> tooltip)
    {
        m_tooltip = std::move(tooltip);
        return *this;
    }

    table::ViewModelCellDelegate* install(QTreeView* view, int column) const
    {
        auto* delegate = new table::ViewModelCellDelegate(functions(), view);
        view->setItemDelegateForColumn(column, delegate);
        return delegate;
    }

    table::ViewModelCellDelegate::Functions functions() const
    {
        table::ViewModelCellDelegate::Functions functions;
        functions.wrapTooltips = false;
        functions.hasItem = [](const QModelIndex& index) { return itemOf(index).has_value(); };
        if (m_text) {
            functions.text
                = [text = m_text](const QModelIndex& index) -> std::optional<QString> { return text(*itemOf(index)); };
        }
        if (m_graphic) {
            functions.graphic = [graphic = m_graphic](const QModelIndex& index) { return graphic(*itemOf(index)); };
        }
        if (m_tooltip) {
            functions.tooltip = [tooltip = m_tooltip](const QModelIndex& index) { return tooltip(*itemOf(index)); };
        }
        return functions;
    }

    static std::optional<S> itemOf(const QModelIndex& index)
    {
        const QVariant item = index.data(table::ItemRole);
        if (!item.isValid() || item.metaType() != QMetaType::fromType<S>()) {
            return std::nullopt;
        }
        return item.value<S>();
    }

private:
    std::function<QString(const S&)> m_text;
    std::function<QIcon(const S&)> m_graphic;
    std::function<QString(const S&)> m_tooltip;
};

} // namespace orvanta::widgets::controls::tree
