/*
 * Builds the main menu from hand-made commands and pane bindings and checks its entries,
 * shortcuts, enabled states, web addresses and the hint shown when the last side pane goes.
 * makeMenu() wires a new menu to the fixture's members, so a test changes the store, a visibility
 * binding or the list of visible panes and then looks at the actions. Those members are shared by
 * all the tests: init() renews the pane state before each one, while a test that sets an active
 * cluster clears it itself. Two tests put the menu into a shown window, because they check
 * positions and drawn pixels.
 */
#include "common/buildinfo/BuildInfo.h"
#include "gui/action/ActionHelper.h"
#include "gui/action/OrvantaAction.h"
#include "gui/action/SimpleCommand.h"
#include "gui/help/HelpAction.h"
#include "gui/help/OpenBrowserAction.h"
#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/keyboard/WindowKeyBindings.h"
#include "gui/shell/MainMenu.h"
#include "gui/theme/ThemeScene.h"
#include "logic/injector/CoreServices.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/support/ObservableBool.h"
#include "widgets/controls/AutoClosingInfoPopOver.h"
#include "widgets/util/NodeUtils.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>

using namespace orvanta::gui;
using action::ActionHelper;
using action::SimpleCommand;
using action::StandardActions;
using orvanta::preferences::SidePaneType;

namespace {

// A command whose enabled state comes from the rule it is given. Without a rule nothing is bound,
// and entriesFollowTheirCommands() expects such an entry to be enabled.
class RuleCommand : public SimpleCommand
{
public:
    explicit RuleCommand(const util::BooleanBinding::Pointer& rule = nullptr)
    {
        if (rule) {
            bindExecutable(rule);
        }
    }
    void execute() override { ++runs; }
    int runs = 0;
};

// Separators appear as "sep", so the expected lists check the grouping as well as the order.
// Submenus show up by their title alone; their entries are not listed.
QStringList texts(const QList<QAction*>& actions)
{
    QStringList result;
    for (QAction* action : actions) {
        result << (action->isSeparator() ? QStringLiteral("sep") : action->text());
    }
    return result;
}

// Matches the whole title and gives null when there is none. Callers use the result directly, so
// the title must be one the bar has.
QMenu* menuTitled(const QMenuBar& bar, const QString& title)
{
    for (QAction* action : bar.actions()) {
        if (action->text() == title) {
            return action->menu();
        }
    }
    return nullptr;
}

} // namespace

class tst_MainMenu : public QObject
{
    Q_OBJECT

private:
    orvanta::common::buildinfo::BuildInfo m_buildInfo;
    orvanta::logic::state::OrvantaStateManager m_store;
    orvanta::logic::injector::CoreServices m_core;
    // Handed to the menu by address, so it must outlive the menus; they are locals of the test
    // methods, which ends them in time.
    orvanta::common::binding::ObservableList<SidePaneType> m_visiblePanes;
    // The menu gets these same shared bindings, so calling set() on one here changes what its View
    // entry sees.
    std::map<SidePaneType, std::shared_ptr<util::BooleanBinding>> m_paneVisible;

