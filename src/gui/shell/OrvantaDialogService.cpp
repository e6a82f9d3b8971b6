/*
 * Shows notifications, alerts, custom dialogs and file choosers over the main window, for callers
 * on any thread. The waiting forms go through onUiThread, which runs the dialog on the GUI thread
 * and blocks the caller until there is an answer; the others post their work or open a dialog that
 * deletes itself. Alerts start in createDialog, and most dialogs are announced with dialogShowing
 * just before they appear. Waiting callers get a refusing or empty answer when the application
 * shuts down before their dialog could start.
 */
#include "gui/shell/OrvantaDialogService.h"

#include "common/buildinfo/Version.h"
#include "common/concurrent/UiThread.h"
#include "common/event/VeEventBus.h"
#include "common/exception/CausedException.h"
#include "common/file/FileDialogConfiguration.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogServiceEvent.h"
#include "common/task/ToolkitTask.h"
#include "common/util/VeStringUtils.h"
#include "gui/util/BaseDialog.h"
#include "gui/util/FXDialog.h"
#include "widgets/controls/Notifications.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace orvanta::gui::shell {

using common::concurrent::UiThread;
using common::localization::Localization;
using util::FXDialog;

namespace {

// Runs the job on the GUI thread and hands its answer back. A caller on
// another thread waits; once the application shuts down before the job has
// started, the job is dropped and the caller gets the fallback. A job that
// has started is always waited for, since it uses the caller's arguments.
template <typename T, typename Job> T onUiThread(Job job, T fallback)
{
    // On the GUI thread the job runs directly. Posting it and then waiting would block the very
    // thread that has to run it.
    if (UiThread::isUiThread()) {
        return job();
    }
    // The latch is shared because a dropped job may still be called after the caller has returned,
    // and it must then find a living mutex and the abandoned flag. The result and the job itself
    // are only referenced, which holds because they are touched solely after started is set, and
    // from then on the caller stays until done.
    struct Latch
    {
        std::mutex mutex;
        std::condition_variable condition;
        bool started = false;
        bool abandoned = false;
        bool done = false;
    };
    auto latch = std::make_shared<Latch>();
    T result = fallback;
    UiThread::post([latch, &result, &job] {
        {
            std::lock_guard lock(latch->mutex);
            // Started and abandoned are set under the same mutex, so just one side wins: either
            // the job begins and the caller waits for it, or the caller has left and the job
            // returns here.
            if (latch->abandoned) {
                return;
            }
            latch->started = true;
        }
        // The job runs without the lock. It may keep a modal dialog open for minutes, and the
        // waiting caller needs the mutex for its checks meanwhile.
        T value = job();
        std::lock_guard lock(latch->mutex);
        result = std::move(value);
        latch->done = true;
        latch->condition.notify_all();
    });
    std::unique_lock lock(latch->mutex);
    while (!latch->done) {
        if (!latch->started && UiThread::isShuttingDown()) {
            latch->abandoned = true;
            return fallback;
        }
        // Shutting down does not signal this condition, so the wait ends at least every 50
        // milliseconds to look at the flag again.
        latch->condition.wait_for(lock, std::chrono::milliseconds(50));
    }
    return result;
}

// Gives a job without result a dummy bool so that it can use onUiThread. The answer is thrown
// away, so the caller cannot tell a finished job from a dropped one.
template <typename Job> void onUiThreadVoid(Job job)
{
    onUiThread<bool>(
        [&job] {
            job();
            return true;
        },
        false);
}

// Maps the service's kinds to the dialog's alert types; NONE has no type of its own and shows as
// INFORMATION.
FXDialog::AlertType alertTypeOf(common::service::VeDialogService::DialogKind kind)
{
    using Kind = common::service::VeDialogService::DialogKind;
    switch (kind) {
    case Kind::ERROR:
        return FXDialog::AlertType::ERROR;
    case Kind::WARNING:
        return FXDialog::AlertType::WARNING;
    case Kind::CONFIRMATION:
        return FXDialog::AlertType::CONFIRMATION;
    case Kind::INFORMATION:
    case Kind::NONE:
        break;
    }
    return FXDialog::AlertType::INFORMATION;
}

// Joins title and message, for example "Export - 3 of 10 topics"; with an empty message the title
// stands alone, without the dash.
QString titleAndMessage(common::task::ToolkitTask& task)
{
    const QString message = task.messageProperty().get();
    const QString title = task.titleProperty().get();
    return message.isEmpty() ? title : title + QStringLiteral(" - ") + message;
}

} // namespace

