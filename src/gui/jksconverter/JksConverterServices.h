#pragma once

namespace orvanta::common::factory {
class ObjectFactory;
}
namespace orvanta::common::service {
class VeDialogService;
}
namespace orvanta::preferences {
class OrvantaPreferences;
}

namespace orvanta::gui::jksconverter {

// What the key-store converter uses: the dialog service and the preferences
// (its working folders). Built with from(core) by whoever opens the
// converter, from the core services or any bundle with the same getters; the
// pointers are not owned and are null where the source had none.
class JksConverterServices
{
public:
    using DialogService = common::service::VeDialogService;
    using Preferences = preferences::OrvantaPreferences;
    using ObjectFactory = common::factory::ObjectFactory;

    JksConverterServices() = default;

    template <typename Core> static JksConverterServices from(const Core& core)
    {
        JksConverterServices services;
        services.m_dialogService = core.getDialogService();
        services.m_preferences = core.getPreferencesService();
        if constexpr (requires { core.getObjectFactory(); })
            services.m_objectFactory = core.getObjectFactory();
        return services;
    }

    DialogService* getDialogService() const { return m_dialogService; }
    Preferences* getPreferencesService() const { return m_preferences; }
    // The factory the converter's view is made through; null where the source
    // has none (a plain factory is used then).
    ObjectFactory* getObjectFactory() const { return m_objectFactory; }

private:
    DialogService* m_dialogService = nullptr;
    Preferences* m_preferences = nullptr;
    ObjectFactory* m_objectFactory = nullptr;
};

} // namespace orvanta::gui::jksconverter
