#include "common/masker/MaskerService.h"
#include "common/service/StateManager.h"
#include "common/task/BackgroundTask.h"
#include "common/task/DefaultTaskExecutor.h"
#include "unit/common/support/UiThreadBarrier.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtTest/QTest>
#include <atomic>

using namespace orvanta::common;
using namespace std::chrono_literals;

namespace {

class NoStateManager : public service::StateManager
{
public:
    binding::ObservableList<std::shared_ptr<task::ToolkitTask>> tasks;
    void addBackgroundTask(std::shared_ptr<task::BackgroundTaskBase>, std::shared_ptr<task::ToolkitTask>) override { }
    binding::ObservableList<std::shared_ptr<task::ToolkitTask>>& getBackgroundTasks() override { return tasks; }
};

class FakePane : public masker::MaskPane
{
public:
    bool visible = false;
    QString text;
    QList<QThread*> threads;
    void setMaskVisible(bool v) override
    {
        visible = v;
        threads << QThread::currentThread();
    }
    bool isMaskVisible() const override { return visible; }
    void setMaskText(const QString& t) override
    {
        text = t;
        threads << QThread::currentThread();
    }
    QString maskText() const override { return text; }
};

// A task that ends when released, with success or failure.
class GateTask : public task::BackgroundTask<int>
{
public:
    std::atomic<bool> release { false };
    std::atomic<bool> fail { false };
    int call() override
    {
        while (!release) {
            if (concurrent::VeThreadUtils::isInterrupted()) {
                throw concurrent::InterruptedException();
            }
            QThread::msleep(2);
        }
        if (fail) {
            throw std::runtime_error("task failed");
        }
        return 1;
    }
};

} // namespace

class MaskerServiceTest : public QObject
{
    Q_OBJECT

private:
    NoStateManager m_state;
    task::DefaultTaskExecutor m_executor { m_state };
    masker::MaskerService m_service { m_executor };

private Q_SLOTS:
    void maskShowsOldestRunningTextAndStaysUntilLastEnds_data()
    {
        QTest::addColumn<bool>("firstEndsFirst");
        QTest::newRow("first ends first") << true;
        QTest::newRow("second ends first") << false;
    }

    void maskShowsOldestRunningTextAndStaysUntilLastEnds()
    {
        QFETCH(bool, firstEndsFirst);
        FakePane pane;
        auto a = std::make_shared<GateTask>();
        auto b = std::make_shared<GateTask>();
        m_service.executeWithMaskerPane(&pane, "A", a);
        m_service.executeWithMaskerPane(&pane, "B", b);
        QVERIFY(pane.visible);
        QCOMPARE(pane.text, QStringLiteral("A"));
        (firstEndsFirst ? a : b)->release = true;
        QTRY_COMPARE(m_service.popupsOf(&pane).size(), qsizetype(1));
        QVERIFY(orvanta::tests::uiThreadCaughtUp());
        QVERIFY(pane.visible);
        QCOMPARE(pane.text, firstEndsFirst ? QStringLiteral("B") : QStringLiteral("A"));
        (firstEndsFirst ? b : a)->release = true;
        QTRY_VERIFY(!pane.visible);
        for (QThread* thread : pane.threads) {
            QCOMPARE(thread, QThread::currentThread());
        }
    }

    void failedAndCancelledTasksRemoveTheMask()
    {
        FakePane pane;
        auto failing = std::make_shared<GateTask>();
        bool failureSeen = false;
        failing->onFailure([&](std::exception_ptr) { failureSeen = true; });
        failing->fail = true;
        failing->release = true;
        m_service.executeWithMaskerPane(&pane, "Failing...", failing);
        QTRY_VERIFY(!pane.visible);
        QVERIFY(failureSeen);

        auto cancelled = std::make_shared<GateTask>();
        m_service.executeWithMaskerPane(&pane, "Cancelled...", cancelled);
        QVERIFY(pane.visible);
        cancelled->cancel();
        QTRY_VERIFY(!pane.visible);
        QVERIFY(m_service.popupsOf(&pane).isEmpty());
    }

    void minimumDisplayTimeKeepsMaskUp()
    {
        FakePane pane;
        QElapsedTimer timer;
        timer.start();
        m_service.executeWithMasterMinDisplayTime(&pane, "Quick", task::BackgroundTask<int>::wrap([] {
            QThread::msleep(100);
            return 0;
        }),
            5000ms);
        // A mask without a minimum goes with its task, while the other one
        // still has seconds to show.
        FakePane plain;
        m_service.executeWithMaskerPane(&plain, "Quick", task::BackgroundTask<int>::wrap([] { return 0; }));
        QTRY_VERIFY_WITH_TIMEOUT(!plain.visible, 30000);
        QVERIFY(pane.visible);
        QTRY_VERIFY_WITH_TIMEOUT(!pane.visible, 30000);
        QVERIFY(timer.elapsed() >= 4980);
    }

    void destroyedPaneIsNotTouched()
    {
        // The pane counts its changes somewhere that outlives it.
        struct CountingPane : FakePane
        {
            std::shared_ptr<std::atomic<int>> changes = std::make_shared<std::atomic<int>>(0);
            void setMaskVisible(bool v) override
            {
                ++*changes;
                FakePane::setMaskVisible(v);
            }
            void setMaskText(const QString& t) override
            {
                ++*changes;
                FakePane::setMaskText(t);
            }
        };
        auto pane = std::make_unique<CountingPane>();
        const masker::MaskPane* address = pane.get();
        const auto changes = pane->changes;
        auto task = std::make_shared<GateTask>();
        m_service.executeWithMaskerPane(pane.get(), "Dialog", task);
        const int shown = *changes;
        QVERIFY(shown > 0);
        pane.reset();
        task->release = true;
        // The task ends and its entry goes; the job posted for the pane then
        // runs (before the marker posted after it) and leaves it alone.
        QTRY_VERIFY_WITH_TIMEOUT(m_service.popupsOf(address).isEmpty(), 5000);
        QVERIFY(orvanta::tests::uiThreadCaughtUp());
        QCOMPARE(int(*changes), shown);
    }
};

QTEST_GUILESS_MAIN(MaskerServiceTest)
#include "tst_MaskerService.moc"