// Without a main window no notification pile is made, and showNotification then returns without
// showing anything. Alerts still work, with no parent.
OrvantaDialogService::OrvantaDialogService(QWidget* mainWindow)
    : m_mainWindow(mainWindow)
    , m_developerMode(common::buildinfo::Version::isDevMode())
{
    if (mainWindow) {
        m_notifications = new widgets::controls::Notifications(mainWindow);
        m_notifications->setDisplayTime(NOTIFICATION_DISPLAY_TIME);
        m_notifications->setPileLimit(NOTIFICATION_PILE_LIMIT);
    }
}

OrvantaDialogService::~OrvantaDialogService()
{
    if (m_registered) {
        common::event::VeEventBus::unregister(this);
    }
}

// A second call does nothing, so an event is not handled twice. The handler captures this, so the
// destructor has to take the subscription off the bus again.
void OrvantaDialogService::registerOnEventBus()
{
    if (m_registered) {
        return;
    }
    m_registered = true;
    common::event::VeEventBus::subscribe<common::service::VeDialogServiceEvent>(
        this, [this](const common::service::VeDialogServiceEvent& event) { handleRareDialogEvent(event); });
}

// Changes the main window's pile only; showNotification copies the time to a dialog's pile
// whenever it uses one.
void OrvantaDialogService::setNotificationDisplayTime(std::chrono::milliseconds time)
{
    if (m_notifications) {
        m_notifications->setDisplayTime(time);
    }
}

int OrvantaDialogService::exec(QDialog& dialog)
{
    // The signal has to come first, because exec returns only after the dialog has been closed.
    Q_EMIT dialogShowing(&dialog);
    return dialog.exec();
}

// Makes the alert that the other methods fill in, run or open. The caller owns the result although
// it has the main window as parent: the waiting forms put it in a unique_ptr, and openLater lets
// it delete itself.
FXDialog* OrvantaDialogService::createDialog(DialogKind kind, const QString& title, const QString& content)
{
    auto* dialog = new FXDialog(alertTypeOf(kind), title, true, m_mainWindow);
    dialog->setWindowFlag(Qt::Dialog);
    dialog->setText(content);
    // The waiting forms still read the chosen button after the dialog has closed, and their
    // unique_ptr deletes it. Deletion on close would break both.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    return dialog;
}

// Notifications

void OrvantaDialogService::notify(const QString& message)
{
    // The log entry is written at once on the caller's thread, also when no notification can be
    // shown later. The display is posted even from the GUI thread, so notify never waits for it,
    // and the guarded pointer covers a service destroyed in between.
    log()->info("{}", message);
    QPointer<OrvantaDialogService> self(this);
    UiThread::post([self, message] {
        if (self) {
            self->showNotification(message);
        }
    });
}

QWidget* OrvantaDialogService::notificationOwner() const
{
    // The user may be working in a dialog over the main window: the
    // notification shows there, not behind it.
    QWidget* active = QApplication::activeWindow();
    // Pop-ups and tool tips are passed over, since they are only up for a short time. With no
    // suitable active window the main window is used.
    if (active && active != m_mainWindow && active->isVisible() && active->windowType() != Qt::Popup
        && active->windowType() != Qt::ToolTip) {
        return active;
    }
    return m_mainWindow;
}

