#pragma once

#include "logic/injector/CoreServices.h"

#include "model/cluster/ClusterContext.h"
#include "pt/model/InternalConsumerGroup.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace orvanta::logic::injector {
class CoreServices;
}

namespace orvanta::gui::cluster::consumer {

// Reloads one consumer group of a cluster into the state store in the
// background, under the main window's busy mask, and reports the outcome: a
// notification of how many groups came back, or an error dialog. The group
// replaces its own row in the cluster's list; an unknown one is not added.
class RefreshConsumerTask
{
public:
    // The read, run on a worker thread; by default the facade, which stores the group.
    using Read = std::function<std::optional<pt::model::InternalConsumerGroup>(
        const model::cluster::ClusterContext&, const QString& groupId)>;

    RefreshConsumerTask(const logic::injector::CoreServices& core, model::cluster::ClusterContext context,
        QString groupId, QWidget* fallbackMaskNode = nullptr, Read read = {});

    // Starts one refresh and returns at once.
    void go();

private:
    logic::injector::CoreServices m_core;
    model::cluster::ClusterContext m_context;
    QString m_groupId;
    QPointer<QWidget> m_fallbackMaskNode;
    Read m_read;
};

} // namespace orvanta::gui::cluster::consumer
