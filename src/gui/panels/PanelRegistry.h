#pragma once

#include "gui/keyboard/WindowKeyBindings.h"
#include "model/cluster/ClusterGroupHierarchyType.h"

#include <QtCore/QHash>
#include <functional>

class QDialog;
class QWidget;

namespace orvanta::model::cluster {
class ClusterContext;
}
namespace orvanta::pt::model {
class InternalTopic;
}

namespace orvanta::gui::panels {

// What the cluster tab can show, filled once at start-up by the panels'
// registration calls (see Panels.h) and owned by the main window. A panel
// registers the sections it shows and the views it lends to another panel
// (a topic's Messages and Consumers tabs, the produce dialog), so that no
// panel includes another.
class PanelRegistry
{
public:
    using Section = model::cluster::ClusterGroupHierarchyType;
    using ClusterContext = model::cluster::ClusterContext;
    // A section's panel is made inside its parent: a panel moved to another
    // parent is restyled whole.
    using SectionFactory = std::function<QWidget*(const ClusterContext& cluster, QWidget* parent)>;

    // The views of one topic that another panel provides.
    enum class TopicView { Messages, Consumers };
    using TopicViewFactory
        = std::function<QWidget*(const ClusterContext& cluster, const pt::model::InternalTopic& topic)>;
    using TopicDialogFactory = std::function<QDialog*(
        const ClusterContext& cluster, const pt::model::InternalTopic& topic, QWidget* parent)>;

    // Every binding at its default.
    PanelRegistry();
    // The bindings of the window the panels are shown in.
    explicit PanelRegistry(keyboard::SharedKeyBindings keyBindings);

    // The key bindings the panels build their menus and tool bars with.
    const keyboard::SharedKeyBindings& keyBindings() const { return m_keyBindings; }

    void registerSection(Section section, SectionFactory factory);
    bool hasSection(Section section) const;
    // A new panel for the section, or nullptr when none is registered.
    QWidget* createSection(Section section, const ClusterContext& cluster, QWidget* parent) const;

    void registerTopicView(TopicView view, TopicViewFactory factory);
    // A new view, or nullptr when none is registered.
    QWidget* createTopicView(
        TopicView view, const ClusterContext& cluster, const pt::model::InternalTopic& topic) const;

    void registerProduceDialog(TopicDialogFactory factory);
    // A new produce dialog, or nullptr when none is registered.
    QDialog* createProduceDialog(
        const ClusterContext& cluster, const pt::model::InternalTopic& topic, QWidget* parent) const;

private:
    keyboard::SharedKeyBindings m_keyBindings;
    QHash<int, SectionFactory> m_sections;
    QHash<int, TopicViewFactory> m_topicViews;
    TopicDialogFactory m_produceDialog;
};

} // namespace orvanta::gui::panels
