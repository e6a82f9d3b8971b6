/*
 * Runs the dialog service against a main window that is really shown, through notifications,
 * alerts, questions, progress and password prompts, custom dialogs and file choosers. The calls
 * that wait do not return until their dialog ends, so a test must plan the answer first:
 * onNextDialog hooks the dialogShowing signal and acts on the dialog from a zero timer. Results
 * seen inside a dialog are copied into locals of the test and compared after the call. Where a
 * worker thread makes the call, the GUI thread has to run its events before the dialog or
 * notification can appear.
 */
#include "common/binding/ObservableList.h"
#include "common/binding/ObservableValue.h"
#include "common/event/VeEventBus.h"
#include "common/file/FileDialogConfiguration.h"
#include "common/service/VeDialogServiceEvent.h"
#include "common/task/ToolkitTask.h"
#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/keyboard/WindowKeyBindings.h"
#include "gui/shell/OrvantaDialogService.h"
#include "gui/util/BaseDialog.h"
#include "gui/util/FXDialog.h"
#include "unit/common/support/LogCapture.h"
#include "widgets/controls/Notifications.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QTextLayout>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <future>
#include <thread>

using namespace orvanta::gui;
using orvanta::common::service::VeDialogServiceEvent;
using orvanta::gui::util::FXDialog;

namespace {

// Acts on the next dialog the service shows, once its event loop runs.
void onNextDialog(shell::OrvantaDialogService& service, std::function<void(QDialog*)> act)
{
    // The slot needs the handle to disconnect itself, but connect returns it only after the lambda
    // is made. The shared pointer lets the lambda see the value assigned later, and keeps it alive
    // once this function has returned.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection
        = QObject::connect(&service, &shell::OrvantaDialogService::dialogShowing, [connection, act](QDialog* dialog) {
              // Disconnecting first limits the action to one dialog. If no dialog comes, the hook
              // stays in place and takes the next one shown, so a hook should be set just before
              // the call it answers.
              QObject::disconnect(*connection);
              // The signal comes while the dialog is being shown, too early to answer it, so the
              // timer puts the action off until events run. With the dialog as its context, the
              // timer's call is dropped if the dialog is destroyed first.
              QTimer::singleShot(0, dialog, [dialog, act] { act(dialog); });
          });
}

// Escape is the close key only while the bindings are unchanged; a test that puts another key for
// CLOSE has to press that key itself.
void pressCloseKey(QDialog* dialog)
{
    QTest::keyClick(dialog, Qt::Key_Escape);
}

// Compares the whole text and gives the first match, or null when there is none, so a caller that
// clicks the result at once must name a button the dialog has.
QAbstractButton* buttonWithText(QDialog* dialog, const QString& text)
{
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

} // namespace

class tst_OrvantaDialogService : public QObject
{
    Q_OBJECT

private:
    // Kept here as well as handed to the window, so that a test can change a key after the window
    // has been attached to it.
    std::shared_ptr<keyboard::KeyBindingRepository> m_keys;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<shell::OrvantaDialogService> m_service;

private Q_SLOTS:
    void init()
    {
        m_keys = std::make_shared<keyboard::KeyBindingRepository>(false);
        m_window = std::make_unique<QMainWindow>();
        keyboard::WindowKeyBindings::attach(m_window.get(), m_keys);
        m_window->resize(800, 600);
        m_window->show();
        // Qt Test does not run a test function whose init has failed, so the tests can use
        // m_service without checking it.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_service = std::make_unique<shell::OrvantaDialogService>(m_window.get());
    }

    void cleanup()
    {
        // The service was given the window as a plain pointer, so it has to go before the window
        // does.
        m_service.reset();
        m_window.reset();
    }

