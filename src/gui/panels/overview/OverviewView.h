#pragma once

#include "gui/panels/overview/OverviewPanel.h"
#include "model/cluster/ClusterContext.h"
#include "model/support/JsonFields.h"

#include <QtWidgets/QWidget>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;
class QToolButton;

namespace Ui {
class Overview;
}

namespace orvanta::gui::panels::overview {

class OverviewViewModel;

// A cluster's Overview section: fourteen cards of state, sizes and features,
// and the definition as a tree with its secrets masked. Loads on creation
// and from its refresh button.
class OverviewView : public QWidget
{
    Q_OBJECT

public:
    OverviewView(const model::cluster::ClusterContext& cluster, const Services& services, QWidget* parent = nullptr);
    ~OverviewView() override;

    OverviewViewModel* getViewModel() const { return m_viewModel; }
    QTreeWidget* clusterConfigTree() const;
    QToolButton* refreshButton() const;
    void refreshData();

    static void buildTreeView(const model::support::Json& node, QTreeWidgetItem* item);

private:
    void setupCardData();
    void showConfigTree();

    Services m_services;
    std::unique_ptr<Ui::Overview> m_ui;
    OverviewViewModel* m_viewModel = nullptr;
};

} // namespace orvanta::gui::panels::overview
