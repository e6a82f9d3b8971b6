// The keyring's own thread: answers in time, late and never, from several
// threads, and a keyring closed while an operation still runs.

#include "preferences/KeyringOwner.h"
#include "preferences/QtKeychainKeyring.h"
#include "unit/core/preferences/PreferencesTestSupport.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThreadPool>
#include <QtTest/QTest>
#include <atomic>

using orvanta::preferences::KeyringException;
using orvanta::preferences::KeyringOwner;
using orvanta::preferences::KeyringReply;
using orvanta::preferences::KeyringUnavailableException;
using orvanta::preferences::QtKeychainKeyring;
using orvanta::preferences::test::StandInKeyringBackend;
using orvanta::preferences::test::StandInKeyringState;
using namespace std::chrono_literals;

namespace {

const QString kService = QStringLiteral("svc");

std::unique_ptr<KeyringOwner> keyringOver(const std::shared_ptr<StandInKeyringState>& state,
    std::chrono::milliseconds timeout, std::chrono::milliseconds retry = std::chrono::hours(1))
{
    return std::make_unique<KeyringOwner>(
        [state] { return std::make_unique<StandInKeyringBackend>(state); }, timeout, retry);
}

} // namespace

class TestKeyringOwner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersInTime()
    {
        auto state = std::make_shared<StandInKeyringState>();
        auto keyring = keyringOver(state, 10s);
        QCOMPARE(keyring->read(kService, QStringLiteral("a")), std::nullopt);
        keyring->write(kService, QStringLiteral("a"), QStringLiteral("secret"));
        QCOMPARE(keyring->read(kService, QStringLiteral("a")), QStringLiteral("secret"));
        keyring->remove(kService, QStringLiteral("a"));
        keyring->remove(kService, QStringLiteral("a")); // a missing entry is no error
        QCOMPARE(keyring->read(kService, QStringLiteral("a")), std::nullopt);
        QVERIFY(keyring->isAnswering());
        QCOMPARE(keyring->pendingOperations(), 0);
    }

    // Calls from pool threads at once each get their own answer.
    void callsFromSeveralThreads()
    {
        auto state = std::make_shared<StandInKeyringState>();
        state->answerAfter(5ms);
        auto keyring = keyringOver(state, 30s);
        QThreadPool pool;
        pool.setMaxThreadCount(8);
        std::atomic<int> wrong { 0 };
        for (int i = 0; i < 40; ++i) {
            pool.start([&keyring, &wrong, i] {
                const QString account = QStringLiteral("a%1").arg(i);
                try {
                    keyring->write(kService, account, QString::number(i));
                    if (keyring->read(kService, account) != QString::number(i))
                        ++wrong;
                } catch (const std::exception&) {
                    ++wrong;
                }
            });
        }
        pool.waitForDone();
        QCOMPARE(wrong.load(), 0);
        QCOMPARE(state->entries.size(), 40);
    }

    // A keyring that never answers costs one time-out, then fails at once
    // until the retry interval has passed.
    void silentKeyringIsAskedOncePerInterval()
    {
        auto state = std::make_shared<StandInKeyringState>();
        state->answerAfter(0ms, true);
        auto keyring = keyringOver(state, 200ms, 1500ms);
        QVERIFY_THROWS_EXCEPTION(
            KeyringUnavailableException, keyring->write(kService, QStringLiteral("a"), QStringLiteral("x")));
        QCOMPARE(state->startedCount(), 1);
        QVERIFY(!keyring->isAnswering());
        for (int i = 0; i < 5; ++i) {
            QVERIFY_THROWS_EXCEPTION(KeyringUnavailableException, keyring->read(kService, QStringLiteral("a")));
            QVERIFY_THROWS_EXCEPTION(KeyringUnavailableException, keyring->remove(kService, QStringLiteral("a")));
        }
        QCOMPARE(state->startedCount(), 1);
        try {
            keyring->read(kService, QStringLiteral("a"));
            QFAIL("a silent keyring answered");
        } catch (const KeyringUnavailableException& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("did not answer")), e.what());
        }
        // After the interval it is asked again.
        QTRY_VERIFY_WITH_TIMEOUT(keyring->isAnswering(), 10000);
        QVERIFY_THROWS_EXCEPTION(KeyringUnavailableException, keyring->read(kService, QStringLiteral("a")));
        QCOMPARE(state->startedCount(), 2);
    }

    // A late answer ends on the keyring thread, where nothing waits for it,
    // and tells that the keyring answers again.
    void lateAnswerReopensTheKeyring()
    {
        auto state = std::make_shared<StandInKeyringState>();
        state->answerAfter(800ms);
        auto keyring = keyringOver(state, 100ms);
        QVERIFY_THROWS_EXCEPTION(
            KeyringUnavailableException, keyring->write(kService, QStringLiteral("a"), QStringLiteral("late")));
        QVERIFY_THROWS_EXCEPTION(KeyringUnavailableException, keyring->read(kService, QStringLiteral("a")));
        QCOMPARE(state->startedCount(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(state->answeredCount(), 1, 20000);
        QVERIFY(keyring->isAnswering());
        QCOMPARE(keyring->pendingOperations(), 0);
        state->answerAfter(0ms);
        QCOMPARE(keyring->read(kService, QStringLiteral("a")), QStringLiteral("late"));
    }

    // Closing the keyring while an operation runs neither waits for it long
    // nor lets its answer reach anything afterwards.
    void closedWhileAnOperationRuns()
    {
        auto state = std::make_shared<StandInKeyringState>();
        // An answer far beyond the bound: a close that waited for it cannot pass.
        state->answerAfter(120s);
        auto keyring = keyringOver(state, 50ms);
        QVERIFY_THROWS_EXCEPTION(
            KeyringUnavailableException, keyring->write(kService, QStringLiteral("a"), QStringLiteral("x")));
        QCOMPARE(keyring->pendingOperations(), 1);
        QElapsedTimer closing;
        closing.start();
        keyring.reset();
        QVERIFY2(closing.elapsed() < 30000, qPrintable(QString::number(closing.elapsed())));
        QCOMPARE(state->answeredCount(), 0);

        // A keyring that never answers closes the same way.
        state->answerAfter(0ms, true);
        keyring = keyringOver(state, 50ms);
        QVERIFY_THROWS_EXCEPTION(KeyringUnavailableException, keyring->read(kService, QStringLiteral("a")));
        keyring.reset();
    }

    void noBackendIsUnavailable()
    {
        KeyringOwner keyring([] { return std::unique_ptr<orvanta::preferences::KeyringBackend>(); }, 5s);
        QVERIFY_THROWS_EXCEPTION(KeyringUnavailableException, keyring.read(kService, QStringLiteral("a")));
        QVERIFY(!keyring.isAnswering());
        // A keyring that is never used starts no thread and closes at once.
        KeyringOwner unused([] { return std::unique_ptr<orvanta::preferences::KeyringBackend>(); });
    }

    // QtKeychain's error codes: a service that is missing or refuses is no
    // keyring (not asked again for a while, and told as such); a missing
    // entry is none; only an entry it could not delete is a failure.
    void qtKeychainErrors_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("status");
        using Status = KeyringReply::Status;
        QTest::newRow("no error") << 0 << int(Status::Ok);
        QTest::newRow("entry not found") << 1 << int(Status::NotFound);
        QTest::newRow("could not delete") << 2 << int(Status::Failed);
        QTest::newRow("denied by the user") << 3 << int(Status::Unavailable);
        QTest::newRow("access denied") << 4 << int(Status::Unavailable);
        QTest::newRow("no backend") << 5 << int(Status::Unavailable);
        QTest::newRow("not implemented") << 6 << int(Status::Unavailable);
        QTest::newRow("other error") << 7 << int(Status::Unavailable);
        QTest::newRow("unknown code") << 42 << int(Status::Failed);
    }

    void qtKeychainErrors()
    {
        QFETCH(int, error);
        QFETCH(int, status);
        const KeyringReply reply = QtKeychainKeyring::replyOf(error, QStringLiteral("Unknown error"));
        QCOMPARE(int(reply.status), status);
        if (status == int(KeyringReply::Status::Failed) || status == int(KeyringReply::Status::Unavailable))
            QCOMPARE(reply.error, QStringLiteral("Unknown error (keyring error %1)").arg(error));

        // Through the keyring: no keyring fails this call and the next at
        // once with "unavailable", without asking the backend again.
        auto state = std::make_shared<StandInKeyringState>();
        state->failure = reply;
        auto keyring = keyringOver(state, 10s);
        const QString account = QStringLiteral("a");
        if (status == int(KeyringReply::Status::Unavailable)) {
            QVERIFY_THROWS_EXCEPTION(
                KeyringUnavailableException, keyring->write(kService, account, QStringLiteral("s")));
            QVERIFY_THROWS_EXCEPTION(KeyringUnavailableException, keyring->read(kService, account));
            QCOMPARE(state->startedCount(), 1);
            QVERIFY(!keyring->isAnswering());
        } else if (status == int(KeyringReply::Status::Failed)) {
            try {
                keyring->write(kService, account, QStringLiteral("s"));
                QFAIL("no failure");
            } catch (const KeyringUnavailableException&) {
                QFAIL("a failure is not a missing keyring");
            } catch (const KeyringException&) { }
            QVERIFY(keyring->isAnswering());
        }
    }
};

QTEST_GUILESS_MAIN(TestKeyringOwner)
#include "tst_KeyringOwner.moc"
