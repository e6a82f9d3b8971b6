#pragma once

#include "gui/async/ViewTask.h"

#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>

namespace orvanta::common::desktop {
class ClipBoardManager;
}
namespace orvanta::common::factory {
class ObjectFactory;
}
namespace orvanta::common::masker {
class MaskerService;
}
namespace orvanta::common::task {
class DefaultTaskExecutor;
}
namespace orvanta::common::service {
class VeDialogService;
}
namespace orvanta::logic::kafka {
class BrokersFacade;
class ConsumerGroupsFacade;
class MessagesFacade;
class RegistryFacade;
class TopicsFacade;
} // namespace orvanta::logic::kafka
namespace orvanta::logic::state {
class OrvantaStateManager;
}
namespace orvanta::preferences {
class OrvantaPreferences;
}

namespace orvanta::gui::async {

namespace detail {
template <typename F, typename... Of> constexpr bool isOneOf = (std::is_same_v<F, Of> || ...);
// The facade interfaces of the panels' areas.
template <typename F>
constexpr bool isAreaFacade = isOneOf<F, logic::kafka::TopicsFacade, logic::kafka::MessagesFacade,
    logic::kafka::ConsumerGroupsFacade, logic::kafka::BrokersFacade, logic::kafka::RegistryFacade>;
} // namespace detail

// What the views of one panel may touch: the state store, the dialog service,
// the preferences, the clipboard, the object factory, the facades the panel
// names and nothing else of the core. PanelServices<logic::kafka::TopicsFacade>
// has topics(); calling brokers() on it does not compile. The masker and task
// executor ride along for TaskRunner(services, mask, anchor), which alone can
// read them.
//
// A panel's registration (<Area>Panel.cpp, the one file of the panel that sees
// the core services) builds it with from(core); the pointers are not owned.
// The getters answer null where the bundle had no value; a facade's accessor
// throws std::logic_error instead.
template <typename... Facades> class PanelServices
{
    template <typename F> static constexpr bool has = detail::isOneOf<F, Facades...>;
    static_assert((detail::isAreaFacade<Facades> && ...), "a panel is given area facades of logic/kafka only");

public:
    using StateManager = logic::state::OrvantaStateManager;
    using DialogService = common::service::VeDialogService;
    using Preferences = preferences::OrvantaPreferences;
    using ClipBoardManager = common::desktop::ClipBoardManager;

    // Nothing set: every getter answers null and no task runs.
    PanelServices() = default;

    // The panel's share of the core services (logic::injector::CoreServices,
    // taken as a template so that this header does not name it).
    template <typename Core> static PanelServices from(const Core& core)
    {
        PanelServices services;
        services.m_masker = core.getMaskerService();
        services.m_executor = core.getTaskExecutor();
        services.m_stateManager = core.getStateManager();
        services.m_dialogService = core.getDialogService();
        services.m_preferences = core.getPreferencesService();
        services.m_clipBoardManager = core.getClipBoardManager();
        services.m_objectFactory = core.getObjectFactory();
        services.m_facades = std::tuple<Facades*...>(facadeOf<Facades>(core)...);
        return services;
    }

    StateManager* getStateManager() const { return m_stateManager; }
    DialogService* getDialogService() const { return m_dialogService; }
    Preferences* getPreferencesService() const { return m_preferences; }
    ClipBoardManager* getClipBoardManager() const { return m_clipBoardManager; }
    // What the panel makes its child views and dialogs with (see gui/util/ViewMaker.h).
    common::factory::ObjectFactory* getObjectFactory() const { return m_objectFactory; }

    logic::kafka::TopicsFacade& topics() const requires has<logic::kafka::TopicsFacade>
    {
        return required<logic::kafka::TopicsFacade>("topics");
    }
    logic::kafka::MessagesFacade& messages() const requires has<logic::kafka::MessagesFacade>
    {
        return required<logic::kafka::MessagesFacade>("messages");
    }
    logic::kafka::ConsumerGroupsFacade& consumerGroups() const requires has<logic::kafka::ConsumerGroupsFacade>
    {
        return required<logic::kafka::ConsumerGroupsFacade>("consumer groups");
    }
    logic::kafka::BrokersFacade& brokers() const requires has<logic::kafka::BrokersFacade>
    {
        return required<logic::kafka::BrokersFacade>("brokers");
    }
    logic::kafka::RegistryFacade& registry() const requires has<logic::kafka::RegistryFacade>
    {
        return required<logic::kafka::RegistryFacade>("registry");
    }

private:
    friend class TaskRunner;

    template <typename F, typename Core> static F* facadeOf(const Core& core)
    {
        if constexpr (std::is_same_v<F, logic::kafka::TopicsFacade>)
            return core.getTopicsFacade();
        else if constexpr (std::is_same_v<F, logic::kafka::MessagesFacade>)
            return core.getMessagesFacade();
        else if constexpr (std::is_same_v<F, logic::kafka::ConsumerGroupsFacade>)
            return core.getConsumerGroupsFacade();
        else if constexpr (std::is_same_v<F, logic::kafka::BrokersFacade>)
            return core.getBrokersFacade();
        else
            return core.getRegistryFacade();
    }

    template <typename F> F& required(const char* name) const
    {
        F* facade = std::get<F*>(m_facades);
        if (facade == nullptr) {
            throw std::logic_error(std::string("No ") + name + " facade in the core services");
        }
        return *facade;
    }

    common::masker::MaskerService* m_masker = nullptr;
    common::task::DefaultTaskExecutor* m_executor = nullptr;
    StateManager* m_stateManager = nullptr;
    DialogService* m_dialogService = nullptr;
    Preferences* m_preferences = nullptr;
    ClipBoardManager* m_clipBoardManager = nullptr;
    common::factory::ObjectFactory* m_objectFactory = nullptr;
    std::tuple<Facades*...> m_facades {};
};

} // namespace orvanta::gui::async
