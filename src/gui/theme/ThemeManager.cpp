/*
 * Connects the theme and font settings and the watched sheet files to the main window's scene.
 * Each trigger ends in one of three updates, for the base sheet, the additional sheet or the font,
 * which is queued on the GUI thread and then passed to the update runner. The updates look up
 * m_theme and m_mainWindowScene when they run, so they use the latest state and do nothing while
 * no scene is installed. installCss() supplies the scene and brings it up to date with whatever
 * was decided before.
 */
#include "gui/theme/ThemeManager.h"

#include "common/logging/Logger.h"
#include "common/watch/FileUpdateMonitor.h"
#include "gui/theme/ThemeScene.h"
#include "preferences/WorkspacePreferences.h"

#include <QtCore/QMetaObject>
#include <mutex>
#include <stdexcept>

namespace orvanta::gui::theme {

// Hands the monitor's calls to the manager on the GUI thread, and stops
// doing so once the manager is gone.
struct ThemeManager::Relay
{
    // Guards manager. The destructor clears the pointer under this lock, so a post() in progress
    // finishes queuing before the manager goes, and a later one finds null.
    std::mutex mutex;
    ThemeManager* manager = nullptr;

    void post(void (ThemeManager::*method)())
    {
        std::lock_guard lock(mutex);
        if (manager == nullptr)
            return;
        ThemeManager* target = manager;
        // The manager is the context object, so Qt drops a call that is still queued when the
        // manager is destroyed.
        QMetaObject::invokeMethod(
            target, [target, method] { (target->*method)(); }, Qt::QueuedConnection);
    }
};

ThemeManager::ThemeManager(preferences::WorkspacePreferences* workspacePreferences,
    std::shared_ptr<common::watch::FileUpdateMonitor> fileUpdateMonitor, UpdateRunner updateRunner,
    QString configurationFolder, QObject* parent)
    : QObject(parent)
    , m_workspacePreferences(workspacePreferences)
    , m_fileUpdateMonitor(std::move(fileUpdateMonitor))
    , m_updateRunner(std::move(updateRunner))
    , m_configurationFolder(std::move(configurationFolder))
    , m_theme(QString())
    , m_relay(std::make_shared<Relay>())
{
    if (!m_workspacePreferences || !m_fileUpdateMonitor || !m_updateRunner)
        throw std::invalid_argument(
            "ThemeManager needs the workspace preferences, the file monitor and an update runner");
    m_relay->manager = this;
    m_baseStyleSheet = StyleSheet::create(QString::fromLatin1(Theme::kBaseCss));
    if (!m_baseStyleSheet)
        throw std::runtime_error("The base style sheet Base.css cannot be made");
    // Must come before the listeners are registered and before updateThemeSettings(), both of
    // which work on m_theme.
    m_theme = currentTheme();

    // The listeners post to the GUI thread; the sheet is reloaded there, where
    // the theme lives.
    const std::weak_ptr<Relay> relay = m_relay;
    // The listeners hold the relay weakly, so one that the monitor still keeps does not extend the
    // relay's life.
    m_baseListener = common::watch::FileUpdateListener::of([relay] {
        if (const auto alive = relay.lock())
            alive->post(&ThemeManager::baseCssLiveUpdate);
    });
    m_themeListener = common::watch::FileUpdateListener::of([relay] {
        if (const auto alive = relay.lock())
            alive->post(&ThemeManager::additionalCssLiveUpdate);
    });

    // Has no effect for a base sheet that comes from the resources, as such a sheet has no path to
    // watch.
    addStylesheetToWatchlist(m_baseStyleSheet, m_baseListener);
    baseCssLiveUpdate();

    connect(m_workspacePreferences, &preferences::WorkspacePreferences::themeChanged, this,
        [this] { updateThemeSettings(); });
    connect(m_workspacePreferences, &preferences::WorkspacePreferences::overrideDefaultFontSizeChanged, this,
        [this] { updateFontSettings(); });
    connect(m_workspacePreferences, &preferences::WorkspacePreferences::mainFontSizeChanged, this,
        [this] { updateFontSettings(); });
    // m_theme already equals the setting here, so this logs that nothing changed. The call is
    // still needed, because it puts the theme's file on the watch list and queues the first
    // installation of its sheet.
    updateThemeSettings();
    updateFontSettings();
    updateFontSettings();
}

ThemeManager::~ThemeManager()
{
    {
        // The relay is cut off before the rest is torn down, so that a file event arriving now no
        // longer reaches this object.
        std::lock_guard lock(m_relay->mutex);
        m_relay->manager = nullptr;
    }
    if (m_theme.getAdditionalStylesheet())
        removeStylesheetFromWatchList(m_theme.getAdditionalStylesheet());
}

Theme ThemeManager::currentTheme() const
{
    return Theme(m_workspacePreferences ? m_workspacePreferences->theme() : QString(), m_configurationFolder);
}

QHash<QString, QColor> ThemeManager::palette() const
{
    return m_mainWindowScene ? m_mainWindowScene->palette() : QHash<QString, QColor>();
}

void ThemeManager::installCss(ThemeScene* scene)
{
    m_updateRunner([this, scene] {
        // The former scene is disconnected first, or its palette changes would still be passed on
        // as those of the main window. A null scene leaves the manager without a main window.
        if (m_mainWindowScene)
            disconnect(m_mainWindowScene, nullptr, this, nullptr);
        m_mainWindowScene = scene;
        if (scene)
            connect(scene, &ThemeScene::paletteChanged, this, &ThemeManager::paletteChanged);
        updateBaseCss();
        updateAdditionalCss();
    });
}

void ThemeManager::updateBaseCss()
{
    if (!m_mainWindowScene)
        return;
    const std::optional<QUrl> base = m_baseStyleSheet->getSceneStylesheet();
    if (!base)
        return;
    // The base sheet holds the first place and the theme's sheet follows it. Just the first entry
    // is exchanged, so [Base, Dark] keeps Dark at the end, where its definitions override those of
    // the base.
    QList<QUrl> sheets = m_mainWindowScene->getStylesheets();
    if (!sheets.isEmpty())
        sheets.removeFirst();
    sheets.prepend(*base);
    // The addresses are often the same as before. Setting them still matters, since the scene
    // reads and composes the files anew on each call, which is how an edit becomes visible.
    m_mainWindowScene->setStylesheets(sheets);
}

void ThemeManager::updateAdditionalCss()
{
    if (!m_mainWindowScene)
        return;
    // The theme last taken from the setting, which notifies every change at once.
    std::optional<QUrl> location;
    // A theme file that is missing at this moment gives no address, so the list holds the base
    // sheet alone until a later update finds the file.
    if (m_theme.getAdditionalStylesheet())
        location = m_theme.getAdditionalStylesheet()->getSceneStylesheet();
    QList<QUrl> sheets;
    if (const std::optional<QUrl> base = m_baseStyleSheet->getSceneStylesheet())
        sheets.append(*base);
    if (location && !location->isEmpty())
        sheets.append(*location);
    m_mainWindowScene->setStylesheets(sheets);
}

void ThemeManager::baseCssLiveUpdate()
{
    m_baseStyleSheet->reload();
    if (!m_baseStyleSheet->getSceneStylesheet())
        log()->error("Base stylesheet does not exist.");
    else
        log()->debug("Updating base CSS for main window scene");
    // Queued, so the update runs from the event loop after the caller has finished, also when
    // called from the constructor.
    QMetaObject::invokeMethod(
        this, [this] { m_updateRunner([this] { updateBaseCss(); }); }, Qt::QueuedConnection);
}

void ThemeManager::additionalCssLiveUpdate()
{
    // Renews the sheet's cached data URL. The scene does not depend on it, as it reads the text
    // from the address.
    if (m_theme.getAdditionalStylesheet())
        m_theme.getAdditionalStylesheet()->reload();
    QMetaObject::invokeMethod(
        this, [this] { m_updateRunner([this] { updateAdditionalCss(); }); }, Qt::QueuedConnection);
}

void ThemeManager::updateThemeSettings()
{
    const Theme newTheme = currentTheme();
    // Equality covers type and name, not the sheet object. The old sheet has to leave the watch
    // list before m_theme is replaced, because its path is taken from there.
    if (newTheme == m_theme)
        log()->info("Not updating theme because it hasn't changed");
    else if (m_theme.getAdditionalStylesheet())
        removeStylesheetFromWatchList(m_theme.getAdditionalStylesheet());
    m_theme = newTheme;
    log()->info("Theme set to {} with base css {}", m_theme.toString(), m_baseStyleSheet->toString());
    if (m_theme.getAdditionalStylesheet())
        addStylesheetToWatchlist(m_theme.getAdditionalStylesheet(), m_themeListener);
    additionalCssLiveUpdate();
}

void ThemeManager::addStylesheetToWatchlist(
    const std::shared_ptr<StyleSheet>& sheet, const std::shared_ptr<common::watch::FileUpdateListener>& listener)
{
    const std::optional<QString> path = sheet->getWatchPath();
    if (!path)
        return;
    // A file that cannot be watched is not fatal: the theme is applied all the same, and just the
    // live updates are missing.
    try {
        m_fileUpdateMonitor->addListenerForFile(*path, listener);
        log()->info("Watching css {} for live updates", *path);
    } catch (const std::exception& e) {
        log()->warn("Cannot watch css path {} for live updates: {}", *path, e.what());
    }
}

void ThemeManager::removeStylesheetFromWatchList(const std::shared_ptr<StyleSheet>& sheet)
{
    const std::optional<QString> path = sheet->getWatchPath();
    if (!path)
        return;
    // Takes the theme listener off, so this suits additional sheets and not the base sheet, which
    // is registered with m_baseListener.
    m_fileUpdateMonitor->removeListener(*path, m_themeListener);
    log()->info("No longer watch css {} for live updates", *path);
}

void ThemeManager::updateFontSettings()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The scene is tested inside the task, because it may be installed or destroyed
            // between queuing and running.
            m_updateRunner([this] {
                if (m_mainWindowScene)
                    updateFontStyle(m_mainWindowScene);
            });
        },
        Qt::QueuedConnection);
}

ThemeManager::UpdateRunner ThemeManager::immediateRunner()
{
    return [](std::function<void()> task) { task(); };
}

void ThemeManager::updateFontStyle(QWidget* window)
{
    if (!window)
        return;
    // A temporary scene without an application or sheets is enough here: setFontSize() then just
    // sets the window's font, which stays after the scene is gone.
    ThemeScene scene(window);
    updateFontStyle(&scene);
}

void ThemeManager::updateFontStyle(ThemeScene* scene)
{
    if (!scene || !m_workspacePreferences)
        return;
    const int wanted = m_workspacePreferences->overrideDefaultFontSize()
        ? m_workspacePreferences->mainFontSize()
        : m_workspacePreferences->defaultMainFontSize();
    // A setting of 4 gives 6 points and one of 72 gives 48. The setting itself is not changed.
    const int size = std::clamp(wanted, kMinFontSize, kMaxFontSize);
    if (size != wanted)
        log()->warn("Font size {} is outside {} to {} points; using {}", wanted, kMinFontSize, kMaxFontSize, size);
    scene->setFontSize(size);
}

} // namespace orvanta::gui::theme
