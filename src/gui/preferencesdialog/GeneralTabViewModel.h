#pragma once

#include "gui/preferencesdialog/PreferenceTabViewModel.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <optional>

namespace orvanta::common::service {
class VeDialogService;
}
namespace orvanta::preferences {
class WorkspacePreferences;
}

namespace orvanta::gui::preferencesdialog {

// The General tab: language, light or dark theme, the font-size override and
// two interface switches. Theme and font changes reach the open windows
// through the theme manager, which follows the workspace settings.
class GeneralTabViewModel : public QObject, public PreferenceTabViewModel
{
    Q_OBJECT
    Q_PROPERTY(int selectedTheme READ selectedTheme WRITE setSelectedTheme NOTIFY changed)
    Q_PROPERTY(bool fontOverride READ fontOverride WRITE setFontOverride NOTIFY changed)
    Q_PROPERTY(QString fontSize READ fontSize WRITE setFontSize NOTIFY changed)
    Q_PROPERTY(bool openLastStartup READ openLastStartup WRITE setOpenLastStartup NOTIFY changed)
    Q_PROPERTY(bool showHints READ showHints WRITE setShowHints NOTIFY changed)
    Q_PROPERTY(QString fontSizeError READ fontSizeError NOTIFY changed)

public:
    // The theme chooser's entries, in this order.
    enum ThemeType { NO_THEME = -1, LIGHT = 0, DARK = 1 };
    static constexpr int kMinFontSize = 9;

    GeneralTabViewModel(common::service::VeDialogService& dialogService,
        ::orvanta::preferences::WorkspacePreferences& workspace, QObject* parent = nullptr);

    // "Light", "Dark" in chooser order; the languages offered ("English").
    static QStringList themeNames();
    static QStringList languageNames();
    // The chooser entry of a stored theme name; none for a custom sheet.
    static ThemeType themeTypeOf(const QString& storedTheme);

    int selectedTheme() const { return m_selectedTheme; }
    void setSelectedTheme(int value);
    bool fontOverride() const { return m_fontOverride; }
    void setFontOverride(bool value);
    QString fontSize() const { return m_fontSize; }
    void setFontSize(const QString& value);
    bool openLastStartup() const { return m_openLastStartup; }
    void setOpenLastStartup(bool value);
    bool showHints() const { return m_showHints; }
    void setShowHints(bool value);

    // The font-size rule's message while the text breaks it, else empty.
    QString fontSizeError() const;
    // The size text as a whole number of at least 9, if it is one.
    static std::optional<int> parseFontSize(const QString& text);

    void setValues() override;
    bool validateSettings() override;
    Stored storeSettings() override;
    QStringList getRestartWarnings() const override { return m_restartWarnings; }

Q_SIGNALS:
    void changed();

private:
    common::service::VeDialogService& m_dialogService;
    ::orvanta::preferences::WorkspacePreferences& m_workspace;
    int m_selectedTheme = NO_THEME;
    bool m_fontOverride = false;
    QString m_fontSize;
    bool m_openLastStartup = false;
    bool m_showHints = false;
    QStringList m_restartWarnings;
};

} // namespace orvanta::gui::preferencesdialog