void OrvantaDialogService::showNotification(const QString& message)
{
    if (!m_notifications || !m_mainWindow) {
        return;
    }
    QWidget* owner = notificationOwner();
    widgets::controls::Notifications* pile = m_notifications;
    if (owner != m_mainWindow) {
        // A dialog gets its own pile on its first notification and keeps it as a direct child, so
        // the next one joins the same pile. Only direct children are searched, so a pile deeper in
        // the dialog is not taken by mistake.
        pile = owner->findChild<widgets::controls::Notifications*>(QString(), Qt::FindDirectChildrenOnly);
        if (!pile) {
            pile = new widgets::controls::Notifications(owner);
        }
        // Copied on every use, so that a pile made earlier also follows a display time changed
        // since.
        pile->setDisplayTime(m_notifications->displayTime());
        pile->setPileLimit(m_notifications->pileLimit());
    }
    auto* notification = new widgets::controls::NotificationPopup(QString(), message, owner);
    const QString collapsedText = QStringLiteral("(")
        + Localization::lang("Check the event log to see all notifications") + QStringLiteral(")\n\n") + message;
    auto* collapsed
        = new widgets::controls::NotificationPopup(Localization::lang("Last notification"), collapsedText, owner);
    collapsed->setObjectName(QStringLiteral("collapsedNotification"));
    QPointer<widgets::controls::NotificationPopup> collapsedGuard(collapsed);
    QPointer<OrvantaDialogService> self(this);
    // The click may come long after this call, so the service and the popup are both held by
    // guarded pointers. The popup hides even when no event log opener is set.
    collapsed->setOnClick([self, collapsedGuard] {
        if (self && self->m_eventLogOpener) {
            self->m_eventLogOpener();
        }
        if (collapsedGuard) {
            collapsedGuard->hide();
        }
    });
    pile->show(notification, collapsed);
}

// Alerts

void OrvantaDialogService::showErrorDialogAndWait(const QString& message)
{
    showErrorDialogAndWait(Localization::lang("Error Occurred"), message);
}

void OrvantaDialogService::showErrorDialogAndWait(const QString& title, const QString& message)
{
    // Capturing by reference is fine in the waiting forms: the caller's strings live until the job
    // has ended, and a dropped job never touches them.
    onUiThreadVoid([&] {
        std::unique_ptr<FXDialog> dialog(createDialog(DialogKind::ERROR, title, message));
        exec(*dialog);
    });
}

// The caller's message is the main text, the exception's own message stands below it, and its
// details go into the detailed text. The width is capped at half the main window, so 1200 pixels
// there allow 600 here.
FXDialog* OrvantaDialogService::createErrorDialog(const QString& message, std::exception_ptr error)
{
    FXDialog* dialog = createDialog(
        DialogKind::ERROR, Localization::lang("Exception Details"), common::exception::ExceptionText::message(error));
    dialog->setText(message);
    dialog->setInformativeText(common::exception::ExceptionText::message(error));
    dialog->setDetailedText(common::exception::ExceptionText::details(error));
    if (m_mainWindow) {
        dialog->setMaximumWidth(m_mainWindow->width() / 2);
    }
    return dialog;
}

// The window title is fixed, while the given title becomes the main text. The content is cut to
// ERROR_TEXT_LIMIT so that a very long text cannot blow up the dialog, and a null exception leaves
// the detailed text unset.
FXDialog* OrvantaDialogService::createErrorDialog(
    const QString& title, const QString& content, std::exception_ptr error)
{
    FXDialog* dialog = createDialog(DialogKind::ERROR, Localization::lang("Exception Details"), QString());
    dialog->setObjectName(QStringLiteral("errorDialogPane"));
    dialog->setText(title);
    dialog->setInformativeText(common::util::VeStringUtils::limitStringLength(content, ERROR_TEXT_LIMIT));
    if (error) {
        dialog->setDetailedText(common::exception::ExceptionText::details(error));
    }
    return dialog;
}

void OrvantaDialogService::showErrorDialogAndWait(const QString& message, std::exception_ptr error)
{
    onUiThreadVoid([&] {
        std::unique_ptr<FXDialog> dialog(createErrorDialog(message, error));
        exec(*dialog);
    });
}

void OrvantaDialogService::showErrorDialogAndWait(
    const QString& title, const QString& content, std::exception_ptr error)
{
    onUiThreadVoid([&] {
        std::unique_ptr<FXDialog> dialog(createErrorDialog(title, content, error));
        exec(*dialog);
    });
}

void OrvantaDialogService::showWarningDialogAndWait(const QString& title, const QString& message)
{
    onUiThreadVoid([&] {
        std::unique_ptr<FXDialog> dialog(createDialog(DialogKind::WARNING, title, message));
        exec(*dialog);
    });
}

void OrvantaDialogService::showInformationDialogAndWait(const QString& title, const QString& message)
{
    onUiThreadVoid([&] {
        std::unique_ptr<FXDialog> dialog(createDialog(DialogKind::INFORMATION, title, message));
        exec(*dialog);
    });
}

