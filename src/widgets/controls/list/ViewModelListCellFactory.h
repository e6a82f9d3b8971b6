#pragma once

#include "widgets/controls/list/CellTextProxyModel.h"
#include "widgets/controls/table/ItemDataRole.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QListView>

namespace orvanta::widgets::controls::list {

// Shows each item of a list view or combo box (a T under ItemRole, or under
// Qt::UserRole as QComboBox::addItem stores it) as a text computed from the
// item. Configure once, then install:
//   ViewModelListCellFactory<StartPosition>().withText(&StartPosition::label).install(combo);
template <typename T> class ViewModelListCellFactory
{
public:
    ViewModelListCellFactory& withText(std::function<QString(const T&)> text)
    {
        m_text = std::move(text);
        return *this;
    }

    // The drop-down list and the closed box show the same text, the initial
    // selection included.
    CellTextProxyModel* install(QComboBox* combo) const
    {
        auto* proxy = wrap(combo->model(), combo);
        const int current = combo->currentIndex();
        combo->setModel(proxy);
        combo->setCurrentIndex(current);
        return proxy;
    }
    CellTextProxyModel* install(QListView* list) const
    {
        auto* proxy = wrap(list->model(), list);
        list->setModel(proxy);
        return proxy;
    }

    static std::optional<T> itemOf(const QModelIndex& index)
    {
        for (int role : { int(table::ItemRole), int(Qt::UserRole) }) {
            const QVariant item = index.data(role);
            if (item.isValid() && item.metaType() == QMetaType::fromType<T>()) {
                return item.value<T>();
            }
        }
        return std::nullopt;
    }

private:
    CellTextProxyModel* wrap(QAbstractItemModel* source, QObject* owner) const
    {
        CellTextProxyModel::Functions functions;
        functions.hasItem = [](const QModelIndex& index) { return index.isValid() && itemOf(index).has_value(); };
        if (m_text) {
            functions.text = [text = m_text](const QModelIndex& index) { return text(*itemOf(index)); };
        }
        auto* proxy = new CellTextProxyModel(std::move(functions), owner);
        // Views delete a replaced model they own; the proxy owns it now.
        if (source && source->parent() == owner) {
            source->setParent(proxy);
        }
        proxy->setSourceModel(source);
        return proxy;
    }

    std::function<QString(const T&)> m_text;
};

} // namespace orvanta::widgets::controls::list
