#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace orvanta::gui::keyboard {

// The groups of the key bindings, in display order.
enum class KeyBindingCategory { FILE, EDIT, SEARCH, VIEW, TOOLS, EDITOR };

class KeyBindingCategories
{
public:
    static QList<KeyBindingCategory> values();
    // The looked-up display name, fixed on first use.
    static QString getName(KeyBindingCategory category);
};

} // namespace orvanta::gui::keyboard
