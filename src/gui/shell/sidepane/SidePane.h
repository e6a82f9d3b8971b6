#pragma once

#include "common/binding/Subscription.h"
#include "gui/shell/sidepane/SidePaneContentFactory.h"
#include "preferences/SidePaneType.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QSplitter>

class QAction;

namespace orvanta::logic::state {
class OrvantaStateManager;
}
namespace orvanta::preferences {
class OrvantaPreferences;
}

namespace orvanta::gui::shell::sidepane {

class SidePaneComponent;
class SidePaneViewModel;

// The main window's side column: the visible side panels stacked top to
// bottom, redrawn whenever the state store's list of visible panels changes.
class SidePane : public QSplitter
{
    Q_OBJECT

public:
    // The content factory makes each panel's content (the navigator among them).
    SidePane(logic::state::OrvantaStateManager& stateManager, preferences::OrvantaPreferences& preferences,
        SidePaneContentFactory contentFactory = {}, QWidget* parent = nullptr);
    ~SidePane() override;

    SidePaneViewModel& viewModel() const { return *m_viewModel; }
    void updateView();
    // Shows or hides the panel (the main menu's check item).
    void toggle(preferences::SidePaneType type);
    bool isPaneVisible(preferences::SidePaneType type) const;
    // A checkable action that follows the panel's visibility and toggles it.
    QAction* toggleActionFor(preferences::SidePaneType type);

Q_SIGNALS:
    // After every redraw; the count of panels may have changed.
    void panelsChanged();

private:
    // Each panel is made once, on its first display.
    SidePaneComponent* componentFor(preferences::SidePaneType type);

    logic::state::OrvantaStateManager& m_stateManager;
    SidePaneContentFactory m_contentFactory;
    SidePaneViewModel* m_viewModel;
    QHash<preferences::SidePaneType, QPointer<SidePaneComponent>> m_components;
    common::binding::Subscription* m_subscription = nullptr;
};

} // namespace orvanta::gui::shell::sidepane
