// The General, Kafka and Network tabs' models over a real preferences store:
// what they load, what they refuse and what they write.

#include "PreferencesFixture.h"
#include "common/preferences/ProxyPreferences.h"
#include "common/preferences/SSLPreferences.h"
#include "common/security/TrustStoreManager.h"
#include "gui/preferencesdialog/CustomCertificatesModel.h"
#include "gui/preferencesdialog/GeneralTabViewModel.h"
#include "gui/preferencesdialog/KafkaTabViewModel.h"
#include "gui/preferencesdialog/NetworkTabViewModel.h"
#include "preferences/KafkaPreferences.h"
#include "preferences/WorkspacePreferences.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtGui/QIcon>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace orvanta;
using gui::preferencesdialog::CustomCertificatesModel;
using gui::preferencesdialog::GeneralTabViewModel;
using gui::preferencesdialog::KafkaTabViewModel;
using gui::preferencesdialog::NetworkTabViewModel;
using preferences::OrvantaPreferences;
using prefstest::Fixture;

namespace {

// A loopback HTTP proxy stand-in: answers every request with the status
// given and remembers the request lines it saw.
class LoopbackProxy : public QObject
{
public:
    // The server listens as soon as the object is built, so port() is valid right after
    // construction. Everything else runs from signals, so a test has to spin an event loop, for
    // instance through QSignalSpy::wait, before any request is answered.
    explicit LoopbackProxy(int status)
        : m_status(status)
    {
        // No port is given, so the system picks a free one. Tests read it back through port()
        // instead of relying on a fixed number that another process might hold.
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    m_buffer += socket->readAll();
                    // readyRead may deliver only part of a request. The blank line that ends the
                    // headers marks it as complete, so nothing is recorded or answered until it
                    // has arrived.
                    if (!m_buffer.contains("\r\n\r\n"))
                        return;
                    requests << QString::fromLatin1(m_buffer.left(m_buffer.indexOf("\r\n")));
                    headers << QString::fromLatin1(m_buffer);
                    m_buffer.clear();
                    // An empty body with an explicit length and a close lets the client finish at
                    // once, whatever the status is. The reason phrase X is a filler; the number is
                    // what counts.
                    socket->write(QByteArray("HTTP/1.1 ") + QByteArray::number(m_status)
                        + " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    // disconnectFromHost sends what is still waiting to be written before it
                    // closes, so the answer written just above is not cut off.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    int port() const { return m_server.serverPort(); }
    QStringList requests;
    QStringList headers;

private:
    QTcpServer m_server;
    QByteArray m_buffer;
    int m_status;
};

// A self-signed CA certificate made by openssl in the folder.
QString makeCertificate(const QString& folder, const QString& name)
{
    const QString path = folder + u'/' + name + QStringLiteral(".crt");
    QProcess openssl;
    // The -x509 option makes the certificate self-signed, so issuer and subject are the same: the
    // name my-ca gives the issuer CN=my-ca that a test below expects. With -nodes the key is not
    // encrypted, so openssl does not stop to ask for a passphrase. The key file is left beside the
    // certificate.
    openssl.start(QStringLiteral("openssl"),
        { "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", folder + u'/' + name + QStringLiteral(".key"),
            "-out", path, "-days", "30", "-subj", QStringLiteral("/CN=") + name });
    // The call blocks the test for up to a minute, as making an RSA key can be slow on a busy
    // machine.
    openssl.waitForFinished(60000);
    return openssl.exitCode() == 0 ? path : QString();
}

// A file that cannot be opened gives an empty array, while an existing empty file still gives a
// 32-byte hash. Two missing files compare equal, so a test that means "unchanged" should also show
// that the file exists.
QByteArray digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Reads the trust store from disk through a manager of its own, so the result shows what was
// really written and not what a tab model holds in memory. An empty list means either that the
// store did not open or that it has no custom certificate.
QStringList customAliases(const QString& truststore)
{
    QStringList out;
    auto manager = common::security::TrustStoreManager::openForEditing(truststore);
    for (const QString& alias : manager ? manager->aliases() : QStringList()) {
        if (common::security::TrustStoreManager::isCustomCertificate(alias))
            out << alias;
    }
    return out;
}

} // namespace

// Qt Test runs each private slot as a test and pairs a slot with the one of the same name ending
// in _data, running it once per row. Tests that need preferences build a Fixture of their own
// before the view model, so the store and the recorded dialogs outlive the model that was given
// them.
class TestPreferenceTabs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The stored column is read only for rows that are valid; the test returns before using it for
    // a refused row, so the 9 there is not checked.
    void generalFontSizeRule_data()
    {
        QTest::addColumn<bool>("override");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("stored");
        QTest::newRow("eight refused") << true << "8" << false << 9;
        QTest::newRow("nine accepted") << true << "9" << true << 9;
        // The text is read as a decimal number, so leading zeros neither matter nor switch to
        // octal: "00012" is stored as 12.
        QTest::newRow("leading zeros") << true << "00012" << true << 12;
        QTest::newRow("empty refused") << true << "" << false << 9;
        // This is one more than 2147483647, the largest signed 32-bit value, so the text consists
        // of digits only and still has no valid int.
        QTest::newRow("beyond 32 bits") << true << "2147483648" << false << 9;
        // With the override off the size is not a reason to refuse the tab. Unusable text leaves 9
        // in the store, while a usable size such as 14 in the next row is still written although
        // it is not in force.
        QTest::newRow("override off, bad text") << false << "" << true << 9;
        QTest::newRow("override off, good size") << false << "14" << true << 14;
    }
    void generalFontSizeRule()
    {
        QFETCH(bool, override);
        QFETCH(QString, size);
        QFETCH(bool, valid);
        QFETCH(int, stored);
        Fixture f;
        auto& workspace = f.preferences->getWorkspacePreferences();
        GeneralTabViewModel vm(f.dialogs, workspace);
        // Loading comes first because it fills the fields from the store; called after the
        // setters, it would replace the edits under test.
        vm.setValues();
        vm.setFontOverride(override);
        vm.setFontSize(size);
        QCOMPARE(vm.validateSettings(), valid);
        // A refused tab must have shown exactly one message, and the store step is skipped, since
        // storing is meant to follow a successful validation.
        if (!valid) {
            QCOMPARE(f.dialogs.shown.size(), 1);
            QCOMPARE(f.dialogs.shown[0].message,
                QStringLiteral("General > Font settings \n \n You must enter an integer value higher than 8."));
            QVERIFY(!f.dialogs.shown[0].waited);
            return;
        }
        QVERIFY(prefstest::storeTab(vm).isEmpty());
        QCOMPARE(workspace.mainFontSize(), stored);
        // The size is checked twice, through the typed accessor and under its raw key, so a value
        // that reached only one of the two would be noticed.
        QCOMPARE(f.preferences->getInt(OrvantaPreferences::MAIN_FONT_SIZE), stored);
        QCOMPARE(workspace.overrideDefaultFontSize(), override);
    }

