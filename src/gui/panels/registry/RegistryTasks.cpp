/*
 * Picks the facade that registry calls go to, puts a prepared task under a busy mask and reports a
 * failed one. The run template in the header builds the task and its callbacks, then hands it to
 * start; reportFailure is called back from there. The facade override is shared by the whole
 * process.
 */
#include "gui/panels/registry/RegistryTasks.h"

#include "common/exception/CausedException.h"
#include "common/logging/Logger.h"
#include "common/masker/MaskerService.h"
#include "common/service/VeDialogService.h"
#include "logic/injector/CoreServices.h"
#include "logic/kafka/KafkaWrapperService.h"
#include "widgets/masker/WidgetMasker.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <stdexcept>

namespace orvanta::gui::panels::registry {

namespace {

// Returns a reference to the pointer itself, so the setter and the reader share one slot. The
// facade is not owned: whoever sets it keeps it alive until it is replaced or reset with nullptr.
logic::kafka::RegistryFacade*& override()
{
    static logic::kafka::RegistryFacade* facade = nullptr;
    return facade;
}

} // namespace

logic::kafka::RegistryFacade& RegistryTasks::facade(const logic::injector::CoreServices& core)
{
    if (override() != nullptr) {
        return *override();
    }
    if (core.getKafkaWrapperService() == nullptr) {
        throw std::logic_error("The registry panel needs the Kafka facade");
    }
    return *core.getKafkaWrapperService();
}

void RegistryTasks::setFacadeOverride(logic::kafka::RegistryFacade* facade)
{
    override() = facade;
}

void RegistryTasks::start(const logic::injector::CoreServices& core, QWidget* maskNode, const QString& busyText,
    std::shared_ptr<common::task::BackgroundTaskBase> task)
{
    auto* masker = core.getMaskerService();
    if (masker == nullptr) {
        throw std::logic_error("The registry panel needs the masker service");
    }
    // Without a node the main pane is masked, with no minimum display time. Only when there is no
    // main pane does the active window stand in.
    if (maskNode == nullptr) {
        if (common::masker::MaskPane* pane = masker->getMaskerPane()) {
            masker->executeWithMasterMinDisplayTime(pane, busyText, std::move(task), std::chrono::milliseconds(0));
            return;
        }
        maskNode = QApplication::activeWindow();
    }
    // Qt reports no active window while none has the focus. The throw comes before the task is
    // handed over, so neither of its callbacks runs.
    if (maskNode == nullptr) {
        throw std::logic_error("No window to show the busy mask on");
    }
    widgets::masker::WidgetMasker::executeWithMasker(*masker, maskNode, busyText, std::move(task));
}

void RegistryTasks::reportFailure(const logic::injector::CoreServices& core, const Failure& failure,
    std::exception_ptr error)
{
    // Logged before the dialog and whatever the header is, so a failure without a dialog still
    // leaves a trace.
    common::logging::logger("RegistryTasks")
        ->error("{}: {}", failure.text.toStdString(), common::exception::ExceptionText::message(error).toStdString());
    if (!failure.header.isEmpty() && core.getDialogService() != nullptr) {
        core.getDialogService()->showErrorDialogAndWait(failure.header, failure.text, error);
    }
}

} // namespace orvanta::gui::panels::registry
