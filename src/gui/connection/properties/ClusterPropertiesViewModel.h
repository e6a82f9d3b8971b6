#pragma once

#include "gui/async/ViewTask.h"
#include "gui/connection/ConnectionServices.h"
#include "model/cluster/ClusterContext.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <optional>

namespace orvanta::logic::kafka {
class ConnectionFacade;
template <typename T> class KafkaResult;
} // namespace orvanta::logic::kafka

namespace orvanta::gui::connection::properties {

class PropertiesTabViewModel;
namespace general {
class GeneralPropertiesViewModel;
}
namespace security {
class SecurityPropertiesViewModel;
}
namespace schemaregistry {
class SchemaRegistryPropertiesViewModel;
}

// The state of the cluster properties dialog: the edited definition in three
// tabs (General, Security, Schema Registry), what Save and the two
// connection tests may do, and the tests themselves. Edits stay in the tabs
// until save(): the result is a copy of the opened context (same identity)
// with the values of the tabs; a test runs on a context with a new identity.
class ClusterPropertiesViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool saveEnabled READ saveEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool testConnectionEnabled READ testConnectionEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool testSchemaRegistryEnabled READ testSchemaRegistryEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool testSchemaRegistryVisible READ testSchemaRegistryVisible NOTIFY stateChanged)
    Q_PROPERTY(QString validationMessage READ validationMessage NOTIFY stateChanged)
    Q_PROPERTY(bool testRunning READ testRunning NOTIFY stateChanged)
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY stateChanged)

public:
    // A new definition when cluster is empty.
    ClusterPropertiesViewModel(ConnectionServices services,
        const std::optional<model::cluster::ClusterContext>& cluster, async::TaskRunner runner,
        QObject* parent = nullptr);
    ~ClusterPropertiesViewModel() override;

    general::GeneralPropertiesViewModel* general() const { return m_general; }
    security::SecurityPropertiesViewModel* security() const { return m_security; }
    schemaregistry::SchemaRegistryPropertiesViewModel* schemaRegistry() const { return m_schemaRegistry; }
    // The tabs in their order.
    const QList<PropertiesTabViewModel*>& tabs() const { return m_tabs; }

    // Set once, from the name the definition had when the dialog opened.
    QString title() const { return m_title; }
    bool saveEnabled() const;
    bool testConnectionEnabled() const;
    bool testSchemaRegistryEnabled() const;
    // The registry test shows on the Schema Registry tab only.
    bool testSchemaRegistryVisible() const;
    // Why Save is disabled: the first message of each invalid tab, one line each.
    QString validationMessage() const;
    bool testRunning() const { return m_testRunning; }
    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int index);

    // Keeps the edited copy as the result when every tab is valid; false (no result) otherwise.
    bool save();
    void cancel() { m_result.reset(); }
    // The saved context; empty unless save() succeeded.
    const std::optional<model::cluster::ClusterContext>& result() const { return m_result; }
    // A context with a new identity that carries the tabs' values.
    model::cluster::ClusterContext populateTestClusterContext() const;

    void testConnection();
    void testSchemaRegistry();

Q_SIGNALS:
    void stateChanged();

private:
    // One of the facade's two tests.
    using Test
        = logic::kafka::KafkaResult<bool> (logic::kafka::ConnectionFacade::*)(const model::cluster::ClusterContext&);
    void runTest(Test test);
    void setTestRunning(bool running);

    ConnectionServices m_services;
    async::TaskRunner m_runner;
    model::cluster::ClusterContext m_context;
    std::optional<model::cluster::ClusterContext> m_result;
    QString m_title;
    general::GeneralPropertiesViewModel* m_general;
    security::SecurityPropertiesViewModel* m_security;
    schemaregistry::SchemaRegistryPropertiesViewModel* m_schemaRegistry;
    QList<PropertiesTabViewModel*> m_tabs;
    int m_currentTab = 0;
    bool m_testRunning = false;
};

} // namespace orvanta::gui::connection::properties
