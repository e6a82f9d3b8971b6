/*
 * Serves both creating and updating a schema, the mode being fixed at construction. Each run works
 * out a key, stops if a visible dialog is stored under it, and otherwise builds, remembers and
 * shows a new one.
 */
#include "gui/panels/registry/actions/SchemaCreateUpdateAction.h"

#include "common/service/VeDialogService.h"
#include "gui/action/ActionHelper.h"
#include "gui/panels/registry/SchemaCreateUpdateDialogView.h"
#include "gui/util/ViewMaker.h"
#include "logic/state/OrvantaStateManager.h"

namespace orvanta::gui::panels::registry::actions {

SchemaCreateUpdateAction::SchemaCreateUpdateAction(
    Services services, model::cluster::ClusterContext cluster, bool update, QObject* parent)
    : SimpleCommand(parent)
    , m_services(services)
    , m_cluster(std::move(cluster))
    , m_update(update)
{
    // Only the update command depends on a selection; creating works without one.
    if (m_update) {
        bindExecutable(action::ActionHelper::needsSelectedSchema(*m_services.getStateManager(), m_cluster));
    }
}

void SchemaCreateUpdateAction::execute()
{
    const auto selected = m_services.getStateManager()->getSelectedSchema(m_cluster)->get();
    if (m_update && !selected) {
        return;
    }
    // The check above makes the dereference valid; in create mode the selection may be empty and
    // is not read.
    const QString key = m_update ? selected->schemaSubject.getSubject().value_or(QString()) : QStringLiteral("create");
    // The QPointer turns null once a closed dialog is deleted, so an old entry does not block a
    // new dialog and is overwritten by the insert below.
    if (const QPointer<QDialog> open = m_viewCache.value(key); open && open->isVisible()) {
        return;
    }
    auto* dialog
        = util::makeView<SchemaCreateUpdateDialogView>(m_services.getObjectFactory(), m_services, m_cluster, m_update);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_viewCache.insert(key, dialog);
    m_services.getDialogService()->showCustomDialog(*dialog);
}

} // namespace orvanta::gui::panels::registry::actions
