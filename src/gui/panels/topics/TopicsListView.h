#pragma once

#include "gui/panels/topics/TopicListTableColumnModel.h"
#include "logic/injector/CoreServices.h"
#include "model/cluster/ClusterContext.h"

#include <QtWidgets/QWidget>

class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QTimer;
class QToolButton;

namespace orvanta::logic::injector {
class CoreServices;
}
namespace orvanta::widgets::controls::table {
class RowFilterProxyModel;
}

namespace orvanta::gui::panels {
class PanelRegistry;
}

namespace orvanta::gui::panels::topics {

class TopicsViewModel;

// The filterable list of a cluster's topics with their message counts. Its
// rows are the state store's topic list of the cluster; choosing a row
// makes that topic the cluster's selected topic. Loads the topics at once
// (see TopicsViewModel).
class TopicsListView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFilterDelayMs = 200;

    TopicsListView(const logic::injector::CoreServices& core, model::cluster::ClusterContext context,
        const panels::PanelRegistry* panels = nullptr, QWidget* parent = nullptr);

    void refreshTopics();
    // The row menu of the topic actions; new commands each time.
    QMenu* createContextMenuForGroup(const pt::model::InternalTopic& topic);

    QLineEdit* filterField() const { return m_filterField; }
    QToolButton* refreshButton() const { return m_refreshButton; }
    QTableView* table() const { return m_table; }
    QLabel* placeholder() const { return m_placeholder; }
    QString filterText() const;
    TopicsViewModel* viewModel() const { return m_viewModel; }
    widgets::controls::table::RowFilterProxyModel* proxy() const { return m_proxy; }

private:
    void applyFilter(const QString& text);
    void tableSelectionChanged();
    void storeSelectionChanged();
    void rowsRemoved();
    void dropHiddenSelection();
    void updatePlaceholder();
    std::optional<int> proxyRowOf(const QString& topicName) const;

    logic::injector::CoreServices m_core;
    model::cluster::ClusterContext m_context;
    const panels::PanelRegistry* m_panels = nullptr;
    TopicsViewModel* m_viewModel = nullptr;
    bool m_filtering = false;
    bool m_rowsChanging = false;
    QLineEdit* m_filterField = nullptr;
    QToolButton* m_refreshButton = nullptr;
    QTimer* m_filterTimer = nullptr;
    TopicListTableModel* m_model = nullptr;
    widgets::controls::table::RowFilterProxyModel* m_proxy = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_placeholder = nullptr;
};

} // namespace orvanta::gui::panels::topics
