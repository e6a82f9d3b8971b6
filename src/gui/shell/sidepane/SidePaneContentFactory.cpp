#include "gui/shell/sidepane/SidePaneContentFactory.h"

#include "gui/health/HealthView.h"

#include <QtWidgets/QTreeView>

namespace orvanta::gui::shell::sidepane {
namespace {

SidePaneContentFactory::NavigatorFactory& navigatorFactory()
{
    static SidePaneContentFactory::NavigatorFactory factory;
    return factory;
}

} // namespace

void SidePaneContentFactory::setClusterNavigatorFactory(NavigatorFactory factory)
{
    navigatorFactory() = std::move(factory);
}

QWidget* SidePaneContentFactory::create(preferences::SidePaneType type) const
{
    if (type == preferences::SidePaneType::HEALTH) {
        return new health::HealthView();
    }
    if (navigatorFactory()) {
        return navigatorFactory()();
    }
    auto* tree = new QTreeView();
    tree->setObjectName(QStringLiteral("clusterGroupTreeView"));
    tree->setHeaderHidden(true);
    return tree;
}

} // namespace orvanta::gui::shell::sidepane
