#pragma once

class QTabWidget;

namespace orvanta::gui::panels {
class PanelRegistry;
}

namespace orvanta::gui::shell {

class ClusterTab;

// What a cluster tab needs of the window that shows it: the tab pane it sits
// in, the panels it can show, and a place among the tabs.
class ClusterTabHost
{
public:
    virtual ~ClusterTabHost() = default;

    virtual QTabWidget* tabPane() const = 0;
    virtual const panels::PanelRegistry& panelRegistry() const = 0;
    virtual void addTab(ClusterTab* tab, bool select) = 0;
};

} // namespace orvanta::gui::shell
