#pragma once

#include "common/binding/ObservableList.h"
#include "gui/action/StandardActions.h"
#include "gui/util/BooleanBinding.h"
#include "logic/injector/CoreServices.h"
#include "preferences/SidePaneType.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMenuBar>
#include <functional>
#include <optional>

class QMenu;

namespace orvanta::widgets::controls {
class AutoClosingInfoPopOver;
}

namespace orvanta::logic::injector {
class CoreServices;
}

namespace orvanta::gui::action {
class SimpleCommand;
}

namespace orvanta::gui::shell {

// The main window's menu bar: File, Cluster, Tools, View and Help. Every
// entry pairs a standard action with a new command of its own; the
// accelerators are read from the key-binding repository when the bar is
// built. When the last side pane has been closed, a hint beside the View
// title says where they are; it closes by itself.
class MainMenu : public QMenuBar
{
    Q_OBJECT

public:
    // Makes the command of an entry whose command the main window or
    // another part supplies (connect, preferences, quit, about ...); an
    // entry without command shows disabled.
    using CommandProvider = std::function<action::SimpleCommand*(action::StandardActions::Id)>;

    // What the menu needs of the side pane.
    struct SidePaneAccess
    {
        std::function<action::SimpleCommand*(preferences::SidePaneType)> toggleCommandFor;
        std::function<util::BooleanBinding::Pointer(preferences::SidePaneType)> paneVisibleBinding;
        // The visible side panes in display order (the state store's list).
        common::binding::ObservableList<preferences::SidePaneType>* visiblePanes = nullptr;
    };

    MainMenu(const logic::injector::CoreServices& coreServices, CommandProvider commands, SidePaneAccess sidePane,
        QWidget* parent = nullptr, std::optional<bool> devMode = std::nullopt);
    ~MainMenu() override;

    QMenu* viewMenu() const { return m_viewMenu; }

Q_SIGNALS:
    // The hint "You can get them back here!" was shown at the View title.
    void sidePanesHintShown(const QString& text);

private:
    void createMenu();
    action::SimpleCommand* command(action::StandardActions::Id id);
    void onVisiblePanesChanged();

    logic::injector::CoreServices m_coreServices;
    CommandProvider m_commands;
    SidePaneAccess m_sidePane;
    bool m_devMode;
    QMenu* m_viewMenu = nullptr;
    // The hint shown when the last side pane was closed, while it exists.
    QPointer<widgets::controls::AutoClosingInfoPopOver> m_hint;
    common::binding::Subscription m_visiblePanesSubscription;
};

} // namespace orvanta::gui::shell
