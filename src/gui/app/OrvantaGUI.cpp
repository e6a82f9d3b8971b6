/*
 * Carries the graphical program from its first service to its last write of the settings. start()
 * makes the window, the dialog service and the service bundle, builds the frame and the theme on
 * top of them, and then lets openWindow() place and show the window. A quit comes either from the
 * window's close request or from the quit command; both ask the frame first and then reach
 * endRun(). stop() ends the background work and flushes the preferences, and the destructor
 * unhooks this object from the process-wide services. Later steps of start() use what earlier ones
 * made, so their order has to be kept.
 */
#include "gui/app/OrvantaGUI.h"

#include "common/buildinfo/BuildInfo.h"
#include "common/concurrent/FallbackExceptionHandler.h"
#include "common/concurrent/ScheduledExecutor.h"
#include "common/concurrent/VeExecutorService.h"
#include "common/event/VeEventBus.h"
#include "common/localization/Localization.h"
#include "common/localization/LocalizationTranslator.h"
#include "common/logging/ExceptionLogging.h"
#include "common/masker/MaskerService.h"
#include "common/preferences/ProxyPreferences.h"
#include "common/task/DefaultTaskExecutor.h"
#include "common/watch/DefaultFileUpdateMonitor.h"
#include "gui/action/CallbackCommand.h"
#include "gui/app/OrvantaFrame.h"
#include "gui/dev/DevNodeInfoTool.h"
#include "gui/errorconsole/ErrorConsoleAction.h"
#include "gui/errorconsole/ErrorConsoleView.h"
#include "gui/errorconsole/ErrorConsoleViewModel.h"
#include "gui/help/UpdateCheckScheduler.h"
#include "gui/icon/IconTheme.h"
#include "gui/jksconverter/OpenJksConverterAction.h"
#include "gui/keyboard/TextInputKeyBindings.h"
#include "gui/navigator/ClusterCommands.h"
#include "gui/preferencesdialog/ShowPreferencesAction.h"
#include "gui/shell/MainStage.h"
#include "gui/shell/OrvantaDialogService.h"
#include "gui/theme/ThemeManager.h"
#include "gui/theme/ThemeScene.h"
#include "logic/cluster/ClusterConfigService.h"
#include "logic/injector/CoreServices.h"
#include "logic/injector/Globals.h"
#include "logic/injector/ServiceInjector.h"
#include "logic/state/OrvantaStateManager.h"
#include "preferences/GuiPreferences.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "pt/service/ClustersStatisticsScheduler.h"
#include "widgets/controls/helpers/CutTextTips.h"
#include "widgets/controls/helpers/PlainTextTips.h"
#include "widgets/desktop/DesktopIntegration.h"
#include "widgets/desktop/SystemClipBoardManager.h"
#include "widgets/masker/MaskerPaneWidget.h"
#include "widgets/service/VeStageService.h"
#include "widgets/util/WheelGuard.h"
#include "widgets/util/WindowFit.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QRegion>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::app {

using common::localization::Localization;

namespace {

QList<QRect> applicationScreens()
{
    QList<QRect> screens;
    for (QScreen* screen : QGuiApplication::screens()) {
        screens.append(screen->geometry());
    }
    return screens;
}

// The part of each screen left free by task bars and the like. It walks the screens in the same
// order as applicationScreens, so equal indexes mean the same screen; availablePartAt relies on
// that.
QList<QRect> applicationAvailableScreens()
{
    QList<QRect> screens;
    for (QScreen* screen : QGuiApplication::screens()) {
        screens.append(screen->availableGeometry());
    }
    return screens;
}

} // namespace

OrvantaGUI::OrvantaGUI()
    : OrvantaGUI(Options {})
{ }

// Fills in the screen sources that were not given. If the caller supplies screens but no available
// parts, the given screens serve as both, so that the two lists never mix supplied screens with
// real ones.
OrvantaGUI::OrvantaGUI(Options options)
    : m_options(std::move(options))
{
    if (!m_options.screens) {
        m_options.screens = applicationScreens;
        if (!m_options.availableScreens) {
            m_options.availableScreens = applicationAvailableScreens;
        }
    }
    if (!m_options.availableScreens) {
        m_options.availableScreens = m_options.screens;
    }
}