// The forms without waiting capture their texts by value, because the caller may be gone by the
// time the dialog is made.
void OrvantaDialogService::showErrorDialog(const QString& title, const QString& message)
{
    openLater(
        [title, message](OrvantaDialogService& self) { return self.createDialog(DialogKind::ERROR, title, message); });
}

void OrvantaDialogService::showErrorDialog(const QString& message, std::exception_ptr error)
{
    // The captured exception_ptr keeps the exception alive until its texts have been read.
    openLater([message, error](OrvantaDialogService& self) { return self.createErrorDialog(message, error); });
}

void OrvantaDialogService::showErrorDialog(const QString& title, const QString& message, std::exception_ptr error)
{
    openLater(
        [title, message, error](OrvantaDialogService& self) { return self.createErrorDialog(title, message, error); });
}

void OrvantaDialogService::showWarningDialog(const QString& title, const QString& message)
{
    openLater([title, message](
                  OrvantaDialogService& self) { return self.createDialog(DialogKind::WARNING, title, message); });
}

void OrvantaDialogService::showInformationDialog(const QString& title, const QString& message)
{
    openLater([title, message](
                  OrvantaDialogService& self) { return self.createDialog(DialogKind::INFORMATION, title, message); });
}

// Takes a factory instead of a finished dialog, since widgets may only be created on the GUI
// thread. Called there, it opens the dialog before returning; from another thread it posts the
// work and returns at once. If the service is destroyed first, the factory is not called.
void OrvantaDialogService::openLater(std::function<util::FXDialog*(OrvantaDialogService&)> make)
{
    const auto open = [self = QPointer<OrvantaDialogService>(this), make = std::move(make)] {
        if (!self) {
            return;
        }
        FXDialog* dialog = make(*self);
        // Turns around what createDialog set: nobody holds this dialog after show, so it has to
        // delete itself when closed.
        dialog->setAttribute(Qt::WA_DeleteOnClose, true);
        // As modal as the waiting form, without an event loop of its own.
        dialog->setWindowModality(Qt::ApplicationModal);
        Q_EMIT self->dialogShowing(dialog);
        dialog->show();
    };
    if (UiThread::isUiThread()) {
        open();
    } else {
        UiThread::post(open);
    }
}

bool OrvantaDialogService::showConfirmationDialogAndWait(const QString& title, const QString& message)
{
    return onUiThread<bool>(
        [&] {
            std::unique_ptr<FXDialog> dialog(createDialog(DialogKind::CONFIRMATION, title, message));
            exec(*dialog);
            QAbstractButton* chosen = dialog->chosenButton();
            // The null test matters when the dialog has no OK button: both sides would then be
            // null and compare equal, and a dialog closed without a choice would count as
            // confirmed.
            return chosen != nullptr && chosen == dialog->button(QMessageBox::Ok);
        },
        false);
}

bool OrvantaDialogService::showConfirmationDialogAndWait(
    const QString& title, const QString& message, const QString& okText, const QString& cancelText)
{
    // The cancel button has NoRole, which makes it the default button in the method called here.
    // Closing without a choice yields no value and so answers false.
    const std::optional<ButtonType> chosen = showCustomButtonDialogAndWait(DialogKind::CONFIRMATION, title, message,
        QList<ButtonType> { { okText, QMessageBox::AcceptRole }, { cancelText, QMessageBox::NoRole } });
    return chosen && chosen->role == QMessageBox::AcceptRole && chosen->text == okText;
}

// Wraps the texts as buttons with ActionRole. None of them counts as refusing, so no default
// button is set for them. The answer is the text alone, so two buttons with the same text cannot
// be told apart.
std::optional<QString> OrvantaDialogService::showCustomButtonDialogAndWait(
    DialogKind kind, const QString& title, const QString& message, const QStringList& buttons)
{
    QList<ButtonType> types;
    for (const QString& text : buttons) {
        types.append({ text, QMessageBox::ActionRole });
    }
    const std::optional<ButtonType> chosen = showCustomButtonDialogAndWait(kind, title, message, types);
    return chosen ? std::optional<QString>(chosen->text) : std::nullopt;
}

