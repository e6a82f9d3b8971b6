#pragma once

#include <memory>

namespace orvanta::gui::keyboard {
class KeyBindingRepository;
}

namespace orvanta::gui::keyboard {

// The GUI layer's process-wide holders.
class GuiGlobals
{
public:
    // The key-binding repository of the run: made on the first call, under
    // a lock, from the stored lists "bindNames" and "bindings" of the
    // preferences, then the same object. Callers look it up for every use.
    static keyboard::KeyBindingRepository& getKeyPrefs();
    // Replaces the repository (start-up and tests); a null pointer makes the
    // next getKeyPrefs read the preferences again.
    static void setKeyPrefs(std::shared_ptr<keyboard::KeyBindingRepository> repository);
};

} // namespace orvanta::gui::keyboard
