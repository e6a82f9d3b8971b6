// The topic browser: the Topics panel of a cluster with a selected topic
// (overview cards and partitions), and the create and update dialogs.

#include "../unit/common/support/NullDialogService.h"
#include "../unit/core/preferences/PreferencesTestSupport.h"
#include "../unit/gui/support/FakeTopicFacade.h"
#include "GalleryRegistry.h"
#include "common/masker/MaskerService.h"
#include "common/task/DefaultTaskExecutor.h"
#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/panels/topics/TopicsView.h"
#include "gui/panels/topics/create/TopicCreateUpdateDialogView.h"
#include "gui/panels/topics/tasks/TopicViewEvents.h"
#include "logic/injector/CoreServices.h"
#include "model/dto/InternalTopicConfig.h"
#include "preferences/OrvantaPreferences.h"
#include "widgets/desktop/SystemClipBoardManager.h"
#include "widgets/masker/WidgetMasker.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QTabWidget>

using namespace topictest;

namespace gallery_topics {

// Everything the topic browser needs, owned by the page it is shown on.
struct Services : QObject
{
    // Wires the services in dependency order. Members are initialised in the order they are
    // declared, whatever order this list has, so the declarations below must keep the store ahead
    // of the executor, the executor ahead of the masker and the environment ahead of the
    // preferences. The core comes after everything whose address it takes.
    Services()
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
        QList<InternalTopic> list;
        for (const char* name : { "audit", "inventory", "orders", "payments", "shipments" }) {
            list << sample(QString::fromLatin1(name));
        }
        // The fake facade answers from these prepared results, so no broker is needed. The list
        // holds five topics, while a request for a single topic gives "orders".
        facade.topicsResult = topics(list);
        facade.topicResult = Result<InternalTopic>::success(sample(QStringLiteral("orders")));
    }

    // Builds a topic whose figures depend only on its name, so every run draws the same picture.
    // The counts agree with each other: three partitions with three replicas make nine, and eight
    // in sync leaves one partition under-replicated.
    static InternalTopic sample(const QString& name)
    {
        // "orders" has six letters and gives 740742. Names of equal length, such as "inventory"
        // and "shipments", share their figures.
        const qint64 scale = name.size() * 123457;
        using orvanta::pt::model::InternalTopicConfig;
        return topicBuilder(name,
            { partition(0, 0, scale, { 1, 2, 3 }), partition(1, 120, scale * 2, { 2, 3, 1 }),
                partition(2, 0, 0, { 3, 1, 2 }) })
            .replicationFactor(3)
            .replicas(9)
            .inSyncReplicas(8)
            .underReplicatedPartitions(1)
            .cleanUpPolicy(orvanta::pt::model::CleanupPolicy::DELETE)
            .topicConfigs({ InternalTopicConfig::builder().name("retention.ms").value(QStringLiteral("-1")).build(),
                InternalTopicConfig::builder().name("min.insync.replicas").value(QStringLiteral("2")).build() })
            .build();
    }

    // Runs queued work until the loads have ended.
    void settle(QWidget* window)
    {
        QElapsedTimer timer;
        timer.start();
        // The upper limit of 1.5 seconds keeps a load that never ends from holding up the whole
        // gallery.
        while (timer.elapsed() < 1500) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            // An empty mask pane can also mean that loading has not begun yet, so for the first
            // 300 ms it is not taken as the end.
            if (timer.elapsed() > 300
                && masker.popupsOf(orvanta::widgets::masker::WidgetMasker::maskPaneOf(window)).isEmpty()) {
                break;
            }
        }
    }

    // Destruction runs in reverse order of declaration, so the core goes before the services it
    // points to, and the store goes after all of them.
    orvanta::logic::state::OrvantaStateManager store;
    orvanta::common::task::DefaultTaskExecutor executor;
    orvanta::common::masker::MaskerService masker;
    orvanta::preferences::test::TestEnvironment environment;
    orvanta::preferences::OrvantaPreferences preferences;
    orvanta::widgets::desktop::SystemClipBoardManager clipboard;
    orvanta::tests::NullDialogService dialogs;
    FakeFacade facade;
    orvanta::logic::injector::CoreServices core;
    // The view and the store must be given this same context, or a selection made in the store
    // would belong to another cluster.
    ClusterContext context = cluster();
};

// Builds the panel with its services, then drives it like a user would: show it, wait for the
// list, select a topic and wait again. The page comes back already shown and loaded.
QWidget* makeTopicsPanel()
{
    auto* page = new QWidget;
    page->resize(1100, 560);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* services = new Services;
    auto* panel
        = new orvanta::gui::panels::topics::TopicsView(orvanta::gui::panels::topics::Services::from(services->core),
            services->context, std::make_shared<orvanta::gui::panels::topics::tasks::TopicViewEvents>(), nullptr, page);
    layout->addWidget(panel);
    // Qt deletes children in the order they were added. The panel already belongs to the page, so
    // it is destroyed before the services it uses.
    services->setParent(page);
    // Shown before settling, so that the panel's loads and their masks run on a visible window.
    page->show();
    services->settle(page);
    // The topic is selected only after the first wait, when the list has had time to load. The
    // selection starts further loads, hence the second wait.
    services->store.setSelectedTopic(services->context, Services::sample(QStringLiteral("orders")));
    panel->topicDetailsTabPane()->setCurrentIndex(0);
    services->settle(page);
    return page;
}

// Shared by the create and update pages. Unlike the panel, the dialog is neither shown nor settled
// here; the gallery does that.
QWidget* makeDialog(bool update)
{
    auto* page = new QWidget;
    page->resize(640, 760);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* services = new Services;
    // Selected before the dialog is built, so the topic is in the store for whatever the dialog
    // reads while it is constructed.
    services->store.setSelectedTopic(services->context, Services::sample(QStringLiteral("orders")));
    auto* dialog = new orvanta::gui::panels::topics::create::TopicCreateUpdateDialogView(
        orvanta::gui::panels::topics::Services::from(services->core), services->context, update, page);
    // Turns the dialog into a plain child, so that the layout can place it in the page.
    dialog->setWindowFlags(Qt::Widget);
    if (!update) {
        // The create form gets one extra property row, so the picture includes that part as well.
        dialog->addOtherProperty();
    }
    layout->addWidget(dialog);
    services->setParent(page);
    return page;
}

QWidget* makeCreateDialog()
{
    return makeDialog(false);
}

QWidget* makeUpdateDialog()
{
    return makeDialog(true);
}

} // namespace gallery_topics

// The first argument becomes part of the file name, as in topics-light.png, so ids must be unique
// across all pages.
ORVANTA_GALLERY_PAGE("topics", "Topics panel", gallery_topics::makeTopicsPanel);
ORVANTA_GALLERY_PAGE("topic-create", "Create topic dialog", gallery_topics::makeCreateDialog);
ORVANTA_GALLERY_PAGE("topic-update", "Update topic dialog", gallery_topics::makeUpdateDialog);
