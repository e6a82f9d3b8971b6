#pragma once

#include "gui/panels/brokers/BrokersPanel.h"
#include "model/cluster/ClusterContext.h"

#include <QtWidgets/QWidget>
#include <memory>

class QLabel;
class QTabWidget;
class QTableView;
class QToolButton;

namespace Ui {
class Brokers;
}

namespace orvanta::widgets::controls::table {
class KeyValueTableView;
class RowFilterProxyModel;
} // namespace orvanta::widgets::controls::table

namespace orvanta::gui::panels::brokers {

class BrokerOverviewTabView;
class BrokerOverviewTabViewModel;
class BrokersTableModel;
class BrokersViewModel;
class LogDirsTable;

// The Brokers section of a cluster tab: seven cards of cluster figures, the
// table of the cluster's brokers and, for the selected one, the Overview,
// Log Dirs and Settings tabs. Loads once when made and on every refresh.
class BrokersView : public QWidget
{
    Q_OBJECT

public:
    BrokersView(const Services& services, model::cluster::ClusterContext cluster, QWidget* parent = nullptr);
    ~BrokersView() override;

    void refreshData();

    BrokersViewModel* viewModel() const { return m_viewModel; }
    QTableView* brokersTable() const;
    QLabel* brokersPlaceholder() const { return m_placeholder; }
    QTabWidget* lowerTabs() const;
    QToolButton* refreshButton() const;
    QLabel* subtitle() const;
    BrokerOverviewTabView* overviewTab() const { return m_overviewTab; }
    LogDirsTable* logDirsTab() const { return m_logDirsTab; }
    widgets::controls::table::KeyValueTableView* settingsTab() const { return m_settingsTab; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupCards();
    void setupTable();
    void tableSelectionChanged();
    void storeSelectionChanged();
    void updatePlaceholder();

    Services m_services;
    std::unique_ptr<Ui::Brokers> m_ui;
    BrokersViewModel* m_viewModel = nullptr;
    BrokerOverviewTabViewModel* m_overviewModel = nullptr;
    BrokersTableModel* m_model = nullptr;
    widgets::controls::table::RowFilterProxyModel* m_proxy = nullptr;
    QLabel* m_placeholder = nullptr;
    BrokerOverviewTabView* m_overviewTab = nullptr;
    LogDirsTable* m_logDirsTab = nullptr;
    widgets::controls::table::KeyValueTableView* m_settingsTab = nullptr;
    bool m_syncingSelection = false;
    bool m_splitPlaced = false;
};

} // namespace orvanta::gui::panels::brokers