    void generalThemeFollowsTheStoredName_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        // The enum values are cast because the column is declared as int, and Qt Test requires the
        // type streamed into a row to match its column.
        QTest::newRow("empty is light") << "" << int(GeneralTabViewModel::LIGHT);
        QTest::newRow("Base.css is light") << "Base.css" << int(GeneralTabViewModel::LIGHT);
        QTest::newRow("dark") << "Dark.css" << int(GeneralTabViewModel::DARK);
        QTest::newRow("dark in lower case") << "dark.css" << int(GeneralTabViewModel::DARK);
        // A name that is neither of the built-in sheets selects no theme at all, so neither choice
        // claims a style sheet the user set by hand.
        QTest::newRow("custom sheet") << "/home/me/mine.css" << int(GeneralTabViewModel::NO_THEME);
    }
    void generalThemeFollowsTheStoredName()
    {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        Fixture f;
        auto& workspace = f.preferences->getWorkspacePreferences();
        // The name is put into the preferences before the model loads, as setValues is what turns
        // it into a selected theme.
        workspace.setTheme(stored);
        GeneralTabViewModel vm(f.dialogs, workspace);
        vm.setValues();
        QCOMPARE(vm.selectedTheme(), shown);
        // Storing without a change keeps the stored name as it was.
        QSignalSpy themeWrites(&workspace, &preferences::WorkspacePreferences::themeChanged);
        QVERIFY(prefstest::storeTab(vm).isEmpty());
        QCOMPARE(workspace.theme(), stored);
        // The spy was attached after setTheme, so it counts only writes made by the store step.
        // For "dark.css" this matters most: the model shows DARK, yet the name must not be
        // rewritten as "Dark.css".
        QCOMPARE(themeWrites.size(), 0);
        QVERIFY(vm.getRestartWarnings().isEmpty());
    }

