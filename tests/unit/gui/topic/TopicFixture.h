/*
 * Wires the services of a topic browser into one CoreServices and gives them a window that carries
 * a masker pane and key bindings. Tests set the answers of facade, start work through tasks() and
 * call waitIdle() before they look at the results. The destructor waits in the same way, so that
 * callbacks still pending find the window, the pane and the services in place.
 */
#pragma once

// A topic browser on its own: the state store, task executor, masker,
// preferences and a recording dialog service, with the stand-in facade whose
// answers the tests set. Header only.

#include "../../core/preferences/PreferencesTestSupport.h"
#include "FakeTopicFacade.h"
#include "common/masker/MaskerService.h"
#include "common/task/DefaultTaskExecutor.h"
#include "gui/async/ViewTask.h"
#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/keyboard/WindowKeyBindings.h"
#include "logic/injector/CoreServices.h"
#include "preferences/OrvantaPreferences.h"
#include "unit/gui/support/RecordingDialogService.h"
#include "widgets/desktop/SystemClipBoardManager.h"
#include "widgets/masker/MaskerPaneWidget.h"

#include <QtTest/QTest>
#include <QtWidgets/QWidget>

namespace topictest {

using Shown = orvanta::gui::test::ShownDialog;
using RecordingDialogs = orvanta::gui::test::RecordingDialogService;

struct Fixture
{
    Fixture()
        : executor(store)
        , masker(executor)
        , preferences(environment.environment)
        , facade(store)
        , core(orvanta::logic::injector::CoreServices::builder()
                   .stateManager(&store)
                   .dialogService(&dialogs)
                   .preferencesService(&preferences)
                   .clipBoardManager(&clipboard)
                   .taskExecutor(&executor)
                   .maskerService(&masker)
                   .topicsFacade(&facade)
                   .build())
    {
        orvanta::gui::keyboard::WindowKeyBindings::attach(&window, keys);
        window.resize(1000, 700);
        pane = new orvanta::widgets::masker::MaskerPaneWidget(&window);
        masker.setMaskerPane(pane);
    }
    ~Fixture() { waitIdle(); }
    // The tasks of a dialog over the test window.
    orvanta::gui::async::TaskRunner tasks()
    {
        return orvanta::gui::async::TaskRunner(core, orvanta::gui::async::Mask::OwnWindow, &window);
    }
    // Until every task has ended and its callbacks ran.
    void waitIdle()
    {
        // A popup on the pane stands for a task still running, so the wait ends when the pane has
        // none. The 20 ms of event loop after it let queued callbacks run.
        QTRY_VERIFY_WITH_TIMEOUT(masker.popupsOf(pane).isEmpty(), 5000);
        QTest::qWait(20);
    }

    // Members are constructed in this order and destroyed in reverse. executor, masker,
    // preferences and facade take members above them, and core is given the addresses of seven
    // services, so a declaration cannot be moved freely.
    orvanta::logic::state::OrvantaStateManager store;
    orvanta::common::task::DefaultTaskExecutor executor;
    orvanta::common::masker::MaskerService masker;
    orvanta::preferences::test::TestEnvironment environment;
    orvanta::preferences::OrvantaPreferences preferences;
    orvanta::widgets::desktop::SystemClipBoardManager clipboard;
    RecordingDialogs dialogs;
    FakeFacade facade;
    orvanta::logic::injector::CoreServices core;
    std::shared_ptr<orvanta::gui::keyboard::KeyBindingRepository> keys
        = std::make_shared<orvanta::gui::keyboard::KeyBindingRepository>(false);
    QWidget window;
    // Owned by window as its child widget, so it is not deleted here.
    orvanta::widgets::masker::MaskerPaneWidget* pane = nullptr;
    ClusterContext context = cluster();
};

} // namespace topictest
