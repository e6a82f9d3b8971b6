#pragma once

#include "gui/keyboard/WindowKeyBindings.h"
#include "gui/panels/consumers/ConsumersPanel.h"
#include "model/cluster/ClusterContext.h"

#include <QtWidgets/QWidget>
#include <functional>
#include <memory>
#include <optional>

class QAbstractItemModel;
class QBoxLayout;
class QLineEdit;
class QModelIndex;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeView;

namespace orvanta::gui::async {
class TaskRunner;
}

namespace orvanta::gui::panels::consumers {

class ConsumerGroupsPaneViewModel;
class ConsumerOverviewTabView;
class ConsumerTopicsTabView;
class GroupRowSelection;

// A table of consumer groups filtered by id, with the group tool bar and a
// refresh button above it, and below it the Overview and the Subscribed
// Topics of the cluster's selected group: the body of the Consumers panel and
// of a topic's Consumers tab. The derived view loads its form, makes its view
// model with runner() and calls build(); the pane then loads the groups once.
class ConsumerGroupsPane : public QWidget
{
    Q_OBJECT

public:
    ~ConsumerGroupsPane() override;

    QTreeView* table() const { return m_table; }
    QLineEdit* searchField() const { return m_searchField; }
    QToolButton* refreshButton() const { return m_refreshButton; }
    QTabWidget* lowerTabs() const { return m_form.lowerTabPane; }
    ConsumerOverviewTabView* overviewTab() const { return m_overview; }
    ConsumerTopicsTabView* topicsTab() const { return m_topics; }

protected:
    // The controls of the derived view's form that the pane fills.
    struct Form
    {
        QSplitter* splitPane = nullptr;
        QWidget* topVbox = nullptr;
        QBoxLayout* topLayout = nullptr;
        QWidget* searchHbox = nullptr;
        QBoxLayout* searchLayout = nullptr;
        QTabWidget* lowerTabPane = nullptr;
        QWidget* overviewViewTab = nullptr;
        QBoxLayout* overviewViewBorderPane = nullptr;
        QWidget* consumingTopicTab = nullptr;
        QBoxLayout* consumingTopicTabViewBorderPane = nullptr;
    };
    template <typename Ui> static Form formOf(Ui& ui)
    {
        return Form { ui.splitPane, ui.topVbox, ui.topLayout, ui.searchHbox, ui.searchLayout, ui.lowerTabPane,
            ui.overviewViewTab, ui.overviewViewBorderPane, ui.consumimgTopicTab, ui.consumingTopicTabViewBorderPane };
    }
    // The table's columns that carry the group id and an information text.
    struct Columns
    {
        int groupId;
        int members;
        int lag;
        int coordinator;
    };
    using GroupIdOf = std::function<std::optional<QString>(const QModelIndex&)>;

    ConsumerGroupsPane(
        Services services, model::cluster::ClusterContext cluster, keyboard::SharedKeyBindings keys, QWidget* parent);

    async::TaskRunner& runner() const { return *m_runner; }
    // Fills the form around a table named tableName over the source model,
    // whose rows groupIdOf reads, and starts the first load.
    void build(ConsumerGroupsPaneViewModel* viewModel, const Form& form, QAbstractItemModel* model,
        const Columns& columns, GroupIdOf groupIdOf, const QString& tableName);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    Services m_services;
    model::cluster::ClusterContext m_cluster;
    keyboard::SharedKeyBindings m_keys;

private:
    void buildTable(QAbstractItemModel* model, const Columns& columns, GroupIdOf groupIdOf, const QString& tableName);
    // Until the user drags it, the divider sits at 80 percent of the height,
    // yet low enough for the lower tabs to show one subscribed topic with its
    // partitions table open.
    void placeDivider();

    std::unique_ptr<async::TaskRunner> m_runner;
    ConsumerGroupsPaneViewModel* m_paneModel = nullptr;
    Form m_form;
    QLineEdit* m_searchField = nullptr;
    QToolButton* m_refreshButton = nullptr;
    QTreeView* m_table = nullptr;
    ConsumerOverviewTabView* m_overview = nullptr;
    ConsumerTopicsTabView* m_topics = nullptr;
    GroupRowSelection* m_rows = nullptr;
    bool m_dividerMoved = false;
};

} // namespace orvanta::gui::panels::consumers
