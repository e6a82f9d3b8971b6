#include "logic/util/KeyringAvailability.h"
#include "preferences/Keyring.h"

#include <QtCore/QHash>
#include <QtTest/QTest>

using orvanta::logic::util::KeyringAvailability;
using orvanta::preferences::Keyring;
using orvanta::preferences::KeyringException;

namespace {

class FakeKeyring : public Keyring
{
public:
    enum class Fault { None, Write, Read, WrongValue };
    Fault fault = Fault::None;
    QHash<QString, QString> entries;

    std::optional<QString> read(const QString& service, const QString& account) override
    {
        if (fault == Fault::Read)
            throw KeyringException("no read");
        if (fault == Fault::WrongValue)
            return QStringLiteral("something else");
        const auto it = entries.constFind(service + "/" + account);
        return it == entries.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    void write(const QString& service, const QString& account, const QString& secret) override
    {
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
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("entryLeft");
        QTest::newRow("works, leaves nothing") << int(FakeKeyring::Fault::None) << true << false;
        QTest::newRow("cannot store") << int(FakeKeyring::Fault::Write) << false << false;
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
};

QTEST_GUILESS_MAIN(KeyringAvailabilityTest)
#include "tst_KeyringAvailability.moc"
