/*
 * Registers the maker of the Schema Registry section's widget with the panel registry. The maker
 * runs later, with a cluster and a parent widget, and returns either the registry view or a
 * centred note.
 */
#include "gui/panels/registry/RegistryPanel.h"

#include "common/localization/Localization.h"
#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/panels/PanelRegistry.h"
#include "gui/panels/registry/SchemaRegistryView.h"
#include "gui/util/ViewMaker.h"
#include "logic/injector/CoreServices.h"

#include <QtWidgets/QLabel>

namespace orvanta::gui::panels::registry {

void registerRegistryPanel(PanelRegistry& registry, const logic::injector::CoreServices& core)
{
    // The maker is kept beyond this call, so it captures the services, the object factory and the
    // key bindings by value and refers to neither core nor registry.
    registry.registerSection(PanelRegistry::Section::SCHEMA_REGISTRY,
        [services = Services::from(core), factory = core.getObjectFactory(), keys = registry.keyBindings()](
            const model::cluster::ClusterContext& cluster, QWidget* parent) -> QWidget* {
            // Asked on each run of the maker, not at registration, because the answer depends on
            // the cluster passed in.
            if (!SchemaRegistryView::hasRegistry(cluster)) {
                auto* note
                    = new QLabel(common::localization::Localization::lang(QStringLiteral(
                                     "This cluster has no Schema Registry; set its URL in the cluster's properties.")),
                        parent);
                note->setObjectName(QStringLiteral("noSchemaRegistryLabel"));
                note->setAlignment(Qt::AlignCenter);
                note->setWordWrap(true);
                return note;
            }
            return util::makeView<SchemaRegistryView>(factory, services, cluster, keys, parent);
        });
}

} // namespace orvanta::gui::panels::registry
