#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <functional>
#include <memory>

namespace orvanta::common::localization {
class LocalizationTranslator;
}
namespace orvanta::common::concurrent {
class ScheduledFuture;
}
namespace orvanta::common::watch {
class DefaultFileUpdateMonitor;
}
namespace orvanta::logic::injector {
class CoreServices;
}
namespace orvanta::widgets::service {
class VeStageService;
}
namespace orvanta::gui::errorconsole {
class ErrorConsoleAction;
}

namespace orvanta::gui::theme {
class ThemeManager;
class ThemeScene;
} // namespace orvanta::gui::theme

namespace orvanta::gui::shell {
class MainStage;
class OrvantaDialogService;
} // namespace orvanta::gui::shell

namespace orvanta::gui::app {

class OrvantaFrame;

// The user-interface entry and exit: start() turns a running QApplication
// into the program (fallback error handling, the single-instance listener,
// the dialog service, the main window with its saved geometry, the cluster
// definitions, the proxy prompt, the statistics refresh); stop() ends the
// run with a bounded shut-down of every pool.
class OrvantaGUI
{
public:
    static constexpr int kRemotePort = 41944;
    static constexpr int kDefaultWidth = 1366;
    static constexpr int kDefaultHeight = 768;
    static constexpr int kMinimumWidth = 580;
    static constexpr int kMinimumHeight = 330;

    struct Options
    {
        int remotePort = kRemotePort;
        // The screens' rectangles; the application's screens when not set.
        std::function<QList<QRect>()> screens;
        // The part of each of those screens that windows may use, in the same
        // order; the screens' own rectangles when only those are set.
        std::function<QList<QRect>()> availableScreens;
        // Called when the user quits (menu or window close); quits the event loop when not set.
        std::function<void()> onQuit;
        // The file watcher the start-up sequence made, for the window's check;
        // the process-wide one when not set.
        std::shared_ptr<common::watch::DefaultFileUpdateMonitor> fileUpdateMonitor;
    };

    OrvantaGUI();
    explicit OrvantaGUI(Options options);
    ~OrvantaGUI();
    OrvantaGUI(const OrvantaGUI&) = delete;
    OrvantaGUI& operator=(const OrvantaGUI&) = delete;

    void start();
    void openWindow();
    void setupProxy();
    // The menu's Quit: asks the frame and, when it agrees, ends the run.
    void quit();
    void stop();

    // True when the point lies on none of the screens (an edge counts as inside).
    static bool isWindowPositionOutOfBounds(const QPoint& position, const QList<QRect>& screens);
    // Where a window's outer rectangle goes: unchanged when the screens'
    // available parts hold it whole, else fitted into the available part of
    // the screen that holds its top-left corner (the first screen when none does).
    static QRect fitToScreens(const QRect& outer, const QList<QRect>& screens, const QList<QRect>& available);
    // The available part of the screen that holds the point (the first screen when none does).
    static QRect availablePartAt(const QPoint& point, const QList<QRect>& screens, const QList<QRect>& available);

    shell::MainStage* mainWindow() const;
    OrvantaFrame* frame() const;
    bool windowPositionReset() const { return m_windowPositionReset; }
    errorconsole::ErrorConsoleAction& errorConsoleAction() const { return *m_errorConsoleAction; }
    shell::OrvantaDialogService& dialogService() const { return *m_dialogService; }
    theme::ThemeManager& themeManager() const { return *m_themeManager; }

private:
    bool onCloseRequest();
    void endRun();

    Options m_options;
    QPointer<shell::MainStage> m_mainWindow;
    QPointer<OrvantaFrame> m_frame;
    const logic::injector::CoreServices* m_coreServices = nullptr;
    std::unique_ptr<shell::OrvantaDialogService> m_dialogService;
    std::unique_ptr<theme::ThemeManager> m_themeManager;
    QPointer<theme::ThemeScene> m_themeScene;
    std::unique_ptr<widgets::service::VeStageService> m_stageService;
    std::unique_ptr<errorconsole::ErrorConsoleAction> m_errorConsoleAction;
    std::shared_ptr<common::concurrent::ScheduledFuture> m_statisticsRefresh;
    // Serves the texts of .ui files from our catalogues while the run lasts.
    std::unique_ptr<common::localization::LocalizationTranslator> m_translator;
    bool m_windowPositionReset = false;
    bool m_stopped = false;
};

} // namespace orvanta::gui::app