    void generalThemeSwitchWritesTheSheet()
    {
        Fixture f;
        auto& workspace = f.preferences->getWorkspacePreferences();
        GeneralTabViewModel vm(f.dialogs, workspace);
        vm.setValues();
        // A fresh store loads as dark, so choosing light below is a real change and not a store
        // without effect.
        QCOMPARE(vm.selectedTheme(), int(GeneralTabViewModel::DARK));
        vm.setSelectedTheme(GeneralTabViewModel::LIGHT);
        QVERIFY(prefstest::storeTab(vm).isEmpty());
        QCOMPARE(workspace.theme(), QString());
        // The fallback "?" tells a missing key from an empty value. Light must be written as an
        // empty name; if the key were absent, the comparison would fail.
        QCOMPARE(f.preferences->get(OrvantaPreferences::FX_THEME).value_or(QStringLiteral("?")), QString());
        // The same model is switched back without a reload, which shows that it still sees a
        // change after its own earlier store.
        vm.setSelectedTheme(GeneralTabViewModel::DARK);
        QVERIFY(prefstest::storeTab(vm).isEmpty());
        QCOMPARE(f.preferences->get(OrvantaPreferences::FX_THEME), QStringLiteral("Dark.css"));
        QVERIFY(vm.getRestartWarnings().isEmpty());
    }

