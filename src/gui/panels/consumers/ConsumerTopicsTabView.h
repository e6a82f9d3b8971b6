#pragma once

#include "gui/panels/consumers/ConsumerTopicsTabViewModel.h"
#include "gui/panels/consumers/ConsumersPanel.h"

#include <QtWidgets/QWidget>

class QLineEdit;
class QTreeView;

namespace orvanta::widgets::controls::table {
class RowExpander;
class RowFilterProxyModel;
} // namespace orvanta::widgets::controls::table

namespace orvanta::gui::panels::consumers {

// The Subscribed Topics tab: the selected group's topics with their summed
// lag, filtered by topic name; a row expands into its partitions table.
class ConsumerTopicsTabView : public QWidget
{
    Q_OBJECT

public:
    ConsumerTopicsTabView(const Services& services, std::shared_ptr<ConsumerTopicsTabViewModel::Selection> selected,
        QWidget* parent = nullptr);

    ConsumerTopicsTabViewModel* getViewModel() const { return m_viewModel; }
    QTreeView* table() const { return m_table; }
    QLineEdit* filterField() const { return m_filterField; }
    widgets::controls::table::RowExpander* expander() const { return m_expander; }
    // The height that shows one topic with its partitions table open.
    int oneTopicOpenHeight() const;

private:
    ConsumerTopicsTabViewModel* m_viewModel;
    QLineEdit* m_filterField = nullptr;
    QTreeView* m_table = nullptr;
    widgets::controls::table::RowFilterProxyModel* m_proxy = nullptr;
    widgets::controls::table::RowExpander* m_expander = nullptr;
};

} // namespace orvanta::gui::panels::consumers
