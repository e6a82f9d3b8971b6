/*
 * Starts background tasks under a busy mask, with the masker service taken from the core services.
 * Work for the main window goes to the masker's own pane when it has one and otherwise to a mask
 * on a widget, while work for a dialog goes straight to the widget passed in.
 */
#include "gui/cluster/topic/tasks/TopicTasks.h"

#include "common/masker/MaskerService.h"
#include "logic/injector/CoreServices.h"
#include "widgets/masker/WidgetMasker.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <stdexcept>

namespace orvanta::gui::cluster::topic::tasks {

namespace {

common::masker::MaskerService& maskerOf(const logic::injector::CoreServices& core)
{
    // Thrown before the task is handed on, so a missing masker means the task has not been
    // started.
    if (core.getMaskerService() == nullptr) {
        throw std::logic_error("The topic browser needs the masker service");
    }
    return *core.getMaskerService();
}

} // namespace

void TopicTasks::runUnderMainMask(const logic::injector::CoreServices& core, QWidget* fallback, const QString& text,
    std::shared_ptr<common::task::BackgroundTaskBase> task)
{
    auto& masker = maskerOf(core);
    if (common::masker::MaskPane* pane = masker.getMaskerPane()) {
        masker.executeWithMasterMinDisplayTime(pane, text, std::move(task), std::chrono::milliseconds(0));
        return;
    }
    // activeWindow() is the last resort and is null when no window of the application is active;
    // the task is then refused, not run unmasked.
    QWidget* node = fallback != nullptr ? fallback : QApplication::activeWindow();
    if (node == nullptr) {
        throw std::logic_error("No window to show the busy mask on");
    }
    widgets::masker::WidgetMasker::executeWithMasker(masker, node, text, std::move(task));
}

void TopicTasks::runUnderMask(const logic::injector::CoreServices& core, QWidget* node, const QString& text,
    std::shared_ptr<common::task::BackgroundTaskBase> task)
{
    widgets::masker::WidgetMasker::executeWithMasker(maskerOf(core), node, text, std::move(task));
}

} // namespace orvanta::gui::cluster::topic::tasks
