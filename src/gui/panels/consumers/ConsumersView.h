#pragma once

#include "gui/keyboard/WindowKeyBindings.h"
#include "logic/injector/CoreServices.h"
#include "model/cluster/ClusterContext.h"

#include <QtWidgets/QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class QTreeView;

namespace Ui {
class ConsumersView;
}

namespace orvanta::gui::async {
class TaskRunner;
}

namespace orvanta::gui::panels::consumers {

class GroupRowSelection;

class ConsumersToolBar;
class ConsumersViewModel;
class ConsumerOverviewTabView;
class ConsumerTopicsTabView;

// The Consumers section of a cluster tab: the cluster's consumer groups,
// filtered by id, with the group tool bar and a refresh button; below, the
// selected group's Overview and Subscribed Topics. Loads the groups once when
// built and again on refresh.
class ConsumersView : public QWidget
{
    Q_OBJECT

public:
    ConsumersView(logic::injector::CoreServices core, model::cluster::ClusterContext cluster,
        keyboard::SharedKeyBindings keys, QWidget* parent = nullptr);
    ~ConsumersView() override;

    ConsumersViewModel* getViewModel() const { return m_viewModel; }
    QTreeView* table() const { return m_table; }
    QLineEdit* searchField() const { return m_searchField; }
    QToolButton* refreshButton() const { return m_refreshButton; }
    QTabWidget* lowerTabs() const;
    QLabel* subTitle() const;
    ConsumerOverviewTabView* overviewTab() const { return m_overview; }
    ConsumerTopicsTabView* topicsTab() const { return m_topics; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildTable();

    std::unique_ptr<Ui::ConsumersView> m_ui;
    logic::injector::CoreServices m_core;
    model::cluster::ClusterContext m_cluster;
    keyboard::SharedKeyBindings m_keys;
    std::unique_ptr<async::TaskRunner> m_runner;
    ConsumersViewModel* m_viewModel = nullptr;
    QLineEdit* m_searchField = nullptr;
    QToolButton* m_refreshButton = nullptr;
    QTreeView* m_table = nullptr;
    ConsumerOverviewTabView* m_overview = nullptr;
    ConsumerTopicsTabView* m_topics = nullptr;
    GroupRowSelection* m_rows = nullptr;
};

} // namespace orvanta::gui::panels::consumers
