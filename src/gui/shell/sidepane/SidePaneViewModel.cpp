/*
 * Keeps the visible side panels as an ordered observable list and mirrors its changes into the
 * preferences. Showing, hiding and moving change the list; its listener then stores the visibility
 * and refreshes the first and last pane. A move also stores the new order, which later decides
 * where a shown pane is inserted.
 */
#include "gui/shell/sidepane/SidePaneViewModel.h"

#include "common/logging/Logger.h"
#include "gui/shell/sidepane/SidePaneTypeInfo.h"
#include "preferences/SidePanePreferences.h"

#include <algorithm>

namespace orvanta::gui::shell::sidepane {

using preferences::SidePaneType;

SidePaneViewModel::SidePaneViewModel(List& visible, preferences::SidePanePreferences& preferences, QObject* parent)
    : QObject(parent)
    , m_visible(visible)
    , m_preferences(preferences)
{
    // show() places each pane by its stored position, so the order in which visiblePanes() lists
    // them does not decide the result.
    for (SidePaneType type : m_preferences.visiblePanes()) {
        show(type);
    }
    // Registered after restoring, so restoring writes nothing back.
    m_subscription = m_visible.addListener(
        [this](const common::binding::ListChange<SidePaneType>& change) { onListChanged(change); });
    updateElements();
}

SidePaneViewModel::~SidePaneViewModel()
{
    // The listener captures this, so it must be gone before the members are. The list and the
    // preferences are held by reference and must outlive this object.
    m_subscription.unsubscribe();
}

void SidePaneViewModel::sortByPreferredIndex(QList<SidePaneType>& panes, const QMap<SidePaneType, int>& positions)
{
    std::stable_sort(panes.begin(), panes.end(), [&positions](SidePaneType a, SidePaneType b) {
        // A pane without a stored position counts as standing at its enum value; on a tie the
        // panes keep their present order.
        return positions.value(a, int(a)) < positions.value(b, int(b));
    });
}

void SidePaneViewModel::show(SidePaneType type)
{
    QList<SidePaneType> panes = m_visible.items();
    if (panes.contains(type)) {
        log()->warn("SidePaneComponent {} is already visible", SidePaneTypeInfo::getTitle(type));
        return;
    }
    // The sort works on a copy and only yields an index; the real list gets a single insertion,
    // which listeners see as one added pane.
    panes.append(type);
    sortByPreferredIndex(panes, m_preferences.preferredPositions());
    const qsizetype index = panes.indexOf(type);
    m_visible.insert(index, { type });
}

void SidePaneViewModel::hide(SidePaneType type)
{
    m_visible.removeOne(type);
}

void SidePaneViewModel::toggle(SidePaneType type)
{
    if (m_visible.items().contains(type)) {
        hide(type);
    } else {
        show(type);
    }
}

void SidePaneViewModel::moveUp(SidePaneType type)
{
    const qsizetype i = m_visible.items().indexOf(type);
    if (i < 0) {
        log()->warn("SidePaneComponent {} not visible", SidePaneTypeInfo::getTitle(type));
        return;
    }
    if (i < 1) {
        log()->debug("SidePaneComponent {} is at the top already", SidePaneTypeInfo::getTitle(type));
        return;
    }
    // The swap comes first because updatePreferredPositions() reads the new order from the list.
    swap(i, i - 1);
    updatePreferredPositions();
}

void SidePaneViewModel::moveDown(SidePaneType type)
{
    const QList<SidePaneType> panes = m_visible.items();
    const qsizetype i = panes.indexOf(type);
    if (i < 0) {
        log()->warn("SidePaneComponent {} not visible", SidePaneTypeInfo::getTitle(type));
        return;
    }
    if (i >= panes.size() - 1) {
        log()->debug("SidePaneComponent {} is at the bottom already", SidePaneTypeInfo::getTitle(type));
        return;
    }
    swap(i, i + 1);
    updatePreferredPositions();
}

void SidePaneViewModel::swap(qsizetype i, qsizetype j)
{
    QList<SidePaneType> panes = m_visible.items();
    panes.swapItemsAt(i, j);
    // One change with the same elements: a reordering.
    m_visible.setAll(panes);
}

void SidePaneViewModel::updatePreferredPositions()
{
    // Starts from the stored map so that hidden panes keep their positions; only visible ones are
    // overwritten with their index.
    QMap<SidePaneType, int> positions = m_preferences.preferredPositions();
    const QList<SidePaneType> panes = m_visible.items();
    for (qsizetype i = 0; i < panes.size(); ++i) {
        positions.insert(panes.at(i), int(i));
    }
    m_preferences.setPreferredPositions(positions);
}

void SidePaneViewModel::onListChanged(const common::binding::ListChange<SidePaneType>& change)
{
    // Sorted copies compare content without order: [A, B] becoming [B, A] gives equal lists, so a
    // move writes no visibility.
    QList<SidePaneType> removed = change.removed;
    QList<SidePaneType> added = change.added;
    std::sort(removed.begin(), removed.end());
    std::sort(added.begin(), added.end());
    if (removed != added) {
        // show() and hide() change one pane at a time, so the first entry is their whole change.
        if (!change.added.isEmpty()) {
            m_preferences.setVisible(change.added.first(), true);
        } else if (!change.removed.isEmpty()) {
            m_preferences.setVisible(change.removed.first(), false);
        }
    }
    updateElements();
}

void SidePaneViewModel::updateElements()
{
    const QList<SidePaneType> panes = m_visible.items();
    if (panes.size() >= 2) {
        m_first = panes.first();
        m_last = panes.last();
    } else {
        // With fewer than two panes nothing can move; empty values make canMoveUp() and
        // canMoveDown() return false.
        m_first.reset();
        m_last.reset();
    }
    Q_EMIT elementsChanged();
}

} // namespace orvanta::gui::shell::sidepane
