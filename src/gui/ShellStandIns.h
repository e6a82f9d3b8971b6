/*
 * Puts blocking Qt dialogs behind the dialog-service interface and builds a small menu bar. The
 * message calls end in box() or showCustomButtonDialogAndWait(), which run a nested event loop
 * until the user answers, so they belong on the GUI thread; notify() instead queues its work there
 * and returns at once. The dialogs share m_owner as their parent, a guarded pointer that may turn
 * null. waitForTasks() can end without the user, when an observable flag turns true. The menu bar
 * takes its commands as callbacks and its panel entries from the side pane.
 */
#pragma once

// Stand-ins for the dialog service, the quit question and the main menu,
// used until the shell's own implementations replace them. Header only, so
// that removing this file and its includes is all it takes.

#include "common/exception/CausedException.h"
#include "common/file/FileDialogConfiguration.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialog.h"
#include "common/service/VeDialogService.h"
#include "gui/OrvantaFrame.h"
#include "gui/sidepane/SidePane.h"
#include "preferences/SidePaneType.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <functional>

namespace orvanta::gui::standin {

using common::localization::Localization;

// Message boxes owned by the main window; every box has the object name
// "orvantaDialog" so that tests can find and answer it.
class StandInDialogService : public common::service::VeDialogService
{
public:
    // A null owner is allowed: dialogs then open without a parent and notify() only logs.
    // setOwner() can supply the window later.
    explicit StandInDialogService(QWidget* owner)
        : m_owner(owner)
    {
    }

