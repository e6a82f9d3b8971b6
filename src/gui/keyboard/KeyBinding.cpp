/*
 * Keeps the fixed facts about the key bindings in one table and answers each lookup by using the
 * enumerator's value as the index. The table and the enumeration therefore share one order and
 * have to change together. Labels are looked up once into a list of the same order and then kept,
 * which matters beyond display: KeyBindingLabelOrder sorts the repository's map by them. Category
 * names work in the same way, through a list in the order of KeyBindingCategory.
 */
#include "gui/keyboard/KeyBinding.h"

#include "common/localization/Localization.h"

#include <array>

namespace orvanta::gui::keyboard {

using common::localization::Localization;

namespace {

// One row of the table; the texts are string literals, so the pointers stay valid for the whole
// run.
struct Entry
{
    const char* name;
    // Key of the stored preferences, compared exactly and not localized. After a change here, a
    // binding stored under the old text is skipped on reading.
    const char* constant;
    // Source text for the localization lookup; it may differ from the constant, as "Capitalize
    // current word" does from "Capitalize word".
    const char* label;
    // Empty means no key: parsing yields no combination, so the binding matches nothing until a
    // text is put.
    const char* defaultBinding;
    KeyBindingCategory category;
};

// Row order is enumerator order: HELP has the value 22 and is described by the 23rd row. Surplus
// rows fail to compile, while missing ones would be filled with null pointers.
constexpr std::array<Entry, 30> kEntries { {
    { "EDITOR_DELETE", "Delete", "Delete text", "", KeyBindingCategory::EDITOR },
    { "EDITOR_BACKWARD", "Move caret left", "Move caret left", "", KeyBindingCategory::EDITOR },
    { "EDITOR_FORWARD", "Move caret right", "Move caret right", "", KeyBindingCategory::EDITOR },
    { "EDITOR_WORD_BACKWARD", "Move caret to previous word", "Move caret to previous word", "",
        KeyBindingCategory::EDITOR },
    { "EDITOR_WORD_FORWARD", "Move caret to next word", "Move caret to next word", "", KeyBindingCategory::EDITOR },
    { "EDITOR_BEGINNING", "Move caret to beginning of line", "Move caret to beginning of line", "",
        KeyBindingCategory::EDITOR },
    { "EDITOR_END", "Move caret to  of line", "Move caret to end of line", "", KeyBindingCategory::EDITOR },
    { "EDITOR_BEGINNING_DOC", "Move caret to beginning of text", "Move the caret to the beginning of text", "",
        KeyBindingCategory::EDITOR },
    { "EDITOR_END_DOC", "Move caret to end of text", "Move the caret to the end of text", "",
        KeyBindingCategory::EDITOR },
    { "EDITOR_UP", "Move caret up", "Move the caret up", "", KeyBindingCategory::EDITOR },
    { "EDITOR_DOWN", "Move caret down", "Move the caret down", "", KeyBindingCategory::EDITOR },
    { "EDITOR_CAPITALIZE", "Capitalize word", "Capitalize current word", "", KeyBindingCategory::EDITOR },
    { "EDITOR_LOWERCASE", "Lowercase word", "Make current word lowercase", "", KeyBindingCategory::EDITOR },
    { "EDITOR_UPPERCASE", "Uppercase word", "Make current word uppercase", "", KeyBindingCategory::EDITOR },
    { "EDITOR_KILL_LINE", "Remove all characters caret to end of line", "Remove line after caret", "",
        KeyBindingCategory::EDITOR },
    { "EDITOR_KILL_WORD", "Remove characters until next word", "Remove characters until next word", "",
        KeyBindingCategory::EDITOR },
    { "EDITOR_KILL_WORD_BACKWARD", "Characters until previous word", "Remove the current word backwards", "",
        KeyBindingCategory::EDITOR },
    { "OPEN_CONSOLE", "Open terminal", "Open terminal", "ctrl+shift+L", KeyBindingCategory::TOOLS },
    { "CLOSE_CLUSTER_TAB", "Close Tab", "Close Tab", "ctrl+W", KeyBindingCategory::FILE },
    { "CLOSE", "Close dialog", "Close dialog", "Esc", KeyBindingCategory::VIEW },
    { "COPY", "Copy", "Copy", "ctrl+C", KeyBindingCategory::EDIT },
    { "DEFAULT_DIALOG_ACTION", "Execute default action in dialog", "Execute default action in dialog", "ctrl+ENTER",
        KeyBindingCategory::VIEW },
    { "HELP", "Help", "Help", "F1", KeyBindingCategory::FILE },
    { "OPEN_OPEN_OFFICE_LIBRE_OFFICE_CONNECTION", "Open OpenOffice/LibreOffice connection",
        "Open OpenOffice/LibreOffice connection", "alt+0", KeyBindingCategory::TOOLS },
    { "QUIT_ORVANTA", "Quit Orvanta", "Quit Orvanta", "ctrl+Q", KeyBindingCategory::FILE },
    { "REDO", "Redo", "Redo", "ctrl+Y", KeyBindingCategory::EDIT },
    { "TOGGLE_GROUPS_INTERFACE", "Toggle groups interface", "Toggle groups interface", "alt+5",
        KeyBindingCategory::VIEW },
    { "UNDO", "Undo", "Undo", "ctrl+Z", KeyBindingCategory::EDIT },
    { "KAFKA_CLUSTERS", "Kafka Clusters", "Kafka Clusters", "alt+4", KeyBindingCategory::SEARCH },
    { "HEALTH", "Health Log", "Health Log", "alt+3", KeyBindingCategory::SEARCH },
} };

const Entry& entry(KeyBinding binding)
{
    // at() throws std::out_of_range for a value outside the enumeration instead of reading past
    // the table.
    return kEntries.at(size_t(binding));
}

const QList<QString>& labels()
{
    // Filled on first use, so the language has to be set before that; a later change is not picked
    // up. The fixed texts also keep maps sorted by label in a stable order.
    static const QList<QString> looked = [] {
        QList<QString> result;
        for (const Entry& e : kEntries) {
            result.append(Localization::lang(e.label));
        }
        return result;
    }();
    return looked;
}

} // namespace

QList<KeyBinding> KeyBindings::values()
{
    QList<KeyBinding> result;
    for (size_t i = 0; i < kEntries.size(); ++i) {
        // The cast is valid because the enumerators count up from 0 without gaps, one per row.
        result.append(KeyBinding(i));
    }
    return result;
}

QString KeyBindings::name(KeyBinding binding)
{
    return QString::fromLatin1(entry(binding).name);
}

QString KeyBindings::getConstant(KeyBinding binding)
{
    return QString::fromUtf8(entry(binding).constant);
}

QString KeyBindings::getLocalization(KeyBinding binding)
{
    return labels().at(qsizetype(binding));
}

QString KeyBindings::getDefaultKeyBinding(KeyBinding binding)
{
    return QString::fromLatin1(entry(binding).defaultBinding);
}

KeyBindingCategory KeyBindings::getCategory(KeyBinding binding)
{
    return entry(binding).category;
}

QList<KeyBindingCategory> KeyBindingCategories::values()
{
    // Listed by hand in declaration order; a new category has to be added here and to the names in
    // getName.
    return { KeyBindingCategory::FILE, KeyBindingCategory::EDIT, KeyBindingCategory::SEARCH, KeyBindingCategory::VIEW,
        KeyBindingCategory::TOOLS, KeyBindingCategory::EDITOR };
}

QString KeyBindingCategories::getName(KeyBindingCategory category)
{
    static const QList<QString> names { Localization::lang("File"), Localization::lang("Edit"),
        Localization::lang("Search"), Localization::lang("View"), Localization::lang("Tools"),
        Localization::lang("Text editor") };
    // FILE is 0 and gives the first name, EDITOR is 5 and gives the sixth.
    return names.at(qsizetype(category));
}

} // namespace orvanta::gui::keyboard
