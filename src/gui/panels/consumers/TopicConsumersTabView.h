#pragma once

#include "gui/keyboard/WindowKeyBindings.h"
#include "logic/injector/CoreServices.h"
#include "model/cluster/ClusterContext.h"

#include <QtWidgets/QWidget>
#include <memory>
#include <optional>

class QLineEdit;
class QTabWidget;
class QToolButton;
class QTreeView;

namespace Ui {
class TopicConsumersTabView;
}

namespace orvanta::gui::async {
class TaskRunner;
}

namespace orvanta::gui::panels::consumers {

class GroupRowSelection;

class ConsumerOverviewTabView;
class ConsumerTopicsTabView;
class TopicConsumersTabViewModel;

// A topic's Consumers tab: the groups that read the topic, filtered by id,
// with the group tool bar and a refresh button; below, the Overview and the
// Subscribed Topics of the cluster's selected group.
class TopicConsumersTabView : public QWidget
{
    Q_OBJECT

public:
    TopicConsumersTabView(logic::injector::CoreServices core, model::cluster::ClusterContext cluster, QString topic,
        keyboard::SharedKeyBindings keys, QWidget* parent = nullptr);
    ~TopicConsumersTabView() override;

    TopicConsumersTabViewModel* getViewModel() const { return m_viewModel; }
    QTreeView* table() const { return m_table; }
    QLineEdit* searchField() const { return m_searchField; }
    QToolButton* refreshButton() const { return m_refreshButton; }
    QTabWidget* lowerTabs() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildTable();

    std::unique_ptr<Ui::TopicConsumersTabView> m_ui;
    logic::injector::CoreServices m_core;
    model::cluster::ClusterContext m_cluster;
    keyboard::SharedKeyBindings m_keys;
    std::unique_ptr<async::TaskRunner> m_runner;
    TopicConsumersTabViewModel* m_viewModel = nullptr;
    QLineEdit* m_searchField = nullptr;
    QToolButton* m_refreshButton = nullptr;
    QTreeView* m_table = nullptr;
    GroupRowSelection* m_rows = nullptr;
};

} // namespace orvanta::gui::panels::consumers