// The general form behind the other custom-button dialogs. It answers with the caller's own entry
// for the pressed button, or with no value when none of them was chosen.
std::optional<OrvantaDialogService::ButtonType> OrvantaDialogService::showCustomButtonDialogAndWait(
    DialogKind kind, const QString& title, const QString& message, const QList<ButtonType>& buttons)
{
    return onUiThread<std::optional<ButtonType>>(
        [&]() -> std::optional<ButtonType> {
            std::unique_ptr<FXDialog> dialog(createDialog(kind, title, message));
            // Removes the alert's standard buttons, so that just the caller's remain.
            dialog->setStandardButtons(QMessageBox::NoButton);
            QList<QAbstractButton*> added;
            QPushButton* refusing = nullptr;
            for (const ButtonType& type : buttons) {
                QPushButton* button = dialog->addButton(type.text, type.role);
                added.append(button);
                // With several refusing buttons the first one in the list becomes the default.
                if (!refusing && (type.role == QMessageBox::NoRole || type.role == QMessageBox::RejectRole)) {
                    refusing = button;
                }
            }
            // A question's refusing answer is its default, so that Enter never
            // confirms a delete or another change the user did not choose.
            if (refusing) {
                dialog->setDefaultButton(refusing);
            }
            exec(*dialog);
            // The list of added buttons runs parallel to the caller's list. For Save, Discard and
            // Cancel, a press on Discard gives index 1 and so the entry at 1; a null or foreign
            // button gives -1.
            const qsizetype index = added.indexOf(dialog->chosenButton());
            if (index < 0) {
                return std::nullopt;
            }
            return buttons.at(index);
        },
        std::nullopt);
}

// Password prompt

std::optional<QString> OrvantaDialogService::showPasswordDialogAndWait(
    const QString& title, const QString& header, const QString& label)
{
    return onUiThread<std::optional<QString>>(
        [&]() -> std::optional<QString> {
            QDialog dialog;
            dialog.setObjectName(QStringLiteral("passwordDialog"));
            dialog.setWindowTitle(title);
            auto* layout = new QVBoxLayout(&dialog);
            auto* headerLabel = new QLabel(header, &dialog);
            headerLabel->setObjectName(QStringLiteral("passwordDialogHeader"));
            layout->addWidget(headerLabel);
            auto* row = new QHBoxLayout();
            row->setSpacing(10);
            row->addWidget(new QLabel(label, &dialog));
            auto* field = new QLineEdit(&dialog);
            field->setObjectName(QStringLiteral("passwordField"));
            field->setEchoMode(QLineEdit::Password);
            row->addWidget(field);
            layout->addLayout(row);
            auto* box = new QDialogButtonBox(&dialog);
            box->addButton(QDialogButtonBox::Cancel);
            box->addButton(QDialogButtonBox::Ok);
            QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
            QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
            layout->addWidget(box);
            // Cancelling gives no value, while OK on an empty field gives an empty string, so
            // callers can tell the two apart.
            if (exec(dialog) != QDialog::Accepted) {
                return std::nullopt;
            }
            return field->text();
        },
        std::nullopt);
}

// Waiting for background tasks

