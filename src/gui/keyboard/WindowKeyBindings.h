#pragma once

#include <memory>

class QWidget;

namespace orvanta::gui::keyboard {

class KeyBindingRepository;

// The bindings a view reads, handed to it by whoever makes it.
using SharedKeyBindings = std::shared_ptr<const KeyBindingRepository>;

// The key bindings in force in a window. Whoever builds a window attaches
// its repository to it (the frame to the main window); a widget finds them
// on itself or on its nearest ancestor that has them, and a dialog through
// the window that owns it. Where none is attached, the default bindings hold.
// The repository stays shared: a binding changed in it takes effect on the
// next key press, and in the menus and tool bars built after the change.
class WindowKeyBindings
{
public:
    using Shared = std::shared_ptr<KeyBindingRepository>;

    // Keeps the repository while the widget lives; replaces an earlier one.
    static void attach(QWidget* widget, Shared repository);
    // The repository attached to the widget itself, or null.
    static Shared attachedTo(const QWidget* widget);
    static const KeyBindingRepository& of(const QWidget* widget);
    // The bindings of a run without stored ones: every binding at its default.
    static const KeyBindingRepository& defaults();
};

} // namespace orvanta::gui::keyboard
