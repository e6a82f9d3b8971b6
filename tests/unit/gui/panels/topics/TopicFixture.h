#pragma once

// A topic browser on its own: the panel fixture with the stand-in topics
// facade whose answers the tests set. Header only.

#include "gui/async/ViewTask.h"
#include "gui/panels/topics/TopicsPanel.h"
#include "gui/panels/topics/tasks/TopicViewEvents.h"
#include "unit/gui/support/FakeTopicFacade.h"
#include "unit/gui/support/PanelFixture.h"

namespace topictest {

using Shown = orvanta::gui::test::ShownDialog;
using RecordingDialogs = orvanta::gui::test::RecordingDialogService;

struct Fixture : orvanta::gui::test::PanelFixture
{
    Fixture()
        : facade(store)
        , panelServices(orvanta::gui::panels::topics::Services::from(services().topicsFacade(&facade).build()))
    { }
    ~Fixture() { waitIdle(); }
    // The tasks of a dialog over the test window.
    orvanta::gui::async::TaskRunner tasks()
    {
        return orvanta::gui::async::TaskRunner(panelServices, orvanta::gui::async::Mask::OwnWindow, &window);
    }
    // Until every task has ended and its callbacks ran.
    void waitIdle()
    {
        QTRY_VERIFY_WITH_TIMEOUT(masker.popupsOf(pane).isEmpty(), 5000);
        QTest::qWait(20);
    }

    FakeFacade facade;
    orvanta::gui::panels::topics::Services panelServices;
    // What the registration hands the browser's views and commands.
    orvanta::gui::panels::topics::TopicEvents events
        = std::make_shared<orvanta::gui::panels::topics::tasks::TopicViewEvents>();
    ClusterContext context = topictest::cluster();
};

} // namespace topictest
