/*
 * Builds the live conditions that decide when commands may run. Conditions on the active cluster,
 * its connection and the selections are made from the store's observable properties, while the tab
 * condition needs a watcher object, since it is worked out from a widget's signals and events.
 * Bindings are handed out as shared pointers, and helper objects hold only weak pointers back, so
 * a binding ends once its users drop it. followActiveConnectionState goes a step further and
 * replaces a command's binding on a change of cluster.
 */
#include "gui/action/ActionHelper.h"

#include "gui/action/SimpleCommand.h"
#include "gui/util/OptionalObjectProperty.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/support/ObservableBool.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>

namespace orvanta::gui::action {

using util::BooleanBinding;

namespace {

// presenceOf takes the selection by reference, so the shared pointer is handed to the binding as
// well to keep the source there while it is followed.
template <typename T>
ActionHelper::Binding presenceKeepingSource(
    std::shared_ptr<common::binding::ObservableValue<std::optional<T>>> selection)
{
    auto binding = util::OptionalObjectProperty<T>::presenceOf(*selection);
    binding->keepAlive(selection);
    return binding;
}

// Follows the number of tabs of a tab widget. Qt reports removals at once
// (the page stack's widgetRemoved); an insertion is seen when its page joins
// the stack, and counted once the insertion has finished.
class TabCountWatcher : public QObject
{
public:
    TabCountWatcher(QTabWidget* tabs, std::weak_ptr<BooleanBinding> binding)
        : QObject(tabs)
        , m_tabs(tabs)
        , m_binding(std::move(binding))
    {
        // Only direct children are searched, so a stacked widget inside one of the pages is not
        // taken for the tab widget's own.
        if (auto* stack = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            stack->installEventFilter(this);
            connect(stack, &QStackedWidget::widgetRemoved, this, &TabCountWatcher::update);
        }
        connect(tabs, &QTabWidget::currentChanged, this, &TabCountWatcher::update);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
            // With this as context, the delayed call is dropped if the watcher is deleted first.
            QTimer::singleShot(0, this, &TabCountWatcher::update);
        }
        // The base filter returns false, so the stack still handles the event itself.
        return QObject::eventFilter(watched, event);
    }

    // Counts afresh instead of adding or subtracting, so several triggers for one change give the
    // same result.
    void update()
    {
        if (auto binding = m_binding.lock(); binding && m_tabs) {
            binding->set(m_tabs->count() > 1);
        }
    }

private:
    QPointer<QTabWidget> m_tabs;
    std::weak_ptr<BooleanBinding> m_binding;
};

} // namespace

ActionHelper::Binding ActionHelper::needsActiveCluster(StateManager& store)
{
    return util::OptionalObjectProperty<ClusterContext>::presenceOf(store.activeClusterProperty());
}

// A cluster without a connection flag counts as not connected for the whole life of the binding.
ActionHelper::Binding ActionHelper::connectedOf(const ClusterContext& cluster)
{
    model::support::ObservableBool* flag = cluster.successfulConnectProperty();
    if (flag == nullptr) {
        return BooleanBinding::constant(false);
    }
    return BooleanBinding::fromSignal(flag, &model::support::ObservableBool::changed, flag->get());
}

common::binding::Subscription ActionHelper::followActiveConnectionState(
    SimpleCommand& command, StateManager& store, bool wanted)
{
    // The lambda holds the command and the store by reference, so both must outlive the returned
    // subscription.
    const auto bind = [&command, &store, wanted](const std::optional<ClusterContext>& active) {
        command.unbindExecutable();
        if (!active) {
            // Set for either value of wanted: with wanted false, the negated rule would give true
            // without a cluster and enable the command.
            command.setExecutable(false);
            return;
        }
        command.bindExecutable(needsActiveAndConnectionState(store, wanted));
    };
    // Run once by hand, so the command has its state before the first change of cluster.
    bind(store.activeClusterProperty().get());
    return store.activeClusterProperty().subscribe(bind);
}

// Example: with an active but unconnected cluster, both is false, so wanted true gives false and
// wanted false gives true.
ActionHelper::Binding ActionHelper::needsActiveAndConnectionState(StateManager& store, bool wanted)
{
    Binding present = needsActiveCluster(store);
    const std::optional<ClusterContext> active = store.activeClusterProperty().get();
    Binding connected = active ? connectedOf(*active) : BooleanBinding::constant(false);
    Binding both = BooleanBinding::both(present, connected);
    return wanted ? both : BooleanBinding::negate(both);
}

ActionHelper::Binding ActionHelper::needsSelectedTopic(StateManager& store, const ClusterContext& cluster)
{
    return presenceKeepingSource(store.getSelectedTopic(cluster));
}

ActionHelper::Binding ActionHelper::needsSelectedConsumer(StateManager& store, const ClusterContext& cluster)
{
    return presenceKeepingSource(store.getSelectedConsumer(cluster));
}

ActionHelper::Binding ActionHelper::needsSelectedSchema(StateManager& store, const ClusterContext& cluster)
{
    return presenceKeepingSource(store.getSelectedSchema(cluster));
}

ActionHelper::Binding ActionHelper::isOpenMultiTabs(QTabWidget* tabPane)
{
    Q_ASSERT(tabPane);
    auto binding = std::make_shared<BooleanBinding>(tabPane->count() > 1);
    // The tab widget owns the watcher, which sees the binding through a weak pointer and so does
    // not prolong its life.
    auto* watcher = new TabCountWatcher(tabPane, binding);
    QPointer<TabCountWatcher> guard(watcher);
    // Ends the watcher along with the binding; the guard is null if the tab widget has already
    // deleted it.
    binding->addDependency(common::binding::Subscription([guard] {
        if (guard) {
            guard->deleteLater();
        }
    }));
    return binding;
}

} // namespace orvanta::gui::action
