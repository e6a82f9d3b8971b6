/*
 * Holds the key-binding repository shared by the GUI, built on demand from the preferences and
 * swapped without invalidating references handed out earlier.
 */
#include "gui/keyboard/GuiGlobals.h"

#include "gui/keyboard/KeyBindingRepository.h"
#include "logic/injector/ServiceInjector.h"
#include "preferences/OrvantaPreferences.h"

#include <mutex>
#include <vector>

namespace orvanta::gui::keyboard {

namespace {
// Guards both holders below; it is not recursive, so nothing run while it is held may call back
// into GuiGlobals.
std::mutex g_lock;
std::shared_ptr<keyboard::KeyBindingRepository> g_keyPrefs;
// Replaced repositories stay alive: callers may still hold a reference.
std::vector<std::shared_ptr<keyboard::KeyBindingRepository>> g_replaced;
} // namespace

keyboard::KeyBindingRepository& GuiGlobals::getKeyPrefs()
{
    std::lock_guard guard(g_lock);
    if (!g_keyPrefs) {
        auto& preferences = logic::injector::ServiceInjector::instance().getPreferenceService();
        g_keyPrefs = std::make_shared<keyboard::KeyBindingRepository>(
            preferences.getKeyBindingNames(), preferences.getKeyBindings());
    }
    return *g_keyPrefs;
}

void GuiGlobals::setKeyPrefs(std::shared_ptr<keyboard::KeyBindingRepository> repository)
{
    std::lock_guard guard(g_lock);
    if (g_keyPrefs) {
        // Keeps the old object alive past the assignment below, which drops this holder's share of
        // it.
        g_replaced.push_back(g_keyPrefs);
    }
    g_keyPrefs = std::move(repository);
}

} // namespace orvanta::gui::keyboard
