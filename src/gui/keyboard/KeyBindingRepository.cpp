/*
 * Holds the text of each key binding and, beside it, the combination parsed from that text. Each
 * change to m_map is followed by refresh or refreshAll, which keeps m_combinations in step; new
 * code that writes the map has to do the same. The combinations cover every binding, while the map
 * may not: a missing entry stands for the default, an empty text for no key at all.
 */
#include "gui/keyboard/KeyBindingRepository.h"

#include "common/desktop/OS.h"
#include "common/logging/Logger.h"

#include <QtGui/QKeyEvent>

namespace orvanta::gui::keyboard {

namespace {

// On macOS "ctrl" in a stored text means the Command key, exactly as written
// in lower case.
QString platformText(const QString& text, bool macOs)
{
    if (!macOs) {
        return text;
    }
    // "ctrl+W" becomes "meta+W", which KeyCombination::parse turns into Qt's ControlModifier, the
    // Command key on macOS. "Ctrl+W" is left as it is and ends up on the Control key.
    QString replaced = text;
    replaced.replace(QStringLiteral("ctrl"), QStringLiteral("meta"));
    return replaced;
}

} // namespace

KeyBindingRepository::KeyBindingRepository()
    : KeyBindingRepository(QStringList(), QStringList(), common::desktop::OS::OS_X())
{ }

KeyBindingRepository::KeyBindingRepository(bool macOs)
    : KeyBindingRepository(QStringList(), QStringList(), macOs)
{ }

KeyBindingRepository::KeyBindingRepository(const QStringList& bindNames, const QStringList& bindings)
    : KeyBindingRepository(bindNames, bindings, common::desktop::OS::OS_X())
{ }

KeyBindingRepository::KeyBindingRepository(const QStringList& bindNames, const QStringList& bindings, bool macOs)
    : m_macOs(macOs)
{
    // Names and texts pair up by index alone, so lists of unequal length give no dependable pairs.
    if (bindNames.isEmpty() || bindings.isEmpty() || bindNames.size() != bindings.size()) {
        for (KeyBinding binding : KeyBindings::values()) {
            m_map[binding] = KeyBindings::getDefaultKeyBinding(binding);
        }
        refreshAll();
        return;
    }
    // The map is still empty here, so every binding gets its default combination; the loop then
    // replaces those of the stored names. When a name is stored twice, the later text wins.
    refreshAll();
    for (qsizetype i = 0; i < bindNames.size(); ++i) {
        put(bindNames.at(i), bindings.at(i));
    }
}

KeyBindingRepository::KeyBindingRepository(Map map, bool macOs)
    : m_macOs(macOs)
    , m_map(std::move(map))
{
    // Bound by reference, so an invalid text is corrected in the map itself. Only values change,
    // which leaves the iteration valid.
    for (auto& [binding, text] : m_map) {
        if (!text.isEmpty() && !parse(text)) {
            log()->warn("Key binding '{}' has no valid combination '{}'; using its default '{}'",
                KeyBindings::getConstant(binding), text, KeyBindings::getDefaultKeyBinding(binding));
            text = KeyBindings::getDefaultKeyBinding(binding);
        }
    }
    refreshAll();
}

std::optional<KeyCombination> KeyBindingRepository::parse(const QString& text) const
{
    // Both steps depend on m_macOs, which is why the constructors set it before anything is
    // parsed.
    return KeyCombination::parse(platformText(text, m_macOs), m_macOs);
}

std::optional<QString> KeyBindingRepository::get(KeyBinding binding) const
{
    const auto it = m_map.find(binding);
    if (it == m_map.end()) {
        return std::nullopt;
    }
    return it->second;
}

QString KeyBindingRepository::get(const QString& key) const
{
    const std::optional<KeyBinding> binding = getKeyBinding(key);
    if (!binding) {
        return QStringLiteral("Not associated");
    }
    // The fallback applies to an absent binding only: a held empty text comes back empty.
    return get(*binding).value_or(KeyBindings::getDefaultKeyBinding(*binding));
}

std::optional<KeyBinding> KeyBindingRepository::getKeyBinding(const QString& key)
{
    for (KeyBinding binding : KeyBindings::values()) {
        if (KeyBindings::getConstant(binding) == key) {
            return binding;
        }
    }
    return std::nullopt;
}

std::optional<KeyCombination> KeyBindingRepository::getKeyCombination(KeyBinding binding) const
{
    // Every constructor ends with all bindings refreshed, so a binding absent from the map still
    // has its default combination here.
    return m_combinations.value(binding);
}

bool KeyBindingRepository::checkKeyCombinationEquality(KeyBinding binding, const QKeyEvent& event) const
{
    const std::optional<KeyCombination> combination = getKeyCombination(binding);
    return combination && checkKeyCombinationEquality(*combination, event);
}

bool KeyBindingRepository::checkKeyCombinationEquality(const KeyCombination& combination, const QKeyEvent& event)
{
    return combination.match(event);
}

std::optional<KeyBinding> KeyBindingRepository::mapToKeyBinding(const QKeyEvent& event) const
{
    return mapToKeyBinding(event.key(), event.modifiers());
}

std::optional<KeyBinding> KeyBindingRepository::mapToKeyBinding(int key, Qt::KeyboardModifiers modifiers) const
{
    // Declaration order settles conflicts: with ctrl+W also put on EDITOR_KILL_LINE, that binding
    // is found before CLOSE_CLUSTER_TAB.
    for (KeyBinding binding : KeyBindings::values()) {
        // value() returns a copy, whose life the const reference extends to the end of the loop
        // pass.
        const std::optional<KeyCombination>& combination = m_combinations.value(binding);
        if (combination && combination->match(key, modifiers)) {
            return binding;
        }
    }
    return std::nullopt;
}

void KeyBindingRepository::put(const QString& key, const QString& binding)
{
    if (const std::optional<KeyBinding> found = getKeyBinding(key)) {
        put(*found, binding);
    }
}

void KeyBindingRepository::put(KeyBinding binding, const QString& text)
{
    QString held = text;
    // An empty text skips the check, since it is the valid way to leave a binding without a key.
    if (!held.isEmpty() && !parse(held)) {
        log()->warn("Key binding '{}' has no valid combination '{}'; using its default '{}'",
            KeyBindings::getConstant(binding), text, KeyBindings::getDefaultKeyBinding(binding));
        held = KeyBindings::getDefaultKeyBinding(binding);
    }
    m_map[binding] = held;
    refresh(binding);
}

void KeyBindingRepository::resetToDefault(const QString& key)
{
    if (const std::optional<KeyBinding> found = getKeyBinding(key)) {
        // Adds the binding to the map if it was absent, unlike the overload without a name.
        m_map[*found] = KeyBindings::getDefaultKeyBinding(*found);
        refresh(*found);
    }
}

void KeyBindingRepository::resetToDefault()
{
    for (auto& [binding, text] : m_map) {
        text = KeyBindings::getDefaultKeyBinding(binding);
    }
    refreshAll();
}

QStringList KeyBindingRepository::getBindNames() const
{
    QStringList names;
    // Walks the map just as getBindings does, so element i of both lists belongs to one binding
    // and the pair can go back into the two-list constructor.
    for (const auto& [binding, text] : m_map) {
        names.append(KeyBindings::getConstant(binding));
    }
    return names;
}

QStringList KeyBindingRepository::getBindings() const
{
    QStringList texts;
    for (const auto& [binding, text] : m_map) {
        texts.append(text);
    }
    return texts;
}

size_t KeyBindingRepository::hashCode() const
{
    size_t hash = 0;
    for (const auto& [binding, text] : m_map) {
        // Equal maps are walked in the same order, so repositories that compare equal get equal
        // hashes; m_macOs and the parsed combinations count in neither.
        hash = hash * 31 + (qHash(binding) ^ qHash(text));
    }
    return hash;
}

void KeyBindingRepository::refresh(KeyBinding binding)
{
    // Goes through the stored name because that overload of get falls back to the default for an
    // absent binding, while the other returns nothing.
    m_combinations.insert(binding, parse(get(KeyBindings::getConstant(binding))));
}

void KeyBindingRepository::refreshAll()
{
    for (KeyBinding binding : KeyBindings::values()) {
        refresh(binding);
    }
}

} // namespace orvanta::gui::keyboard
