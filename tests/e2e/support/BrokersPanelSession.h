#pragma once

// The Brokers panel as the end-to-end tests open it: the application started
// with one kit cluster "kit", connected from the tool bar and its Brokers
// section opened in the cluster tree; with a count of the store's broker-list
// changes, so a refresh can be awaited.

#include "e2e/support/AppHarness.h"
#include "gui/panels/brokers/BrokersView.h"
#include "logic/injector/ServiceInjector.h"
#include "logic/state/OrvantaStateManager.h"
#include "pt/service/ClustersStatisticsScheduler.h"

#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <atomic>
#include <chrono>
#include <thread>

namespace orvanta::tests::e2e {

class BrokersPanelSession
{
public:
    // Starts the application with the cluster (id clusterId) at bootstrap,
    // connects it and opens its Brokers section; true once the panel shows.
    bool open(AppHarness& app, const QString& clusterId, const QString& bootstrap)
    {
        AppHarness::Options options;
        options.clustersFile = AppHarness::clustersFile(clusterId, QStringLiteral("kit"), bootstrap);
        if (!app.start(options)
            || !AppHarness::waitFor([] { return AppHarness::store().getAllClusterConfigs().size() == 1; })) {
            return false;
        }
        m_cluster = AppHarness::store().getAllClusterConfigs().at(0);
        m_brokersWatch = AppHarness::store().getClusterBrokers(m_cluster)->addListener(
            [this](const common::binding::ListChange<logic::state::BrokerWithDiskUsage>&) { ++m_brokerListChanges; });
        return AppHarness::connect(QStringLiteral("kit"))
            && AppHarness::openSection(QStringLiteral("kit"), QStringLiteral("Brokers")) && AppHarness::waitFor([this] {
                   m_panel = AppHarness::find<gui::panels::brokers::BrokersView>(QStringLiteral("brokersView"));
                   return m_panel && m_panel->isVisible();
               });
    }

    void close() { m_brokersWatch.unsubscribe(); }

    gui::panels::brokers::BrokersView* panel() const { return m_panel; }
    QTableView* table() const { return m_panel->brokersTable(); }
    int rows() const { return table()->model()->rowCount(); }
    const model::cluster::ClusterContext& cluster() const { return m_cluster; }

    // Renews the cluster's statistics as the scheduler does, then presses the
    // panel's refresh button and waits for the reloaded list.
    bool renewAndRefresh()
    {
        auto* scheduler = &AppHarness::services().getClustersStatisticsScheduler();
        std::atomic_bool renewed { false };
        std::thread renewal([&] {
            scheduler->updateStatistics();
            renewed = true;
        });
        const bool done = AppHarness::waitFor([&] { return renewed.load(); }, std::chrono::seconds(60));
        renewal.join();
        if (!done) {
            return false;
        }
        const int before = m_brokerListChanges;
        m_panel->refreshButton()->click();
        return AppHarness::waitFor([&] { return m_brokerListChanges > before; }, std::chrono::seconds(60))
            && AppHarness::waitFor(
                [&] { return rows() == int(AppHarness::store().getClusterBrokers(m_cluster)->size()); });
    }

private:
    model::cluster::ClusterContext m_cluster;
    gui::panels::brokers::BrokersView* m_panel = nullptr;
    int m_brokerListChanges = 0;
    common::binding::Subscription m_brokersWatch;
};

} // namespace orvanta::tests::e2e
