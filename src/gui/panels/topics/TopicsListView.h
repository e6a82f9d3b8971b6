#pragma once

#include "gui/panels/topics/TopicListTableColumnModel.h"
#include "gui/panels/topics/TopicsPanel.h"
#include "model/cluster/ClusterContext.h"

#include <QtWidgets/QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QTimer;
class QToolButton;

namespace Ui {
class TopicsList;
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

    TopicsListView(const Services& services, model::cluster::ClusterContext context, TopicEvents events,
        const panels::PanelRegistry* panels = nullptr, QWidget* parent = nullptr);
    ~TopicsListView() override;

    void refreshTopics();
    // The row menu of the topic actions; new commands each time.
    QMenu* createContextMenuForGroup(const pt::model::InternalTopic& topic);

    QLineEdit* filterField() const;
    QToolButton* refreshButton() const;
    QTableView* table() const;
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

    Services m_services;
    TopicEvents m_events;
    model::cluster::ClusterContext m_context;
    const panels::PanelRegistry* m_panels = nullptr;
    std::unique_ptr<Ui::TopicsList> m_ui;
    TopicsViewModel* m_viewModel = nullptr;
    bool m_filtering = false;
    bool m_rowsChanging = false;
    QTimer* m_filterTimer = nullptr;
    TopicListTableModel* m_model = nullptr;
    widgets::controls::table::RowFilterProxyModel* m_proxy = nullptr;
    QLabel* m_placeholder = nullptr;
};

} // namespace orvanta::gui::panels::topics
