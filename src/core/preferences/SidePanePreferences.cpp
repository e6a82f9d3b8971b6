/*
 * Holds the visible side panes and their positions, and signals after a real change; setting an
 * equal value is silent.
 */
#include "preferences/SidePanePreferences.h"

namespace orvanta::preferences {

SidePanePreferences::SidePanePreferences(
    QList<SidePaneType> visiblePanes, QMap<SidePaneType, int> preferredPositions, QObject* parent)
    : QObject(parent)
    , m_visiblePanes(std::move(visiblePanes))
    , m_preferredPositions(std::move(preferredPositions))
{ }

void SidePanePreferences::setVisible(SidePaneType type, bool visible)
{
    if (isVisible(type) == visible)
        return;
    // The check above keeps a visible pane from being appended twice. A pane hidden and shown
    // again moves to the end of the list.
    if (visible)
        m_visiblePanes.append(type);
    else
        m_visiblePanes.removeAll(type);
    Q_EMIT visiblePanesChanged();
}

void SidePanePreferences::setPreferredPositions(const QMap<SidePaneType, int>& positions)
{
    if (m_preferredPositions == positions)
        return;
    m_preferredPositions = positions;
    Q_EMIT preferredPositionsChanged();
}

void SidePanePreferences::setPreferredPosition(SidePaneType type, int position)
{
    // Edits a copy and delegates, so comparison and signal stay in one place.
    auto next = m_preferredPositions;
    next.insert(type, position);
    setPreferredPositions(next);
}

} // namespace orvanta::preferences