    // An empty firstError marks a row that must validate and be stored. Otherwise the column holds
    // the one message expected, which also fixes which field is reported first.
    void kafkaTimeouts_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("api");
        QTest::addColumn<QString>("connect");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("firstError");
        const QString requestMessage
            = QStringLiteral("Kafka > Connection properties \n \n Please specify a valid request "
                             "timeout (it must be less than or equal to API timeout)");
        QTest::newRow("defaults") << "4000"
                                  << "14000"
                                  << "1500"
                                  << "4000"
                                  << "";
        // Equal values are the boundary of the rule and pass: a request timeout of 4000 is not
        // greater than an API timeout of 4000.
        QTest::newRow("equal request and api") << "4000"
                                               << "4000"
                                               << "1500"
                                               << "4000"
                                               << "";
        // Here 5000 exceeds 4000, which puts both fields in error, but only the message for the
        // request timeout is shown.
        QTest::newRow("request above api") << "5000"
                                           << "4000"
                                           << "1500"
                                           << "4000" << requestMessage;
        QTest::newRow("request empty") << ""
                                       << "119999"
                                       << "1500"
                                       << "4000" << requestMessage;
        // The API limit is exclusive: 120000 is refused although it is well above the request
        // timeout of 4000. The message mentions only the relation to the request timeout, so the
        // upper bound has to be known from here.
        QTest::newRow("api at the limit")
            << "4000"
            << "120000"
            << "1500"
            << "4000"
            << QStringLiteral("Kafka > Connection properties \n \n Please specify a valid "
                              "API timeout (it must be greater than or equal to Request "
                              "timeout)");
        // "05" is accepted and stored as 5; the test gets the expected number from the same text
        // with toInt, which reads it as decimal.
        QTest::newRow("leading zero") << "05"
                                      << "14000"
                                      << "1500"
                                      << "4000"
                                      << "";
        // The three other values are valid, so the check gets as far as the Schema Registry
        // fields, whose message has a heading of its own.
        QTest::newRow("read empty") << "4000"
                                    << "14000"
                                    << "1500"
                                    << ""
                                    << QStringLiteral("Kafka > Schema Registry properties \n \n Please specify a valid "
                                                      "read timeout");
    }
    void kafkaTimeouts()
    {
        QFETCH(QString, request);
        QFETCH(QString, api);
        QFETCH(QString, connect);
        QFETCH(QString, read);
        QFETCH(QString, firstError);
        Fixture f;
        auto& kafka = f.preferences->getKafkaPreferences();
        KafkaTabViewModel vm(f.dialogs, kafka);
        vm.setValues();
        vm.setRequestTimeout(request);
        vm.setApiTimeout(api);
        vm.setSchemaRegConnectTimeout(connect);
        vm.setSchemaRegReadTimeout(read);
        if (!firstError.isEmpty()) {
            QVERIFY(!vm.validateSettings());
            // Validation stops at the first bad field, so a single message appears even when
            // several fields are wrong.
            QCOMPARE(f.dialogs.shown.size(), 1);
            QCOMPARE(f.dialogs.shown[0].message, firstError);
            QVERIFY(!f.dialogs.shown[0].waited);
            // The setters change only the model. After a refusal the preferences still hold 4000,
            // even for the row that typed 5000.
            QCOMPARE(kafka.kafkaRequestTimeout(), 4000);
            return;
        }
        QVERIFY(vm.validateSettings());
        QVERIFY(prefstest::storeTab(vm).isEmpty());
        QCOMPARE(kafka.kafkaRequestTimeout(), request.toInt());
        QCOMPARE(f.preferences->getInt(OrvantaPreferences::KAFKA_API_TIMEOUT), api.toInt());
        QCOMPARE(f.preferences->getInt(OrvantaPreferences::SCHEMA_REG_READ_TIMEOUT), read.toInt());
    }

    // The two timeouts are judged against each other, so a change to either must refresh both
    // errors. No validateSettings call is made here: the errors have to be current as soon as a
    // setter returns.
    void kafkaEditingOneFieldRechecksTheOther()
    {
        Fixture f;
        KafkaTabViewModel vm(f.dialogs, f.preferences->getKafkaPreferences());
        vm.setValues();
        vm.setRequestTimeout(QStringLiteral("5000"));
        vm.setApiTimeout(QStringLiteral("4000"));
        QVERIFY(!vm.requestTimeoutError().isEmpty());
        QVERIFY(!vm.apiTimeoutError().isEmpty());
        // Only the API field is edited, yet the error on the request field has to go too, because
        // 5000 is now below 6000.
        vm.setApiTimeout(QStringLiteral("6000"));
        QVERIFY(vm.requestTimeoutError().isEmpty());
        QVERIFY(vm.apiTimeoutError().isEmpty());
    }

    // A port of -1 in a row means that the text is refused. The accepted range is 1 to 65535, with
    // both ends tested along with their neighbours 0 and 65536.
    void networkPorts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("port");
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("highest") << "65535" << 65535;
        // A leading plus sign is accepted as part of the number, whereas blanks on either side are
        // not. Callers that allow blanks must trim the text before they convert it.
        QTest::newRow("plus sign") << "+80" << 80;
        QTest::newRow("zero") << "0" << -1;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("too high") << "65536" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("letters") << "80a" << -1;
        QTest::newRow("leading blank") << " 80" << -1;
        QTest::newRow("trailing blank") << "80 " << -1;
    }
    void networkPorts()
    {
        QFETCH(QString, text);
        QFETCH(int, port);
        QCOMPARE(NetworkTabViewModel::getPortAsInt(text).value_or(-1), port);
    }

    // All fields start out wrong and are corrected one at a time, so each refusal shows which
    // check comes next: hostname, then port, then password.
    void networkValidationOrderAndSwitches()
    {
        Fixture f;
        NetworkTabViewModel vm(f.runner(), f.dialogs, *f.preferences, {}, QUrl());
        vm.setValues();
        // A text of blanks only counts as missing, for the hostname as for the password set below.
        vm.setProxyHostname(QStringLiteral("   "));
        vm.setProxyPort(QStringLiteral("x"));
        vm.setProxyPassword(QStringLiteral("  "));
        // Proxy off: nothing is checked.
        QVERIFY(vm.validateSettings());
        // The port "x" is wrong as well at this point, but the hostname is the one reported.
        vm.setProxyUse(true);
        QVERIFY(!vm.validateSettings());
        QCOMPARE(f.dialogs.shown.last().message,
            QStringLiteral("Network > Proxy configuration \n \n Please specify a hostname"));
        QVERIFY(!f.dialogs.shown.last().waited);
        vm.setProxyHostname(QStringLiteral("proxy.local"));
        QVERIFY(!vm.validateSettings());
        QCOMPARE(f.dialogs.shown.last().message,
            QStringLiteral("Network > Proxy configuration \n \n Please specify a port"));
        vm.setProxyPort(QStringLiteral("3128"));
        // The blank password is still in place and does no harm, because it is checked only once
        // authentication is switched on.
        QVERIFY(vm.validateSettings());
        vm.setProxyUseAuthentication(true);
        vm.setProxyUsername(QStringLiteral("me"));
        QVERIFY(!vm.validateSettings());
        QCOMPARE(f.dialogs.shown.last().message,
            QStringLiteral("Network > Proxy configuration \n \n Please specify a password"));
    }

    void networkStoresTrimmedTextsPortAsNumberAndKeepsThePassword()
    {
        Fixture f;
        NetworkTabViewModel vm(
            f.runner(), f.dialogs, *f.preferences, [keyring = f.environment.keyring] { return !keyring->failing; },
            QUrl());
        vm.setValues();
        // The keyring probe answers later from another thread. QTRY_VERIFY keeps the event loop
        // running until the answer has arrived, where a plain QVERIFY would look too early.
        QTRY_VERIFY(vm.passwordPersistAvailable());
        vm.setProxyUse(true);
        vm.setProxyHostname(QStringLiteral("  proxy.local "));
        // The port is converted to a number and written back from it, so the sign disappears:
        // "+3128" is stored as "3128".
        vm.setProxyPort(QStringLiteral("+3128"));
        vm.setProxyUseAuthentication(true);
        vm.setProxyUsername(QStringLiteral(" me "));
        // Unlike the other texts, the password must keep its outer blanks, since they may be part
        // of it.
        vm.setProxyPassword(QStringLiteral(" s3cret "));
        vm.setProxyPersistPassword(true);
        QVERIFY(vm.validateSettings());
        QVERIFY(prefstest::storeTab(vm).isEmpty());
        QCOMPARE(f.preferences->get(OrvantaPreferences::PROXY_HOSTNAME), QStringLiteral("proxy.local"));
        QCOMPARE(f.preferences->get(OrvantaPreferences::PROXY_PORT), QStringLiteral("3128"));
        QCOMPARE(f.preferences->get(OrvantaPreferences::PROXY_USERNAME), QStringLiteral("me"));
        // The password goes to the keyring, as typed, never to the settings.
        QVERIFY(!f.preferences->hasKey(OrvantaPreferences::PROXY_PASSWORD));
        QVERIFY(!f.environment.keyring->entries.isEmpty());
        QCOMPARE(f.preferences->getProxyPassword(), QStringLiteral(" s3cret "));
    }

    void networkKeyringFailureReachesTheUser()
    {
        Fixture f;
        // The probe claims that the keyring works whatever its real state, so the option to keep
        // the password is available and the failure is met only when saving.
        NetworkTabViewModel vm(
            f.runner(), f.dialogs, *f.preferences, [] { return true; }, QUrl());
        vm.setValues();
        QTRY_VERIFY(vm.passwordPersistAvailable());
        // The keyring starts failing only after the probe has been answered, like one that is
        // locked between opening the dialog and saving it.
        f.environment.keyring->failing = true;
        vm.setProxyUseAuthentication(true);
        vm.setProxyPersistPassword(true);
        vm.setProxyPassword(QStringLiteral("pw"));
        const QStringList problems = prefstest::storeTab(vm);
        QVERIFY2(!problems.isEmpty(), "a keyring failure must be reported");
    }

    void networkKeyringProbeRunsOffTheGuiThread()
    {
        Fixture f;
        // Null means that the probe has not run, which keeps that case apart from a run on the
        // wrong thread. The variable is declared before the model because the probe writes to it
        // by reference.
        QThread* probedOn = nullptr;
        NetworkTabViewModel vm(
            f.runner(), f.dialogs, *f.preferences,
            [&probedOn] {
                probedOn = QThread::currentThread();
                return false;
            },
            QUrl());
        // The spy has to exist before setValues starts the probe, or the signal could be missed.
        QSignalSpy checked(&vm, &NetworkTabViewModel::keyringChecked);
        vm.setValues();
        // The signal comes after the probe has finished, so probedOn can be read once this wait
        // succeeds.
        QVERIFY(checked.wait(5000));
        QVERIFY(probedOn != nullptr);
        QVERIFY(probedOn != QThread::currentThread());
        QVERIFY(!vm.passwordPersistAvailable());
    }

    void networkTrustAllIsOptInAndAsksForARestart()
    {
        Fixture f;
        NetworkTabViewModel vm(f.runner(), f.dialogs, *f.preferences, {}, QUrl());
        vm.setValues();
        // The declined confirmation must leave the setting off and report that through the return
        // value; only the accepted one further down switches it on.
        f.dialogs.confirm = false;
        QVERIFY(!vm.chooseAcceptNonTrustedCerts(true));
        QVERIFY(!vm.acceptNonTrustedCerts());
        QCOMPARE(f.dialogs.kinds(), QStringList { QStringLiteral("confirmation") });
        QVERIFY(f.dialogs.shown[0].message.contains(QStringLiteral("Warning: not recommended")));
        f.dialogs.confirm = true;
        QVERIFY(vm.chooseAcceptNonTrustedCerts(true));
        QVERIFY(prefstest::storeTab(vm).isEmpty());
        QVERIFY(f.preferences->getBoolean(OrvantaPreferences::ACCEPT_NON_TRUSTED_CERTS));
        // The warning is read after the store, as it describes what that save changed and not what
        // was edited.
        QCOMPARE(vm.getRestartWarnings(), QStringList { QStringLiteral("SSL configuration changed") });
        // A later save without a change asks for no restart.
        QVERIFY(prefstest::storeTab(vm).isEmpty());
        QVERIFY(vm.getRestartWarnings().isEmpty());
    }

    void networkProxyTestGoesThroughTheProxyToTheAddressSet()
    {
        LoopbackProxy proxy(200);
        Fixture f;
        // The .invalid domain is reserved and never resolves, so the check can succeed only if the
        // request really goes to the loopback proxy.
        NetworkTabViewModel vm(
            f.runner(), f.dialogs, *f.preferences, {}, QUrl(QStringLiteral("http://registry.test.invalid/ping")));
        vm.setValues();
        vm.setProxyUse(true);
        vm.setProxyHostname(QStringLiteral("127.0.0.1"));
        vm.setProxyPort(QString::number(proxy.port()));
        vm.setProxyUseAuthentication(true);
        vm.setProxyUsername(QStringLiteral("me"));
        vm.setProxyPassword(QStringLiteral("pw"));
        QSignalSpy finished(&vm, &NetworkTabViewModel::proxyTestFinished);
        // The tab has not been stored, so the check must work with the values as typed in the
        // model.
        vm.checkConnection();
        QVERIFY(finished.wait(15000));
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        // A client that talks to an HTTP proxy puts the full URL in the request line; a direct
        // request would carry only "/ping". HEAD asks for the headers without a body.
        QCOMPARE(proxy.requests.value(0), QStringLiteral("HEAD http://registry.test.invalid/ping HTTP/1.1"));
        QCOMPARE(f.dialogs.shown.last().message, QStringLiteral("Connection successful!"));
        QVERIFY(!f.dialogs.shown.last().waited);
    }

    void networkProxyTestFailureIsShown()
    {
        // The proxy can be reached and answers, but with 502, the status for a bad gateway. The
        // check must judge the status and not just whether a reply came.
        LoopbackProxy proxy(502);
        Fixture f;
        NetworkTabViewModel vm(
            f.runner(), f.dialogs, *f.preferences, {}, QUrl(QStringLiteral("http://registry.test.invalid/")));
        vm.setValues();
        vm.setProxyUse(true);
        vm.setProxyHostname(QStringLiteral("127.0.0.1"));
        vm.setProxyPort(QString::number(proxy.port()));
        QSignalSpy finished(&vm, &NetworkTabViewModel::proxyTestFinished);
        vm.checkConnection();
        QVERIFY(finished.wait(15000));
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QCOMPARE(f.dialogs.shown.last().title, QStringLiteral("Check Proxy Setting"));
        QCOMPARE(f.dialogs.shown.last().message, QStringLiteral("Connection failed!"));
        QVERIFY(!f.dialogs.shown.last().waited);
    }

    void customCertificatesAddedSavedOnceAndReportedForARestart()
    {
        Fixture f;
        const QString truststore = f.environment.path(QStringLiteral("ssl/ve_truststore.jks"));
        // The path must be set before the tab loads, because setValues reads the custom
        // certificates from there.
        f.preferences->getSSLPreferences().setTruststorePath(truststore);
        const QString certificate
            = makeCertificate(f.environment.path(QStringLiteral("home")), QStringLiteral("my-ca"));
        QVERIFY(!certificate.isEmpty());
        NetworkTabViewModel vm(f.runner(), f.dialogs, *f.preferences, {}, QUrl());
        vm.setValues();
        QCOMPARE(vm.certificates().rowCount(), 0);
        // Opening the tab writes nothing.
        QVERIFY(!QFile::exists(truststore));
        QVERIFY(prefstest::storeTab(vm).isEmpty());
        QVERIFY(vm.getRestartWarnings().isEmpty());
        QVERIFY(!QFile::exists(truststore));

        // Each queued path is the answer to one file chooser, so a path must be queued before
        // every addCertificateFile call.
        f.dialogs.files.enqueue(certificate);
        vm.addCertificateFile();
        QCOMPARE(vm.certificates().rowCount(), 1);
        const auto& model = vm.certificates();
        QCOMPARE(model.index(0, CustomCertificatesModel::VERSION).data().toString(), QStringLiteral("V3"));
        QCOMPARE(model.index(0, CustomCertificatesModel::ISSUER).data().toString(), QStringLiteral("CN=my-ca"));
        // The certificate is made during the run, so its date differs each time and only the form
        // is checked: two digits, a word and a four-digit year, as in 07-Mar-2031.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d-\\w+-\\d{4}$"))
                    .match(model.index(0, CustomCertificatesModel::VALID_TO).data().toString())
                    .hasMatch());
        // A row added from a file remembers where it came from. Rows loaded from the trust store
        // have no such path, as the end of this test checks.
        QCOMPARE(model.rows().at(0).path, certificate);
        // The same file again is refused.
        f.dialogs.files.enqueue(certificate);
        vm.addCertificateFile();
        QCOMPARE(vm.certificates().rowCount(), 1);
        QCOMPARE(f.dialogs.shown.last().title, QStringLiteral("Duplicate Certificates"));
        // Adding changes only the rows in memory; the trust store file first appears with the save
        // that follows.
        QVERIFY(!QFile::exists(truststore));

        QVERIFY(prefstest::storeTab(vm).isEmpty());
        QCOMPARE(vm.getRestartWarnings(), QStringList { QStringLiteral("SSL configuration changed") });
        const QStringList aliases = customAliases(truststore);
        QCOMPARE(aliases.size(), 1);
        QVERIFY(aliases[0].endsWith(QStringLiteral("[custom]")));
        // Saved once: the next save leaves the file and asks for no restart.
        const QByteArray saved = digest(truststore);
        QVERIFY(prefstest::storeTab(vm).isEmpty());
        QVERIFY(vm.getRestartWarnings().isEmpty());
        // Equal bytes show that the file was not rewritten, not merely that it lists the same
        // certificates.
        QCOMPARE(digest(truststore), saved);

        // The last column shows only the remove icon; a click on it removes
        // the row at once. Adding it again is accepted; a load rebuilds the
        // rows from the copy.
        const QModelIndex remove = model.index(0, CustomCertificatesModel::ACTIONS);
        QVERIFY(!remove.data(Qt::DecorationRole).value<QIcon>().isNull());
        QCOMPARE(remove.data().toString(), QString());
        QCOMPARE(remove.data(Qt::ToolTipRole).toString(), QStringLiteral("Remove"));
        QVERIFY(!model.index(0, CustomCertificatesModel::ISSUER).data(Qt::DecorationRole).isValid());
        QVERIFY(vm.certificates().clickCell(remove));
        QCOMPARE(vm.certificates().rowCount(), 0);
        // The one message is still the duplicate notice from before, so the removal neither asked
        // for confirmation nor reported anything.
        QCOMPARE(f.dialogs.shown.size(), 1);
        f.dialogs.files.enqueue(certificate);
        vm.addCertificateFile();
        QCOMPARE(vm.certificates().rowCount(), 1);
        vm.setValues();
        QCOMPARE(vm.certificates().rowCount(), 1);
        QCOMPARE(vm.certificates().rows().at(0).path, QString());
    }

    // The chooser shows certificates of every usual name at first and can
    // show any file; a PEM certificate named .pem is taken.
    void certificateChooserShowsPemAndAnyFile()
    {
        Fixture f;
        f.preferences->getSSLPreferences().setTruststorePath(
            f.environment.path(QStringLiteral("ssl/ve_truststore.jks")));
        const QString home = f.environment.path(QStringLiteral("home"));
        const QString crt = makeCertificate(home, QStringLiteral("pem-ca"));
        QVERIFY(!crt.isEmpty());
        const QString pem = home + QStringLiteral("/pem-ca.pem");
        // openssl writes PEM by default, so the rename changes only the suffix and the content is
        // a PEM certificate under either name.
        QVERIFY(QFile::rename(crt, pem));
        NetworkTabViewModel vm(f.runner(), f.dialogs, *f.preferences, {}, QUrl());
        vm.setValues();
        f.dialogs.files.enqueue(pem);
        vm.addCertificateFile();
        QCOMPARE(vm.certificates().rowCount(), 1);
        const auto& chooser = f.dialogs.choosers.last();
        // The filter's patterns are applied as wildcards to a bare file name, so no such files
        // need to exist.
        const auto shows = [](const common::file::ExtensionFilter& filter, const QString& name) {
            return QDir::match(filter.extensions, name);
        };
        const auto selected = chooser.getSelectedExtensionFilter();
        // The selected filter may be absent, so it is checked before it is dereferenced below.
        QVERIFY(selected);
        QVERIFY(chooser.getExtensionFilters().contains(*selected));
        for (const char* name : { "a.pem", "a.crt", "a.cer" })
            QVERIFY2(shows(*selected, QString::fromLatin1(name)), name);
        QCOMPARE(chooser.getExtensionFilters().size(), 2);
        QCOMPARE(chooser.getExtensionFilters().last().description, QStringLiteral("Any file"));
        QVERIFY(shows(chooser.getExtensionFilters().last(), QStringLiteral("ca.bundle")));
    }

    void customCertificatesUnsavedLeaveTheFileAlone()
    {
        Fixture f;
        const QString truststore = f.environment.path(QStringLiteral("ssl/ve_truststore.jks"));
        f.preferences->getSSLPreferences().setTruststorePath(truststore);
        const QString certificate
            = makeCertificate(f.environment.path(QStringLiteral("home")), QStringLiteral("other-ca"));
        {
            // The first model saves the certificate and is destroyed at the end of its block, so
            // the second one can know it only from the file.
            NetworkTabViewModel first(f.runner(), f.dialogs, *f.preferences, {}, QUrl());
            first.setValues();
            f.dialogs.files.enqueue(certificate);
            first.addCertificateFile();
            QVERIFY(prefstest::storeTab(first).isEmpty());
        }
        const QByteArray saved = digest(truststore);
        {
            NetworkTabViewModel second(f.runner(), f.dialogs, *f.preferences, {}, QUrl());
            second.setValues();
            QCOMPARE(second.certificates().rowCount(), 1);
            // The row is removed by its SHA-256 thumbprint, and the model then goes away without a
            // store, as when the dialog is cancelled.
            second.removeCertificate(second.certificates().rows().at(0).certificate.getSHA256Thumbprint());
        }
        QCOMPARE(digest(truststore), saved);
        // This count also proves that the file exists and opens, which equal digests alone would
        // not: two unreadable files would both give an empty one.
        QCOMPARE(customAliases(truststore).size(), 1);
    }

    void aResetShowsWhatItLeftAndIsNotUndone()
    {
        Fixture f;
        const QString truststore = f.environment.path(QStringLiteral("ssl/ve_truststore.jks"));
        f.preferences->getSSLPreferences().setTruststorePath(truststore);
        const QString certificate
            = makeCertificate(f.environment.path(QStringLiteral("home")), QStringLiteral("reset-ca"));
        NetworkTabViewModel vm(f.runner(), f.dialogs, *f.preferences, {}, QUrl());
        vm.setValues();
        f.dialogs.files.enqueue(certificate);
        vm.addCertificateFile();
        // After this save the model itself has seen the certificate as stored, so it could write
        // it back from memory after the reset.
        QVERIFY(prefstest::storeTab(vm).isEmpty());
        // The reset clears the file's custom certificates through a store of its own.
        {
            auto reset = common::security::TrustStoreManager::openForEditing(truststore);
            QVERIFY(reset);
            QVERIFY(reset->clearCustomCertificates());
        }
        // The order matters: the tab is told of the reset first and then reloads, so that it shows
        // the emptied file and not its earlier rows.
        prefstest::resetTab(vm);
        vm.setValues();
        QCOMPARE(vm.certificates().rowCount(), 0);
        // Another save must not bring the certificate back; the file is read again below to make
        // sure.
        QVERIFY(prefstest::storeTab(vm).isEmpty());
        QVERIFY(customAliases(truststore).isEmpty());
    }

    void aTrustStoreWriteFailureReachesTheUser()
    {
        Fixture f;
        // Opening for writing creates a regular file. The trust store path below uses it as if it
        // were a folder, so nothing can be created there and the save has to fail.
        QFile blocker(f.environment.path(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        f.preferences->getSSLPreferences().setTruststorePath(
            f.environment.path(QStringLiteral("blocker/ve_truststore.jks")));
        const QString certificate
            = makeCertificate(f.environment.path(QStringLiteral("home")), QStringLiteral("lost-ca"));
        NetworkTabViewModel vm(f.runner(), f.dialogs, *f.preferences, {}, QUrl());
        vm.setValues();
        f.dialogs.files.enqueue(certificate);
        vm.addCertificateFile();
        // Adding works even though the target cannot be written, because the file is touched only
        // when the tab is stored.
        QCOMPARE(vm.certificates().rowCount(), 1);
        const QStringList problems = prefstest::storeTab(vm);
        QCOMPARE(problems.size(), 1);
        QVERIFY(problems[0].startsWith(QStringLiteral("The trust store could not be written")));
        // A failed save has changed nothing on disk, so there is nothing to restart for.
        QVERIFY(vm.getRestartWarnings().isEmpty());
        // Still to be written at the next save.
        QVERIFY(vm.certificatesChanged());
    }

    void aFileThatIsNoCertificateAddsNothing()
    {
        Fixture f;
        const QString notACertificate = f.environment.path(QStringLiteral("home/notes.cer"));
        QFile file(notACertificate);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The name ends in .cer, so only the content can show that this is no certificate.
        file.write("hello");
        file.close();
        NetworkTabViewModel vm(f.runner(), f.dialogs, *f.preferences, {}, QUrl());
        vm.setValues();
        f.dialogs.files.enqueue(notACertificate);
        vm.addCertificateFile();
        QCOMPARE(vm.certificates().rowCount(), 0);
        // The file is passed over without a message, and the check after this one shows that the
        // tab does not count as changed either.
        QVERIFY(f.dialogs.shown.isEmpty());
        QVERIFY(!vm.certificatesChanged());
    }
};

// Supplies main with an application object, which the event loops behind the signal waits need.
// The moc output is included after it because the class with Q_OBJECT is defined in this source
// and not in a header.
QTEST_MAIN(TestPreferenceTabs)
#include "tst_PreferenceTabs.moc"
