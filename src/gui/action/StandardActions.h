#pragma once

#include "gui/action/Action.h"

#include <QtCore/QList>

namespace orvanta::gui::action {

// The fixed set of actions every menu, tool bar and context menu shows.
// Texts and descriptions are looked up once, when the set is first used.
class StandardActions final : public Action
{
public:
    enum Id {
        NEW_KAFKA_CLUSTER,
        EDIT_KAFKA_CLUSTER,
        DELETE_KAFKA_CLUSTER,
        OPEN_CONSOLE,
        OPEN_CONFIG_FOLDER,
        OPEN_LOGS_FOLDER,
        OPEN_JKS_CONVERTER,
        CONSUMER_OFFSET_RESET,
        CONSUMER_DELETE,
        SCHEMA_EDIT,
        SCHEMA_CREATE,
        SCHEMA_DELETE,
        SCHEMA_DELETE_VERSION,
        TOPIC_PRODUCE_MESSAGE,
        TOPIC_EDIT_SETTINGS,
        TOPIC_CLEAR_MESSAGES,
        TOPIC_RECREATE,
        TOPIC_DELETE,
        TOPIC_CREATE,
        CLOSE_CLUSTER_TAB,
        CLOSE_OTHER_CLUSTER_TABS,
        CLOSE_ALL_CLUSTER_TABS,
        QUIT,
        UNDO,
        REDO,
        STORE_IN_KEEPER,
        TOGGLE_HEALTH,
        TOGGLE_KAFKA_CLUSTERS,
        SHOW_PREFS,
        HELP,
        SHOW_CONFIG_IN_MENU,
        WEB_MENU,
        OPEN_WEBPAGE,
        OPEN_TWITTER,
        OPEN_BLOG,
        OPEN_RELEASE_NOTES,
        OPEN_GITHUB,
        OPEN_WEBSITE,
        SEARCH_FOR_UPDATES,
        DONATE,
        OPEN_FORUM,
        ERROR_CONSOLE,
        ABOUT,
        CLUSTER_CONNECT,
        CLUSTER_DISCONNECT,
        DEV_PRINT_MEM,
        DEV_PRINT_STATE,
        DEV_DO_GC,
    };

    static const StandardActions& get(Id id);
    // All constants in ordinal order; a new list on every call.
    static QList<const StandardActions*> values();

    Id ordinal() const { return m_id; }
    QString name() const;

    QString getText() const override { return m_text; }
    QString getDescription() const override { return m_description; }
    std::optional<QString> getIcon() const override { return m_icon; }
    std::optional<keyboard::KeyBinding> getKeyBinding() const override { return m_keyBinding; }

    StandardActions(Id id, QString text, QString description, std::optional<QString> icon,
        std::optional<keyboard::KeyBinding> keyBinding);

private:
    Id m_id;
    QString m_text;
    QString m_description;
    std::optional<QString> m_icon;
    std::optional<keyboard::KeyBinding> m_keyBinding;
};

// An action given either as a description or as a standard action's id.
class ActionRef
{
public:
    ActionRef(const Action& action)
        : m_action(&action)
    { }
    ActionRef(StandardActions::Id id)
        : m_action(&StandardActions::get(id))
    { }
    const Action& operator*() const { return *m_action; }
    const Action* operator->() const { return m_action; }

private:
    const Action* m_action;
};

} // namespace orvanta::gui::action