    void notificationsCollapseAtThePileLimit()
    {
        int eventLogOpened = 0;
        m_service->setEventLogOpener([&eventLogOpened] { ++eventLogOpened; });
        // A minute is far longer than the test takes, so no notification runs out and the counts
        // below depend on the pile limit alone.
        m_service->setNotificationDisplayTime(std::chrono::minutes(1));
        for (int i = 1; i <= 5; ++i) {
            m_service->notify(QStringLiteral("message %1").arg(i));
        }
        QCoreApplication::processEvents();
        orvanta::widgets::controls::Notifications* notifications = m_service->notifications();
        QCOMPARE(notifications->showing().size(), 5);
        QVERIFY(notifications->showing().first()->title().isEmpty());

        // A click on an ordinary notification does nothing.
        notifications->showing().first()->click();
        QCOMPARE(eventLogOpened, 0);

        m_service->notify(QStringLiteral("message 6"));
        QCoreApplication::processEvents();
        // Five notifications stand side by side; the sixth replaces them with a single collapsed
        // one that quotes only the newest message.
        QCOMPARE(notifications->showing().size(), 1);
        orvanta::widgets::controls::NotificationPopup* collapsed = notifications->showing().first();
        QCOMPARE(collapsed->title(), QStringLiteral("Last notification"));
        QCOMPARE(collapsed->text(), QStringLiteral("(Check the event log to see all notifications)\n\nmessage 6"));

        // Never more than the pile limit at once.
        for (int i = 7; i <= 20; ++i) {
            m_service->notify(QStringLiteral("message %1").arg(i));
            QCoreApplication::processEvents();
            QVERIFY(notifications->showing().size() <= shell::OrvantaDialogService::NOTIFICATION_PILE_LIMIT);
        }

        // Messages 7 to 20 go on filling the pile, so ordinary notifications may stand beside the
        // collapsed one. The test relies on the collapsed one being first.
        collapsed = notifications->showing().first();
        QCOMPARE(collapsed->title(), QStringLiteral("Last notification"));
        // The click on an ordinary notification left the counter at 0, so the 1 comes from this
        // click. The popup is read again afterwards, so it must not be deleted during its own
        // click.
        collapsed->click();
        QCOMPARE(eventLogOpened, 1);
        QVERIFY(!collapsed->isVisible());
    }

    void notificationsHideAfterTheirDisplayTime()
    {
        // Long enough that the look right after the notice cannot miss it.
        m_service->setNotificationDisplayTime(std::chrono::seconds(3));
        m_service->notify(QStringLiteral("short"));
        QCoreApplication::processEvents();
        QCOMPARE(m_service->notifications()->showing().size(), 1);
        // The minute is only an upper bound for a slow machine; the check polls and ends as soon
        // as the pile is empty.
        QTRY_COMPARE_WITH_TIMEOUT(m_service->notifications()->showing().size(), 0, 60000);
    }

    // A notification shows in the window the user works in: over a dialog
    // that is active, inside it; else in the main window.
    void notificationsShowWhereTheUserIs()
    {
        m_service->setNotificationDisplayTime(std::chrono::minutes(1));
        QDialog dialog(m_window.get());
        dialog.resize(500, 400);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // As the window system does when the user turns to the dialog.
        QApplication::setActiveWindow(&dialog);
        QCOMPARE(QApplication::activeWindow(), &dialog);
        m_service->notify(QStringLiteral("JKS saved."));
        QCoreApplication::processEvents();
        // The service's own pile belongs to the main window and must stay empty here, or the
        // message would show twice. The dialog gets a pile of its own, which is found by its type
        // among the dialog's children.
        QCOMPARE(m_service->notifications()->showing().size(), 0);
        auto* pile = dialog.findChild<orvanta::widgets::controls::Notifications*>();
        QVERIFY(pile);
        QCOMPARE(pile->showing().size(), 1);
        auto* shown = pile->showing().first();
        QCOMPARE(shown->text(), QStringLiteral("JKS saved."));
        QVERIFY(shown->isVisible());
        // geometry() is relative to the popup's parent, so comparing it with the dialog's
        // rectangle relies on that parent having the same origin as the dialog.
        QVERIFY(dialog.rect().contains(shown->geometry()));

        // The dialog has to be hidden and the main window made active before the next message, as
        // the active window decides where it shows.
        dialog.hide();
        QApplication::setActiveWindow(m_window.get());
        m_service->notify(QStringLiteral("in the window"));
        QCoreApplication::processEvents();
        QCOMPARE(m_service->notifications()->showing().size(), 1);
        QVERIFY(m_window->rect().contains(m_service->notifications()->showing().first()->geometry()));
    }

