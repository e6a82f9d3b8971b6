#pragma once

// A panel on its own: the state store, task executor, masker with a mask pane
// over a test window, preferences, a memory clipboard and the recording dialog
// service, bundled as CoreServices. A test sets its fake facades on the
// builder that services() returns and, as the panel's registration does,
// hands the views the panel's share of the bundle:
//
//     PanelFixture f;
//     FakeBrokersFacade brokers(f.store);
//     auto services = brokers::Services::from(f.services().brokersFacade(&brokers).build());
//     auto* view = new BrokersView(services, f.cluster, &f.window);
//
// Header only.

#include "common/localization/LocalizationTranslator.h"
#include "common/masker/MaskerService.h"
#include "common/task/DefaultTaskExecutor.h"
#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/keyboard/WindowKeyBindings.h"
#include "logic/injector/CoreServices.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/cluster/ClusterContext.h"
#include "preferences/OrvantaPreferences.h"
#include "unit/core/preferences/PreferencesTestSupport.h"
#include "unit/gui/support/RecordingDialogService.h"
#include "widgets/desktop/SystemClipBoardManager.h"
#include "widgets/masker/MaskerPaneWidget.h"

#include <QtTest/QTest>
#include <QtWidgets/QWidget>
#include <memory>

namespace orvanta::gui::test {

// A connected cluster with the given id and name "local".
inline model::cluster::ClusterContext connectedCluster(const QString& id = QStringLiteral("c1"))
{
    model::cluster::ClusterContext context;
    context.setId(id);
    context.getClusterProperties().setName(QStringLiteral("local"));
    context.getSuccessfulConnect()->set(true);
    return context;
}

struct PanelFixture
{
    PanelFixture()
        : executor(store)
        , masker(executor)
        , preferences(environment.environment)
    {
        // As in the application: the texts of .ui forms come from the catalogues.
        QCoreApplication::installTranslator(&translator);
        keyboard::WindowKeyBindings::attach(&window, keys);
        window.resize(1000, 700);
        pane = new widgets::masker::MaskerPaneWidget(&window);
        masker.setMaskerPane(pane);
    }
    ~PanelFixture()
    {
        executor.shutdown();
        executor.awaitTermination(std::chrono::seconds(10));
        // Outcomes of finished tasks are posted to this thread: deliver them
        // while the services they report to still exist.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // The bundle without facades; add the fakes and build().
    logic::injector::CoreServices::CoreServicesBuilder services()
    {
        return logic::injector::CoreServices::builder()
            .stateManager(&store)
            .dialogService(&dialogs)
            .preferencesService(&preferences)
            .clipBoardManager(&clipboard)
            .taskExecutor(&executor)
            .maskerService(&masker);
    }

    // True once no task runs under the mask pane; the callbacks of ended tasks
    // have been delivered when it returns true.
    bool idle()
    {
        QCoreApplication::processEvents();
        return masker.popupsOf(pane).isEmpty();
    }

    common::localization::LocalizationTranslator translator;
    logic::state::OrvantaStateManager store;
    common::task::DefaultTaskExecutor executor;
    common::masker::MaskerService masker;
    preferences::test::TestEnvironment environment;
    preferences::OrvantaPreferences preferences;
    widgets::desktop::SystemClipBoardManager clipboard;
    RecordingDialogService dialogs;
    // The bindings of the test window; views made here are handed them.
    std::shared_ptr<keyboard::KeyBindingRepository> keys = std::make_shared<keyboard::KeyBindingRepository>(false);
    QWidget window;
    widgets::masker::MaskerPaneWidget* pane = nullptr;
    model::cluster::ClusterContext cluster = connectedCluster();
};

} // namespace orvanta::gui::test
