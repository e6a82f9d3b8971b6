/*
 * Keeps the workspace settings in memory and announces changes. The setters share one order:
 * return if the value is equal, store it, then emit, so a slot that reads the getter already sees
 * the new value. The equality test also stops two objects bound to each other from signalling back
 * and forth.
 */
#include "preferences/WorkspacePreferences.h"

#include "preferences/OrvantaPreferences.h"

namespace orvanta::preferences {

// Initial values are stored as given, without checkValue() and without signals.
WorkspacePreferences::WorkspacePreferences(const QString& language, bool overrideDefaultFontSize, int mainFontSize,
    int defaultMainFontSize, const QString& theme, bool openLastEdited, bool showAdvancedHints, QObject* parent)
    : QObject(parent)
    , m_language(language)
    , m_overrideDefaultFontSize(overrideDefaultFontSize)
    , m_mainFontSize(mainFontSize)
    , m_defaultMainFontSize(defaultMainFontSize)
    , m_theme(theme)
    , m_openLastEdited(openLastEdited)
    , m_showAdvancedHints(showAdvancedHints)
{ }

void WorkspacePreferences::setLanguage(const QString& value)
{
    if (m_language == value)
        return;
    // Checked before the assignment: if this throws, the old language stays and no signal is sent.
    OrvantaPreferences::checkValue(value);
    m_language = value;
    Q_EMIT languageChanged(value);
}

void WorkspacePreferences::setOverrideDefaultFontSize(bool value)
{
    if (m_overrideDefaultFontSize == value)
        return;
    m_overrideDefaultFontSize = value;
    Q_EMIT overrideDefaultFontSizeChanged(value);
}

// Sizes are stored without a range check, and the override flag is left as it is.
void WorkspacePreferences::setMainFontSize(int value)
{
    if (m_mainFontSize == value)
        return;
    m_mainFontSize = value;
    Q_EMIT mainFontSizeChanged(value);
}

void WorkspacePreferences::setDefaultMainFontSize(int value)
{
    if (m_defaultMainFontSize == value)
        return;
    m_defaultMainFontSize = value;
    Q_EMIT defaultMainFontSizeChanged(value);
}

void WorkspacePreferences::setTheme(const QString& value)
{
    if (m_theme == value)
        return;
    // As with the language, a throw here leaves the theme unchanged and unannounced.
    OrvantaPreferences::checkValue(value);
    m_theme = value;
    Q_EMIT themeChanged(value);
}

void WorkspacePreferences::setOpenLastEdited(bool value)
{
    if (m_openLastEdited == value)
        return;
    m_openLastEdited = value;
    Q_EMIT openLastEditedChanged(value);
}

void WorkspacePreferences::setShowAdvancedHints(bool value)
{
    if (m_showAdvancedHints == value)
        return;
    m_showAdvancedHints = value;
    Q_EMIT showAdvancedHintsChanged(value);
}

} // namespace orvanta::preferences