    // A line without blanks, such as a file's path, shows whole on one line
    // while the window has room for it.
    void aPathInANotificationIsNotBroken()
    {
        // Wider than the 800 pixels from init, to give the path the room it needs to stay on one
        // line.
        m_window->resize(1200, 600);
        m_service->setNotificationDisplayTime(std::chrono::minutes(1));
        const QString path = QStringLiteral("/home/someone/.local/share/orvanta/config/clusters.yml");
        m_service->notify(QStringLiteral("The passwords are kept, readable only by you, in\n") + path
            + QStringLiteral("\nThe first save after that moves them there."));
        QCoreApplication::processEvents();
        QCOMPARE(m_service->notifications()->showing().size(), 1);
        auto* popup = m_service->notifications()->showing().first();
        auto* label = popup->findChild<QLabel*>(QStringLiteral("notificationText"));
        QVERIFY(label);
        // Laid out in the label's room as its text is, the path takes one line.
        QTextLayout layout(path, label->font());
        QTextOption wrapping;
        wrapping.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(wrapping);
        layout.beginLayout();
        // createLine followed by setLineWidth takes as much of the text as fits the width. Only
        // when the line's length equals the whole path is nothing left over for a second line. On
        // failure the message gives the width that was available.
        QTextLine line = layout.createLine();
        line.setLineWidth(label->contentsRect().width());
        layout.endLayout();
        QVERIFY2(line.textLength() == path.size(), qPrintable(QString::number(label->contentsRect().width())));
        QVERIFY(m_window->rect().contains(popup->geometry()));
    }

    void notifyFromAWorkerLogsFirstAndShowsOnTheGuiThread()
    {
        orvanta::tests::LogCapture logs;
        std::thread worker([this] { m_service->notify(QStringLiteral("from a worker")); });
        worker.join();
        // The worker has ended and the GUI thread has not yet run its events: the log line is
        // already there, while the popup is still waiting. Running the events before these two
        // checks would hide that order.
        QCOMPARE(logs.count("info from a worker"), 1);
        QCOMPARE(m_service->notifications()->showing().size(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(m_service->notifications()->showing().size(), 1);
        QCOMPARE(m_service->notifications()->showing().first()->text(), QStringLiteral("from a worker"));
    }

    void confirmations()
    {
        // The cast holds for the alerts and questions of the service, which are FXDialogs. The
        // password prompt and the file chooser are other kinds of dialog, so their tests reach the
        // widgets by other means.
        onNextDialog(
            *m_service, [](QDialog* dialog) { static_cast<FXDialog*>(dialog)->button(QMessageBox::Ok)->click(); });
        QVERIFY(m_service->showConfirmationDialogAndWait(QStringLiteral("t"), QStringLiteral("m")));

        // Leaving the question without pressing a button counts as a refusal, whether by the close
        // key or, as in the next case, by closing the window.
        onNextDialog(*m_service, pressCloseKey);
        QVERIFY(!m_service->showConfirmationDialogAndWait(QStringLiteral("t"), QStringLiteral("m")));

        onNextDialog(*m_service, [](QDialog* dialog) { dialog->close(); });
        QVERIFY(!m_service->showConfirmationDialogAndWait(QStringLiteral("t"), QStringLiteral("m")));

        // With texts of its own, the question's buttons are found by those texts: the first text
        // given confirms, the second refuses.
        onNextDialog(*m_service, [](QDialog* dialog) { buttonWithText(dialog, QStringLiteral("Delete"))->click(); });
        QVERIFY(m_service->showConfirmationDialogAndWait(
            QStringLiteral("t"), QStringLiteral("m"), QStringLiteral("Delete"), QStringLiteral("Keep")));
        onNextDialog(*m_service, [](QDialog* dialog) { buttonWithText(dialog, QStringLiteral("Keep"))->click(); });
        QVERIFY(!m_service->showConfirmationDialogAndWait(
            QStringLiteral("t"), QStringLiteral("m"), QStringLiteral("Delete"), QStringLiteral("Keep")));
    }

    // Enter in a question with its own buttons (every delete asks one) takes the
    // refusing answer: the refusing button is the default and has the focus.
    void enterRefusesAQuestionWithItsOwnButtons()
    {
        QString defaultButton;
        onNextDialog(*m_service, [&defaultButton](QDialog* dialog) {
            auto* box = static_cast<FXDialog*>(dialog);
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            // The key goes to the widget with the focus, as a real key press would. If nothing
            // inside the dialog has the focus, the dialog itself gets the key and its default
            // button has to answer.
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused && dialog->isAncestorOf(focused) ? focused : dialog, Qt::Key_Return);
        });
        QVERIFY(!m_service->showConfirmationDialogAndWait(
            QStringLiteral("t"), QStringLiteral("m"), QStringLiteral("Delete"), QStringLiteral("Cancel")));
        QCOMPARE(defaultButton, QStringLiteral("Cancel"));
    }

    void alertsBelongToTheMainWindowAndCloseOnTheCloseKey()
    {
        QWidget* owner = nullptr;
        QString title;
        // Owner and title are read while the dialog is open, since it need not exist any more once
        // the waiting call returns.
        onNextDialog(*m_service, [&owner, &title](QDialog* dialog) {
            owner = dialog->parentWidget();
            title = dialog->windowTitle();
            pressCloseKey(dialog);
        });
        m_service->showErrorDialogAndWait(QStringLiteral("broken"));
        QCOMPARE(owner, m_window.get());
        QCOMPARE(title, QStringLiteral("Error Occurred"));

        // A changed close key of the owning window closes; Escape then does not.
        m_keys->put(keyboard::KeyBinding::CLOSE, QStringLiteral("ctrl+K"));
        bool stillOpenAfterEscape = false;
        onNextDialog(*m_service, [&stillOpenAfterEscape](QDialog* dialog) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            // This has to be noted between the two key presses, because Ctrl+K ends the dialog and
            // its visibility would then say nothing about Escape.
            stillOpenAfterEscape = dialog->isVisible();
            QTest::keyClick(dialog, Qt::Key_K, Qt::ControlModifier);
        });
        const auto chosen = m_service->showCustomButtonDialogAndWait(shell::OrvantaDialogService::DialogKind::WARNING,
            QStringLiteral("t"), QStringLiteral("m"), QStringList { "One", "Two" });
        QVERIFY(stillOpenAfterEscape);
        // Closing by key chooses no button, so the result is empty and not the text of a button.
        // The next case shows the other outcome, the text of the button pressed.
        QVERIFY(!chosen);

        onNextDialog(*m_service, [](QDialog* dialog) { buttonWithText(dialog, QStringLiteral("Two"))->click(); });
        QCOMPARE(m_service->showCustomButtonDialogAndWait(shell::OrvantaDialogService::DialogKind::INFORMATION,
                     QStringLiteral("t"), QStringLiteral("m"), QStringList { "One", "Two" }),
            QStringLiteral("Two"));
    }