OrvantaGUI::~OrvantaGUI()
{
    // Nothing process-wide keeps pointing at this run's objects.
    common::concurrent::FallbackExceptionHandler::setDialogServiceLookup([] { return nullptr; });
    // The injector outlives this object, so the dialog service is taken back before it is
    // destroyed below.
    logic::injector::ServiceInjector::instance().setDialogService(nullptr);
    if (m_coreServices && m_coreServices->getClusterConfigService()) {
        m_coreServices->getClusterConfigService()->setProblemReporter({});
        m_coreServices->getClusterConfigService()->setNoticeReporter({});
    }
    // The action goes before the window and the theme manager, because the function that makes its
    // view uses both this object and the theme manager.
    m_errorConsoleAction.reset();
    // Takes the frame with it, which holds a reference to the dialog service; that is why the
    // service and the theme manager are released only afterwards. If the window is already gone
    // the pointer is null and the delete does nothing.
    delete m_mainWindow.data();
    m_dialogService.reset();
    m_themeManager.reset();
}

shell::MainStage* OrvantaGUI::mainWindow() const
{
    return m_mainWindow;
}

OrvantaFrame* OrvantaGUI::frame() const
{
    return m_frame;
}

// Tests one point, not the whole window, and counts all four edges as inside: on a screen from 0
// with a width of 1920, x = 1920 is in and 1921 is out. With no screens the answer is true, so
// openWindow tests for an empty list first.
bool OrvantaGUI::isWindowPositionOutOfBounds(const QPoint& position, const QList<QRect>& screens)
{
    for (const QRect& screen : screens) {
        // x + width is still on the screen, as the saved position's edge test wants.
        if (position.x() >= screen.x() && position.x() <= screen.x() + screen.width() && position.y() >= screen.y()
            && position.y() <= screen.y() + screen.height()) {
            return false;
        }
    }
    return true;
}

// Leaves a window alone if the available parts together cover it, even across two screens. With
// two parts of 1920 by 1040 side by side, a window at x = 1800 and 800 wide stays; with the first
// one alone it would reach 2600 and is fitted in.
QRect OrvantaGUI::fitToScreens(const QRect& outer, const QList<QRect>& screens, const QList<QRect>& available)
{
    // Nothing is known to fit into, so the rectangle is returned as it is.
    if (available.isEmpty()) {
        return outer;
    }
    QRegion usable;
    for (const QRect& part : available) {
        usable += part;
    }
    if (QRegion(outer).subtracted(usable).isEmpty()) {
        return outer;
    }
    return widgets::util::WindowFit::fitInto(outer, availablePartAt(outer.topLeft(), screens, available));
}

// Finds the screen that holds the point and returns the available part with the same index. The
// first match wins: where two screens meet at x = 1920 the inclusive edge gives the left one if it
// is listed first. A point on no screen gets the first part, and an empty list a null rectangle.
QRect OrvantaGUI::availablePartAt(const QPoint& point, const QList<QRect>& screens, const QList<QRect>& available)
{
    if (available.isEmpty()) {
        return {};
    }
    // Stops at the shorter list, so lists of unequal length cannot be read past their end.
    for (qsizetype i = 0; i < screens.size() && i < available.size(); ++i) {
        if (!isWindowPositionOutOfBounds(point, { screens.at(i) })) {
            return available.at(i);
        }
    }
    return available.first();
}

