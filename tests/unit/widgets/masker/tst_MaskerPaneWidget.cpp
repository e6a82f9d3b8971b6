/*
 * Checks the pane that covers a window while a background task runs. One test sets the pane's text
 * and visibility by hand and watches how the text is cut as the host changes size. The other runs
 * tasks through the masker service and follows the pane as it appears, grows with the dialog,
 * hides when the task ends and is used again for the next task.
 */
#include "common/service/StateManager.h"
#include "common/task/BackgroundTask.h"
#include "common/task/DefaultTaskExecutor.h"
#include "widgets/masker/WidgetMasker.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <atomic>

using namespace orvanta;
using orvanta::widgets::masker::MaskerPaneWidget;
using orvanta::widgets::masker::WidgetMasker;

namespace {
// A state manager that drops the tasks it is given, so its list stays empty. It exists only so
// that the executor can be built.
class NoStateManager : public common::service::StateManager
{
public:
    common::binding::ObservableList<std::shared_ptr<common::task::ToolkitTask>> tasks;
    void addBackgroundTask(
        std::shared_ptr<common::task::BackgroundTaskBase>, std::shared_ptr<common::task::ToolkitTask>) override
    { }
    common::binding::ObservableList<std::shared_ptr<common::task::ToolkitTask>>& getBackgroundTasks() override
    {
        return tasks;
    }
};
} // namespace

class MaskerPaneWidgetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A text wider than the covered widget is cut to fit and kept whole as
    // the tooltip; once there is room it shows whole again.
    void longTextFitsTheMask()
    {
        QWidget host;
        host.resize(160, 120);
        auto* pane = new MaskerPaneWidget(&host);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QString text = QStringLiteral("Connecting to a-cluster-with-a-long-name...");
        pane->setMaskText(text);
        pane->setMaskVisible(true);
        auto* label = pane->findChild<QLabel*>(QStringLiteral("maskerText"));
        QVERIFY(label->text() != text);
        // The label's width may settle only after layout events are handled, so this check retries
        // while the event loop runs.
        QTRY_VERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        QCOMPARE(label->toolTip(), text);
        // maskText() keeps returning the full text while the label shows a shortened one.
        QCOMPARE(pane->maskText(), text);
        host.resize(800, 120);
        QTRY_COMPARE(label->text(), text);
        QVERIFY(label->toolTip().isEmpty());
    }

    void dialogGetsOneCoveringMaskThatIsReused()
    {
        NoStateManager state;
        // Locals are destroyed in reverse order, so the state outlives the executor, which in turn
        // outlives the service.
        common::task::DefaultTaskExecutor executor(state);
        common::masker::MaskerService service(executor);

        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* field = new QLineEdit(&dialog);
        layout->addWidget(field);
        dialog.resize(300, 200);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // The task spins until this flag is set, which keeps the mask up for as long as the checks
        // need. It is atomic because the test sets it while the task reads it on another thread.
        std::atomic<bool> release { false };
        auto task = common::task::BackgroundTask<int>::wrap([&] {
            while (!release) {
                QThread::msleep(2);
            }
            return 0;
        });
        WidgetMasker::executeWithMasker(service, field, "Retrieving brokers...", task);
        MaskerPaneWidget* pane = WidgetMasker::maskPaneOf(field);
        QVERIFY(pane->isVisible());
        // The mask was requested for the field but covers the whole dialog around it.
        QCOMPARE(pane->geometry(), dialog.rect());
        QCOMPARE(pane->maskText(), QStringLiteral("Retrieving brokers..."));
        // What lies under the field's centre is the mask (or a part of it).
        QWidget* hit = dialog.childAt(field->geometry().center());
        QVERIFY(hit == pane || pane->isAncestorOf(hit));
        dialog.resize(400, 300);
        QTRY_COMPARE(pane->geometry(), dialog.rect());
        release = true;
        // The pane hides only after the task has ended and the event loop has run, hence the
        // retry.
        QTRY_VERIFY(!pane->isVisible());

        WidgetMasker::executeWithMasker(
            service, field, "Again...", common::task::BackgroundTask<int>::wrap([] { return 1; }));
        // The same pane object must come back, and the dialog must hold just one, so repeated
        // tasks do not pile up panes.
        QCOMPARE(WidgetMasker::maskPaneOf(field), pane);
        QCOMPARE(dialog.findChildren<MaskerPaneWidget*>().size(), qsizetype(1));
        QTRY_VERIFY(!pane->isVisible());
        executor.shutdown();
    }
};

QTEST_MAIN(MaskerPaneWidgetTest)
#include "tst_MaskerPaneWidget.moc"
