/*
 * Changes the GUI settings by the same steps throughout: an equal value returns early, a new one
 * is stored and then announced by its own signal. The last edited and last focused files also go
 * through OrvantaPreferences::checkValue before they are stored. Storing before emitting matters
 * to listeners, which find the new value already in the getter.
 */
#include "preferences/GuiPreferences.h"

#include "preferences/FileHistory.h"
#include "preferences/OrvantaPreferences.h"

namespace orvanta::preferences {

GuiPreferences::GuiPreferences(double mainWindowPosX, double mainWindowPosY, double mainWindowSizeX,
    double mainWindowSizeY, bool windowMaximised, bool windowFullscreen, const QStringList& lastEdited,
    const QString& lastFocused, std::unique_ptr<FileHistory> fileHistory, double sidePaneWidth, QObject* parent)
    : QObject(parent)
    , m_mainWindowPosX(mainWindowPosX)
    , m_mainWindowPosY(mainWindowPosY)
    , m_mainWindowSizeX(mainWindowSizeX)
    , m_mainWindowSizeY(mainWindowSizeY)
    , m_windowMaximised(windowMaximised)
    , m_windowFullscreen(windowFullscreen)
    , m_lastEdited(lastEdited)
    , m_lastFocused(lastFocused)
    , m_sidePaneWidth(sidePaneWidth)
    , m_fileHistory(std::move(fileHistory))
{ }

// Defined here because the header only forward-declares FileHistory, and the unique_ptr member
// needs the complete type to delete it.
GuiPreferences::~GuiPreferences() = default;

void GuiPreferences::setMainWindowPosX(double value)
{
    // The comparison is exact, with no tolerance: going from 100.0 to 100.0 is silent, from 100.0
    // to 100.5 is stored and emitted. The other double setters compare the same way.
    if (m_mainWindowPosX == value)
        return;
    m_mainWindowPosX = value;
    Q_EMIT mainWindowPosXChanged(value);
}

void GuiPreferences::setMainWindowPosY(double value)
{
    if (m_mainWindowPosY == value)
        return;
    m_mainWindowPosY = value;
    Q_EMIT mainWindowPosYChanged(value);
}

void GuiPreferences::setMainWindowSizeX(double value)
{
    if (m_mainWindowSizeX == value)
        return;
    m_mainWindowSizeX = value;
    Q_EMIT mainWindowSizeXChanged(value);
}

void GuiPreferences::setMainWindowSizeY(double value)
{
    if (m_mainWindowSizeY == value)
        return;
    m_mainWindowSizeY = value;
    Q_EMIT mainWindowSizeYChanged(value);
}

void GuiPreferences::setWindowMaximised(bool value)
{
    if (m_windowMaximised == value)
        return;
    m_windowMaximised = value;
    Q_EMIT windowMaximisedChanged(value);
}

void GuiPreferences::setWindowFullscreen(bool value)
{
    if (m_windowFullscreen == value)
        return;
    m_windowFullscreen = value;
    Q_EMIT windowFullscreenChanged(value);
}

void GuiPreferences::setLastEdited(const QStringList& value)
{
    if (m_lastEdited == value)
        return;
    // The list is checked as the one text it is converted to, and before the assignment: if the
    // check throws, the old list stays and no signal is sent.
    OrvantaPreferences::checkValue(OrvantaPreferences::convertListToString(value));
    m_lastEdited = value;
    Q_EMIT lastEditedChanged(value);
}

void GuiPreferences::setLastFocused(const QString& value)
{
    if (m_lastFocused == value)
        return;
    OrvantaPreferences::checkValue(value);
    m_lastFocused = value;
    Q_EMIT lastFocusedChanged(value);
}

void GuiPreferences::setSidePaneWidth(double value)
{
    if (m_sidePaneWidth == value)
        return;
    m_sidePaneWidth = value;
    Q_EMIT sidePaneWidthChanged(value);
}

} // namespace orvanta::preferences