void OrvantaGUI::start()
{
    // Before any .ui form is set up: uic's texts ask the installed translators.
    m_translator = std::make_unique<common::localization::LocalizationTranslator>();
    // Qt does not take ownership of a translator, so m_translator keeps it alive.
    QCoreApplication::installTranslator(m_translator.get());
    // Before any form exists: the wheel scrolls forms instead of changing their controls.
    widgets::util::WheelGuard::install();
    // Every window, each dialog included, carries the application's icon.
    QApplication::setWindowIcon(icon::IconTheme::windowIcon());
    // Has no Qt parent, so the destructor deletes it.
    m_mainWindow = new shell::MainStage();

    auto handler = std::make_shared<common::concurrent::FallbackExceptionHandler>();
    // Installed before the dialog service exists; the lookup that leads the handler to the service
    // is set below, once there is one.
    common::concurrent::FallbackExceptionHandler::setDefaultHandler(handler);

    logic::injector::Globals::instance().getRemoteListenerServerManager().tryOpenAndStart(m_options.remotePort);

    m_dialogService = std::make_unique<shell::OrvantaDialogService>(m_mainWindow);
    shell::OrvantaDialogService* dialogService = m_dialogService.get();
    dialogService->registerOnEventBus();
    // A click on the collapsed notification opens the event log.
    dialogService->setEventLogOpener([this] {
        // The action is made further down and released before the dialog service, so a click can
        // come while there is none.
        if (m_errorConsoleAction) {
            m_errorConsoleAction->execute();
        }
    });
    common::concurrent::FallbackExceptionHandler::setDialogServiceLookup(
        [dialogService]() -> common::service::VeDialogService* { return dialogService; });
    m_stageService = std::make_unique<widgets::service::VeStageService>(m_mainWindow);

    auto& injector = logic::injector::ServiceInjector::instance();
    // The bundle takes the dialog service when it is first made.
    injector.setDialogService(dialogService);
    injector.setClipBoardManagerFactory([] { return std::make_unique<widgets::desktop::SystemClipBoardManager>(); });
    // Runs at each request, not now: it reads the store's list at that moment and wraps a copy of
    // each entry.
    injector.setClusterListSupplier([] {
        QList<std::shared_ptr<model::cluster::ClusterContext>> clusters;
        for (const auto& cluster :
            logic::injector::ServiceInjector::instance().getStateManager().getAllClusterConfigs().items()) {
            clusters.append(std::make_shared<model::cluster::ClusterContext>(cluster));
        }
        return clusters;
    });
    // The views take the dialog service from the service bundle.
    injector.setDialogService(dialogService);
    // In developer mode the bundle's object factory gives each view it makes the inspector.
    injector.setDeveloperInspector([](QObject* node) {
        // The factory may also make objects that are not widgets; those are passed over.
        if (auto* widget = qobject_cast<QWidget*>(node)) {
            dev::DevNodeInfoTool::attach(widget);
        }
    });
    // Points to what the injector holds, so nothing here deletes it. The clipboard factory, the
    // cluster supplier and the dialog service are set above, before the bundle is asked for.
    m_coreServices = &injector.getCoreServices();
    widgets::desktop::DesktopIntegration::install(*m_coreServices->getNativeDesktop());
    widgets::desktop::DesktopIntegration::installBrowser(*m_coreServices->getVeDesktop());
    // Both are called on workers; the destructor's reset waits for a running
    // call, and a dialog posted before it finds the service gone.
    QPointer<shell::OrvantaDialogService> dialogs(dialogService);
    m_coreServices->getClusterConfigService()->setProblemReporter([dialogs](const QString& problem) {
        // Queued to the application object, so the dialog opens on the GUI thread whichever thread
        // reports the problem.
        QMetaObject::invokeMethod(
            qApp,
            [dialogs, problem] {
                if (dialogs)
                    dialogs->showErrorDialog(Localization::lang(QStringLiteral("Cluster definitions")), problem);
            },
            Qt::QueuedConnection);
    });
    // A notice asks nothing of the user: a notification, kept in the event log.
    m_coreServices->getClusterConfigService()->setNoticeReporter(
        [dialogService](const QString& notice) { dialogService->notify(notice); });

    // Menu and tool bar look their icons up as they are built.
    icon::IconTheme::installIconProvider();
    m_frame
        = new OrvantaFrame(m_mainWindow, *m_coreServices, *m_coreServices->getClusterConfigService(), *dialogService);
    // Must be set before openWindow() calls the frame's init(), which hands the provider to the
    // menu and the tool bar.
    m_frame->setCommandProvider([this](action::StandardActions::Id id) -> action::SimpleCommand* {
        switch (id) {
        case action::StandardActions::QUIT:
            return new action::CallbackCommand([this] { quit(); });
        case action::StandardActions::ERROR_CONSOLE:
            // Looked up when the command runs, not when it is made: the action is created only
            // after this provider.
            return new action::CallbackCommand([this] { m_errorConsoleAction->execute(); });
        case action::StandardActions::OPEN_JKS_CONVERTER:
            return new jksconverter::OpenJksConverterAction(jksconverter::JksConverterServices::from(*m_coreServices));
        case action::StandardActions::SHOW_PREFS:
            return new preferencesdialog::ShowPreferencesAction(*m_coreServices);
        default:
            // The cluster navigator's commands; for any other the main menu
            // makes its own (help, about, the update search, the folders and
            // web pages), and an entry no one serves shows disabled.
            return navigator::ClusterCommands::command(id, *m_coreServices);
        }
    });
    const auto* core = m_coreServices;
    // The view is made by this function when the action calls for it. It reads m_themeManager
    // through this object at that moment, because the theme manager does not exist yet on this
    // line.
    m_errorConsoleAction = std::make_unique<errorconsole::ErrorConsoleAction>(
        [this, core, dialogService, messages = &injector.getLogMessages()] {
            auto* model = new errorconsole::ErrorConsoleViewModel(*messages, *dialogService,
                *core->getClipBoardManager(), core->getBuildInfo()->getContactUrl().value_or(QString()));
            return new errorconsole::ErrorConsoleView(model, m_themeManager.get());
        },
        m_mainWindow);

    auto* preferences = m_coreServices->getPreferencesService();
    // A monitor given in the options takes the place of the one shared by the process.
    auto monitor = m_options.fileUpdateMonitor ? m_options.fileUpdateMonitor
                                               : logic::injector::Globals::instance().getFileUpdateMonitor();
    m_themeManager = std::make_unique<theme::ThemeManager>(&preferences->getWorkspacePreferences(), std::move(monitor),
        theme::ThemeManager::immediateRunner(), preferences->environment().clusterConfigDirectory);
    // Every dialog the service builds gets the user's font size.
    QObject::connect(dialogService, &shell::OrvantaDialogService::dialogShowing, m_themeManager.get(),
        [manager = m_themeManager.get()](QDialog* dialog) { manager->updateFontStyle(dialog); });

    // Comes before setupProxy, so that a question for the proxy password opens over a window that
    // is already shown.
    openWindow();
    setupProxy();
    // The automatic update check follows its switch from now on.
    (new help::UpdateCheckScheduler(
         help::HelpServices::from(*m_coreServices), help::UpdateCheckScheduler::kDelay, m_mainWindow))
        ->start();

    auto* scheduler = m_coreServices->getClustersStatisticsScheduler();
    // The handle is kept so that stop() can cancel the refresh. Both times are half a minute: the
    // wait before the first run and the delay between runs.
    m_statisticsRefresh
        = common::concurrent::VeExecutorService::instance().getScheduledExecutorService().scheduleWithFixedDelay(
            std::chrono::milliseconds(30000), std::chrono::milliseconds(30000), [scheduler] {
                // Each failure ends here as a log entry, so one failed refresh does not reach the
                // executor that runs the schedule.
                try {
                    scheduler->updateStatistics();
                } catch (...) {
                    common::logging::logException(*log(), spdlog::level::err,
                        QStringLiteral("Statistics refresh failed"), std::current_exception());
                }
            });
}

