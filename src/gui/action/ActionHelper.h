#pragma once

#include "common/binding/ObservableList.h"
#include "gui/util/BooleanBinding.h"
#include "model/cluster/ClusterContext.h"

class QTabWidget;

namespace orvanta::logic::state {
class OrvantaStateManager;
}

namespace orvanta::gui::action {

class SimpleCommand;

// The enablement rules that commands bind their executable flag to: live
// conditions over the state store and the main window's tab pane. Each call
// makes a new binding; it changes as soon as what it follows changes.
class ActionHelper
{
public:
    using Binding = util::BooleanBinding::Pointer;
    using StateManager = logic::state::OrvantaStateManager;
    using ClusterContext = model::cluster::ClusterContext;

    // True while a cluster is active.
    static Binding needsActiveCluster(StateManager& store);
    // wanted true: a cluster is active and the cluster active now is
    // connected; wanted false: the negation. The cluster is fixed when the
    // binding is made, so callers make a new binding when the active cluster
    // changes. Without an active cluster the connected part is false.
    static Binding needsActiveAndConnectionState(StateManager& store, bool wanted);
    // Binds the command's executable flag to needsActiveAndConnectionState,
    // made anew whenever the active cluster changes; false while none is.
    // The command keeps the subscription and ends it before it goes.
    static common::binding::Subscription followActiveConnectionState(
        SimpleCommand& command, StateManager& store, bool wanted);
    // True while the cluster's selected topic, consumer group or schema is set.
    static Binding needsSelectedTopic(StateManager& store, const ClusterContext& cluster);
    static Binding needsSelectedConsumer(StateManager& store, const ClusterContext& cluster);
    static Binding needsSelectedSchema(StateManager& store, const ClusterContext& cluster);
    // True while the tab pane holds more than one tab.
    static Binding isOpenMultiTabs(QTabWidget* tabPane);
    // The same over a list that mirrors the tabs (the store's open cluster tabs).
    template <typename T> static Binding isOpenMultiTabs(common::binding::ObservableList<T>& tabs)
    {
        auto binding = std::make_shared<util::BooleanBinding>(tabs.size() > 1);
        std::weak_ptr<util::BooleanBinding> weak = binding;
        common::binding::ObservableList<T>* list = &tabs;
        binding->addDependency(tabs.addListener([weak, list](const auto&) {
            if (auto b = weak.lock()) {
                b->set(list->size() > 1);
            }
        }));
        return binding;
    }
    // The connected flag of a cluster as a binding.
    static Binding connectedOf(const ClusterContext& cluster);
};

} // namespace orvanta::gui::action
