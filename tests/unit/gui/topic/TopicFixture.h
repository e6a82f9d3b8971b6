#pragma once

// A topic browser on its own: the state store, task executor, masker,
// preferences and a recording dialog service, with the stand-in facade whose
// answers the tests set. Header only.

#include "FakeTopicFacade.h"
#include "common/masker/MaskerService.h"
#include "common/task/DefaultTaskExecutor.h"
#include "gui/GuiGlobals.h"
#include "gui/keyboard/KeyBindingRepository.h"
#include "logic/injector/CoreServices.h"
#include "preferences/OrvantaPreferences.h"
#include "../../common/support/NullDialogService.h"
#include "../../core/preferences/PreferencesTestSupport.h"
#include "widgets/desktop/SystemClipBoardManager.h"
#include "widgets/masker/MaskerPaneWidget.h"

#include <QtTest/QTest>
#include <QtWidgets/QWidget>

namespace topictest {

struct Shown
{
    QString kind;
    QString title;
    QString message;
};

class RecordingDialogs : public orvanta::tests::NullDialogService
{
public:
    void notify(const QString& message) override { notifications << message; }
    void showErrorDialogAndWait(const QString& message, std::exception_ptr) override
    {
        shown << Shown { QStringLiteral("error"), {}, message };
    }
    void showErrorDialogAndWait(const QString& title, const QString& message) override
    {
        shown << Shown { QStringLiteral("error"), title, message };
    }
    void showErrorDialogAndWait(const QString& title, const QString& message, std::exception_ptr) override
    {
        shown << Shown { QStringLiteral("error"), title, message };
    }
    void showInformationDialogAndWait(const QString& title, const QString& message) override
    {
        shown << Shown { QStringLiteral("information"), title, message };
    }
    bool showConfirmationDialogAndWait(const QString& title, const QString& message, const QString& ok,
        const QString& cancel) override
    {
        shown << Shown { QStringLiteral("confirmation"), title, message + u'|' + ok + u'|' + cancel };
        return confirm;
    }

    QStringList notifications;
    QList<Shown> shown;
    bool confirm = true;
};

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
        orvanta::gui::GuiGlobals::setKeyPrefs(std::make_shared<orvanta::gui::keyboard::KeyBindingRepository>(false));
        window.resize(1000, 700);
        pane = new orvanta::widgets::masker::MaskerPaneWidget(&window);
        masker.setMaskerPane(pane);
    }
    ~Fixture()
    {
        waitIdle();
    }
    // Until every task has ended and its callbacks ran.
    void waitIdle()
    {
        QTRY_VERIFY_WITH_TIMEOUT(masker.popupsOf(pane).isEmpty(), 5000);
        QTest::qWait(20);
    }

    orvanta::logic::state::OrvantaStateManager store;
    orvanta::common::task::DefaultTaskExecutor executor;
    orvanta::common::masker::MaskerService masker;
    orvanta::preferences::test::TestEnvironment environment;
    orvanta::preferences::OrvantaPreferences preferences;
    orvanta::widgets::desktop::SystemClipBoardManager clipboard;
    RecordingDialogs dialogs;
    FakeFacade facade;
    orvanta::logic::injector::CoreServices core;
    QWidget window;
    orvanta::widgets::masker::MaskerPaneWidget* pane = nullptr;
    ClusterContext context = cluster();
};

} // namespace topictest
