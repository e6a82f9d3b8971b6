/*
 * Builds the main menu bar once, in the constructor, from standard action ids. Each id is turned
 * into a command by command(), which asks the supplied provider before falling back to its own
 * actions, and an action factory makes the menu entry from it. The entries of the View menu take
 * their toggle commands and check marks from the side pane access instead. After construction the
 * remaining work is a hint beside the View title whenever the last side pane disappears.
 */
#include "gui/shell/MainMenu.h"

#include "common/buildinfo/BuildInfo.h"
#include "common/buildinfo/Version.h"
#include "common/concurrent/UiThread.h"
#include "common/localization/Localization.h"
#include "gui/action/ActionFactory.h"
#include "gui/action/OpenConsoleConfigPathAction.h"
#include "gui/action/OpenFolderConfigPathAction.h"
#include "gui/action/OpenLogsFolderAction.h"
#include "gui/action/SimpleCommand.h"
#include "gui/dev/DeveloperCommands.h"
#include "gui/help/AboutAction.h"
#include "gui/help/HelpAction.h"
#include "gui/help/OpenBrowserAction.h"
#include "gui/help/SearchForUpdateAction.h"
#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/keyboard/WindowKeyBindings.h"
#include "logic/injector/CoreServices.h"
#include "widgets/controls/AutoClosingInfoPopOver.h"
#include "widgets/util/NodeUtils.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMenu>

