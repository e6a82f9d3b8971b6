#pragma once

#include "common/service/VeDialogService.h"
#include "widgets/controls/Notifications.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QMessageBox>
#include <chrono>
#include <functional>

class QDialog;
class QWidget;

namespace orvanta::gui::util {
class FXDialog;
}

namespace orvanta::gui::shell {

// The application's dialog service: notifications, alerts, confirmations,
// the password prompt, the wait-for-tasks dialog, dialog views and file
// choosers, all owned by the main window (the password prompt excepted).
// Every operation may be called from any thread: the dialog is built and
// shown on the GUI thread, and a caller on another thread waits for the
// answer (or gets "no choice" once the application shuts down).
class OrvantaDialogService : public QObject, public common::service::VeDialogService
{
    Q_OBJECT

public:
    // A button of an alert with caller-supplied buttons.
    struct ButtonType
    {
        QString text;
        QMessageBox::ButtonRole role = QMessageBox::ActionRole;
        bool operator==(const ButtonType&) const = default;
    };

    static constexpr std::chrono::milliseconds NOTIFICATION_DISPLAY_TIME { 1500 };
    static constexpr int NOTIFICATION_PILE_LIMIT = 5;
    static constexpr int ERROR_TEXT_LIMIT = 500;

    explicit OrvantaDialogService(QWidget* mainWindow);
    ~OrvantaDialogService() override;

    QWidget* mainWindow() const { return m_mainWindow; }

    // Subscribes to dialog requests on the application event bus (undone by the destructor).
    void registerOnEventBus();
    // Opens the event log; the collapsed notification calls it when clicked.
    void setEventLogOpener(std::function<void()> opener) { m_eventLogOpener = std::move(opener); }
    void setNotificationDisplayTime(std::chrono::milliseconds time);
    // In developer mode (the launch switch VE_DEV_MODE unless set here) the
    // inspector opens on a dialog's pane 1 s after show() and 2 s after
    // showAndWait() started showing it.
    void setDeveloperInspector(std::function<void(QDialog*)> inspector) { m_inspector = std::move(inspector); }
    void setDeveloperMode(bool on) { m_developerMode = on; }
    widgets::controls::Notifications* notifications() const { return m_notifications; }

    void notify(const QString& message) override;
    void showErrorDialogAndWait(const QString& message) override;
    void showErrorDialogAndWait(const QString& title, const QString& message) override;
    void showErrorDialogAndWait(const QString& message, std::exception_ptr error) override;
    void showErrorDialogAndWait(const QString& title, const QString& content, std::exception_ptr error) override;
    void showWarningDialogAndWait(const QString& title, const QString& message) override;
    void showInformationDialogAndWait(const QString& title, const QString& message) override;
    void showErrorDialog(const QString& title, const QString& message) override;
    void showErrorDialog(const QString& message, std::exception_ptr error) override;
    void showErrorDialog(const QString& title, const QString& message, std::exception_ptr error) override;
    void showWarningDialog(const QString& title, const QString& message) override;
    void showInformationDialog(const QString& title, const QString& message) override;
    bool showConfirmationDialogAndWait(const QString& title, const QString& message) override;
    bool showConfirmationDialogAndWait(
        const QString& title, const QString& message, const QString& okText, const QString& cancelText) override;
    std::optional<QString> showCustomButtonDialogAndWait(
        DialogKind kind, const QString& title, const QString& message, const QStringList& buttons) override;
    std::optional<ButtonType> showCustomButtonDialogAndWait(
        DialogKind kind, const QString& title, const QString& message, const QList<ButtonType>& buttons);
    std::optional<QString> showPasswordDialogAndWait(
        const QString& title, const QString& header, const QString& label) override;
    bool showBackgroundProgressDialogAndWait(const QString& title, const QString& content,
        common::binding::ObservableList<std::shared_ptr<common::task::ToolkitTask>>& tasks,
        common::binding::ObservableValue<bool>& running) override;
    void showCustomDialog(common::service::VeDialog& dialog) override;
    int showCustomDialogAndWait(common::service::VeDialog& dialog) override;
    // Any dialog, unchanged; show returns at once, showAndWait with the result code.
    void show(QDialog& dialog);
    int showAndWait(QDialog& dialog);
    std::optional<QString> showFileOpenDialog(common::file::FileDialogConfiguration& configuration) override;
    std::optional<QString> showFileSaveDialog(common::file::FileDialogConfiguration& configuration) override;

Q_SIGNALS:
    // A dialog built by the service is about to be shown (for tests and tools).
    void dialogShowing(QDialog* dialog);

private:
    util::FXDialog* createDialog(DialogKind kind, const QString& title, const QString& content);
    util::FXDialog* createErrorDialog(const QString& message, std::exception_ptr error);
    util::FXDialog* createErrorDialog(const QString& title, const QString& content, std::exception_ptr error);
    // Builds the dialog on the GUI thread and shows it without waiting; it deletes itself when closed.
    void openLater(std::function<util::FXDialog*(OrvantaDialogService&)> make);
    std::optional<QString> showFileDialog(common::file::FileDialogConfiguration& configuration, bool save);
    void showNotification(const QString& message);
    // The window a notification shows in: the active one of this program.
    QWidget* notificationOwner() const;
    int exec(QDialog& dialog);
    void scheduleInspector(QDialog& dialog, std::chrono::milliseconds delay);

    QPointer<QWidget> m_mainWindow;
    QPointer<widgets::controls::Notifications> m_notifications;
    std::function<void()> m_eventLogOpener;
    std::function<void(QDialog*)> m_inspector;
    bool m_developerMode;
    bool m_registered = false;
};

} // namespace orvanta::gui::shell