    void errorContentIsLimited_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shown");
        // The limit counts the dots: of 600 characters 497 are kept and three dots follow, which
        // makes 500. Content of exactly 500 fits as it is.
        QTest::newRow("longer") << 600 << 500;
        QTest::newRow("exactly the limit") << 500 << 500;
        QTest::newRow("missing") << 0 << 0;
    }

    void errorContentIsLimited()
    {
        QFETCH(int, length);
        QFETCH(int, shown);
        // A length of 0 stands for missing content and gives a null string, for which the alert
        // must show no informative text.
        const QString content = length > 0 ? QString(length, QLatin1Char('x')) : QString();
        QString informative;
        QString name;
        QString header;
        onNextDialog(*m_service, [&](QDialog* dialog) {
            auto* alert = static_cast<FXDialog*>(dialog);
            informative = alert->informativeText();
            name = alert->objectName();
            header = alert->text();
            alert->button(QMessageBox::Ok)->click();
        });
        m_service->showErrorDialogAndWait(
            QStringLiteral("Could not do it"), content, std::make_exception_ptr(std::runtime_error("cause")));
        QCOMPARE(name, QStringLiteral("errorDialogPane"));
        QCOMPARE(header, QStringLiteral("Could not do it"));
        QCOMPARE(informative.size(), shown);
        if (length > 500) {
            QVERIFY(informative.endsWith(QStringLiteral("...")));
            QCOMPARE(informative.left(497), content.left(497));
        }
    }

    // The alerts that do not wait return at once, from the GUI thread or a
    // worker, with the same dialog open; it goes when closed.
    void alertsWithoutWaitingReturnAtOnce_data()
    {
        QTest::addColumn<bool>("fromWorker");
        QTest::newRow("GUI thread") << false;
        QTest::newRow("worker") << true;
    }

