#pragma once

#include "preferences/SidePaneType.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>

namespace orvanta::preferences {

// Which side-pane components are visible and their preferred positions.
// Every change emits its signal; the store writes the whole set or map.
class SidePanePreferences : public QObject
{
    Q_OBJECT

public:
    SidePanePreferences(
        QList<SidePaneType> visiblePanes, QMap<SidePaneType, int> preferredPositions, QObject* parent = nullptr);

    QList<SidePaneType> visiblePanes() const { return m_visiblePanes; }
    bool isVisible(SidePaneType type) const { return m_visiblePanes.contains(type); }
    void setVisible(SidePaneType type, bool visible);

    QMap<SidePaneType, int> preferredPositions() const { return m_preferredPositions; }
    // Replaces every position by the given ones.
    void setPreferredPositions(const QMap<SidePaneType, int>& positions);
    void setPreferredPosition(SidePaneType type, int position);

Q_SIGNALS:
    void visiblePanesChanged();
    void preferredPositionsChanged();

private:
    QList<SidePaneType> m_visiblePanes;
    QMap<SidePaneType, int> m_preferredPositions;
};

} // namespace orvanta::preferences
