#pragma once

#include "common/task/BackgroundTask.h"

#include <QtCore/QString>

#include <memory>

class QWidget;

namespace orvanta::logic::injector {
class CoreServices;
}

namespace orvanta::gui::cluster::topic::tasks {

// Hands the topic browser's background work to the masker service.
class TopicTasks
{
public:
    // Under the main window's mask; without one (no main window), under the
    // mask of the fallback widget's window.
    static void runUnderMainMask(const logic::injector::CoreServices& core, QWidget* fallback, const QString& text,
        std::shared_ptr<common::task::BackgroundTaskBase> task);
    // Under the mask of the node's own window (a dialog's).
    static void runUnderMask(const logic::injector::CoreServices& core, QWidget* node, const QString& text,
        std::shared_ptr<common::task::BackgroundTaskBase> task);
};

} // namespace orvanta::gui::cluster::topic::tasks
