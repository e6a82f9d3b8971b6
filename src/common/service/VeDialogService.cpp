#include "common/service/VeDialogService.h"

#include "common/concurrent/UiThread.h"
#include "common/service/VeDialogServiceEvent.h"

namespace orvanta::common::service {

void VeDialogService::handleRareDialogEvent(const VeDialogServiceEvent& event)
{
    const auto type = event.type();
    const QString title = event.title();
    const QString message = event.message();
    const std::exception_ptr error = event.error();
    concurrent::UiThread::post([this, type, title, message, error] {
        switch (type) {
        case VeDialogServiceEvent::EventType::ERROR:
            showErrorDialogAndWait(title, message, error);
            break;
        case VeDialogServiceEvent::EventType::WARN:
            showWarningDialogAndWait(title, message);
            break;
        case VeDialogServiceEvent::EventType::INFO:
            showInformationDialogAndWait(title, message);
            break;
        }
    });
}

} // namespace orvanta::common::service
