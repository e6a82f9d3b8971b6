/*
 * Gives tests of main-window parts a working set of services over temporary settings. ShellFixture
 * builds the store, executor, masker and preferences, sets recording doubles beside them and
 * registers them in core. The scripted dialog service is a separate member and is not registered
 * there. Free functions make clusters, tree nodes and tasks to go with the store. Destroying the
 * fixture first ends the tasks and then delivers their outcomes.
 */
#pragma once

#include "common/buildinfo/BuildInfo.h"
#include "common/desktop/ClipBoardManager.h"
#include "common/factory/ObjectFactory.h"
#include "common/masker/MaskerService.h"
#include "common/service/VeDialogService.h"
#include "common/task/BackgroundTask.h"
#include "common/task/DefaultTaskExecutor.h"
#include "common/task/ToolkitTask.h"
#include "gui/keyboard/KeyBindingRepository.h"
#include "logic/cluster/ClusterConfigService.h"
#include "logic/injector/CoreServices.h"
#include "logic/state/OrvantaStateManager.h"
#include "logic/undo/CountingUndoManager.h"
#include "model/cluster/ClusterGroupTreeNode.h"
#include "preferences/OrvantaPreferences.h"
#include "unit/core/preferences/PreferencesTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QQueue>
#include <functional>
#include <memory>