    // Supplies commands for three entries and null for the rest, so that both a ruled and an
    // unsupplied entry can be tested. The lambdas use this object's members, so the menu must not
    // outlive it.
    std::unique_ptr<shell::MainMenu> makeMenu(bool devMode, QWidget* parent = nullptr)
    {
        shell::MainMenu::CommandProvider commands = [this](StandardActions::Id id) -> SimpleCommand* {
            switch (id) {
            case StandardActions::NEW_KAFKA_CLUSTER:
                return new RuleCommand();
            case StandardActions::CLUSTER_DISCONNECT:
                // Needs an active cluster that is also connected, whereas deletion below needs
                // just the active one. The difference lets a test tell the two rules apart.
                return new RuleCommand(ActionHelper::needsActiveAndConnectionState(m_store, true));
            case StandardActions::DELETE_KAFKA_CLUSTER:
                return new RuleCommand(ActionHelper::needsActiveCluster(m_store));
            default:
                return nullptr;
            }
        };
        shell::MainMenu::SidePaneAccess sidePane;
        sidePane.toggleCommandFor = [](SidePaneType) { return new RuleCommand(); };
        // The index operator would insert an empty pointer for an unknown type, so init() has to
        // fill in both types before a menu is built.
        sidePane.paneVisibleBinding = [this](SidePaneType type) { return m_paneVisible[type]; };
        sidePane.visiblePanes = &m_visiblePanes;
        return std::make_unique<shell::MainMenu>(m_core, commands, sidePane, parent, devMode);
    }

public:
    tst_MainMenu()
        : m_core(
            orvanta::logic::injector::CoreServices::builder().buildInfo(&m_buildInfo).stateManager(&m_store).build())
    { }

private Q_SLOTS:
    // Qt Test calls this before each test method and each data row. It undoes what earlier tests
    // did to the bindings and the list, such as emptying the list to bring up the hint.
    void init()
    {
        m_paneVisible[SidePaneType::HEALTH] = std::make_shared<util::BooleanBinding>(true);
        m_paneVisible[SidePaneType::KAFKA_CLUSTERS] = std::make_shared<util::BooleanBinding>(true);
        m_visiblePanes.setAll({ SidePaneType::KAFKA_CLUSTERS, SidePaneType::HEALTH });
    }

