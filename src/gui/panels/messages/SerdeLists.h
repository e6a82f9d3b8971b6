#pragma once

#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "gui/async/ViewTask.h"
#include "gui/panels/messages/MessagesPanel.h"
#include "logic/kafka/MessagesFacade.h"
#include "model/dto/SerdeDescriptionDTO.h"
#include "pt/util/ErrorText.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <memory>

namespace orvanta::gui::panels::messages {

// Loads the serdes a topic offers for its key and for its value, one task
// each, key first. list is the facade's getDeserializers or getSerializers,
// and kind names them in the busy texts and the log ("deserializers",
// "serializers"). On success apply(target, serdes) runs; on failure the error
// goes to logger (the caller's, so that the line names its file) and the
// error dialog shows.
template <typename List, typename Apply>
void loadSerdeLists(const Services& services, const async::TaskRunner& runner, QObject* context,
    const model::cluster::ClusterContext& cluster, const QString& topic, List list, const QString& kind, Apply apply,
    std::shared_ptr<spdlog::logger> logger)
{
    using Serde = pt::model::SerdeDescriptionDTO;
    using Target = pt::serdes::api::Serde::Target;
    for (const Target target : { Target::KEY, Target::VALUE }) {
        const QString busyText = (target == Target::KEY ? QStringLiteral("Retrieving key %1 list...")
                                                        : QStringLiteral("Retrieving value %1 list..."))
                                     .arg(kind);
        runner.run(
            context, busyText,
            [services, cluster, topic, list, target] {
                return (services.messages().*list)(cluster, topic, target)
                    .throwIfError()
                    .getValue()
                    .value_or(QList<Serde>());
            },
            [apply, target](const QList<Serde>& serdes) { apply(target, serdes); },
            common::localization::Localization::lang("Error retrieving deserializers list."),
            [logger, kind](std::exception_ptr error) {
                logger->error("Error retrieving {}: {}", kind, pt::util::errorMessageOrNull(error));
            });
    }
}

} // namespace orvanta::gui::panels::messages
