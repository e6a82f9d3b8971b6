#include "common/service/VeDialogService.h"

#include "common/concurrent/UiThread.h"
#include "common/service/VeDialogServiceEvent.h"

namespace orvanta::common::service {

void VeDialogService::showErrorDialog(const QString& title, const QString& message)
{
    showErrorDialogAndWait(title, message);
}

void VeDialogService::showErrorDialog(const QString& message, std::exception_ptr error)
{
    showErrorDialogAndWait(message, error);
}

void VeDialogService::showErrorDialog(const QString& title, const QString& message, std::exception_ptr error)
{
    showErrorDialogAndWait(title, message, error);
}

void VeDialogService::showWarningDialog(const QString& title, const QString& message)
{
    showWarningDialogAndWait(title, message);
}

void VeDialogService::showInformationDialog(const QString& title, const QString& message)
{
    showInformationDialogAndWait(title, message);
}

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