    void menusAndEntries()
    {
        auto menu = makeMenu(false);
        QCOMPARE(texts(menu->actions()), (QStringList { "File", "Cluster", "Tools", "View", "Help" }));
        QCOMPARE(texts(menuTitled(*menu, "File")->actions()),
            (QStringList { "New Connection", "Preferences", "sep", "Quit" }));
        QCOMPARE(texts(menuTitled(*menu, "Cluster")->actions()),
            (QStringList { "Connect", "Disconnect", "sep", "Edit Connection", "Delete Connection" }));
        QCOMPARE(texts(menuTitled(*menu, "Tools")->actions()),
            (QStringList { "Show Config In", "Show Logs Folder", "JKS Converter" }));
        // Health comes first here although the list of visible panes starts with the clusters, so
        // the order of entries does not follow that list.
        QCOMPARE(texts(menuTitled(*menu, "View")->actions()), (QStringList { "Health Log", "Kafka Clusters", "sep" }));
        QCOMPARE(texts(menuTitled(*menu, "Help")->actions()),
            (QStringList { "Online help", "sep", "View Event Log", "sep", "Donate to Orvanta", "Check for Updates",
                "Orvanta Resources", "About Orvanta" }));

        for (const char* id : { "mmConnectClusterBtn", "mmDisconnectClusterBtn", "mmEditClusterBtn",
                 "mmDeleteClusterBtn", "mmOpenTerminal", "mmOpenConfigFolder", "mmLogsFolder", "mmOpenJksConverter" }) {
            // The id doubles as the failure message, which tells the entry that is missing.
            QVERIFY2(menu->findChild<QAction*>(QString::fromLatin1(id)), id);
        }
        QCOMPARE(menu->property("styleClass").toStringList(), QStringList { "mainMenu" });

        // Quit is the last entry, as the list checked above shows.
        QAction* quit = menuTitled(*menu, "File")->actions().last();
        QCOMPARE(quit->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_Q));
        QCOMPARE(menu->findChild<QAction*>("mmOpenTerminal")->shortcut(),
            QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_L));

        // A menu in a window takes that window's combinations, as they are
        // when it is built.
        QWidget window;
        auto keys = std::make_shared<keyboard::KeyBindingRepository>(false);
        // The bindings are attached and changed before the menu is built, because the menu reads
        // the window's combinations while it is being built.
        keyboard::WindowKeyBindings::attach(&window, keys);
        keys->put(keyboard::KeyBinding::QUIT_ORVANTA, QStringLiteral("ctrl+shift+Q"));
        auto rebuilt = makeMenu(false, &window);
        QCOMPARE(menuTitled(*rebuilt, "File")->actions().last()->shortcut(),
            QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Q));
        // The first menu has no window and keeps Ctrl+Q: the change belongs to the window's
        // repository and does not reach menus elsewhere.
        QCOMPARE(
            menuTitled(*menu, "File")->actions().last()->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_Q));
    }

    void developerEntries()
    {
        auto menu = makeMenu(true);
        const QStringList help = texts(menuTitled(*menu, "Help")->actions());
        // About Orvanta ends the ordinary Help menu, so comparing from there on covers just what
        // developer mode adds: a separator and three entries.
        QCOMPARE(help.mid(help.indexOf("About Orvanta")),
            (QStringList { "About Orvanta", "sep", "Print Memory", "Print State Manager", "Run GC" }));
    }

    void entriesFollowTheirCommands()
    {
        auto menu = makeMenu(false);
        QAction* disconnect = menu->findChild<QAction*>("mmDisconnectClusterBtn");
        QAction* remove = menu->findChild<QAction*>("mmDeleteClusterBtn");
        QAction* edit = menu->findChild<QAction*>("mmEditClusterBtn");
        QAction* create = menuTitled(*menu, "File")->actions().first();
        QVERIFY(!disconnect->isEnabled());
        QVERIFY(!remove->isEnabled());
        QVERIFY(create->isEnabled());
        // No command was supplied for editing: the entry stays disabled.
        QVERIFY(!edit->isEnabled());

        orvanta::model::cluster::ClusterContext cluster;
        // The cluster is active but not connected: this satisfies the rule for deletion and leaves
        // the one for disconnecting unmet.
        m_store.setActiveCluster(cluster);
        QVERIFY(remove->isEnabled());
        QVERIFY(!disconnect->isEnabled());
        // The folder and log entries are always enabled.
        QVERIFY(menu->findChild<QAction*>("mmOpenTerminal")->isEnabled());
        QVERIFY(menu->findChild<QAction*>("mmLogsFolder")->isEnabled());
        // The store is shared with the tests that follow, so the active cluster is taken out
        // again.
        m_store.setActiveCluster(std::nullopt);
    }

    void webEntriesOpenTheBuildAddresses()
    {
        auto menu = makeMenu(false);
        const auto addressOf = [&menu](const QString& text) {
            // Searches all descendants of the menu bar, because entries such as Website are not at
            // the top level of the Help menu.
            for (QAction* action : menu->findChildren<QAction*>()) {
                if (action->text() == text) {
                    // The address sits in the command, not in the action, and two command types
                    // carry one. A text that matches nothing ends in an empty string.
                    auto* orvantaAction = qobject_cast<action::OrvantaAction*>(action);
                    if (auto* browser = qobject_cast<help::OpenBrowserAction*>(orvantaAction->command())) {
                        return browser->address();
                    }
                    if (auto* helpAction = qobject_cast<help::HelpAction*>(orvantaAction->command())) {
                        return helpAction->address();
                    }
                }
            }
            return QString();
        };
        QCOMPARE(addressOf("Website"), m_buildInfo.getBaseUrl().value());
        QCOMPARE(addressOf("Twitter"), m_buildInfo.getTwitterUrl().value());
        QCOMPARE(addressOf("Donate to Orvanta"), m_buildInfo.getDonateUrl().value());
        QCOMPARE(addressOf("View Release Notes"), m_buildInfo.getVersion().getChangelogUrl());
        QCOMPARE(addressOf("Online help"), m_buildInfo.getSupportUrl().value());
    }

    void viewEntriesAndTheHint()
    {
        QMainWindow window;
        auto menu = makeMenu(false, &window);
        // setMenuBar() makes the window the owner of the bar, so the unique_ptr has to give it up
        // first.
        shell::MainMenu* bar = menu.release();
        window.setMenuBar(bar);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy hints(bar, &shell::MainMenu::sidePanesHintShown);
        QElapsedTimer clock;
        // The clock starts when the hint is announced, not when the panes are removed, so it
        // measures how long the hint itself stays open.
        connect(bar, &shell::MainMenu::sidePanesHintShown, this, [&clock] { clock.start(); });

        QAction* health = bar->viewMenu()->actions().at(0);
        QVERIFY(health->isChecked());
        m_paneVisible[SidePaneType::HEALTH]->set(false);
        QVERIFY(!health->isChecked());

        m_visiblePanes.removeOne(SidePaneType::HEALTH);
        // One of two panes is still visible. Processing events gives a hint sent too early the
        // chance to arrive, so that the count of 0 means something.
        QCoreApplication::processEvents();
        QCOMPARE(hints.size(), 0);
        // This empties the list, which is what brings up the hint.
        m_visiblePanes.removeOne(SidePaneType::KAFKA_CLUSTERS);
        QTRY_COMPARE(hints.size(), 1);
        QCOMPARE(hints.first().first().toString(), QStringLiteral("You can get them back here!"));
        // The hint opens beside the View title and closes by itself after 1.5 s.
        auto* hint
            = bar->findChild<orvanta::widgets::controls::AutoClosingInfoPopOver*>(QStringLiteral("sidePanesHint"));
        QVERIFY(hint && hint->isShowing() && hint->isVisible());
        auto* label = qobject_cast<QLabel*>(hint->getContentNode());
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("You can get them back here!"));
        QVERIFY(orvanta::widgets::util::NodeUtils::styleClasses(label).contains(QStringLiteral("default-popup-text")));
        const QRect title = bar->actionGeometry(bar->viewMenu()->menuAction());
        // QRect's right edge is the last pixel inside, hence the 1; the 4 is the gap. A title that
        // starts at x 100 and is 40 wide ends at pixel 139, so the hint starts at 144 plus the
        // bar's own offset on the screen.
        QCOMPARE(hint->pos().x(), bar->mapToGlobal(title.topRight()).x() + 1 + 4);
        // The ten seconds are just an upper limit for slow machines; the lower bound on the hint's
        // life is the check of the clock that follows.
        QTRY_VERIFY_WITH_TIMEOUT(!hint->isShowing(), 10000);
        QVERIFY(clock.elapsed() >= 1500);
        QVERIFY(!hint->isVisible());
        m_visiblePanes.append(SidePaneType::HEALTH);
        QCoreApplication::processEvents();
        // Showing a pane again must not repeat the hint, so the count stays at 1.
        QCOMPARE(hints.size(), 1);
    }

    void viewTogglesShowTheirState_data()
    {
        // The dark row loads Base.css first and Dark.css after it, so that the dark rules can
        // override the base ones.
        QTest::addColumn<QList<QUrl>>("sheets");
        QTest::newRow("light") << QList<QUrl> { QUrl("qrc:/orvanta/gui/Base.css") };
        QTest::newRow("dark") << QList<QUrl> { QUrl("qrc:/orvanta/gui/Base.css"), QUrl("qrc:/orvanta/gui/Dark.css") };
    }

    // A shown pane's entry looks checked: it is drawn otherwise than the
    // same entry unchecked.
    void viewTogglesShowTheirState()
    {
        QFETCH(QList<QUrl>, sheets);
        QMainWindow window;
        orvanta::gui::theme::ThemeScene scene(qApp, &window);
        scene.setStylesheets(sheets);
        auto menu = makeMenu(false, &window);
        shell::MainMenu* bar = menu.release();
        window.setMenuBar(bar);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMenu* view = bar->viewMenu();
        // popup() returns at once, unlike exec(), so the test can go on and grab the menu while it
        // is open.
        view->popup(window.mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(view->isVisible());
        QAction* health = view->actions().at(0);
        QVERIFY(health->isCheckable());
        // Grabs just the rectangle of this one entry, so a change elsewhere in the menu cannot
        // make the two images differ.
        const auto entry = [view, health] { return view->grab(view->actionGeometry(health)).toImage(); };
        m_paneVisible[SidePaneType::HEALTH]->set(true);
        const QImage checked = entry();
        // The state changes through the binding, without a click or a mouse move, so the check
        // mark is what should differ between the images.
        m_paneVisible[SidePaneType::HEALTH]->set(false);
        const QImage unchecked = entry();
        QVERIFY(checked != unchecked);
        view->hide();
        // The theme was applied to the whole application and would otherwise carry over to the
        // next row or test.
        qApp->setStyleSheet(QString());
    }
};

// QTEST_MAIN creates the application object the widgets need. The moc output follows because the
// test class is declared in this .cpp.
QTEST_MAIN(tst_MainMenu)
#include "tst_MainMenu.moc"