bool OrvantaDialogService::showBackgroundProgressDialogAndWait(const QString& title, const QString& content,
    common::binding::ObservableList<std::shared_ptr<common::task::ToolkitTask>>& tasks,
    common::binding::ObservableValue<bool>& running)
{
    // Both the task list and the running flag are used by reference, so they must outlive this
    // call. The answer is true when the user chose Yes or the tasks ended by themselves, and false
    // for Cancel or a plain close.
    return onUiThread<bool>(
        [&] {
            std::unique_ptr<FXDialog> dialog(createDialog(DialogKind::WARNING, title, QString()));
            dialog->setObjectName(QStringLiteral("backgroundProgressDialog"));
            dialog->setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);

            auto* pane = new QWidget(dialog.get());
            auto* layout = new QVBoxLayout(pane);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* list = new QListWidget(pane);
            list->setObjectName(QStringLiteral("taskProgressView"));
            list->setMinimumWidth(360);
            layout->addWidget(list);
            auto* label = new QLabel(content, pane);
            label->setWordWrap(true);
            layout->addWidget(label);
            // The pane goes in the alert's grid between its text and its buttons.
            auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            if (grid && buttons) {
                int row = 0;
                int column = 0;
                int rowSpan = 0;
                int columnSpan = 0;
                // The pane takes the buttons' row and the buttons move one row down. If they stood
                // at row 2, column 0, spanning 3 columns, the pane goes to row 2, columns 1 and 2,
                // and the buttons to row 3. Column 0 stays free beside the pane.
                grid->getItemPosition(grid->indexOf(buttons), &row, &column, &rowSpan, &columnSpan);
                grid->removeWidget(buttons);
                grid->addWidget(pane, row, 1, 1, std::max(1, columnSpan - 1));
                grid->addWidget(buttons, row + 1, column, rowSpan, columnSpan);
            }
            dialog->setSizeGripEnabled(true);

            // The list shows the tasks that have not ended, kept in step.
            QPointer<QListWidget> listGuard(list);
            auto* tasksPtr = &tasks;
            // Rebuilds all rows from the current tasks. A posted refill may run after the dialog
            // has gone; the guard then stops it before it touches the task list, which may be gone
            // as well.
            const auto refill = [listGuard, tasksPtr] {
                if (!listGuard) {
                    return;
                }
                listGuard->clear();
                for (const auto& task : tasksPtr->items()) {
                    if (task && !task->isDone()) {
                        listGuard->addItem(titleAndMessage(*task));
                    }
                }
            };
            refill();
            // The listener posts the refill instead of running it, so that the widget is touched
            // on the GUI thread whichever thread changed the list.
            const common::binding::Subscription onTasks
                = tasks.addListener([refill](const auto&) { UiThread::post(refill); });

            // Once no task runs the dialog closes with Yes, also when that
            // happened before the dialog opened.
            QPointer<FXDialog> dialogGuard(dialog.get());
            // Needed because done() closes the dialog without a button press, so the chosen button
            // alone would not show that the tasks had ended.
            bool endedByTasks = false;
            const auto closeWhenDone = [dialogGuard, &running, &endedByTasks] {
                // The flag is read again here, since a new task may have started between the post
                // and this call. The dialog guard is tested first, so a late call does not reach
                // the referenced locals after they have gone.
                if (dialogGuard && dialogGuard->isVisible() && !running.get()) {
                    endedByTasks = true;
                    dialogGuard->done(QDialog::Accepted);
                }
            };
            const common::binding::Subscription onRunning = running.subscribe([closeWhenDone](const bool& value) {
                if (!value) {
                    UiThread::post(closeWhenDone);
                }
            });
            // The timer fires once exec runs its event loop, when the dialog is visible. A direct
            // call at this point would fail the visibility test and do nothing.
            QTimer::singleShot(0, dialog.get(), closeWhenDone);

            exec(*dialog);
            // Both subscriptions end before the dialog and the locals that their callbacks use go
            // out of scope.
            onTasks.unsubscribe();
            onRunning.unsubscribe();
            return endedByTasks || dialog->chosenButton() == dialog->button(QMessageBox::Yes);
        },
        false);
}

// Dialog views

void OrvantaDialogService::scheduleInspector(QDialog& dialog, std::chrono::milliseconds delay)
{
    // Does nothing unless developer mode is on and an inspector has been set. The timer has the
    // dialog as context, so it lapses with the dialog, and the inspector is tested again when it
    // fires because it may have been reset by then.
    if (!m_developerMode || !m_inspector) {
        return;
    }
    QPointer<QDialog> guard(&dialog);
    QPointer<OrvantaDialogService> self(this);
    QTimer::singleShot(delay, &dialog, [guard, self] {
        if (guard && self && self->m_inspector) {
            self->m_inspector(guard);
        }
    });
}

// Waits only until the dialog has been shown, not until it closes. The dialog stays the caller's
// and has to live on after the return.
void OrvantaDialogService::show(QDialog& dialog)
{
    onUiThreadVoid([&] {
        scheduleInspector(dialog, std::chrono::seconds(1));
        Q_EMIT dialogShowing(&dialog);
        dialog.show();
    });
}

int OrvantaDialogService::showAndWait(QDialog& dialog)
{
    return onUiThread<int>(
        [&] {
            // The inspector is scheduled before exec, since exec blocks; its timer then fires
            // inside the dialog's own event loop.
            scheduleInspector(dialog, std::chrono::seconds(2));
            return exec(dialog);
        },
        int(QDialog::Rejected));
}

