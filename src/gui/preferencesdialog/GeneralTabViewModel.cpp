#include "gui/preferencesdialog/GeneralTabViewModel.h"

#include "common/localization/Language.h"
#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "preferences/WorkspacePreferences.h"

#include <functional>

namespace orvanta::gui::preferencesdialog {

using common::localization::Language;
using common::localization::LanguageInfo;
using common::localization::Localization;

namespace {
const QString kDarkTheme = QStringLiteral("Dark.css");
}

GeneralTabViewModel::GeneralTabViewModel(common::service::VeDialogService& dialogService,
    ::orvanta::preferences::WorkspacePreferences& workspace, QObject* parent)
    : QObject(parent)
    , m_dialogService(dialogService)
    , m_workspace(workspace)
{ }

QStringList GeneralTabViewModel::themeNames()
{
    return { Localization::lang("Light"), Localization::lang("Dark") };
}

QStringList GeneralTabViewModel::languageNames()
{
    return { LanguageInfo::displayName(Language::ENGLISH) };
}

GeneralTabViewModel::ThemeType GeneralTabViewModel::themeTypeOf(const QString& storedTheme)
{
    if (storedTheme.isEmpty() || storedTheme.compare(QStringLiteral("Base.css"), Qt::CaseInsensitive) == 0)
        return LIGHT;
    if (storedTheme.compare(kDarkTheme, Qt::CaseInsensitive) == 0)
        return DARK;
    return NO_THEME;
}

void GeneralTabViewModel::setSelectedTheme(int value)
{
    if (value < NO_THEME || value > DARK || value == m_selectedTheme)
        return;
    m_selectedTheme = value;
    Q_EMIT changed();
}

void GeneralTabViewModel::setFontOverride(bool value)
{
    if (value == m_fontOverride)
        return;
    m_fontOverride = value;
    Q_EMIT changed();
}

void GeneralTabViewModel::setFontSize(const QString& value)
{
    if (value == m_fontSize)
        return;
    m_fontSize = value;
    Q_EMIT changed();
}

void GeneralTabViewModel::setOpenLastStartup(bool value)
{
    if (value == m_openLastStartup)
        return;
    m_openLastStartup = value;
    Q_EMIT changed();
}

void GeneralTabViewModel::setShowHints(bool value)
{
    if (value == m_showHints)
        return;
    m_showHints = value;
    Q_EMIT changed();
}

std::optional<int> GeneralTabViewModel::parseFontSize(const QString& text)
{
    bool ok = false;
    const int size = text.toInt(&ok, 10);
    if (!ok || size < kMinFontSize)
        return std::nullopt;
    return size;
}

QString GeneralTabViewModel::fontSizeError() const
{
    if (parseFontSize(m_fontSize))
        return {};
    return validationMessage(Localization::lang("General"), Localization::lang("Font settings"),
        Localization::lang("You must enter an integer value higher than 8."));
}

void GeneralTabViewModel::setValues()
{
    const ThemeType type = themeTypeOf(m_workspace.theme());
    if (type != NO_THEME)
        setSelectedTheme(type);
    setFontOverride(m_workspace.overrideDefaultFontSize());
    setFontSize(QString::number(m_workspace.mainFontSize()));
    setOpenLastStartup(m_workspace.openLastEdited());
    setShowHints(m_workspace.showAdvancedHints());
}

bool GeneralTabViewModel::validateSettings()
{
    if (!m_fontOverride || parseFontSize(m_fontSize))
        return true;
    m_dialogService.showErrorDialog(Localization::lang("Error Occurred"), fontSizeError());
    return false;
}

PreferenceTabViewModel::Stored GeneralTabViewModel::storeSettings()
{
    QStringList problems;
    const auto store = [&problems](const std::function<void()>& write) { storeInto(problems, write); };
    // English is the only language offered, so the stored one stays unless
    // it names another.
    const QString english = LanguageInfo::id(Language::ENGLISH);
    if (m_workspace.language().compare(english, Qt::CaseInsensitive) != 0) {
        store([&] { m_workspace.setLanguage(english); });
        Localization::setLanguage(Language::ENGLISH);
        m_restartWarnings << Localization::lang("Changed language") + QStringLiteral(": ")
                + LanguageInfo::displayName(Language::ENGLISH);
    }
    store([&] { m_workspace.setOverrideDefaultFontSize(m_fontOverride); });
    // A size text that is no valid size (possible while the override is
    // off) leaves the stored size as it is.
    if (const std::optional<int> size = parseFontSize(m_fontSize))
        store([&] { m_workspace.setMainFontSize(*size); });
    // A custom sheet shows no selection and stays stored as it is.
    if (m_selectedTheme == LIGHT && themeTypeOf(m_workspace.theme()) != LIGHT)
        store([&] { m_workspace.setTheme(QString()); });
    else if (m_selectedTheme == DARK && themeTypeOf(m_workspace.theme()) != DARK)
        store([&] { m_workspace.setTheme(kDarkTheme); });
    store([&] { m_workspace.setOpenLastEdited(m_openLastStartup); });
    store([&] { m_workspace.setShowAdvancedHints(m_showHints); });
    return { problems, {} };
}

} // namespace orvanta::gui::preferencesdialog
