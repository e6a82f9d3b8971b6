#pragma once

#include "gui/util/BaseDialog.h"
#include "logic/injector/CoreServices.h"
#include "model/cluster/ClusterContext.h"

#include <QtCore/QList>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;

namespace orvanta::logic::kafka {
class ConnectionFacade;
}

namespace orvanta::gui::connection::properties {

class ClusterPropertiesTab;
namespace schemaregistry {
class SchemaRegistryPropertiesView;
}

// The connection settings of one cluster in three tabs (General, Security,
// Schema Registry) with Save, Cancel and two connection tests that keep the
// dialog open. Edits stay in the fields until Save: the result is a copy of
// the opened context (same identity) with the values on screen.
class ClusterPropertiesView : public util::BaseDialog
{
    Q_OBJECT

public:
    // A new definition when cluster is empty.
    ClusterPropertiesView(const logic::injector::CoreServices& core,
        const std::optional<model::cluster::ClusterContext>& cluster, QWidget* parent = nullptr);
    ~ClusterPropertiesView() override;

    // The saved context; empty unless the dialog was closed with Save.
    const std::optional<model::cluster::ClusterContext>& getResult() const { return m_result; }
    // A context with a new identity that carries the values on screen.
    model::cluster::ClusterContext populateTestClusterContext() const;

    void testConnection();
    void testSchemaRegistry();

protected:
    void done(int result) override;

private:
    bool tabsValid(const QList<ClusterPropertiesTab*>& tabs) const;
    void updateButtons();
    std::optional<QString> chooseStoreFile(const QString& current);
    void runTest(std::function<bool(logic::kafka::ConnectionFacade&, const model::cluster::ClusterContext&)> test);

    logic::injector::CoreServices m_core;
    model::cluster::ClusterContext m_context;
    std::optional<model::cluster::ClusterContext> m_result;
    QTabWidget* m_tabPane = nullptr;
    QList<ClusterPropertiesTab*> m_tabs;
    ClusterPropertiesTab* m_general = nullptr;
    ClusterPropertiesTab* m_security = nullptr;
    schemaregistry::SchemaRegistryPropertiesView* m_schemaRegistry = nullptr;
    QPushButton* m_testConnection = nullptr;
    QPushButton* m_testSchemaRegistry = nullptr;
    QPushButton* m_save = nullptr;
    QLabel* m_validationMessage = nullptr;
    bool m_testRunning = false;
};

} // namespace orvanta::gui::connection::properties
