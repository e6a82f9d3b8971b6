/*
 * Runs the update check end to end: a loopback server plays the update service, a fixture holds
 * the settings and records dialogs, and the code under test works on the event loop. Checks start
 * in three ways: through the manual action, through a worker's automatic check, or through a
 * scheduler that launches one after a delay. Results arrive asynchronously, so a test waits with a
 * QTRY macro first and compares the recordings afterwards. A new fixture is built for each data
 * row, and its settings have to be in place before the check starts.
 */
#include "gui/help/SearchForUpdateAction.h"
#include "gui/help/UpdateCheckScheduler.h"
#include "gui/help/VersionWorker.h"
#include "unit/common/support/TlsTestServer.h"
#include "unit/gui/help/HelpFixture.h"

#include <QtTest/QTest>

using namespace orvanta::gui;
using orvanta::tests::httpAnswer;
using orvanta::tests::TlsTestServer;
using test::UpdateDialogService;
using Choice = UpdateDialogService::Choice;

namespace {

// Puts the version into the JSON text as it stands, without escaping, so it must not contain
// quotes or backslashes. For example "1.0" becomes {"name":"Orvanta","version":"1.0"} in an answer
// with status 200.
QByteArray versionAnswer(const QString& version)
{
    return httpAnswer(200, QStringLiteral(R"({"name":"Orvanta","version":"%1"})").arg(version).toUtf8());
}

// The port is known only once the server object exists, which is why tests create the server
// before the fixture that gets this address.
QString latestUrl(const TlsTestServer& server)
{
    return QStringLiteral("http://127.0.0.1:%1/latest").arg(server.port());
}

quint16 closedPort()
{
    // The port number is read before the local server is destroyed on return, so the caller gets a
    // number that was in use a moment ago and normally has no listener any more. The handler is
    // there to satisfy the constructor; no request is sent to it.
    TlsTestServer server({}, [](const QByteArray&) { return QByteArray(); });
    return server.port();
}

} // namespace

class UpdateCheckTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The manual check against a loopback update server: every answer gets a reply.
    void manualCheckAnswers_data()
    {
        // An empty offer or notification means that none is expected. The error needs just a flag,
        // because its text is the same in each failing row.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("offer");
        QTest::addColumn<QString>("notification");
        QTest::addColumn<bool>("error");
        // A recorded offer is one string with the dialog's two version lines joined by a bar.
        QTest::newRow("newer") << versionAnswer("1.0") << "Installed version: 0.0.8|Latest version: 1.0"
                               << "" << false;
        QTest::newRow("same") << versionAnswer("0.0.8") << ""
                              << "Orvanta 0.0.8 is already up-to-date." << false;
        QTest::newRow("same numbers, suffix") << versionAnswer("0.0.8-beta") << ""
                                              << "Orvanta 0.0.8 is already up-to-date." << false;
        // The message names the installed version, not the one the server sent: the answer is
        // 0.0.7 and the text still says 0.0.8.
        QTest::newRow("older") << versionAnswer("0.0.7") << ""
                               << "Orvanta 0.0.8 is already up-to-date." << false;
        // The JSON is well formed here, so a version without numbers counts as nothing newer
        // rather than as a failed check.
        QTest::newRow("unreadable version") << versionAnswer("soon") << ""
                                            << "Orvanta 0.0.8 is already up-to-date." << false;
        // A truncated document, a status of 500 and an empty body all end in the same connection
        // message.
        QTest::newRow("broken json") << httpAnswer(200, "{\"version\":") << ""
                                     << "" << true;
        QTest::newRow("server error") << httpAnswer(500, "down") << ""
                                      << "" << true;
        QTest::newRow("empty body") << httpAnswer(200, "") << ""
                                    << "" << true;
    }
    void manualCheckAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, offer);
        QFETCH(QString, notification);
        QFETCH(bool, error);
        TlsTestServer server({}, [answer](const QByteArray&) { return answer; });
        test::HelpFixture fixture({ { "latestReleaseVersionUrl", latestUrl(server) } });
        help::SearchForUpdateAction action(help::HelpServices::from(fixture.helpCore));
        action.execute();
        // Whichever recording fills first ends the wait. The three comparisons below then also
        // show that the other two kinds stayed empty, so a check gives one reply and not two.
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.recording.offers.isEmpty() || !fixture.recording.notifications.isEmpty()
                || !fixture.recording.errors.isEmpty(),
            20000);
        // An empty expectation has to become an empty list; a list holding one empty string would
        // not compare equal to it.
        QCOMPARE(fixture.recording.offers, offer.isEmpty() ? QStringList() : QStringList { offer });
        QCOMPARE(
            fixture.recording.notifications, notification.isEmpty() ? QStringList() : QStringList { notification });
        QCOMPARE(fixture.recording.errors,
            error ? QStringList { "Could not connect to the update server.\nPlease check your network/proxy "
                                  "configuration." }
                  : QStringList());
        // The request names the version and the kind of check, and nothing that identifies the machine.
        QVERIFY(server.lastRequest().startsWith("GET /latest?vn=0.0.8&mn=true HTTP/1.1"));
        // "Remind me later" keeps offering: the ignored version is still the placeholder.
        QCOMPARE(fixture.internal().ignoredVersion(), QStringLiteral("UNKNOWN"));
    }

    void unreachableServer()
    {
        test::HelpFixture fixture(
            { { "latestReleaseVersionUrl", QStringLiteral("http://127.0.0.1:%1/latest").arg(closedPort()) } });
        help::SearchForUpdateAction action(help::HelpServices::from(fixture.helpCore));
        action.execute();
        QTRY_COMPARE_WITH_TIMEOUT(fixture.recording.errors.size(), 1, 20000);
        QVERIFY(fixture.recording.offers.isEmpty());

        // The automatic check says nothing at all.
        help::VersionWorker* worker
            = new help::VersionWorker(fixture.info.getVersion(), help::HelpServices::from(fixture.helpCore));
        // The test never deletes the worker. The guarded pointer turns null when the worker is
        // destroyed, and that serves as the sign that the automatic check has ended, since a
        // silent check leaves no recording to wait for.
        QPointer<help::VersionWorker> guard(worker);
        worker->automaticCheck();
        QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 20000);
        // The one error is still that of the manual check above; a second one would mean the
        // automatic check had spoken up.
        QCOMPARE(fixture.recording.errors.size(), 1);
        QVERIFY(fixture.recording.notifications.isEmpty());
    }

    // What the dialog's choice leaves in the settings: only "Ignore this
    // update" and closing the window silence that version.
    void dialogChoices_data()
    {
        // The choice travels as an int and is cast back to the enum when the fixture is set up.
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("ignored");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("ignore") << int(Choice::Ignore) << "1.0" << QStringList();
        QTest::newRow("close the window") << int(Choice::CloseWindow) << "1.0" << QStringList();
        QTest::newRow("remind me later") << int(Choice::Remind) << "UNKNOWN" << QStringList();
        QTest::newRow("download") << int(Choice::Download) << "UNKNOWN"
                                  << QStringList { "https://example.test/download" };
    }
    void dialogChoices()
    {
        QFETCH(int, choice);
        QFETCH(QString, ignored);
        QFETCH(QStringList, opened);
        TlsTestServer server({}, [](const QByteArray&) { return versionAnswer("1.0"); });
        test::HelpFixture fixture({ { "latestReleaseVersionUrl", latestUrl(server) } });
        // Has to be set before the action runs, because the recorded dialog answers with it.
        fixture.recording.choice = Choice(choice);
        help::SearchForUpdateAction action(help::HelpServices::from(fixture.helpCore));
        action.execute();
        // Waits for the answer and not just for the offer: the ignored version and the opened
        // links checked below are consequences of the answer.
        QTRY_COMPARE_WITH_TIMEOUT(*fixture.recording.answered, 1, 20000);
        QCOMPARE(fixture.recording.offers.size(), 1);
        QCOMPARE(fixture.internal().ignoredVersion(), ignored);
        QCOMPARE(fixture.opened, opened);
    }

    // An ignored version silences the automatic check only, and by its text.
    void ignoredVersion_data()
    {
        QTest::addColumn<QString>("ignored");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("automaticShows");
        QTest::newRow("the ignored one") << "1.0"
                                         << "1.0" << false;
        // Against the installed 0.0.8 the last part must be compared as a number: 10 is greater
        // than 8, while as text "0.0.10" would sort before "0.0.8" and not be offered.
        QTest::newRow("a newer one") << "0.0.9"
                                     << "0.0.10" << true;
        // The offered 0.1.0 is lower than the ignored 0.2.0 but is shown all the same, because it
        // is a different text and still above 0.0.8.
        QTest::newRow("an older one, still newer than installed") << "0.2.0"
                                                                  << "0.1.0" << true;
    }
    void ignoredVersion()
    {
        QFETCH(QString, ignored);
        QFETCH(QString, offered);
        QFETCH(bool, automaticShows);
        TlsTestServer server({}, [offered](const QByteArray&) { return versionAnswer(offered); });
        test::HelpFixture fixture({ { "latestReleaseVersionUrl", latestUrl(server) } });
        fixture.internal().setIgnoredVersion(ignored);

        auto* worker = new help::VersionWorker(fixture.info.getVersion(), help::HelpServices::from(fixture.helpCore));
        QPointer<help::VersionWorker> guard(worker);
        worker->automaticCheck();
        QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 20000);
        // The trailing space is part of the test: it marks the end of the request target, so the
        // value is exactly "false" and nothing follows it.
        QVERIFY(server.lastRequest().contains("&mn=false "));
        QCOMPARE(fixture.recording.offers.size(), automaticShows ? 1 : 0);
        QVERIFY(fixture.recording.notifications.isEmpty());

        // The manual check offers it anyway.
        help::SearchForUpdateAction action(help::HelpServices::from(fixture.helpCore));
        action.execute();
        // The count goes on from the automatic check: 1 + 1 = 2 when that one showed its offer, 0
        // + 1 = 1 when it stayed silent.
        QTRY_COMPARE_WITH_TIMEOUT(fixture.recording.offers.size(), automaticShows ? 2 : 1, 20000);
    }

    // The switch: a pending check is cancelled when it goes off, read again
    // when the check is due, and only one check is pending at a time.
    void schedulerFollowsTheSwitch()
    {
        TlsTestServer server({}, [](const QByteArray&) { return versionAnswer("1.0"); });
        test::HelpFixture fixture({ { "latestReleaseVersionUrl", latestUrl(server) } });
        fixture.recording.choice = Choice::Remind;
        fixture.internal().setVersionCheck(false);
        // The delay leaves time to look at the pending state right after a switch, and is still
        // far below the default timeout of QTRY_VERIFY.
        help::UpdateCheckScheduler scheduler(
            help::HelpServices::from(fixture.helpCore), std::chrono::milliseconds(300));
        scheduler.start();
        QVERIFY(!scheduler.isPending());

        // On, off while waiting: nothing is asked.
        fixture.internal().setVersionCheck(true);
        QVERIFY(scheduler.isPending());
        fixture.internal().setVersionCheck(false);
        QVERIFY(!scheduler.isPending());

        // Off behind the scheduler's back: the due check reads the switch and stays away.
        fixture.internal().setVersionCheck(true);
        // With signals blocked the scheduler does not hear of the change, so the pending check
        // runs to its due time instead of being cancelled as in the step before.
        fixture.internal().blockSignals(true);
        fixture.internal().setVersionCheck(false);
        fixture.internal().blockSignals(false);
        QTRY_VERIFY(!scheduler.isPending());
        QCOMPARE(scheduler.checksStarted(), 0);
        QCOMPARE(server.connections(), 0);

        // On twice in a row: one pending check, one request, one offer.
        fixture.internal().setVersionCheck(true);
        // This cancels the first pending check and the next line plans another. If the first one
        // survived, the counters below would show 2 instead of 1.
        fixture.internal().setVersionCheck(false);
        fixture.internal().setVersionCheck(true);
        QVERIFY(scheduler.isPending());
        QTRY_COMPARE_WITH_TIMEOUT(fixture.recording.offers.size(), 1, 20000);
        // The offer can be recorded while the check is still finishing, so the totals are read
        // after it has ended.
        QTRY_VERIFY(!scheduler.isRunning());
        QCOMPARE(scheduler.checksStarted(), 1);
        QCOMPARE(server.connections(), 1);
    }

    // A check whose answer arrives after the switch went off shows nothing.
    void switchedOffWhileTheRequestRuns()
    {
        // Declared before the server so that it outlives the handler that refers to it. It is
        // atomic because the handler waits in a loop while the test goes on, which takes a second
        // thread.
        std::atomic<bool> release { false };
        TlsTestServer server({}, [&release](const QByteArray&) {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return versionAnswer("1.0");
        });
        test::HelpFixture fixture({ { "latestReleaseVersionUrl", latestUrl(server) } });
        help::UpdateCheckScheduler scheduler(help::HelpServices::from(fixture.helpCore), std::chrono::milliseconds(10));
        scheduler.start();
        // The test never turns the switch on; it relies on the fixture's settings starting with it
        // on.
        QTRY_VERIFY(scheduler.isRunning());
        // The order matters: the switch goes off while the answer is still held back, and the
        // answer is released after that.
        fixture.internal().setVersionCheck(false);
        release = true;
        QTRY_VERIFY_WITH_TIMEOUT(!scheduler.isRunning(), 20000);
        QVERIFY(fixture.recording.offers.isEmpty());
        // One connection shows that the request did go out, so the silence comes from dropping the
        // answer and not from a check that never ran.
        QCOMPARE(server.connections(), 1);
    }
};

QTEST_MAIN(UpdateCheckTest)
#include "tst_UpdateCheck.moc"