namespace orvanta::gui::shell {

using action::ActionFactory;
using action::SimpleCommand;
using action::StandardActions;
using common::localization::Localization;
using preferences::SidePaneType;

namespace {

// The command of an entry whose command has not been supplied.
class UnavailableCommand : public SimpleCommand
{
public:
    // Marked as not executable from the start, so the entry exists in the menu while its command
    // has nothing to run.
    UnavailableCommand() { setExecutable(false); }
    void execute() override { }
};

} // namespace

// An explicit devMode overrides the build's own setting in both directions; without a value,
// Version::isDevMode() decides whether the developer entries appear.
MainMenu::MainMenu(const logic::injector::CoreServices& coreServices, CommandProvider commands, SidePaneAccess sidePane,
    QWidget* parent, std::optional<bool> devMode)
    : QMenuBar(parent)
    , m_coreServices(coreServices)
    , m_commands(std::move(commands))
    , m_sidePane(std::move(sidePane))
    , m_devMode(devMode.value_or(common::buildinfo::Version::isDevMode()))
{
    setObjectName(QStringLiteral("mainMenu"));
    createMenu();
    if (m_sidePane.visiblePanes) {
        // The listener holds a guarded pointer, so a call arriving after the menu is gone does
        // nothing.
        QPointer<MainMenu> self(this);
        m_visiblePanesSubscription = m_sidePane.visiblePanes->addListener([self](const auto&) {
            if (self) {
                self->onVisiblePanesChanged();
            }
        });
    }
}

MainMenu::~MainMenu()
{
    // Ends the subscription made in the constructor, as the pane set may live longer than this
    // menu.
    m_visiblePanesSubscription.unsubscribe();
}

// Never returns null: a command from the provider wins, then the actions built in here, then an
// UnavailableCommand. A provider may therefore return null for any id it does not handle. The
// fallbacks are new objects on each call, so call this once per menu entry.
SimpleCommand* MainMenu::command(StandardActions::Id id)
{
    if (m_commands) {
        if (SimpleCommand* supplied = m_commands(id)) {
            return supplied;
        }
    }
    const common::buildinfo::BuildInfo* buildInfo = m_coreServices.getBuildInfo();
    // A missing address becomes an empty string, so the entry is still created when there is no
    // build information or it has no such address.
    const auto browser = [this](const std::optional<QString>& address) -> SimpleCommand* {
        return new help::OpenBrowserAction(address.value_or(QString()), help::HelpServices::from(m_coreServices));
    };
    switch (id) {
    case StandardActions::OPEN_CONSOLE:
        return new action::OpenConsoleConfigPathAction(m_coreServices);
    case StandardActions::OPEN_CONFIG_FOLDER:
        return new action::OpenFolderConfigPathAction(m_coreServices);
    case StandardActions::OPEN_LOGS_FOLDER:
        return new action::OpenLogsFolderAction(m_coreServices);
    case StandardActions::HELP:
        return new help::HelpAction(help::HelpFile::CONTENTS, help::HelpServices::from(m_coreServices));
    case StandardActions::DONATE:
        return browser(buildInfo ? buildInfo->getDonateUrl() : std::nullopt);
    case StandardActions::OPEN_WEBPAGE:
        return browser(buildInfo ? buildInfo->getBaseUrl() : std::nullopt);
    case StandardActions::OPEN_TWITTER:
        return browser(buildInfo ? buildInfo->getTwitterUrl() : std::nullopt);
    case StandardActions::OPEN_RELEASE_NOTES:
        // The explicit optional gives both arms of the conditional one type, which a plain string
        // and nullopt would not have.
        return browser(buildInfo ? std::optional<QString>(buildInfo->getVersion().getChangelogUrl()) : std::nullopt);
    case StandardActions::ABOUT:
        return new help::AboutAction(help::HelpServices::from(m_coreServices));
    case StandardActions::SEARCH_FOR_UPDATES:
        return new help::SearchForUpdateAction(help::HelpServices::from(m_coreServices));
    case StandardActions::DEV_PRINT_MEM:
        return new dev::PrintMemoryAction(m_coreServices);
    case StandardActions::DEV_PRINT_STATE:
        return new dev::PrintStateManagerAction(m_coreServices);
    case StandardActions::DEV_DO_GC:
        return new dev::DoGcAction();
    default:
        // A new id without a case above ends up here: it shows in the menu but cannot run until
        // the provider supplies its command.
        return new UnavailableCommand();
    }
}

void MainMenu::createMenu()
{
    // The factory gets the key bindings that belong to this widget, and one factory serves all
    // entries.
    ActionFactory factory(keyboard::WindowKeyBindings::of(this));
    // The node id is optional; with an empty one the factory overload without it is used.
    // command(id) is evaluated in just one of the two branches, so one command is made per entry.
    const auto item = [this, &factory](StandardActions::Id id, const QString& nodeId = QString()) {
        return nodeId.isEmpty() ? factory.createMenuItem(id, command(id), this)
                                : factory.createMenuItem(nodeId, id, command(id), this);
    };

    auto* file = new QMenu(Localization::lang("File"), this);
    auto* cluster = new QMenu(Localization::lang("Cluster"), this);
    // Kept as a member, unlike the other menus, because onVisiblePanesChanged() needs its title's
    // position later.
    m_viewMenu = new QMenu(Localization::lang("View"), this);
    auto* tools = new QMenu(Localization::lang("Tools"), this);
    auto* help = new QMenu(Localization::lang("Help"), this);

    file->addAction(item(StandardActions::NEW_KAFKA_CLUSTER));
    file->addAction(item(StandardActions::SHOW_PREFS));
    file->addSeparator();
    file->addAction(item(StandardActions::QUIT));

    cluster->addAction(item(StandardActions::CLUSTER_CONNECT, QStringLiteral("mmConnectClusterBtn")));
    cluster->addAction(item(StandardActions::CLUSTER_DISCONNECT, QStringLiteral("mmDisconnectClusterBtn")));
    cluster->addSeparator();
    cluster->addAction(item(StandardActions::EDIT_KAFKA_CLUSTER, QStringLiteral("mmEditClusterBtn")));
    cluster->addAction(item(StandardActions::DELETE_KAFKA_CLUSTER, QStringLiteral("mmDeleteClusterBtn")));

    // Creating the submenu does not put it into Tools; the addMenu call below does.
    QMenu* showConfigIn = factory.createSubMenu(StandardActions::SHOW_CONFIG_IN_MENU,
        { item(StandardActions::OPEN_CONSOLE, QStringLiteral("mmOpenTerminal")),
            item(StandardActions::OPEN_CONFIG_FOLDER, QStringLiteral("mmOpenConfigFolder")) },
        tools);
    tools->addMenu(showConfigIn);
    tools->addAction(item(StandardActions::OPEN_LOGS_FOLDER, QStringLiteral("mmLogsFolder")));
    tools->addAction(item(StandardActions::OPEN_JKS_CONVERTER, QStringLiteral("mmOpenJksConverter")));

    // Both side pane functions may be unset, and the command function may also return null. The
    // entry is made either way: without a toggle it cannot run, and without a visibility binding
    // it stays unchecked.
    const auto paneEntry = [this, &factory](SidePaneType type, StandardActions::Id id) {
        SimpleCommand* toggle = m_sidePane.toggleCommandFor ? m_sidePane.toggleCommandFor(type) : nullptr;
        if (toggle == nullptr) {
            toggle = new UnavailableCommand();
        }
        util::BooleanBinding::Pointer visible = m_sidePane.paneVisibleBinding ? m_sidePane.paneVisibleBinding(type)
                                                                              : util::BooleanBinding::constant(false);
        return factory.createCheckMenuItem(id, toggle, visible, this);
    };
    m_viewMenu->addAction(paneEntry(SidePaneType::HEALTH, StandardActions::TOGGLE_HEALTH));
    m_viewMenu->addAction(paneEntry(SidePaneType::KAFKA_CLUSTERS, StandardActions::TOGGLE_KAFKA_CLUSTERS));
    m_viewMenu->addSeparator();

    help->addAction(item(StandardActions::HELP));
    help->addSeparator();
    help->addAction(item(StandardActions::ERROR_CONSOLE));
    help->addSeparator();
    help->addAction(item(StandardActions::DONATE));
    help->addAction(item(StandardActions::SEARCH_FOR_UPDATES));
    QMenu* web = factory.createSubMenu(
        StandardActions::WEB_MENU, { item(StandardActions::OPEN_WEBPAGE), item(StandardActions::OPEN_TWITTER) }, help);
    // The submenu can still grow after its creation, which is how the release notes get a
    // separator before them.
    web->addSeparator();
    web->addAction(item(StandardActions::OPEN_RELEASE_NOTES));
    help->addMenu(web);
    help->addAction(item(StandardActions::ABOUT));
    // Developer entries are decided once here; there is no later switch that adds or removes them.
    if (m_devMode) {
        help->addSeparator();
        help->addAction(item(StandardActions::DEV_PRINT_MEM));
        help->addAction(item(StandardActions::DEV_PRINT_STATE));
        help->addAction(item(StandardActions::DEV_DO_GC));
    }

    widgets::util::NodeUtils::addStyleClass(this, QStringLiteral("mainMenu"));
    // This list sets the order on the bar, with Tools before View, whatever the order of creation
    // above.
    for (QMenu* menu : { file, cluster, tools, m_viewMenu, help }) {
        addMenu(menu);
    }
    // The platform's own menu bar where there is one (macOS).
    setNativeMenuBar(true);
}

void MainMenu::onVisiblePanesChanged()
{
    // The hint is for the moment when no pane is left; while at least one is visible there is
    // nothing to get back.
    if (!m_sidePane.visiblePanes || m_sidePane.visiblePanes->size() > 0) {
        return;
    }
    // The posted task may run after the menu is destroyed, so it holds a guarded pointer and
    // checks it before any use.
    QPointer<MainMenu> self(this);
    common::concurrent::UiThread::post([self] {
        if (!self || !self->m_viewMenu) {
            return;
        }
        // QRect::right() is the last pixel inside, hence the extra 1 further down: a title at x
        // 100 with width 40 has right() 139, and the hint starts at 139 + 1 + 4 = 144.
        const QRect title = self->actionGeometry(self->m_viewMenu->menuAction());
        // A native menu bar is drawn by the platform, so there is no title in this widget to place
        // a hint beside.
        if (!title.isValid() || self->isNativeMenuBar()) {
            return;
        }
        const QString text = Localization::lang("You can get them back here!");
        // The previous hint is removed first, so hiding the last pane repeatedly does not stack
        // hints on each other.
        if (self->m_hint) {
            self->m_hint->hideNow();
            self->m_hint->deleteLater();
        }
        self->m_hint = widgets::controls::AutoClosingInfoPopOver::autoClosingPopOver(text, self);
        self->m_hint->setObjectName(QStringLiteral("sidePanesHint"));
        // Beside the View title, 4 pixels right of it.
        self->m_hint->show(self, self->mapToGlobal(QPoint(title.right() + 1 + 4, title.center().y())));
        // Emitted only when a hint was really shown; the early returns above stay silent.
        Q_EMIT self->sidePanesHintShown(text);
    });
}

} // namespace orvanta::gui::shell
