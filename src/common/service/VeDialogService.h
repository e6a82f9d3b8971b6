#pragma once

#include "common/binding/ObservableList.h"
#include "common/binding/ObservableValue.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <exception>
#include <memory>
#include <optional>

namespace orvanta::common::file {
class FileDialogConfiguration;
}
namespace orvanta::common::task {
class ToolkitTask;
}

namespace orvanta::common::service {

class VeDialog;
class VeDialogServiceEvent;

// Dialogs and notifications, implemented by the main window shell. Every
// operation may be called from any thread: the dialogs are shown on the
// application thread, and a caller on another thread waits for the answer;
// notify and handleRareDialogEvent never wait.
class VeDialogService
{
public:
    enum class DialogKind { NONE, INFORMATION, WARNING, CONFIRMATION, ERROR };

    virtual ~VeDialogService() = default;

    // Logs the message at info level and shows a short-lived notification; never blocks.
    virtual void notify(const QString& message) = 0;

    // Titled with the looked-up text of "Error Occurred".
    virtual void showErrorDialogAndWait(const QString& message) = 0;
    virtual void showErrorDialogAndWait(const QString& title, const QString& message) = 0;
    // The message as header, the exception's details below.
    virtual void showErrorDialogAndWait(const QString& message, std::exception_ptr error) = 0;
    virtual void showErrorDialogAndWait(const QString& title, const QString& message, std::exception_ptr error) = 0;
    virtual void showWarningDialogAndWait(const QString& title, const QString& message) = 0;
    virtual void showInformationDialogAndWait(const QString& title, const QString& message) = 0;
    // The same alerts without waiting: the dialog opens on the application
    // thread and the call returns at once, so no event loop runs inside the
    // caller. By default they call the waiting forms.
    virtual void showErrorDialog(const QString& title, const QString& message);
    virtual void showErrorDialog(const QString& message, std::exception_ptr error);
    virtual void showErrorDialog(const QString& title, const QString& message, std::exception_ptr error);
    virtual void showWarningDialog(const QString& title, const QString& message);
    virtual void showInformationDialog(const QString& title, const QString& message);
    // True only when OK was chosen (false when the dialog was closed).
    virtual bool showConfirmationDialogAndWait(const QString& title, const QString& message) = 0;
    // True only when the confirming button was pressed.
    virtual bool showConfirmationDialogAndWait(
        const QString& title, const QString& message, const QString& confirmText, const QString& refuseText)
        = 0;
    // The text of the chosen button, if any.
    virtual std::optional<QString> showCustomButtonDialogAndWait(
        DialogKind kind, const QString& title, const QString& message, const QStringList& buttons)
        = 0;
    // The entered text, or none when cancelled.
    virtual std::optional<QString> showPasswordDialogAndWait(
        const QString& title, const QString& header, const QString& label)
        = 0;
    // A dialog listing the tasks, kept up to date, with Yes and Cancel; it
    // closes itself with Yes once running is false. True for Yes.
    virtual bool showBackgroundProgressDialogAndWait(const QString& title, const QString& text,
        binding::ObservableList<std::shared_ptr<task::ToolkitTask>>& tasks, binding::ObservableValue<bool>& running)
        = 0;
    // A dialog view, owned by the main window unless it has an owner; the
    // first returns at once, the second when the dialog has closed, with its result code.
    virtual void showCustomDialog(VeDialog& dialog) = 0;
    virtual int showCustomDialogAndWait(VeDialog& dialog) = 0;
    // File choosers; store the selected filter in the configuration afterwards.
    virtual std::optional<QString> showFileOpenDialog(file::FileDialogConfiguration& configuration) = 0;
    virtual std::optional<QString> showFileSaveDialog(file::FileDialogConfiguration& configuration) = 0;

    // The event-bus handler: posts to the application thread and opens the
    // error (with title, message, error), warning or information dialog.
    virtual void handleRareDialogEvent(const VeDialogServiceEvent& event);
};

} // namespace orvanta::common::service
