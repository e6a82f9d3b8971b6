#pragma once

#include "logic/injector/CoreServices.h"
#include "model/cluster/ClusterContext.h"
#include "model/support/JsonFields.h"

#include <QtWidgets/QWidget>

class QTreeWidget;
class QTreeWidgetItem;
class QToolButton;

namespace orvanta::gui::panels::overview {

class OverviewViewModel;

// A cluster's Overview section: fourteen cards of state, sizes and features,
// and the definition as a tree with its secrets masked. Loads on creation
// and from its refresh button.
class OverviewView : public QWidget
{
    Q_OBJECT

public:
    OverviewView(const model::cluster::ClusterContext& cluster, const logic::injector::CoreServices& core,
        QWidget* parent = nullptr);

    OverviewViewModel* getViewModel() const { return m_viewModel; }
    QTreeWidget* clusterConfigTree() const { return m_tree; }
    void refreshData();

    static void buildTreeView(const model::support::Json& node, QTreeWidgetItem* item);

private:
    void setupCardData(QWidget* cards, QWidget* features);
    void setupJsonTree();

    logic::injector::CoreServices m_core;
    OverviewViewModel* m_viewModel;
    QTreeWidget* m_tree = nullptr;
    QToolButton* m_refresh = nullptr;
};

} // namespace orvanta::gui::panels::overview
