#pragma once

#include "gui/keyboard/KeyBinding.h"
#include "gui/keyboard/KeyCombination.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <map>
#include <optional>

class QKeyEvent;

namespace orvanta::gui::keyboard {

// Orders key bindings by their labels, code unit by code unit.
struct KeyBindingLabelOrder
{
    bool operator()(KeyBinding a, KeyBinding b) const
    {
        return KeyBindings::getLocalization(a) < KeyBindings::getLocalization(b);
    }
};

// The key combinations in force during a run: one text per binding, ordered
// by label. A binding absent from the map falls back to its default for
// matching and accelerators. Every text is checked when it is put: one that
// is not a key combination is replaced by the binding's default, with a
// warning. Combinations are parsed once, when put, not on every key press.
// Used on the GUI thread.
class KeyBindingRepository
{
public:
    using Map = std::map<KeyBinding, QString, KeyBindingLabelOrder>;

    // Every binding at its default.
    KeyBindingRepository();
    explicit KeyBindingRepository(bool macOs);
    // From the two stored lists (stored names and texts, element by element).
    // When either is empty or their lengths differ, every binding gets its
    // default; otherwise only the stored bindings are held (unknown names are skipped).
    KeyBindingRepository(const QStringList& bindNames, const QStringList& bindings);
    KeyBindingRepository(const QStringList& bindNames, const QStringList& bindings, bool macOs);
    explicit KeyBindingRepository(Map map, bool macOs);

    // The held text; empty when the binding is absent.
    std::optional<QString> get(KeyBinding binding) const;
    // The held text, else the default; "Not associated" for an unknown name.
    QString get(const QString& key) const;
    // The first binding (declaration order) whose stored name is key exactly.
    static std::optional<KeyBinding> getKeyBinding(const QString& key);
    // The combination in force; empty when its text is empty.
    std::optional<KeyCombination> getKeyCombination(KeyBinding binding) const;

    bool checkKeyCombinationEquality(KeyBinding binding, const QKeyEvent& event) const;
    static bool checkKeyCombinationEquality(const KeyCombination& combination, const QKeyEvent& event);
    // The first binding in declaration order that the event matches.
    std::optional<KeyBinding> mapToKeyBinding(const QKeyEvent& event) const;
    std::optional<KeyBinding> mapToKeyBinding(int key, Qt::KeyboardModifiers modifiers) const;

    void put(const QString& key, const QString& binding);
    void put(KeyBinding binding, const QString& text);
    void resetToDefault(const QString& key);
    // Every held binding back at its default; absent ones stay absent.
    void resetToDefault();

    QStringList getBindNames() const;
    QStringList getBindings() const;
    Map getKeyBindings() const { return m_map; }
    qsizetype size() const { return qsizetype(m_map.size()); }

    bool isMacOs() const { return m_macOs; }

    friend bool operator==(const KeyBindingRepository& a, const KeyBindingRepository& b) { return a.m_map == b.m_map; }
    size_t hashCode() const;

private:
    void refresh(KeyBinding binding);
    void refreshAll();
    std::optional<KeyCombination> parse(const QString& text) const;

    bool m_macOs = false;
    Map m_map;
    QHash<KeyBinding, std::optional<KeyCombination>> m_combinations;
};

} // namespace orvanta::gui::keyboard
