/*
 * Checks the table of standard actions and the menu items, buttons, check items and submenus that
 * ActionFactory makes from it. A factory call joins an action's text, icon and description with a
 * command, and for menu items also with the shortcut held in the KeyBindingRepository. The tests
 * then change the command's executable flag or a binding and look at the widget, and trigger the
 * widget and look at the command's run count.
 */
#include "gui/action/ActionFactory.h"
#include "gui/action/OrvantaAction.h"
#include "gui/action/SimpleCommand.h"
#include "gui/action/StandardActions.h"
#include "gui/keyboard/KeyBindingRepository.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

using namespace orvanta::gui::action;
using orvanta::gui::keyboard::KeyBinding;
using orvanta::gui::keyboard::KeyBindingRepository;
using orvanta::gui::util::BooleanBinding;

namespace {

// Counts its runs and does not look at its own flag in execute(), so a count of 0 after a trigger
// shows that the action held the call back.
class CountingCommand : public SimpleCommand
{
public:
    void execute() override { ++runs; }
    void allow(bool value) { setExecutable(value); }
    int runs = 0;
};

} // namespace

class tst_ActionFactory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pins the content and order of the action table; a new, moved or dropped entry has to be
    // matched here.
    void standardActionsTable()
    {
        const QList<const StandardActions*> all = StandardActions::values();
        QCOMPARE(all.size(), 48);
        QCOMPARE(all.first()->name(), QStringLiteral("NEW_KAFKA_CLUSTER"));
        QCOMPARE(all.last()->name(), QStringLiteral("DEV_DO_GC"));
        // The last entry's ordinal equals its enum value, which stops holding if the table and the
        // enum get out of step.
        QCOMPARE(all.last()->ordinal(), StandardActions::DEV_DO_GC);

        for (StandardActions::Id id : { StandardActions::OPEN_CONFIG_FOLDER, StandardActions::UNDO,
                 StandardActions::SHOW_PREFS, StandardActions::HELP }) {
            // These actions have no description. A null and an empty QString compare equal, so
            // either passes.
            QCOMPARE(StandardActions::get(id).getDescription(), QString());
        }
        const auto& newCluster = StandardActions::get(StandardActions::NEW_KAFKA_CLUSTER);
        // Here the description repeats the text.
        QCOMPARE(newCluster.getDescription(), newCluster.getText());

        QStringList withoutIcon;
        QStringList withKeyBinding;
        for (const StandardActions* action : all) {
            if (!action->getIcon()) {
                withoutIcon << action->name();
            }
            if (action->getKeyBinding()) {
                withKeyBinding << action->name();
            }
        }
        // The names were gathered in table order, so this fails on a changed order as well as on
        // an icon gained or lost.
        QCOMPARE(withoutIcon,
            (QStringList { "OPEN_CONFIG_FOLDER", "SHOW_CONFIG_IN_MENU", "WEB_MENU", "OPEN_RELEASE_NOTES",
                "SEARCH_FOR_UPDATES", "ERROR_CONSOLE", "ABOUT", "DEV_PRINT_MEM", "DEV_PRINT_STATE", "DEV_DO_GC" }));
        QCOMPARE(withKeyBinding,
            (QStringList { "OPEN_CONSOLE", "CLOSE_CLUSTER_TAB", "QUIT", "UNDO", "REDO", "TOGGLE_HEALTH",
                "TOGGLE_KAFKA_CLUSTERS", "HELP" }));
        QCOMPARE(StandardActions::get(StandardActions::OPEN_TWITTER).getText(), QStringLiteral("Twitter"));
        QCOMPARE(StandardActions::get(StandardActions::QUIT).getKeyBinding(), KeyBinding::QUIT_ORVANTA);
    }

    void menuItems()
    {
        KeyBindingRepository keys(false);
        ActionFactory factory(keys);
        QMenu menu;
        // The command is created without a parent and handed to the factory;
        // enablementFollowsTheCommand() shows that the new item becomes its parent.
        QAction* quit = factory.createMenuItem(StandardActions::QUIT, new CountingCommand, &menu);
        QCOMPARE(quit->text(), QStringLiteral("Quit"));
        QCOMPARE(quit->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_Q));

        // This overload takes an object name first, by which the entry can be found later.
        QAction* folder = factory.createMenuItem(
            QStringLiteral("mmOpenConfigFolder"), StandardActions::OPEN_CONFIG_FOLDER, new CountingCommand, &menu);
        QCOMPARE(folder->objectName(), QStringLiteral("mmOpenConfigFolder"));
        QCOMPARE(folder->text(), QStringLiteral("File browser"));
        // This action is in the lists above neither with a key binding nor with an icon, so both
        // must stay empty on the item instead of being filled with a default.
        QVERIFY(folder->icon().isNull());
        QVERIFY(folder->shortcut().isEmpty());

        // A user's combination replaces the default; a binding without one gives no accelerator.
        keys.put(KeyBinding::QUIT_ORVANTA, QStringLiteral("ctrl+shift+Q"));
        keys.put(KeyBinding::HELP, QString());
        // The items are made after the put() calls because this checks the binding in force at
        // creation, not an update of the older quit item.
        QCOMPARE(factory.createMenuItem(StandardActions::QUIT, new CountingCommand, &menu)->shortcut(),
            QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Q));
        QVERIFY(factory.createMenuItem(StandardActions::HELP, new CountingCommand, &menu)->shortcut().isEmpty());
    }

    void enablementFollowsTheCommand()
    {
        KeyBindingRepository keys(false);
        ActionFactory factory(keys);
        QMenu menu;
        auto* command = new CountingCommand;
        QAction* item = factory.createMenuItem(StandardActions::TOPIC_DELETE, command, &menu);
        // The item owns the command through Qt's parent link, so deleting the item deletes the
        // command too.
        QCOMPARE(command->parent(), item);
        QVERIFY(item->isEnabled());

        command->allow(false);
        QVERIFY(!item->isEnabled());
        // QAction ignores trigger() while it is disabled, and that is what keeps the count at 0.
        item->trigger();
        QCOMPARE(command->runs, 0);

        command->allow(true);
        QVERIFY(item->isEnabled());
        item->trigger();
        QCOMPARE(command->runs, 1);
    }

    void existingEntriesCanBeWired()
    {
        KeyBindingRepository keys(false);
        ActionFactory factory(keys);
        // An action made elsewhere, with a text of its own, which configureMenuItem() must replace
        // along with the shortcut and enablement.
        QAction existing(QStringLiteral("placeholder"));
        auto* command = new CountingCommand;
        factory.configureMenuItem(StandardActions::CLOSE_CLUSTER_TAB, command, &existing);
        QCOMPARE(existing.text(), QStringLiteral("Close Tab"));
        QCOMPARE(existing.shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_W));
        command->allow(false);
        QVERIFY(!existing.isEnabled());
        existing.trigger();
        QCOMPARE(command->runs, 0);
        command->allow(true);
        existing.trigger();
        QCOMPARE(command->runs, 1);
    }

    void buttons()
    {
        KeyBindingRepository keys(false);
        ActionFactory factory(keys);
        QWidget parent;
        QToolButton* remove = factory.createIconButton(
            QStringLiteral("topicRemoveBtn"), StandardActions::TOPIC_DELETE, new CountingCommand, &parent);
        QCOMPARE(remove->objectName(), QStringLiteral("topicRemoveBtn"));
        QCOMPARE(remove->toolButtonStyle(), Qt::ToolButtonIconOnly);
        // The style class is a dynamic property; if it were not set, property() would give an
        // invalid variant and this list would be empty.
        QCOMPARE(remove->property("styleClass").toStringList(), QStringList { "icon-button" });
        QCOMPARE(remove->toolTip(), QStringLiteral("Delete Topic"));
        // Without focus on click, pressing a button leaves the keyboard focus where the user was
        // working.
        QCOMPARE(remove->focusPolicy(), Qt::NoFocus);

        QToolButton* create = factory.createButton(StandardActions::NEW_KAFKA_CLUSTER, new CountingCommand, &parent);
        QCOMPARE(create->text(), QStringLiteral("New Connection"));
        QCOMPARE(create->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QCOMPARE(create->focusPolicy(), Qt::NoFocus);

        // The tooltip is the text when the description is empty; buttons carry no accelerator.
        QToolButton* prefs = factory.createButton(StandardActions::SHOW_PREFS, new CountingCommand, &parent);
        QCOMPARE(prefs->toolTip(), QStringLiteral("Preferences"));
        QToolButton* quit = factory.createButton(StandardActions::QUIT, new CountingCommand, &parent);
        // Qt treats a shortcut held by two enabled actions in one window as ambiguous and runs
        // neither, so a button repeating the menu's Ctrl+Q would break it.
        QVERIFY(quit->defaultAction()->shortcut().isEmpty());

        auto* command = new CountingCommand;
        QToolButton* edit = factory.createIconButton(StandardActions::TOPIC_EDIT_SETTINGS, command, &parent);
        command->allow(false);
        QVERIFY(!edit->isEnabled());
        // The button must be enabled again first, since click() does nothing on a disabled one.
        command->allow(true);
        edit->click();
        QCOMPARE(command->runs, 1);
    }

    void checkItemsFollowTheirBinding()
    {
        KeyBindingRepository keys(false);
        ActionFactory factory(keys);
        QMenu menu;
        // Shared between the item and the test: the item shows its value, and the test changes it
        // from outside.
        auto visible = std::make_shared<BooleanBinding>(true);
        auto* command = new CountingCommand;
        QAction* item = factory.createCheckMenuItem(StandardActions::TOGGLE_HEALTH, command, visible, &menu);
        QVERIFY(item->isCheckable());
        QVERIFY(item->isChecked());
        QCOMPARE(item->shortcut(), QKeySequence(Qt::AltModifier | Qt::Key_3));
        visible->set(false);
        QVERIFY(!item->isChecked());

        // Choosing the entry runs the command; the mark stays with the binding.
        item->trigger();
        QCOMPARE(command->runs, 1);
        // trigger() on a checkable QAction flips its mark, here from off to on. The binding is
        // still false, so the mark has to be put back.
        QVERIFY(!item->isChecked());
    }

    void subMenus()
    {
        KeyBindingRepository keys(false);
        ActionFactory factory(keys);
        QWidget parent;
        // Made without a parent, so that the submenu can be seen to take the items over below.
        QAction* a = factory.createMenuItem(StandardActions::OPEN_WEBPAGE, new CountingCommand);
        QAction* b = factory.createMenuItem(StandardActions::OPEN_TWITTER, new CountingCommand);
        QAction* c = factory.createMenuItem(StandardActions::OPEN_RELEASE_NOTES, new CountingCommand);
        QMenu* web = factory.createSubMenu(StandardActions::WEB_MENU, { a, b, c }, &parent);
        QCOMPARE(web->title(), QStringLiteral("Orvanta Resources"));
        QCOMPARE(web->actions(), (QList<QAction*> { a, b, c }));
        // QMenu::addAction() does not take ownership of an existing action, so without this parent
        // link the three items would leak.
        QCOMPARE(a->parent(), web);
    }
};

// The widgets need a QApplication, which QTEST_MAIN creates and the guiless variant does not.
QTEST_MAIN(tst_ActionFactory)
#include "tst_ActionFactory.moc"
