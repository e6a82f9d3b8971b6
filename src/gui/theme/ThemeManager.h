#pragma once

#include "gui/theme/StyleSheet.h"
#include "gui/theme/Theme.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <functional>
#include <memory>

namespace orvanta::common::watch {
class FileUpdateListener;
class FileUpdateMonitor;
} // namespace orvanta::common::watch

namespace orvanta::preferences {
class WorkspacePreferences;
}

namespace orvanta::gui::theme {

class ThemeScene;

// Installs the base sheet and the chosen theme's sheet on the main window's
// scene, follows changes of the theme setting and edits of a theme file, and
// sets the user's font size on a window. Lives on the GUI thread; the file
// monitor's calls only post work to it.
class ThemeManager : public QObject
{
    Q_OBJECT

public:
    using UpdateRunner = std::function<void(std::function<void()>)>;

    // The font sizes a window may get, in points.
    static constexpr int kMinFontSize = 6;
    static constexpr int kMaxFontSize = 48;

    // configurationFolder resolves a relative theme file name. Throws
    // std::runtime_error when the base sheet cannot be made.
    ThemeManager(preferences::WorkspacePreferences* workspacePreferences,
        std::shared_ptr<common::watch::FileUpdateMonitor> fileUpdateMonitor, UpdateRunner updateRunner,
        QString configurationFolder = {}, QObject* parent = nullptr);
    ~ThemeManager() override;

    // Makes the scene the main window's scene and installs the sheets on it.
    void installCss(ThemeScene* scene);
    // Sets the font size of the scene's root now: the main font size when
    // the override is on, else the default size, within the bounds.
    void updateFontStyle(ThemeScene* scene);
    // The same for a window of its own, such as a dialog when it is built.
    void updateFontStyle(QWidget* window);

    // The update runner the application uses: it runs each task at once.
    static UpdateRunner immediateRunner();

    const Theme& theme() const { return m_theme; }
    const std::shared_ptr<StyleSheet>& baseStyleSheet() const { return m_baseStyleSheet; }
    // The resolved colours of the main window's sheets by variable name
    // ("-tw-accent", "-tw-purple"); empty before installCss.
    QHash<QString, QColor> palette() const;

Q_SIGNALS:
    void paletteChanged(const QHash<QString, QColor>& palette);

private:
    struct Relay;

    Theme currentTheme() const;
    void updateThemeSettings();
    void updateFontSettings();
    void updateBaseCss();
    void updateAdditionalCss();
    void baseCssLiveUpdate();
    void additionalCssLiveUpdate();
    void addStylesheetToWatchlist(
        const std::shared_ptr<StyleSheet>& sheet, const std::shared_ptr<common::watch::FileUpdateListener>& listener);
    void removeStylesheetFromWatchList(const std::shared_ptr<StyleSheet>& sheet);

    QPointer<preferences::WorkspacePreferences> m_workspacePreferences;
    std::shared_ptr<common::watch::FileUpdateMonitor> m_fileUpdateMonitor;
    UpdateRunner m_updateRunner;
    QString m_configurationFolder;
    std::shared_ptr<StyleSheet> m_baseStyleSheet;
    Theme m_theme;
    QPointer<ThemeScene> m_mainWindowScene;
    std::shared_ptr<Relay> m_relay;
    std::shared_ptr<common::watch::FileUpdateListener> m_baseListener;
    std::shared_ptr<common::watch::FileUpdateListener> m_themeListener;
};

} // namespace orvanta::gui::theme