// The given dialog must also be a QDialog, which the assertion checks in debug builds. The call to
// show inside the job is already on the GUI thread, so it runs directly.
void OrvantaDialogService::showCustomDialog(common::service::VeDialog& dialog)
{
    auto* view = dynamic_cast<QDialog*>(&dialog);
    Q_ASSERT(view);
    onUiThreadVoid([&] {
        if (view->parentWidget() == nullptr && m_mainWindow) {
            // A dialog without parent is placed under the main window, which then also deletes it
            // as its child if it still exists. Qt::Dialog is added to the flags because a child
            // widget without a window flag would be embedded in the main window. setParent hides
            // the widget, so this comes before show.
            view->setParent(m_mainWindow, view->windowFlags() | Qt::Dialog);
        }
        show(*view);
    });
}

// Prepares the dialog as showCustomDialog does, but blocks until it closes and returns its result
// code; Rejected stands for a job dropped at shutdown.
int OrvantaDialogService::showCustomDialogAndWait(common::service::VeDialog& dialog)
{
    auto* view = dynamic_cast<QDialog*>(&dialog);
    Q_ASSERT(view);
    return onUiThread<int>(
        [&] {
            if (view->parentWidget() == nullptr && m_mainWindow) {
                view->setParent(m_mainWindow, view->windowFlags() | Qt::Dialog);
            }
            return showAndWait(*view);
        },
        int(QDialog::Rejected));
}

// File choosers

std::optional<QString> OrvantaDialogService::showFileOpenDialog(common::file::FileDialogConfiguration& configuration)
{
    return showFileDialog(configuration, false);
}

std::optional<QString> OrvantaDialogService::showFileSaveDialog(common::file::FileDialogConfiguration& configuration)
{
    return showFileDialog(configuration, true);
}

// Serves both choosers. Apart from the returned path it writes the filter in use back into the
// configuration, also when the user cancels.
std::optional<QString> OrvantaDialogService::showFileDialog(
    common::file::FileDialogConfiguration& configuration, bool save)
{
    return onUiThread<std::optional<QString>>(
        [&]() -> std::optional<QString> {
            QFileDialog chooser(m_mainWindow);
            chooser.setObjectName(save ? QStringLiteral("fileSaveDialog") : QStringLiteral("fileOpenDialog"));
            chooser.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            // Saving has to accept a name that does not exist yet, while opening requires an
            // existing file.
            chooser.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
            // A filter shows its description alone, which may name its patterns itself.
            chooser.setOption(QFileDialog::HideNameFilterDetails);
            QStringList nameFilters;
            for (const auto& filter : configuration.getExtensionFilters()) {
                nameFilters.append(filter.toNameFilter());
            }
            if (!nameFilters.isEmpty()) {
                chooser.setNameFilters(nameFilters);
            }
            if (const auto preselected = configuration.getDefaultExtension()) {
                // The filters must be set before one is selected, and the text must be built the
                // same way for both, because the chooser finds the filter by its text.
                chooser.selectNameFilter(preselected->toNameFilter());
            }
            if (const auto directory = configuration.getInitialDirectory()) {
                chooser.setDirectory(*directory);
            }
            if (const auto name = configuration.getInitialFileName()) {
                // Comes after the directory is set, so that a bare file name is taken relative to
                // it.
                chooser.selectFile(*name);
            }
            const bool chosen = exec(chooser) == QDialog::Accepted;
            const QString selectedFilter = chooser.selectedNameFilter();
            for (const auto& filter : configuration.getExtensionFilters()) {
                // Without the details some Qt versions name the filter by its description alone.
                if (filter.toNameFilter() == selectedFilter || filter.description.simplified() == selectedFilter) {
                    configuration.setSelectedExtensionFilter(filter);
                    break;
                }
            }
            // Cancelling and an empty selection both give no value; otherwise the first selected
            // path is the answer.
            if (!chosen || chooser.selectedFiles().isEmpty()) {
                return std::nullopt;
            }
            return chooser.selectedFiles().constFirst();
        },
        std::nullopt);
}

} // namespace orvanta::gui::shell
