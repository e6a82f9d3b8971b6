/*
 * Keeps a vertical splitter in step with the state store's list of visible panels. A change to
 * that list reaches updateView through a subscription, which takes out the current panels, puts in
 * the listed ones and emits panelsChanged, and the toggle actions then set their check marks from
 * the list. Panels are cached by type and outlive being hidden, so the destructor has to delete
 * them itself.
 */
#include "gui/shell/sidepane/SidePane.h"

#include "gui/health/HealthViewModel.h"
#include "gui/shell/sidepane/SidePaneComponent.h"
#include "gui/shell/sidepane/SidePaneTypeInfo.h"
#include "gui/shell/sidepane/SidePaneViewModel.h"
#include "logic/state/OrvantaStateManager.h"
#include "preferences/OrvantaPreferences.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>

namespace orvanta::gui::shell::sidepane {

using preferences::SidePaneType;

SidePane::SidePane(logic::state::OrvantaStateManager& stateManager, preferences::OrvantaPreferences& preferences,
    SidePaneContentFactory contentFactory, QWidget* parent)
    : QSplitter(Qt::Vertical, parent)
    , m_stateManager(stateManager)
    , m_contentFactory(std::move(contentFactory))
    , m_viewModel(new SidePaneViewModel(
          stateManager.getVisibleSidePaneComponents(), preferences.getSidePanePreferences(), this))
{
    setChildrenCollapsible(false);
    // The listener holds a guarded pointer, so a call that comes after the pane is gone does
    // nothing.
    QPointer<SidePane> self(this);
    m_subscription = new common::binding::Subscription(stateManager.getVisibleSidePaneComponents().addListener(
        [self](const common::binding::ListChange<SidePaneType>&) {
            if (self) {
                self->updateView();
            }
        }));
    // Health blocks are collected from now on, shown or not.
    health::HealthViewModel::ensureInitialised();
    updateView();
}

SidePane::~SidePane()
{
    // Unsubscribing comes first, so that no list change can rebuild the panels while they are
    // being taken down. The view model is a child of this pane and goes later, so it outlives the
    // panels whose commands point to it.
    m_subscription->unsubscribe();
    delete m_subscription;
    // Hidden panels are not children: all go here.
    for (int i = count() - 1; i >= 0; --i) {
        widget(i)->hide();
        widget(i)->setParent(nullptr);
    }
    for (const auto& component : std::as_const(m_components))
        delete component.data();
}

SidePaneComponent* SidePane::componentFor(SidePaneType type)
{
    // An unknown type and a panel deleted elsewhere both give a null pointer here, and a new panel
    // is then made.
    if (auto found = m_components.value(type))
        return found;
    SidePaneViewModel* vm = m_viewModel;
    SidePaneComponent::Commands commands {
        [vm, type] { vm->hide(type); },
        [vm, type] { vm->moveUp(type); },
        [vm, type] { vm->moveDown(type); },
        [vm, type] { return vm->canMoveUp(type); },
        [vm, type] { return vm->canMoveDown(type); },
    };
    SidePaneComponent* component = type == SidePaneType::HEALTH
        ? new HealthSidePaneComponent(std::move(commands), m_contentFactory)
        : new SidePaneComponent(type, std::move(commands), m_contentFactory);
    // One panel's move can change what its neighbours may do, so each panel checks its buttons
    // again on this signal.
    connect(vm, &SidePaneViewModel::elementsChanged, component, &SidePaneComponent::updateButtons);
    m_components.insert(type, component);
    return component;
}

void SidePane::updateView()
{
    // Runs backwards because taking a widget out shifts the indexes after it. The panels are only
    // detached, not deleted, so their content is kept for the next display.
    for (int i = count() - 1; i >= 0; --i) {
        QWidget* panel = widget(i);
        panel->hide();
        panel->setParent(nullptr);
    }
    const QList<SidePaneType> panes = m_stateManager.getVisibleSidePaneComponents().items();
    for (SidePaneType type : panes) {
        SidePaneComponent* component = componentFor(type);
        addWidget(component);
        setStretchFactor(indexOf(component), type == SidePaneType::KAFKA_CLUSTERS ? 1 : 0);
        // The explicit hide() above survives addWidget, so a reused panel stays invisible without
        // this call.
        component->show();
    }
    Q_EMIT panelsChanged();
}

void SidePane::toggle(SidePaneType type)
{
    m_viewModel->toggle(type);
}

bool SidePane::isPaneVisible(SidePaneType type) const
{
    return m_stateManager.getVisibleSidePaneComponents().items().contains(type);
}

QAction* SidePane::toggleActionFor(SidePaneType type)
{
    auto* action = new QAction(SidePaneTypeInfo::getTitle(type), this);
    action->setObjectName(SidePaneTypeInfo::getToggleAction(type));
    action->setCheckable(true);
    action->setChecked(isPaneVisible(type));
    // Uses triggered, which setChecked does not emit; updating the check mark below therefore
    // cannot toggle the panel again.
    connect(action, &QAction::triggered, this, [this, type] { toggle(type); });
    connect(this, &SidePane::panelsChanged, action, [this, action, type] { action->setChecked(isPaneVisible(type)); });
    return action;
}

} // namespace orvanta::gui::shell::sidepane