    void alertsWithoutWaitingReturnAtOnce()
    {
        QFETCH(bool, fromWorker);
        // A QPointer turns null when its dialog is destroyed, which is how the end of the test
        // sees that a closed alert is also deleted.
        QPointer<QDialog> shown;
        const auto connection = QObject::connect(m_service.get(), &shell::OrvantaDialogService::dialogShowing,
            [&shown](QDialog* dialog) { shown = dialog; });
        const auto error = std::make_exception_ptr(std::runtime_error("cause"));
        if (fromWorker) {
            // The GUI thread stands still in join, so a call that waited for the dialog's answer
            // would never return. Getting past this line is the proof that it does not wait.
            std::thread([this, error] {
                m_service->showErrorDialog(QStringLiteral("Could not do it"), QStringLiteral("content"), error);
            }).join();
        } else {
            m_service->showErrorDialog(QStringLiteral("Could not do it"), QStringLiteral("content"), error);
        }
        // In the worker's case the alert appears only once the GUI thread runs its events, which
        // this polling does.
        QTRY_VERIFY(shown && shown->isVisible());
        // The slot refers to a local variable, while the service lives on until cleanup, so the
        // connection is cut as soon as it has served.
        QObject::disconnect(connection);
        auto* alert = static_cast<FXDialog*>(shown.data());
        QCOMPARE(alert->objectName(), QStringLiteral("errorDialogPane"));
        QCOMPARE(alert->text(), QStringLiteral("Could not do it"));
        QCOMPARE(alert->informativeText(), QStringLiteral("content"));
        QCOMPARE(alert->parentWidget(), m_window.get());
        QVERIFY(alert->isModal());
        alert->button(QMessageBox::Ok)->click();
        // The deletion may come after the click has returned, so the test keeps running events
        // until the pointer is null.
        QTRY_VERIFY(shown.isNull());
    }

    void waitForTasks()
    {
        orvanta::common::binding::ObservableList<std::shared_ptr<orvanta::common::task::ToolkitTask>> tasks;
        orvanta::common::binding::ObservableValue<bool> running(true);

        // The tasks end while the dialog is open: it closes itself with Yes.
        onNextDialog(*m_service, [&running](QDialog*) { running.set(false); });
        QVERIFY(m_service->showBackgroundProgressDialogAndWait(
            QStringLiteral("Please wait..."), QStringLiteral("Waiting"), tasks, running));

        // They ended just before it opened: it still closes itself.
        QVERIFY(m_service->showBackgroundProgressDialogAndWait(
            QStringLiteral("Please wait..."), QStringLiteral("Waiting"), tasks, running));

        // Set back to true so that the dialog stays open until a button is pressed. The task is
        // never started here; only its title matters, as the text of its row.
        running.set(true);
        auto task = std::make_shared<orvanta::common::task::ToolkitTask>([] { return std::any(); });
        task->titleProperty().set(QStringLiteral("Retrieving brokers..."));
        tasks.append(task);
        QStringList listed;
        onNextDialog(*m_service, [&listed](QDialog* dialog) {
            auto* view = dialog->findChild<QListWidget*>(QStringLiteral("taskProgressView"));
            for (int row = 0; row < view->count(); ++row) {
                // The texts are copied before Cancel is clicked, because the view belongs to the
                // dialog and may go with it.
                listed << view->item(row)->text();
            }
            static_cast<FXDialog*>(dialog)->button(QMessageBox::Cancel)->click();
        });
        QVERIFY(!m_service->showBackgroundProgressDialogAndWait(
            QStringLiteral("Please wait..."), QStringLiteral("Waiting"), tasks, running));
        QCOMPARE(listed, QStringList { "Retrieving brokers..." });
        // The value is still true, so Yes is the user's own decision to go on without waiting. It
        // gives the same result as tasks that have ended, where Cancel gave false.
        onNextDialog(
            *m_service, [](QDialog* dialog) { static_cast<FXDialog*>(dialog)->button(QMessageBox::Yes)->click(); });
        QVERIFY(m_service->showBackgroundProgressDialogAndWait(
            QStringLiteral("Please wait..."), QStringLiteral("Waiting"), tasks, running));
    }

