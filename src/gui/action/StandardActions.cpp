/*
 * Holds the one table of standard actions behind get() and values(). The table is built on the
 * first call of either and stays unchanged until the program ends, so the references and pointers
 * given out can be kept by menus and by ActionRef. Ids double as positions: the enum in the
 * header, the name list and the order of the add calls must agree, and nothing checks this at run
 * time.
 */
#include "gui/action/StandardActions.h"

#include "common/localization/Localization.h"

#include <array>
#include <memory>
#include <vector>

namespace orvanta::gui::action {

using keyboard::KeyBinding;

namespace {

// Indexed by id, so the order must be that of the enum: OPEN_CONSOLE is the fourth enumerator, has
// the value 3 and finds its name at index 3. A new id needs its name at the same place and the
// array size raised. Too many names do not compile, but too few leave null pointers at the end,
// for which name() gives an empty string.
constexpr std::array<const char*, 48> kNames { "NEW_KAFKA_CLUSTER", "EDIT_KAFKA_CLUSTER", "DELETE_KAFKA_CLUSTER",
    "OPEN_CONSOLE", "OPEN_CONFIG_FOLDER", "OPEN_LOGS_FOLDER", "OPEN_JKS_CONVERTER", "CONSUMER_OFFSET_RESET",
    "CONSUMER_DELETE", "SCHEMA_EDIT", "SCHEMA_CREATE", "SCHEMA_DELETE", "SCHEMA_DELETE_VERSION",
    "TOPIC_PRODUCE_MESSAGE", "TOPIC_EDIT_SETTINGS", "TOPIC_CLEAR_MESSAGES", "TOPIC_RECREATE", "TOPIC_DELETE",
    "TOPIC_CREATE", "CLOSE_CLUSTER_TAB", "CLOSE_OTHER_CLUSTER_TABS", "CLOSE_ALL_CLUSTER_TABS", "QUIT", "UNDO", "REDO",
    "STORE_IN_KEEPER", "TOGGLE_HEALTH", "TOGGLE_KAFKA_CLUSTERS", "SHOW_PREFS", "HELP", "SHOW_CONFIG_IN_MENU",
    "WEB_MENU", "OPEN_WEBPAGE", "OPEN_TWITTER", "OPEN_BLOG", "OPEN_RELEASE_NOTES", "OPEN_GITHUB", "OPEN_WEBSITE",
    "SEARCH_FOR_UPDATES", "DONATE", "OPEN_FORUM", "ERROR_CONSOLE", "ABOUT", "CLUSTER_CONNECT", "CLUSTER_DISCONNECT",
    "DEV_PRINT_MEM", "DEV_PRINT_STATE", "DEV_DO_GC" };

// Texts passed through here are stored in the table as they are at that moment, so the language
// has to be set before the table is first used; a later change of language does not reach them.
QString lang(const char* text)
{
    return common::localization::Localization::lang(text);
}

// The static local is initialised once, even if several threads arrive together. The entries are
// allocated one by one, so their addresses do not depend on the vector's storage and stay the same
// while it grows.
const std::vector<std::unique_ptr<StandardActions>>& table()
{
    // Built on first use, in ordinal order; each text is looked up before its description.
    static const std::vector<std::unique_ptr<StandardActions>> actions = [] {
        std::vector<std::unique_ptr<StandardActions>> result;
        // Appends at the end and does not compare the id with the position. An entry added out of
        // order would make get() return the wrong action for its id and for those shifted by it.
        const auto add = [&result](StandardActions::Id id, QString text, QString description,
                             std::optional<QString> icon, std::optional<KeyBinding> keyBinding) {
            result.push_back(std::make_unique<StandardActions>(
                id, std::move(text), std::move(description), std::move(icon), keyBinding));
        };
        add(StandardActions::NEW_KAFKA_CLUSTER, lang("New Connection"), lang("New Connection"),
            QStringLiteral("APACHE_KAFKA"), std::nullopt);
        add(StandardActions::EDIT_KAFKA_CLUSTER, lang("Edit Connection"), lang("Edit Connection"),
            QStringLiteral("EDIT"), std::nullopt);
        add(StandardActions::DELETE_KAFKA_CLUSTER, lang("Delete Connection"), lang("Delete Connection"),
            QStringLiteral("DELETE"), std::nullopt);
        // The key binding is only a symbolic name; OrvantaAction asks the repository for the
        // actual keys, so the table does not fix them.
        add(StandardActions::OPEN_CONSOLE, lang("Terminal"), lang("Open terminal here"), QStringLiteral("CONSOLE"),
            KeyBinding::OPEN_CONSOLE);
        // An empty description makes the long text empty as long as no command adds a status
        // message, and OrvantaAction then uses the text, here "File browser", as tooltip. A
        // missing icon makes it skip setIcon.
        add(StandardActions::OPEN_CONFIG_FOLDER, lang("File browser"), QString(), std::nullopt, std::nullopt);
        add(StandardActions::OPEN_LOGS_FOLDER, lang("Show Logs Folder"), lang("Show Logs Folder"),
            QStringLiteral("OPEN"), std::nullopt);
        add(StandardActions::OPEN_JKS_CONVERTER, lang("JKS Converter"), lang("JKS Converter"),
            QStringLiteral("FILE_EYE"), std::nullopt);
        add(StandardActions::CONSUMER_OFFSET_RESET, lang("Offsets Tweak"), lang("Offsets Tweak"),
            QStringLiteral("CONSUMER_OFFSET_RESET"), std::nullopt);
        add(StandardActions::CONSUMER_DELETE, lang("Delete Consumer"), lang("Delete Consumer"),
            QStringLiteral("CONSUMER_DELETE"), std::nullopt);
        add(StandardActions::SCHEMA_EDIT, lang("Edit Schema"), lang("Edit Schema"), QStringLiteral("SCHEMA_EDIT"),
            std::nullopt);
        add(StandardActions::SCHEMA_CREATE, lang("Create Schema"), lang("Create Schema"),
            QStringLiteral("SCHEMA_CREATE"), std::nullopt);
        add(StandardActions::SCHEMA_DELETE, lang("Delete Schema"), lang("Delete Schema"),
            QStringLiteral("SCHEMA_DELETE"), std::nullopt);
        // Shares its icon with SCHEMA_DELETE; icons need not be unique, so an icon does not
        // identify an action.
        add(StandardActions::SCHEMA_DELETE_VERSION, lang("Delete This Version"), lang("Delete This Version"),
            QStringLiteral("SCHEMA_DELETE"), std::nullopt);
        add(StandardActions::TOPIC_PRODUCE_MESSAGE, lang("Produce Message"), lang("Produce Message"),
            QStringLiteral("TOPIC_PRODUCE_MESSAGE"), std::nullopt);
        add(StandardActions::TOPIC_EDIT_SETTINGS, lang("Edit Settings"), lang("Edit Settings"),
            QStringLiteral("TOPIC_EDIT_SETTINGS"), std::nullopt);
        add(StandardActions::TOPIC_CLEAR_MESSAGES, lang("Clear Messages"), lang("Clear Messages"),
            QStringLiteral("TOPIC_CLEAR_MESSAGES"), std::nullopt);
        add(StandardActions::TOPIC_RECREATE, lang("Re-create Topic"), lang("Re-create Topic"),
            QStringLiteral("TOPIC_RECREATE"), std::nullopt);
        add(StandardActions::TOPIC_DELETE, lang("Delete Topic"), lang("Delete Topic"), QStringLiteral("TOPIC_DELETE"),
            std::nullopt);
        add(StandardActions::TOPIC_CREATE, lang("Create Topic"), lang("Create Topic"), QStringLiteral("TOPIC_CREATE"),
            std::nullopt);
        // Of the three closing actions, which share one icon, only this one has a key binding.
        add(StandardActions::CLOSE_CLUSTER_TAB, lang("Close Tab"), lang("Close Cluster Tab"), QStringLiteral("CLOSE"),
            KeyBinding::CLOSE_CLUSTER_TAB);
        add(StandardActions::CLOSE_OTHER_CLUSTER_TABS, lang("Close Other Tabs"), lang("Close Other Tabs"),
            QStringLiteral("CLOSE"), std::nullopt);
        add(StandardActions::CLOSE_ALL_CLUSTER_TABS, lang("Close All Tabs"), lang("Close All Tabs"),
            QStringLiteral("CLOSE"), std::nullopt);
        // The icon and key binding names differ from the id here, so neither can be derived from
        // name().
        add(StandardActions::QUIT, lang("Quit"), lang("Quit Orvanta"), QStringLiteral("CLOSE_ORVANTA"),
            KeyBinding::QUIT_ORVANTA);
        add(StandardActions::UNDO, lang("Undo"), QString(), QStringLiteral("UNDO"), KeyBinding::UNDO);
        add(StandardActions::REDO, lang("Redo"), QString(), QStringLiteral("REDO"), KeyBinding::REDO);
        add(StandardActions::STORE_IN_KEEPER, lang("Store In Keeper"), QString(), QStringLiteral("NOTEBOOK"),
            std::nullopt);
        add(StandardActions::TOGGLE_HEALTH, lang("Health Log"), lang("Health Log interface"),
            QStringLiteral("HOSPITAL_BOX"), KeyBinding::HEALTH);
        add(StandardActions::TOGGLE_KAFKA_CLUSTERS, lang("Kafka Clusters"), lang("Kafka Clusters interface"),
            QStringLiteral("APACHE_KAFKA"), KeyBinding::KAFKA_CLUSTERS);
        add(StandardActions::SHOW_PREFS, lang("Preferences"), QString(), QStringLiteral("PREFERENCES"), std::nullopt);
        add(StandardActions::HELP, lang("Online help"), QString(), QStringLiteral("HELP"), KeyBinding::HELP);
        add(StandardActions::SHOW_CONFIG_IN_MENU, lang("Show Config In"), QString(), std::nullopt, std::nullopt);
        add(StandardActions::WEB_MENU, lang("Orvanta Resources"), QString(), std::nullopt, std::nullopt);
        add(StandardActions::OPEN_WEBPAGE, lang("Website"), lang("Opens Orvanta's website"), QStringLiteral("HOME"),
            std::nullopt);
        // The text is a proper name and is not looked up, so it reads the same in every language;
        // the description is still translated.
        add(StandardActions::OPEN_TWITTER, QStringLiteral("Twitter"), lang("Opens Orvanta's Twitter page"),
            QStringLiteral("TWITTER"), std::nullopt);
        add(StandardActions::OPEN_BLOG, lang("Blog"), lang("Opens Orvanta's blog"), QStringLiteral("BLOG"),
            std::nullopt);
        add(StandardActions::OPEN_RELEASE_NOTES, lang("View Release Notes"),
            lang("See what has been changed in the Orvanta versions"), std::nullopt, std::nullopt);
        add(StandardActions::OPEN_GITHUB, QStringLiteral("GitHub"), lang("Opens Orvanta's GitHub page"),
            QStringLiteral("GITHUB"), std::nullopt);
        // A separate entry from OPEN_WEBPAGE, with the same description but another text and icon,
        // so the two must be told apart by id.
        add(StandardActions::OPEN_WEBSITE, QStringLiteral("Orvanta"), lang("Opens Orvanta's website"),
            QStringLiteral("WWW"), std::nullopt);
        add(StandardActions::SEARCH_FOR_UPDATES, lang("Check for Updates"), QString(), std::nullopt, std::nullopt);
        add(StandardActions::DONATE, lang("Donate to Orvanta"), lang("Donate to Orvanta"), QStringLiteral("DONATE"),
            std::nullopt);
        add(StandardActions::OPEN_FORUM, lang("Online help forum"), lang("Online help forum"), QStringLiteral("FORUM"),
            std::nullopt);
        add(StandardActions::ERROR_CONSOLE, lang("View Event Log"), lang("Display all error messages"), std::nullopt,
            std::nullopt);
        add(StandardActions::ABOUT, lang("About Orvanta"), lang("About Orvanta"), std::nullopt, std::nullopt);
        add(StandardActions::CLUSTER_CONNECT, lang("Connect"), lang("Connect"), QStringLiteral("LAN_CONNECT"),
            std::nullopt);
        add(StandardActions::CLUSTER_DISCONNECT, lang("Disconnect"), lang("Disconnect"),
            QStringLiteral("LAN_DISCONNECT"), std::nullopt);
        add(StandardActions::DEV_PRINT_MEM, lang("Print Memory"), lang("Print Memory"), std::nullopt, std::nullopt);
        add(StandardActions::DEV_PRINT_STATE, lang("Print State Manager"), lang("Print State Manager"), std::nullopt,
            std::nullopt);
        // The last entry, at index 47, which fills the 48 places that kNames also has.
        add(StandardActions::DEV_DO_GC, lang("Run GC"), lang("Run GC"), std::nullopt, std::nullopt);
        return result;
    }();
    return actions;
}

} // namespace

// Takes the strings by value and moves them into the members. Constructing an object does not
// register it: only entries added in table() are found by get() and values().
StandardActions::StandardActions(Id id, QString text, QString description, std::optional<QString> icon,
    std::optional<keyboard::KeyBinding> keyBinding)
    : m_id(id)
    , m_text(std::move(text))
    , m_description(std::move(description))
    , m_icon(std::move(icon))
    , m_keyBinding(keyBinding)
{ }

const StandardActions& StandardActions::get(Id id)
{
    // at() checks the range, so a number cast to Id that lies outside the table throws
    // std::out_of_range instead of reading past the end.
    return *table().at(size_t(id));
}

// The list holds plain pointers to entries the table owns, so callers must not delete them;
// changing the returned list leaves the table as it is.
QList<const StandardActions*> StandardActions::values()
{
    QList<const StandardActions*> result;
    for (const auto& action : table()) {
        result.append(action.get());
    }
    return result;
}

// Gives the enumerator's spelling, not the displayed text, so it does not depend on the language.
// CLOSE_CLUSTER_TAB has the value 19 and gives "CLOSE_CLUSTER_TAB", while getText() gives the
// looked-up form of "Close Tab".
QString StandardActions::name() const
{
    return QString::fromLatin1(kNames.at(size_t(m_id)));
}

} // namespace orvanta::gui::action
