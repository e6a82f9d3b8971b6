#pragma once

#include "widgets/controls/table/RowContextMenuHandler.h"
#include "widgets/controls/tree/TreeRowEventFilter.h"
#include "widgets/controls/tree/TreeRowProxyModel.h"
#include "widgets/controls/tree/ViewModelTreeTableCellFactory.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>

namespace orvanta::widgets::controls::tree {

// Configures how the rows of a tree behave: a click consumer, a context menu,
// style classes, a customiser of the row's look, a disable condition and
// event consumers, each given the row's view model (the S under ItemRole).
// Every one of them is computed for the row's current item, so a row never
// keeps what an earlier item set. Configure once, then install on the view.
template <typename S> class ViewModelTreeTableRowFactory
{
public:
    // Called for a click on a row with an item (not on an empty area).
    ViewModelTreeTableRowFactory& withOnMouseClickedEvent(std::function<void(const S&, QMouseEvent*)> consumer)
    {
        m_click = std::move(consumer);
        return *this;
    }
    ViewModelTreeTableRowFactory& withCustomInitializer(std::function<void(RowAppearance&, const S&)> customizer)
    {
        m_customizer = std::move(customizer);
        return *this;
    }
    ViewModelTreeTableRowFactory& withContextMenu(std::function<QMenu*(const S&)> menu)
    {
        m_menu = std::move(menu);
        return *this;
    }
    ViewModelTreeTableRowFactory& withClasses(std::function<QStringList(const S&)> classes)
    {
        m_classes = std::move(classes);
        return *this;
    }
    // The first consumer given for an event type keeps it. The view model is
    // none when the event concerns no row.
    ViewModelTreeTableRowFactory& withEventFilter(
        QEvent::Type type, std::function<void(const std::optional<S>&, QEvent*)> consumer)
    {
        if (!m_eventFilters.contains(int(type))) {
            m_eventFilters.insert(int(type), std::move(consumer));
        }
        return *this;
    }
    // A disabled row cannot be selected, clicked or given a menu. The view
    // asks again whenever the model reports the row changed.
    ViewModelTreeTableRowFactory& withDisableExpression(std::function<bool(const S&)> disabled)
    {
        m_disabled = std::move(disabled);
        return *this;
    }

    // Wraps the view's model when classes, a customiser or a disable
    // condition are set; the proxy is returned (none otherwise).
    TreeRowProxyModel* install(QTreeView* view) const
    {
        using Cells = ViewModelTreeTableCellFactory<S>;
        TreeRowProxyModel* proxy = nullptr;
        if (m_classes || m_customizer || m_disabled) {
            TreeRowProxyModel::Functions functions;
            functions.hasItem = [](const QModelIndex& row) { return Cells::itemOf(row).has_value(); };
            if (m_classes) {
                functions.classes
                    = [classes = m_classes](const QModelIndex& row) { return classes(*Cells::itemOf(row)); };
            }
            if (m_customizer) {
                functions.customizer = [customizer = m_customizer](RowAppearance& appearance, const QModelIndex& row) {
                    customizer(appearance, *Cells::itemOf(row));
                };
            }
            if (m_disabled) {
                functions.disabled
                    = [disabled = m_disabled](const QModelIndex& row) { return disabled(*Cells::itemOf(row)); };
            }
            proxy = new TreeRowProxyModel(std::move(functions), view);
            proxy->setSourceModel(view->model());
            view->setModel(proxy);
        }
        if (m_menu) {
            new table::RowContextMenuHandler(view, [menu = m_menu](const QModelIndex& index) -> QMenu* {
                const auto item = Cells::itemOf(index.siblingAtColumn(0));
                if (!item || !index.flags().testFlag(Qt::ItemIsEnabled)) {
                    return nullptr;
                }
                return menu(*item);
            });
        }
        if (m_click || !m_eventFilters.isEmpty()) {
            TreeRowEventFilter::Consumer click;
            if (m_click) {
                click = [consumer = m_click](const QModelIndex& row, QEvent* event) {
                    if (const auto item = Cells::itemOf(row)) {
                        consumer(*item, static_cast<QMouseEvent*>(event));
                    }
                };
            }
            QHash<int, TreeRowEventFilter::Consumer> consumers;
            for (auto it = m_eventFilters.constBegin(); it != m_eventFilters.constEnd(); ++it) {
                consumers.insert(it.key(), [consumer = it.value()](const QModelIndex& row, QEvent* event) {
                    consumer(Cells::itemOf(row), event);
                });
            }
            new TreeRowEventFilter(view, std::move(click), std::move(consumers));
        }
        return proxy;
    }

private:
    std::function<void(const S&, QMouseEvent*)> m_click;
    std::function<void(RowAppearance&, const S&)> m_customizer;
    std::function<QMenu*(const S&)> m_menu;
    std::function<QStringList(const S&)> m_classes;
    QHash<int, std::function<void(const std::optional<S>&, QEvent*)>> m_eventFilters;
    std::function<bool(const S&)> m_disabled;
};

} // namespace orvanta::widgets::controls::tree
