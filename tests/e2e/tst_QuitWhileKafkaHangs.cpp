// Quitting while a Kafka call hangs: a loopback socket accepts connections
// and never answers, a background task waits on it, the user quits and
// confirms "Please wait..."; the shut-down ends within bounds.

#include "common/task/BackgroundTask.h"
#include "common/task/DefaultTaskExecutor.h"
#include "e2e/support/AppHarness.h"
#include "gui/shell/MainToolBar.h"
#include "gui/shell/TaskIndicator.h"
#include "logic/injector/ServiceInjector.h"
#include "logic/kafka/KafkaWrapperService.h"
#include "logic/state/OrvantaStateManager.h"
#include "preferences/OrvantaPreferences.h"

#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QTest>
#include <atomic>

using namespace orvanta;
using orvanta::tests::e2e::AppHarness;

// One slot holds the whole scenario, because each step needs the state the last one left: a call
// that hangs, a close that is cancelled, then a close that is confirmed. The task goes through the
// application's own executor and Kafka service, so the tool bar, the question and the shut-down
// see it as they would see any user-visible work.
class TestQuitWhileKafkaHangs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void quitIsBoundedWhileACallHangs()
    {
        // Accepts and keeps every connection, answering nothing.
        QTcpServer silent;
        // Port 0 lets the system choose a free port; serverPort() below tells which one it was.
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        // The sockets stay owned by the server; the list tells the test that a client has really
        // connected.
        QList<QTcpSocket*> held;
        connect(&silent, &QTcpServer::newConnection, this, [&] {
            // One newConnection signal may stand for several waiting connections, so the queue is
            // drained until it returns null.
            while (QTcpSocket* socket = silent.nextPendingConnection()) {
                held << socket;
            }
        });

        const QByteArray bootstrap = "127.0.0.1:" + QByteArray::number(silent.serverPort());
        AppHarness::Options options;
        options.clustersFile
            = "{ \"version\" : \"1.0\", \"clusters\" : [ { \"id\" : \"silent-1\", \"clusterProperties\" : "
              "{ \"name\" : \"silent\", \"bootstrapServers\" : \""
            + bootstrap + "\" } } ] }";
        // Long client timeouts: the call hangs for the whole test.
        options.configure = [](preferences::OrvantaPreferences& store) {
            // Both timeouts are far longer than the test, so a quick stop cannot be explained by
            // the client giving up on its own.
            store.putInt(preferences::OrvantaPreferences::KAFKA_REQUEST_TIMEOUT, 300000);
            store.putInt(preferences::OrvantaPreferences::KAFKA_API_TIMEOUT, 300000);
        };
        QVERIFY(m_app.start(options));
        auto& injector = AppHarness::services();
        auto& store = injector.getStateManager();
        QVERIFY(AppHarness::waitFor([&store] { return store.getAllClusterConfigs().size() == 1; }));
        const auto cluster = store.getAllClusterConfigs().at(0);

        // Set by the task right before the call and polled by the test; atomic because the two
        // need not run on one thread.
        std::atomic_bool callStarted { false };
        auto* facade = &injector.getKafkaWrapperService();
        auto task = common::task::BackgroundTask<bool>::wrap([facade, cluster, &callStarted] {
            callStarted = true;
            return facade->testConnection(cluster).isSuccess();
        });
        task->showToUser().set(true);
        injector.getTaskExecutor().execute(task);
        // This shows that the task was entered and is reported as running, not yet that the client
        // has reached the server, hence the next wait.
        QVERIFY(AppHarness::waitFor([&] { return callStarted.load() && store.getAnyTaskRunning().get(); }));
        QVERIFY(AppHarness::waitFor([&held] { return !held.isEmpty(); }, std::chrono::seconds(20)));

        auto* indicator = AppHarness::find<gui::shell::MainToolBar>(QStringLiteral("mainToolBar"))->taskIndicator();
        QVERIFY(AppHarness::waitFor([indicator] { return indicator->isIndeterminate(); }));
        QCOMPARE(indicator->toolTip(), QStringLiteral("Background Tasks are running"));

        // Cancel first: the program keeps running.
        m_app.answerNextDialog(QStringLiteral("Cancel"));
        // The answer is arranged before close(), since the checks that follow do not wait and so
        // rely on the question being answered by the time close() returns.
        m_app.mainWindow()->close();
        QVERIFY(m_app.mainWindow()->isVisible());
        QVERIFY(!m_app.quitRequested());
        // The list holds the dialogs' texts, not the buttons pressed; value(0) gives an empty
        // string instead of asserting when no dialog came.
        QCOMPARE(
            m_app.answeredDialogs().value(0), QStringLiteral("Waiting for background tasks to finish. Quit anyway?"));

        // The cancelled close leaves nothing behind that would count as consent, so a new answer
        // is needed.
        m_app.answerNextDialog(QStringLiteral("Yes"));
        m_app.mainWindow()->close();
        QVERIFY(AppHarness::waitFor([this] { return m_app.quitRequested(); }));
        // Without this check a call that had ended early would make the time limit below
        // meaningless.
        QVERIFY(store.getAnyTaskRunning().get()); // the call still hangs
        const auto took = m_app.stop();
        QVERIFY2(took < std::chrono::seconds(15), qPrintable(QString::number(took.count())));
        QVERIFY(!m_app.mainWindow()->isVisible());
    }

private:
    AppHarness m_app;
};

QTEST_MAIN(TestQuitWhileKafkaHangs)
#include "tst_QuitWhileKafkaHangs.moc"