    // Logs on the calling thread, then queues the toast to the application object, because widgets
    // may only be created on the GUI thread.
    void notify(const QString& message) override
    {
        common::logging::logger("OrvantaDialogService")->info("{}", message);
        // The lambda holds its own copy of the guarded pointer, so a window destroyed before the
        // queued call runs is seen as null.
        QMetaObject::invokeMethod(
            qApp,
            [owner = m_owner, message] {
                if (!owner) {
                    return;
                }
                auto* toast = new QLabel(message, owner);
                toast->setObjectName(QStringLiteral("notification"));
                toast->setStyleSheet(QStringLiteral("background:#323232;color:white;padding:8px;border-radius:4px;"));
                // The label needs its final size before move() can place it 16 pixels from the
                // right and bottom edges: a 200 x 30 toast in a 1000 x 700 window lands at 784,
                // 654.
                toast->adjustSize();
                toast->move(owner->width() - toast->width() - 16, owner->height() - toast->height() - 16);
                toast->show();
                // The toast is the timer's context object, so nothing fires if the window has
                // already deleted it as its child.
                QTimer::singleShot(1500, toast, &QObject::deleteLater);
            },
            Qt::QueuedConnection);
    }
    void showErrorDialogAndWait(const QString& message) override
    {
        box(QMessageBox::Critical, Localization::lang(QStringLiteral("Error Occurred")), message, {});
    }
    void showErrorDialogAndWait(const QString& title, const QString& message) override
    {
        box(QMessageBox::Critical, title, message, {});
    }
    // The exception's text goes into the details section of the box, and box() leaves that section
    // out when the text is empty.
    void showErrorDialogAndWait(const QString& message, std::exception_ptr error) override
    {
        box(QMessageBox::Critical, Localization::lang(QStringLiteral("Error Occurred")), message,
            common::exception::ExceptionText::details(error));
    }
    void showErrorDialogAndWait(const QString& title, const QString& message, std::exception_ptr error) override
    {
        box(QMessageBox::Critical, title, message, common::exception::ExceptionText::details(error));
    }
    void showWarningDialogAndWait(const QString& title, const QString& message) override
    {
        box(QMessageBox::Warning, title, message, {});
    }
    void showInformationDialogAndWait(const QString& title, const QString& message) override
    {
        box(QMessageBox::Information, title, message, {});
    }
    bool showConfirmationDialogAndWait(const QString& title, const QString& message) override
    {
        return showConfirmationDialogAndWait(title, message, Localization::lang(QStringLiteral("OK")),
            Localization::lang(QStringLiteral("Cancel")));
    }
    // The answer is compared by text, so the two captions must differ. With OK and Cancel, a click
    // on Cancel yields "Cancel", which is not "OK", hence false; no answer at all is false too.
    bool showConfirmationDialogAndWait(
        const QString& title, const QString& message, const QString& confirmText, const QString& refuseText) override
    {
        const auto answer
            = showCustomButtonDialogAndWait(DialogKind::CONFIRMATION, title, message, { confirmText, refuseText });
        return answer && *answer == confirmText;
    }
    // Returns the caption of the clicked button. The order of the list matters: the first caption
    // gets the accept role, the later ones the reject role.
    std::optional<QString> showCustomButtonDialogAndWait(
        DialogKind kind, const QString& title, const QString& message, const QStringList& buttons) override
    {
        QMessageBox dialog(iconOf(kind), title, message, QMessageBox::NoButton, m_owner);
        dialog.setObjectName(QStringLiteral("orvantaDialog"));
        // Kept in the same order as the captions, so that a button's index here is also the index
        // of its text.
        QList<QAbstractButton*> made;
        for (const QString& text : buttons) {
            made << dialog.addButton(text, made.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
        }
        dialog.exec();
        const qsizetype index = made.indexOf(dialog.clickedButton());
        // No button of the list was clicked, which differs from a click on a refusing button.
        if (index < 0) {
            return std::nullopt;
        }
        return buttons.at(index);
    }
    // An accepted but empty input comes back as an empty string; only a dialog that was not
    // accepted gives nullopt.
    std::optional<QString> showPasswordDialogAndWait(
        const QString& title, const QString& header, const QString& label) override
    {
        QInputDialog dialog(m_owner);
        dialog.setObjectName(QStringLiteral("orvantaDialog"));
        dialog.setWindowTitle(title);
        dialog.setLabelText(header + u'\n' + label);
        dialog.setTextEchoMode(QLineEdit::Password);
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        return dialog.textValue();
    }
    // The wait depends on the done flag alone; the task list is not consulted.
    bool showBackgroundProgressDialogAndWait(const QString& title, const QString& text,
        common::binding::ObservableList<std::shared_ptr<common::task::ToolkitTask>>&,
        common::binding::ObservableValue<bool>& done) override
    {
        return waitForTasks(title, text, done);
    }
    void showCustomDialog(common::service::VeDialog&) override {}
    // VeDialog is cast across to QDialog, so the object must derive from both to be shown.
    // Otherwise the result is 0, the same value as QDialog::Rejected.
    int showCustomDialogAndWait(common::service::VeDialog& dialog) override
    {
        auto* view = dynamic_cast<QDialog*>(&dialog);
        if (!view) {
            return 0;
        }
        if (!view->parentWidget() && m_owner) {
            // setParent() without flags would clear the window flags and embed the dialog in the
            // owner as a plain child; passing them on with Qt::Dialog keeps it a window of its
            // own.
            view->setParent(m_owner, view->windowFlags() | Qt::Dialog);
        }
        return view->exec();
    }
    // Yes when chosen or when done turns true; false for Cancel and for
    // closing the dialog.
    bool waitForTasks(const QString& title, const QString& text, common::binding::ObservableValue<bool>& done)
    {
        QMessageBox dialog(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::Cancel, m_owner);
        dialog.setObjectName(QStringLiteral("orvantaDialog"));
        // Makes Esc and the window's close button count as Cancel.
        dialog.setEscapeButton(QMessageBox::Cancel);
        // A queued finish may run after this method has returned and the dialog on its stack is
        // gone; the guarded pointer turns that late call into a no-op.
        QPointer<QMessageBox> guarded(&dialog);
        auto finish = [guarded] {
            if (guarded) {
                guarded->done(QMessageBox::Yes);
            }
        };
        // Subscribes before reading the flag below, so a change between the two steps is not lost.
        // At worst finish is queued twice. The flag may turn true on a worker thread, so closing
        // the dialog is queued to the GUI thread.
        auto subscription = done.subscribe([finish](bool value) {
            if (value) {
                QMetaObject::invokeMethod(qApp, finish, Qt::QueuedConnection);
            }
        });
        // Done before the dialog opened: it ends at once.
        if (done.get()) {
            // Queued rather than called directly: done() before exec() would have no effect,
            // whereas the queued call runs inside the event loop of exec().
            QMetaObject::invokeMethod(qApp, finish, Qt::QueuedConnection);
        }
        const int answer = dialog.exec();
        // The flag belongs to the caller and may outlive this call, so the subscription must not
        // stay behind.
        subscription.unsubscribe();
        return answer == QMessageBox::Yes;
    }
    // Qt reports a cancelled file dialog as an empty path, which becomes nullopt here. Without an
    // initial directory, an empty string leaves the choice of folder to Qt.
    std::optional<QString> showFileOpenDialog(common::file::FileDialogConfiguration& configuration) override
    {
        const QString path = QFileDialog::getOpenFileName(m_owner, {}, configuration.getInitialDirectory().value_or(QString()));
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }
    std::optional<QString> showFileSaveDialog(common::file::FileDialogConfiguration& configuration) override
    {
        const QString path = QFileDialog::getSaveFileName(m_owner, {}, configuration.getInitialDirectory().value_or(QString()));
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }

    void setOwner(QWidget* owner) { m_owner = owner; }

private:
    // Kinds without a case of their own get a box with no icon.
    static QMessageBox::Icon iconOf(DialogKind kind)
    {
        switch (kind) {
        case DialogKind::ERROR:
            return QMessageBox::Critical;
        case DialogKind::WARNING:
            return QMessageBox::Warning;
        case DialogKind::CONFIRMATION:
            return QMessageBox::Question;
        case DialogKind::INFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
        }
    }
    // Blocks until the box is closed. The details button appears only when there is text for it.
    void box(QMessageBox::Icon icon, const QString& title, const QString& message, const QString& details)
    {
        QMessageBox dialog(icon, title, message, QMessageBox::Ok, m_owner);
        dialog.setObjectName(QStringLiteral("orvantaDialog"));
        if (!details.isEmpty()) {
            dialog.setDetailedText(details);
        }
        dialog.exec();
    }

    // Not owned. It turns null by itself when the window is destroyed.
    QPointer<QWidget> m_owner;
};

// A small main menu: File > Quit, View > the side panels, Help > View Event Log.
inline QMenuBar* standInMenuBar(OrvantaFrame& frame, sidepane::SidePane& sidePane, std::function<void()> quit,
    std::function<void()> openEventLog)
{
    auto* bar = new QMenuBar(&frame);
    bar->setObjectName(QStringLiteral("mainMenu"));
    // Keeps the bar inside the window, also on platforms with a global menu bar such as macOS.
    bar->setNativeMenuBar(false);
    QMenu* file = bar->addMenu(Localization::lang(QStringLiteral("File")));
    QAction* quitAction = file->addAction(Localization::lang(QStringLiteral("Quit")));
    quitAction->setObjectName(QStringLiteral("mmQuit"));
    // With the frame as context, the callback is disconnected when the frame is destroyed.
    QObject::connect(quitAction, &QAction::triggered, &frame, quit);
    QMenu* view = bar->addMenu(Localization::lang(QStringLiteral("View")));
    // The menu does not take ownership of an added action; it shows the one the side pane hands
    // out.
    view->addAction(sidePane.toggleActionFor(preferences::SidePaneType::KAFKA_CLUSTERS));
    view->addAction(sidePane.toggleActionFor(preferences::SidePaneType::HEALTH));
    QMenu* help = bar->addMenu(Localization::lang(QStringLiteral("Help")));
    QAction* eventLog = help->addAction(Localization::lang(QStringLiteral("View Event Log")));
    eventLog->setObjectName(QStringLiteral("mmErrorConsole"));
    eventLog->setStatusTip(Localization::lang(QStringLiteral("Display all error messages")));
    QObject::connect(eventLog, &QAction::triggered, &frame, openEventLog);
    return bar;
}

} // namespace orvanta::gui::standin
