#pragma once

#include "gui/connection/ConnectionServices.h"
#include "gui/util/BaseDialog.h"
#include "model/cluster/ClusterContext.h"

#include <QtCore/QList>
#include <memory>
#include <optional>

class QPushButton;

namespace Ui {
class ClusterProperties;
}

namespace orvanta::gui::connection::properties {

class ClusterPropertiesTab;
class ClusterPropertiesViewModel;

// The connection settings of one cluster (ClusterProperties.ui) in three
// tabs (General, Security, Schema Registry) with Save, Cancel and two
// connection tests that keep the dialog open. Its state is the view model's.
class ClusterPropertiesView : public util::BaseDialog
{
    Q_OBJECT

public:
    // A new definition when cluster is empty.
    ClusterPropertiesView(const ConnectionServices& services,
        const std::optional<model::cluster::ClusterContext>& cluster, QWidget* parent = nullptr);
    ~ClusterPropertiesView() override;

    ClusterPropertiesViewModel* viewModel() const { return m_viewModel; }
    // The saved context; empty unless the dialog was closed with Save.
    const std::optional<model::cluster::ClusterContext>& getResult() const;
    // A context with a new identity that carries the values on screen.
    model::cluster::ClusterContext populateTestClusterContext() const;

    void testConnection();
    void testSchemaRegistry();

protected:
    void done(int result) override;

private:
    void showState();

    ConnectionServices m_services;
    ClusterPropertiesViewModel* m_viewModel;
    std::unique_ptr<Ui::ClusterProperties> m_ui;
    QList<ClusterPropertiesTab*> m_tabs;
    QPushButton* m_save = nullptr;
};

} // namespace orvanta::gui::connection::properties
