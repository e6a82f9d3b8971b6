#pragma once

#include "gui/keyboard/KeyBindingCategory.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace orvanta::gui::keyboard {

// The named key bindings, in declaration order (the order in which a key
// event is matched: the first declared wins).
enum class KeyBinding {
    EDITOR_DELETE,
    EDITOR_BACKWARD,
    EDITOR_FORWARD,
    EDITOR_WORD_BACKWARD,
    EDITOR_WORD_FORWARD,
    EDITOR_BEGINNING,
    EDITOR_END,
    EDITOR_BEGINNING_DOC,
    EDITOR_END_DOC,
    EDITOR_UP,
    EDITOR_DOWN,
    EDITOR_CAPITALIZE,
    EDITOR_LOWERCASE,
    EDITOR_UPPERCASE,
    EDITOR_KILL_LINE,
    EDITOR_KILL_WORD,
    EDITOR_KILL_WORD_BACKWARD,
    OPEN_CONSOLE,
    CLOSE_CLUSTER_TAB,
    CLOSE,
    COPY,
    DEFAULT_DIALOG_ACTION,
    HELP,
    OPEN_OPEN_OFFICE_LIBRE_OFFICE_CONNECTION,
    QUIT_ORVANTA,
    REDO,
    TOGGLE_GROUPS_INTERFACE,
    UNDO,
    KAFKA_CLUSTERS,
    HEALTH,
};

inline size_t qHash(KeyBinding binding, size_t seed = 0)
{
    return ::qHash(int(binding), seed);
}

// The fields of each key binding.
class KeyBindings
{
public:
    static QList<KeyBinding> values();
    // The enumerator's name ("CLOSE_CLUSTER_TAB").
    static QString name(KeyBinding binding);
    // The name under which the binding is stored ("Close Tab").
    static QString getConstant(KeyBinding binding);
    // The looked-up label, fixed on first use.
    static QString getLocalization(KeyBinding binding);
    // The default combination text; empty for none.
    static QString getDefaultKeyBinding(KeyBinding binding);
    static KeyBindingCategory getCategory(KeyBinding binding);
};

} // namespace orvanta::gui::keyboard