    void passwordPrompt()
    {
        // Starts as the main window, so that the null found later can only come from the dialog:
        // the password prompt has no parent, unlike the alerts.
        QWidget* owner = m_window.get();
        onNextDialog(*m_service, [&owner](QDialog* dialog) {
            owner = dialog->parentWidget();
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        const std::optional<QString> empty = m_service->showPasswordDialogAndWait(
            QStringLiteral("Proxy"), QStringLiteral("Password needed"), QStringLiteral("Password:"));
        QCOMPARE(owner, static_cast<QWidget*>(nullptr));
        // Ok on an empty field is an answer, an empty password, and differs from the missing value
        // that a rejected prompt gives at the end of this test.
        QVERIFY(empty);
        QCOMPARE(*empty, QString());

        // The text is set directly and the dialog accepted without its button, so the password
        // must be taken from the field whichever way the dialog is accepted.
        onNextDialog(*m_service, [](QDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("passwordField"))->setText(QStringLiteral("secret"));
            dialog->accept();
        });
        QCOMPARE(m_service->showPasswordDialogAndWait(QStringLiteral("t"), QStringLiteral("h"), QStringLiteral("l")),
            QStringLiteral("secret"));

        onNextDialog(*m_service, [](QDialog* dialog) { dialog->reject(); });
        QVERIFY(!m_service->showPasswordDialogAndWait(QStringLiteral("t"), QStringLiteral("h"), QStringLiteral("l")));
    }

    void aWorkerWaitsForTheAnswer()
    {
        onNextDialog(
            *m_service, [](QDialog* dialog) { static_cast<FXDialog*>(dialog)->button(QMessageBox::Ok)->click(); });
        auto answer = std::async(std::launch::async,
            [this] { return m_service->showConfirmationDialogAndWait(QStringLiteral("t"), QStringLiteral("m")); });
        // The GUI thread must not block on the future: the worker waits for a dialog that only the
        // GUI thread can show and answer. Polling with a zero wait lets events run in between, and
        // get() is called once the answer is there.
        QTRY_VERIFY(answer.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready);
        QVERIFY(answer.get());
    }

    void dialogRequestsFromWorkersDoNotWait()
    {
        // The worker below posts to the event bus and never touches the service, so the service
        // has to be registered to hear of the request.
        m_service->registerOnEventBus();
        QList<FXDialog::AlertType> shown;
        QWidget* owner = nullptr;
        // The connection stays for the whole test, unlike onNextDialog, so a second dialog for the
        // same event could show up in the list too.
        QObject::connect(m_service.get(), &shell::OrvantaDialogService::dialogShowing, m_service.get(),
            [&shown, &owner](QDialog* dialog) {
                shown.append(static_cast<FXDialog*>(dialog)->alertType());
                owner = dialog->parentWidget();
                QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
            });
        std::thread worker([] {
            orvanta::common::event::VeEventBus::post(
                VeDialogServiceEvent(VeDialogServiceEvent::EventType::WARN, QStringLiteral("t"), QStringLiteral("m")));
        });
        worker.join();
        // The worker is done and still no dialog has been shown, so the post did not wait for one.
        // The dialog comes when the next check runs the events.
        QVERIFY(shown.isEmpty());
        QTRY_COMPARE(shown, QList<FXDialog::AlertType> { FXDialog::AlertType::WARNING });
        QCOMPARE(owner, m_window.get());
    }

    void customDialogsKeepAnOwnerTheyHave()
    {
        // Declared before the dialog it owns, so that it is destroyed after it. The other way
        // round, the parent would try to delete a child that lives on the stack.
        QWidget otherOwner;
        util::BaseDialog owned(&otherOwner);
        util::BaseDialog orphan;
        // Neither call waits, so both dialogs are open together. Only the one without a parent is
        // given the main window as its owner.
        m_service->showCustomDialog(owned);
        m_service->showCustomDialog(orphan);
        QCOMPARE(owned.parentWidget(), &otherOwner);
        QCOMPARE(orphan.parentWidget(), m_window.get());
        owned.close();
        orphan.close();

        util::BaseDialog waited;
        // The timer is set first because the call below waits. 7 is neither Accepted (1) nor
        // Rejected (0), so it shows that the dialog's own result code is passed through unchanged.
        QTimer::singleShot(0, &waited, [&waited] { waited.done(7); });
        QCOMPARE(m_service->showCustomDialogAndWait(waited), 7);
    }

    void theInspectorOpensOnlyInDeveloperMode()
    {
        QList<QDialog*> inspected;
        m_service->setDeveloperInspector([&inspected](QDialog* dialog) { inspected.append(dialog); });
        util::BaseDialog dialog;
        m_service->setDeveloperMode(false);
        m_service->show(dialog);
        // This wait has to be longer than the delay before the inspector opens, or the empty list
        // would prove nothing. If that delay grows, this time must grow with it.
        QTest::qWait(1200);
        QVERIFY(inspected.isEmpty());
        dialog.close();

        m_service->setDeveloperMode(true);
        m_service->show(dialog);
        // The inspector must not open together with the dialog, so this shorter wait has to end
        // before its delay does. The polling after it then allows up to three more seconds.
        QTest::qWait(300);
        QVERIFY(inspected.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(inspected, QList<QDialog*> { &dialog }, 3000);
        dialog.close();
    }

    // Each filter reads as its description, once, whether or not the
    // description names the patterns; the filter picked is still recorded.
    void theChoosersFiltersReadAsTheirDescriptions()
    {
        using orvanta::common::file::FileFilterConverter;
        using orvanta::common::file::StandardFileType;
        const auto xml = FileFilterConverter::toExtensionFilter(StandardFileType::XML);
        const auto keys = FileFilterConverter::toExtensionFilter(StandardFileType::CRYPTO_KEY);
        const auto any = FileFilterConverter::ANY_FILE();
        auto configuration = orvanta::common::file::FileDialogConfiguration::Builder()
                                 .addExtensionFilter(keys)
                                 .addExtensionFilter(xml)
                                 .addExtensionFilter(any)
                                 .build();
        QStringList shown;
        onNextDialog(*m_service, [&shown, xml](QDialog* dialog) {
            auto* chooser = static_cast<QFileDialog*>(dialog);
            auto* types = chooser->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            // Without the combo box the list stays empty, and the comparison after the call fails
            // instead of a null pointer being used.
            for (int i = 0; types && i < types->count(); ++i)
                shown << types->itemText(i);
            chooser->selectNameFilter(xml.toNameFilter());
            chooser->reject();
        });
        QVERIFY(!m_service->showFileSaveDialog(configuration));
        // The filters keep the order in which they were added, and the one for any file shows no
        // pattern at all.
        QCOMPARE(shown,
            (QStringList { QStringLiteral("Crypto key file (*.jks, *.pem, *.p12, *.pks, *.cer, *.crt)"),
                QStringLiteral("XML file (*.xml)"), QStringLiteral("Any file") }));
        // XML was added second, so a default to the first filter could not pass here. The choice
        // is recorded although the chooser was rejected and no file came back.
        QCOMPARE(configuration.getSelectedExtensionFilter(), xml);
    }

    void aCancelledChooserStillRecordsTheFilter()
    {
        using orvanta::common::file::ExtensionFilter;
        const ExtensionFilter json { QStringLiteral("JSON file"), { QStringLiteral("*.json") } };
        const ExtensionFilter xml { QStringLiteral("XML file"), { QStringLiteral("*.xml") } };
        auto configuration = orvanta::common::file::FileDialogConfiguration::Builder()
                                 .addExtensionFilter(json)
                                 .addExtensionFilter(xml)
                                 .build();
        onNextDialog(*m_service, [xml](QDialog* dialog) {
            auto* chooser = static_cast<QFileDialog*>(dialog);
            chooser->selectNameFilter(xml.toNameFilter());
            chooser->reject();
        });
        // The open chooser has to keep the same rule as the save chooser: the call gives no file,
        // yet it leaves the filter picked in the caller's configuration. JSON comes first, so
        // finding XML there shows that the pick was recorded.
        QVERIFY(!m_service->showFileOpenDialog(configuration));
        QCOMPARE(configuration.getSelectedExtensionFilter(), xml);
    }
};

QTEST_MAIN(tst_OrvantaDialogService)
#include "tst_OrvantaDialogService.moc"
