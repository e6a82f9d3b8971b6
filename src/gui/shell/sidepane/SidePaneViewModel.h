#pragma once

#include "common/binding/ObservableList.h"
#include "preferences/SidePaneType.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <optional>

namespace orvanta::preferences {
class SidePanePreferences;
}

namespace orvanta::gui::shell::sidepane {

// The order and visibility of the side panels: restores the visible list
// from the preferences and keeps the preferences in step with it.
class SidePaneViewModel : public QObject
{
    Q_OBJECT

public:
    using List = common::binding::ObservableList<preferences::SidePaneType>;

    SidePaneViewModel(List& visible, preferences::SidePanePreferences& preferences, QObject* parent = nullptr);
    ~SidePaneViewModel() override;

    List& visibleList() { return m_visible; }

    void show(preferences::SidePaneType type);
    void hide(preferences::SidePaneType type);
    void moveUp(preferences::SidePaneType type);
    void moveDown(preferences::SidePaneType type);
    // Hides a visible pane, else shows it at its preferred position.
    void toggle(preferences::SidePaneType type);

    // The first and last visible panes while at least two show.
    std::optional<preferences::SidePaneType> firstElement() const { return m_first; }
    std::optional<preferences::SidePaneType> lastElement() const { return m_last; }
    bool canMoveUp(preferences::SidePaneType type) const { return m_first && *m_first != type; }
    bool canMoveDown(preferences::SidePaneType type) const { return m_last && *m_last != type; }

    // Stable sort by stored position, else by declaration order.
    static void sortByPreferredIndex(
        QList<preferences::SidePaneType>& panes, const QMap<preferences::SidePaneType, int>& positions);

Q_SIGNALS:
    void elementsChanged();

private:
    void swap(qsizetype i, qsizetype j);
    void updatePreferredPositions();
    void updateElements();
    void onListChanged(const common::binding::ListChange<preferences::SidePaneType>& change);

    List& m_visible;
    preferences::SidePanePreferences& m_preferences;
    std::optional<preferences::SidePaneType> m_first;
    std::optional<preferences::SidePaneType> m_last;
    common::binding::Subscription m_subscription;
};

} // namespace orvanta::gui::shell::sidepane