// Builds the frame, settles size and position, installs the theme and only then shows the window,
// so that it appears in place and styled at once. What needs a visible window follows after that.
void OrvantaGUI::openWindow()
{
    log()->debug("Initializing frame");
    m_frame->init();
    auto& gui = m_coreServices->getPreferencesService()->getGuiPreferences();
    // Set ahead of the resize calls: Qt raises a smaller size to the minimum, so a tiny stored
    // size cannot make the window unusable.
    m_mainWindow->setMinimumSize(kMinimumWidth, kMinimumHeight);
    const QPoint position(int(gui.mainWindowPosX()), int(gui.mainWindowPosY()));
    const QList<QRect> screens = m_options.screens();
    // If the stored corner lies on no screen, as after a monitor was unplugged, the window opens
    // with its default size at the corner of the first screen. With an empty screen list there is
    // nothing to compare with and the stored geometry is used.
    if (!screens.isEmpty() && isWindowPositionOutOfBounds(position, screens)) {
        log()->debug("The Orvanta window is outside the main screen");
        const QRect primary = screens.first();
        m_mainWindow->resize(kDefaultWidth, kDefaultHeight);
        m_mainWindow->move(primary.topLeft());
        m_windowPositionReset = true;
    } else {
        m_mainWindow->resize(int(gui.mainWindowSizeX()), int(gui.mainWindowSizeY()));
        m_mainWindow->move(position);
    }
    // The window and its buttons within reach: on a small or scaled screen
    // the default or saved size may be larger than the screen.
    const QList<QRect> available = m_options.availableScreens();
    // The window has no frame from the window system before it is shown, so this is the client
    // size only; the frame is dealt with after show().
    const QRect placed(m_mainWindow->pos(), m_mainWindow->size());
    const QRect fitted = fitToScreens(placed, screens, available);
    if (fitted != placed) {
        log()->debug("The Orvanta window does not fit the screen; it opens at {},{} with {} by {}", fitted.x(),
            fitted.y(), fitted.width(), fitted.height());
        m_mainWindow->resize(fitted.size());
        m_mainWindow->move(fitted.topLeft());
    }
    m_frame->debugLogWindowState();

    auto* root = new QVBoxLayout(m_mainWindow);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(m_frame);
    m_mainWindow->setProperty("rootId", QStringLiteral("outerDecorationPane"));
    // Made after the frame, so as a later child of the window it lies on top of it. It starts out
    // hidden.
    auto* masker = new widgets::masker::MaskerPaneWidget(m_mainWindow);
    masker->setObjectName(QStringLiteral("maskerPane"));
    m_coreServices->getMaskerService()->setMaskerPane(masker);
    masker->setMaskVisible(false);

    // The scene has to exist before installCss, which works on it. The tips are installed on the
    // application and so are not bound to the main window.
    m_themeScene = new theme::ThemeScene(qApp, m_mainWindow, m_mainWindow);
    widgets::controls::helpers::CutTextTips::install(qApp);
    widgets::controls::helpers::PlainTextTips::install(qApp);
    m_themeManager->installCss(m_themeScene);
    new keyboard::TextInputKeyBindings(m_mainWindow);
    m_mainWindow->setWindowIcon(icon::IconTheme::windowIcon());

    if (gui.windowMaximised()) {
        // The size and position set above remain the normal geometry, to which the window returns
        // when the user leaves the maximised state.
        m_mainWindow->showMaximized();
    } else {
        m_mainWindow->show();
        // Its frame, known only now, must fit as well.
        widgets::util::WindowFit::fitWhenFramed(m_mainWindow, availablePartAt(m_mainWindow->pos(), screens, available));
    }
    // Dialogs fit the screen too, and open over the window.
    widgets::util::WindowFit::install(
        m_mainWindow, [screensOf = m_options.screens, availableOf = m_options.availableScreens](const QRect& outer) {
            // Goes by the centre of the dialog. The two functions are kept instead of their
            // results, so each fit asks for the screens anew and a monitor added later counts.
            return availablePartAt(outer.center(), screensOf(), availableOf());
        });
    m_mainWindow->setCloseRequestHandler([this] { return onCloseRequest(); });
    if (common::buildinfo::Version::isDevMode()) {
        // Developer mode: an inspector for the frame and for every dialog the service shows.
        m_dialogService->setDeveloperInspector([](QDialog* dialog) { dev::DevNodeInfoTool::attach(dialog); });
        // The frame is the timer's context object, so the call is dropped if the frame goes within
        // that second.
        QTimer::singleShot(
            std::chrono::seconds(1), m_frame, [frame = m_frame] { dev::DevNodeInfoTool::attach(frame); });
    }
    // Queued, so that loading starts from the event loop with the window already on the screen.
    // The frame's init() has run by then, and its listener sees the loaded list arrive.
    QMetaObject::invokeMethod(
        m_frame, [frame = m_frame] { frame->openClusterConfig(); }, Qt::QueuedConnection);

    const auto& monitor = m_options.fileUpdateMonitor;
    if (monitor && monitor->failure()) {
        m_dialogService->showErrorDialogAndWait(
            Localization::lang(QStringLiteral("Unable to monitor file changes. Please close files and processes and "
                                              "restart. You may encounter errors if you continue with this session.")));
    }
}

