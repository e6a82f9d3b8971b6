#include "logic/util/KeyringAvailability.h"
#include "preferences/Keyring.h"
#include "preferences/KeyringOwner.h"
#include "preferences/QtKeychainKeyring.h"
#include "unit/common/support/LogCapture.h"
#include "unit/core/preferences/PreferencesTestSupport.h"

#include <QtCore/QHash>
#include <QtTest/QTest>

using orvanta::logic::util::KeyringAvailability;
using orvanta::preferences::Keyring;
using orvanta::preferences::KeyringException;
using orvanta::preferences::KeyringOwner;
using orvanta::preferences::QtKeychainKeyring;
using orvanta::preferences::test::StandInKeyringBackend;
using orvanta::preferences::test::StandInKeyringState;
using orvanta::tests::LogCapture;
using namespace std::chrono_literals;

namespace {

// Keeps secrets in a map under "service/account" and fails in at most one chosen way, so a test
// can look at what is stored after the probe.
class FakeKeyring : public Keyring
{
public:
    enum class Fault { None, Write, Read, WrongValue };
    Fault fault = Fault::None;
    QHash<QString, QString> entries;

    std::optional<QString> read(const QString& service, const QString& account) override
    {
        // Both read faults act before the map is looked at and leave it unchanged, so an entry
        // written earlier stays visible to the test.
        if (fault == Fault::Read)
            throw KeyringException("no read");
        if (fault == Fault::WrongValue)
            return QStringLiteral("something else");
        const auto it = entries.constFind(service + "/" + account);
        // A missing entry is an empty optional, not an exception.
        return it == entries.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    void write(const QString& service, const QString& account, const QString& secret) override
    {
        // Throws before the insert, so a failed write leaves no entry.
        if (fault == Fault::Write)
            throw KeyringException("no backend");
        entries.insert(service + "/" + account, secret);
    }
    void remove(const QString& service, const QString& account) override { entries.remove(service + "/" + account); }
};

} // namespace

class KeyringAvailabilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void probe_data()
    {
        // The enum travels through the table as an int, and probe() casts it back.
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("entryLeft");
        QTest::newRow("works, leaves nothing") << int(FakeKeyring::Fault::None) << true << false;
        QTest::newRow("cannot store") << int(FakeKeyring::Fault::Write) << false << false;
        // The write worked before the read failed, and the probe then ends without removing its
        // entry.
        QTest::newRow("cannot read") << int(FakeKeyring::Fault::Read) << false << true;
        QTest::newRow("reads another value") << int(FakeKeyring::Fault::WrongValue) << false << true;
    }

    void probe()
    {
        QFETCH(int, fault);
        QFETCH(bool, available);
        QFETCH(bool, entryLeft);
        FakeKeyring keyring;
        keyring.fault = static_cast<FakeKeyring::Fault>(fault);
        QCOMPARE(KeyringAvailability::isKeyringAvailable(keyring), available);
        QCOMPARE(keyring.entries.contains("Orvanta/keyringTest"), entryLeft);
    }

    // What the probe says when the OS keyring fails, by QtKeychain's error
    // code (-1: no answer in time). A keyring that failed is not asked again
    // for a while, and a probe that did not ask it says nothing more.
    void failuresAreToldOncePerAsk_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("told");
        QTest::newRow("no backend") << 5 << "Credential store not supported.";
        QTest::newRow("not implemented") << 6 << "Credential store not supported.";
        QTest::newRow("other error") << 7 << "Password storage in credential store failed.";
        QTest::newRow("access denied") << 4 << "Password storage in credential store failed.";
        QTest::newRow("could not delete") << 2 << "Password storage in credential store failed.";
        QTest::newRow("no answer") << -1 << "Connection to credential store failed";
    }

    void failuresAreToldOncePerAsk()
    {
        QFETCH(int, error);
        QFETCH(QString, told);
        // The backend factory and the test share this state, so requests can still be counted once
        // the owner holds the backend.
        auto state = std::make_shared<StandInKeyringState>();
        if (error < 0)
            state->answerAfter(0ms, true);
        else
            state->failure = QtKeychainKeyring::replyOf(error, QStringLiteral("Unknown error"));
        // The one hour far outlasts the test, so time passing cannot make the owner ask a failed
        // keyring again.
        KeyringOwner keyring([state] { return std::make_unique<StandInKeyringBackend>(state); }, 200ms, 1h);
        LogCapture log;
        QVERIFY(!KeyringAvailability::isKeyringAvailable(keyring));
        QCOMPARE(log.count("warning " + told.toStdString() + "\n"), 1);
        // Taken after the first probe, so that only requests from the three later ones count as
        // asking again.
        const int asked = state->startedCount();
        for (int opening = 0; opening < 3; ++opening)
            QVERIFY(!KeyringAvailability::isKeyringAvailable(keyring));
        // Only a failure that answered is asked again, and told again.
        const bool askedAgain = state->startedCount() > asked;
        QCOMPARE(askedAgain, error == 2);
        // For error 2 the first warning and three repeats make 4; for the other rows the three
        // later probes add nothing to the first.
        QCOMPARE(log.count(told.toStdString()), askedAgain ? 4 : 1);
    }
};

QTEST_GUILESS_MAIN(KeyringAvailabilityTest)
#include "tst_KeyringAvailability.moc"