namespace orvanta::gui::test {

// A dialog service that answers from a script and records what it was asked.
class ScriptedDialogService : public common::service::VeDialogService
{
public:
    void notify(const QString& message) override { notifications << message; }
    void showErrorDialogAndWait(const QString& message) override { errors << message; }
    // The error and warning forms keep only the message; title and exception are dropped.
    void showErrorDialogAndWait(const QString&, const QString& message) override { errors << message; }
    void showErrorDialogAndWait(const QString& message, std::exception_ptr) override { errors << message; }
    void showErrorDialogAndWait(const QString&, const QString& message, std::exception_ptr) override
    {
        errors << message;
    }
    void showWarningDialogAndWait(const QString&, const QString& message) override { warnings << message; }
    void showInformationDialogAndWait(const QString& title, const QString& message) override
    {
        information << title + u'|' + message;
    }
    // Both confirmation forms say yes and leave no record, so a test cannot tell from here that a
    // question was asked.
    bool showConfirmationDialogAndWait(const QString&, const QString&) override { return true; }
    bool showConfirmationDialogAndWait(const QString&, const QString&, const QString&, const QString&) override
    {
        return true;
    }
    std::optional<QString> showCustomButtonDialogAndWait(
        DialogKind, const QString& title, const QString& message, const QStringList& buttons) override
    {
        // The order counts: the question is logged, the hook runs, and only then is an answer
        // taken, so the hook can see the question and still queue its answer. Title Quit, text
        // Save? and buttons Yes and No are logged as "Quit|Save?|Yes,No".
        asked << title + u'|' + message + u'|' + buttons.join(u',');
        if (whileAsking)
            whileAsking();
        // QQueue::dequeue must not be called on an empty queue, hence the test. Answers are not
        // checked against the buttons offered.
        return answers.isEmpty() ? std::nullopt : answers.dequeue();
    }
    std::optional<QString> showPasswordDialogAndWait(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    bool showBackgroundProgressDialogAndWait(const QString& title, const QString& message,
        common::binding::ObservableList<std::shared_ptr<common::task::ToolkitTask>>&,
        common::binding::ObservableValue<bool>&) override
    {
        // Adds two entries per call, so the title of the second call is at index 2. The tasks are
        // not looked at and nothing waits.
        waitedFor << title << message;
        return waitAnswer;
    }
    void showCustomDialog(common::service::VeDialog&) override { }
    int showCustomDialogAndWait(common::service::VeDialog&) override { return 0; }
    std::optional<QString> showFileOpenDialog(common::file::FileDialogConfiguration&) override { return std::nullopt; }
    std::optional<QString> showFileSaveDialog(common::file::FileDialogConfiguration&) override { return std::nullopt; }

    // Answers of showCustomButtonDialogAndWait in order; none left: closed without a choice.
    QQueue<std::optional<QString>> answers;
    // Runs while showCustomButtonDialogAndWait's question is open.
    std::function<void()> whileAsking;
    QStringList asked;
    // Asked by showBackgroundProgressDialogAndWait (title, text), and its answer.
    QStringList waitedFor;
    bool waitAnswer = false;
    QStringList notifications;
    QStringList errors;
    QStringList warnings;
    QStringList information;
};

// The plain object factory, remembering the class of each QObject it made.
class RecordingObjectFactory : public common::factory::ObjectFactory
{
public:
    common::factory::CreatedObject createObject(std::type_index type, const common::factory::Arguments& args) override
    {
        // Qualified to reach the plain factory; an unqualified call would come back here without
        // end.
        common::factory::CreatedObject created = ObjectFactory::createObject(type, args);
        if (const QObject* object = created.qobject()) {
            made << QString::fromLatin1(object->metaObject()->className());
        }
        return created;
    }
    QStringList made;
};

// Holds only the text set last. The starting text lets a test tell a clipboard that was never
// written from one that was given an empty string.
class MemoryClipboard : public common::desktop::ClipBoardManager
{
public:
    void setContent(const QString& text) override { content = text; }
    QString content = QStringLiteral("<untouched>");
};

// The services a main-window part needs, over temporary settings.
struct ShellFixture
{
    ShellFixture()
    {
        // Done in the body, when all members exist, as core is given pointers to them.
        core = logic::injector::CoreServices::builder()
                   .stateManager(&store)
                   .preferencesService(preferences.get())
                   .taskExecutor(&executor)
                   .buildInfo(&buildInfo)
                   .clipBoardManager(&clipboard)
                   .clusterConfigService(clusterConfigs.get())
                   .maskerService(&masker)
                   .undoManager(&undo)
                   .objectFactory(&objectFactory)
                   .build();
    }
    ~ShellFixture()
    {
        // Stopping and waiting come first, so that outcomes are already posted when the events are
        // delivered below. The wait gives up after ten seconds.
        executor.shutdown();
        executor.awaitTermination(std::chrono::seconds(10));
        // Outcomes of finished tasks are posted to this thread: deliver them
        // while the services they report to still exist.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Another store over the same settings, as after a restart.
    std::unique_ptr<preferences::OrvantaPreferences> reopenPreferences() const
    {
        return std::make_unique<preferences::OrvantaPreferences>(environment.environment);
    }

    // Members are built in the order declared and destroyed in reverse, and that order carries the
    // dependencies: preferences take the environment, the cluster configs take the preferences,
    // the executor takes the store and the masker takes the executor. The core bundle comes last,
    // so it goes before the services it was given.
    preferences::test::TestEnvironment environment;
    std::unique_ptr<preferences::OrvantaPreferences> preferences
        = std::make_unique<preferences::OrvantaPreferences>(environment.environment);
    std::unique_ptr<logic::cluster::ClusterConfigService> clusterConfigs
        = logic::cluster::ClusterConfigService::forPreferences(*preferences, QStringLiteral("1.0"));
    logic::state::OrvantaStateManager store;
    common::task::DefaultTaskExecutor executor { store };
    common::masker::MaskerService masker { executor };
    common::buildinfo::BuildInfo buildInfo;
    MemoryClipboard clipboard;
    ScriptedDialogService dialogs;
    logic::undo::CountingUndoManager undo;
    RecordingObjectFactory objectFactory;
    logic::injector::CoreServices core;
};

inline model::cluster::ClusterContext cluster(const QString& id, const QString& name)
{
    model::cluster::ClusterContext context;
    context.setId(id);
    context.getClusterProperties().setName(name);
    return context;
}

// The state store's value of a navigator node of the cluster.
inline QVariant treeNode(const model::cluster::ClusterContext& cluster, model::cluster::ClusterGroupHierarchyType type)
{
    auto context = std::make_shared<model::cluster::ClusterContext>(cluster);
    // The variant holds a shared_ptr to the node, so a reader has to ask for that exact type. The
    // node's own name is fixed, whatever the cluster is called.
    return QVariant::fromValue(std::make_shared<model::cluster::ClusterGroupTreeNode>(
        model::cluster::ClusterNamedGroup(type, context, QStringLiteral("node"), QString())));
}

// A registered task in the store whose toolkit state and progress the test drives.
inline std::shared_ptr<common::task::ToolkitTask> addTask(logic::state::OrvantaStateManager& store)
{
    auto task = common::task::BackgroundTask<int>::wrap([] { return 1; });
    auto toolkit = std::make_shared<common::task::ToolkitTask>([] { return std::any(); });
    // Neither callable has run at this point. The store gets the pair, and only the toolkit half
    // is returned to the test.
    store.addBackgroundTask(task, toolkit);
    return toolkit;
}

} // namespace orvanta::gui::test
