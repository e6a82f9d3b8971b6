#pragma once

#include <QtCore/QString>
#include <QtGui/QKeySequence>
#include <optional>

class QKeyEvent;

namespace orvanta::gui::keyboard {

// A parsed key combination: a key and exactly the modifiers that must be
// held. Texts are tokens joined by "+" ("ctrl+shift+L", "ctrl+ENTER", "Esc",
// "F1"): the modifiers "ctrl", "shift", "alt", "meta" and "shortcut", then
// the key; tokens compare without regard to case. "meta" is the Command key
// on macOS and the Super key elsewhere; "shortcut" is Command on macOS and
// Control elsewhere.
class KeyCombination
{
public:
    // Empty when the text is empty or no combination.
    static std::optional<KeyCombination> parse(const QString& text, bool macOs);

    // The event's key is the combination's key (Enter matches both Return
    // keys) and exactly its modifiers are held; an event without a key
    // (Qt::Key_unknown or 0) never matches.
    bool match(const QKeyEvent& event) const;
    bool match(int key, Qt::KeyboardModifiers modifiers) const;

    int key() const { return m_key; }
    Qt::KeyboardModifiers modifiers() const { return m_modifiers; }
    // For accelerators of actions.
    QKeySequence toKeySequence() const;

    bool operator==(const KeyCombination&) const = default;

private:
    KeyCombination(int key, Qt::KeyboardModifiers modifiers)
        : m_key(key)
        , m_modifiers(modifiers)
    { }

    int m_key;
    Qt::KeyboardModifiers m_modifiers;
};

} // namespace orvanta::gui::keyboard
