/*
 * Fetches a cluster's topics in the background and tells the user how many were found, or shows an
 * error dialog. The task object only starts the work: go() copies what the work needs, so the
 * object may be destroyed while the fetch is still running.
 */
#include "gui/panels/topics/tasks/RefreshTopicsTask.h"

#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "gui/async/ViewTask.h"
#include "gui/panels/topics/TopicsPanel.h"
#include "logic/kafka/TopicsFacade.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/InternalTopic.h"

namespace orvanta::gui::panels::topics::tasks {

using common::localization::Localization;
using pt::model::InternalTopic;

RefreshTopicsTask::RefreshTopicsTask(
    const Services& services, model::cluster::ClusterContext context, QWidget* fallbackMaskNode)
    : m_services(services)
    , m_context(std::move(context))
    , m_fallbackMaskNode(fallbackMaskNode)
{ }

void RefreshTopicsTask::go()
{
    // Fetched up front, since the handlers run after go() has returned and must not touch this
    // object's members.
    auto* dialogs = m_services.getDialogService();
    // The outcome is reported whoever asked.
    async::TaskRunner(m_services, async::Mask::MainWindow, m_fallbackMaskNode)
        .runOutliving(
            QStringLiteral("Retrieving topics..."),
            [services = m_services, context = m_context] {
                // A failed result is thrown and reaches the error handler below; a success without
                // a value is treated as no topics.
                return services.topics()
                    .getTopics(context, true)
                    .throwIfError()
                    .getValue()
                    .value_or(QList<InternalTopic>());
            },
            [dialogs](const QList<InternalTopic>& topics) {
                // The list is used only for its size: 12 topics give "Found 12 topics.".
                dialogs->notify(Localization::lang(QStringLiteral("Found %0 topics."), QString::number(topics.size())));
            },
            QString(),
            [dialogs](std::exception_ptr error) {
                dialogs->showErrorDialog(Localization::lang(QStringLiteral("Error retrieving topic list.")), error);
            });
}

} // namespace orvanta::gui::panels::topics::tasks
