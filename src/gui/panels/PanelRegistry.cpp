/*
 * Stores factory functions under the int value of a section or topic view and runs the matching
 * one when a widget is requested. Registration has to come before creation, because the create
 * methods look a factory up at the moment of the call and answer nullptr when they find none. The
 * produce dialog has a single slot instead of a hash.
 */
#include "gui/panels/PanelRegistry.h"

#include "gui/keyboard/KeyBindingRepository.h"

namespace orvanta::gui::panels {

PanelRegistry::PanelRegistry()
    : PanelRegistry(std::make_shared<const keyboard::KeyBindingRepository>())
{ }

// A null pointer is replaced by a default repository, so keyBindings() does not hand out null.
PanelRegistry::PanelRegistry(keyboard::SharedKeyBindings keyBindings)
    : m_keyBindings(keyBindings ? std::move(keyBindings) : std::make_shared<const keyboard::KeyBindingRepository>())
{ }

void PanelRegistry::registerSection(Section section, SectionFactory factory)
{
    // Registering a section twice keeps the later factory, since insert() replaces the value.
    m_sections.insert(int(section), std::move(factory));
}

bool PanelRegistry::hasSection(Section section) const
{
    // A missing key yields an empty std::function, which converts to false.
    return bool(m_sections.value(int(section)));
}

QWidget* PanelRegistry::createSection(Section section, const ClusterContext& cluster, QWidget* parent) const
{
    const auto factory = m_sections.value(int(section));
    return factory ? factory(cluster, parent) : nullptr;
}

void PanelRegistry::registerTopicView(TopicView view, TopicViewFactory factory)
{
    m_topicViews.insert(int(view), std::move(factory));
}

QWidget* PanelRegistry::createTopicView(
    TopicView view, const ClusterContext& cluster, const pt::model::InternalTopic& topic) const
{
    const auto factory = m_topicViews.value(int(view));
    return factory ? factory(cluster, topic) : nullptr;
}

void PanelRegistry::registerProduceDialog(TopicDialogFactory factory)
{
    m_produceDialog = std::move(factory);
}

QDialog* PanelRegistry::createProduceDialog(
    const ClusterContext& cluster, const pt::model::InternalTopic& topic, QWidget* parent) const
{
    return m_produceDialog ? m_produceDialog(cluster, topic, parent) : nullptr;
}

} // namespace orvanta::gui::panels