// Asks for the proxy password only if the proxy is in use, needs a login and has no stored
// password. A stored password made of blanks only counts as none, so the user is asked.
void OrvantaGUI::setupProxy()
{
    auto& proxy = m_coreServices->getPreferencesService()->getProxyPreferences();
    if (!proxy.useProxy() || !proxy.useAuthentication()) {
        return;
    }
    if (proxy.persistPassword() && !proxy.password().trimmed().isEmpty()) {
        return;
    }
    const auto password = m_dialogService->showPasswordDialogAndWait(
        Localization::lang(QStringLiteral("Proxy configuration")),
        Localization::lang(QStringLiteral("Proxy requires password")), Localization::lang(QStringLiteral("Password")));
    // A dialog left without an answer is only logged; the program goes on with the preferences
    // unchanged.
    if (password) {
        proxy.setPassword(*password);
    } else {
        log()->warn("No proxy password specified");
    }
}

// The window's way to close: false keeps it open, true lets it close.
bool OrvantaGUI::onCloseRequest()
{
    // The frame saves the geometry itself when it agrees to close.
    if (!m_frame->close()) {
        return false;
    }
    // Queued, because this runs inside the handling of the close request; the run ends only after
    // the window has dealt with it.
    QMetaObject::invokeMethod(
        qApp, [this] { endRun(); }, Qt::QueuedConnection);
    return true;
}

