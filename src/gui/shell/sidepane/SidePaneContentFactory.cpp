/*
 * Builds the widget for a side panel; the health view and the fallback tree are created without a
 * parent, so the caller must adopt or delete them.
 */
#include "gui/shell/sidepane/SidePaneContentFactory.h"

#include "gui/health/HealthView.h"

#include <QtWidgets/QTreeView>

namespace orvanta::gui::shell::sidepane {

QWidget* SidePaneContentFactory::create(preferences::SidePaneType type) const
{
    if (type == preferences::SidePaneType::HEALTH) {
        return new health::HealthView();
    }
    // An empty std::function tests false here; calling it would throw.
    if (m_navigator) {
        return m_navigator();
    }
    auto* tree = new QTreeView();
    tree->setObjectName(QStringLiteral("clusterGroupTreeView"));
    tree->setHeaderHidden(true);
    return tree;
}

} // namespace orvanta::gui::shell::sidepane
