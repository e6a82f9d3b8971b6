#include "gui/navigator/actions/SaveClusterConfigAction.h"

#include "common/localization/Localization.h"
#include "common/logging/ExceptionLogging.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "gui/action/ActionHelper.h"
#include "gui/async/ViewTask.h"
#include "gui/connection/properties/ClusterPropertiesView.h"
#include "logic/cluster/ClusterConfigService.h"
#include "logic/state/OrvantaStateManager.h"
#include "preferences/InternalPreferences.h"
#include "preferences/OrvantaPreferences.h"

#include <QtCore/QPointer>

namespace orvanta::gui::navigator::actions {

using common::localization::Localization;
using model::cluster::ClusterContext;

SaveClusterConfigAction::SaveClusterConfigAction(const logic::injector::CoreServices& core, bool edit, QObject* parent)
    : action::SimpleCommand(parent)
    , m_core(core)
    , m_edit(edit)
{
    if (!m_edit) {
        return;
    }
    m_activeSubscription = action::ActionHelper::followActiveConnectionState(*this, *m_core.getStateManager(), false);
}

SaveClusterConfigAction::~SaveClusterConfigAction()
{
    m_activeSubscription.unsubscribe();
}

void SaveClusterConfigAction::execute()
{
    std::optional<ClusterContext> result;
    if (m_edit) {
        const auto active = m_core.getStateManager()->activeClusterProperty().get();
        if (!active) {
            log()->error("Attempting to edit cluster config, but no config selected...");
        } else {
            connection::properties::ClusterPropertiesView view(m_core, *active);
            if (m_core.getDialogService()->showCustomDialogAndWait(view) == QDialog::Accepted) {
                result = view.getResult();
            }
        }
    } else {
        connection::properties::ClusterPropertiesView view(m_core, std::nullopt);
        if (m_core.getDialogService()->showCustomDialogAndWait(view) == QDialog::Accepted) {
            result = view.getResult();
        }
    }
    if (!result) {
        log()->debug("Cluster config save cancelled.");
        return;
    }
    store(*result);
}

void SaveClusterConfigAction::store(const ClusterContext& saved)
{
    const bool portable = m_core.getPreferencesService()->getInternalPreferences().memoryStickMode();
    auto* configService = m_core.getClusterConfigService();
    // The store takes the definition as the service hands it back, with its
    // runtime parts (the registry client, the polling settings): a cluster
    // made or changed in this run would otherwise connect without them.
    const logic::injector::CoreServices core = m_core;
    const bool edit = m_edit;
    QPointer<SaveClusterConfigAction> self(this);
    // The store follows the file even when the command has gone; a keyring
    // that is slow to answer can hold the save, so the task shows.
    async::TaskRunner(m_core, async::Mask::None)
        .shownToUser()
        .runOutliving(
            Localization::lang(QStringLiteral("Saving cluster config")),
            [configService, portable, saved] {
                const auto written = configService->updateConfigFileWithClusterContext(
                    portable, saved, logic::cluster::ClusterConfigService::Operation::SAVE);
                for (const ClusterContext& cluster : written.getClusters().value_or(QList<ClusterContext>())) {
                    if (cluster.hasSameId(saved)) {
                        return cluster;
                    }
                }
                return saved;
            },
            [core, edit, self](const ClusterContext& saved) {
                core.getDialogService()->notify(Localization::lang(QStringLiteral("Saved cluster config")));
                auto& store = *core.getStateManager();
                auto& list = store.getAllClusterConfigs();
                const auto items = list.items();
                qsizetype index = -1;
                for (qsizetype i = 0; i < items.size(); ++i) {
                    if (items.at(i).getId() == saved.getId()) {
                        index = i;
                        break;
                    }
                }
                if (index >= 0) {
                    const ClusterContext previous = items.at(index);
                    // The store keys its per-cluster data by identity and name.
                    if (previous.getClusterProperties().getName() != saved.getClusterProperties().getName()) {
                        store.clearClusterData(previous);
                    }
                    list.replace(index, saved);
                } else if (!edit) {
                    list.append(saved);
                }
                if (self) {
                    Q_EMIT self->finished(true);
                }
            },
            QString(),
            [core, self](std::exception_ptr error) {
                common::logging::logException(*log(), spdlog::level::err,
                    QStringLiteral("A problem occurred when trying to save the cluster configuration"), error);
                core.getDialogService()->showErrorDialog(Localization::lang(QStringLiteral("Save Kafka Cluster")),
                    Localization::lang(QStringLiteral("Error saving config file.")), error);
                if (self) {
                    Q_EMIT self->finished(false);
                }
            });
}

} // namespace orvanta::gui::navigator::actions