// The command's way to close. No close request hides the window here, so it is hidden by hand and
// the run ends directly. If the frame refuses, nothing happens.
void OrvantaGUI::quit()
{
    if (m_frame->close()) {
        m_mainWindow->hide();
        endRun();
    }
}

// An onQuit given in the options replaces the end of the event loop, so its owner decides what
// follows. Neither way calls stop() here.
void OrvantaGUI::endRun()
{
    if (m_options.onQuit) {
        m_options.onQuit();
    } else {
        QCoreApplication::quit();
    }
}

// Safe to call more than once, and also after a start() that did not get far, since each object is
// tested before use. The window goes first, so the user does not watch it while the threads end.
void OrvantaGUI::stop()
{
    if (m_stopped) {
        return;
    }
    // Set before the work, so a second call made during the shutdown returns at once.
    m_stopped = true;
    log()->info("Shutdown requested");
    if (m_mainWindow) {
        m_mainWindow->hide();
    }
    // Cancelled before the thread pools are shut down, so that no new refresh is started into
    // them.
    if (m_statisticsRefresh) {
        m_statisticsRefresh->cancel(true);
    }
    if (m_coreServices) {
        logic::injector::Globals::instance().shutdownThreadPools(*m_coreServices->getTaskExecutor());
    }
    // The listener thread was asked to end; wait (briefly) until it has, so
    // that it never outlives what it reads.
    logic::injector::Globals::instance().getRemoteListenerServerManager().stop();
    // The process ends without destructors: what the run stored last (the
    // window's geometry on quit) reaches the settings file only here.
    if (m_coreServices && m_coreServices->getPreferencesService()) {
        // Comes after the pools and the listener have been stopped, so that values stored while
        // they ended are written too.
        m_coreServices->getPreferencesService()->flush();
    }
    log()->info("Stopped.");
}

} // namespace orvanta::gui::app
