#include "common/exception/VeError.h"
#include "common/logging/Logger.h"
#include "common/security/CertificateException.h"
#include "common/security/CombinedTrustManager.h"
#include "common/security/KeyStore.h"
#include "common/security/P12ToTruststoreConverter.h"
#include "common/security/Password.h"
#include "common/security/SSLCertificate.h"
#include "common/security/SslFactory.h"
#include "common/security/StoreTrustManager.h"
#include "common/security/TrustAllX509TrustManager.h"
#include "common/security/TrustStoreManager.h"
#include "common/security/X509ToTruststoreConverter.h"
#include "unit/common/support/CertificateFixtures.h"
#include "unit/common/support/LogCapture.h"
#include "unit/common/support/TlsTestServer.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace orvanta::common::security;
using orvanta::common::exception::ExceptionText;
using orvanta::common::exception::VeError;
using orvanta::tests::CertificateFixtures;
using orvanta::tests::LogCapture;
using orvanta::tests::TlsTestServer;

namespace {

using Opt = std::optional<QString>;

// Every message of the error and its causes, outermost first.
QStringList messages(const std::exception_ptr& error)
{
    QStringList out;
    for (std::exception_ptr e = error; e; e = ExceptionText::causeOf(e))
        out.append(ExceptionText::message(e));
    return out;
}

template <typename F> QStringList failureOf(F&& make)
{
    try {
        make();
    } catch (...) {
        return messages(std::current_exception());
    }
    return {};
}

// A TLS client handshake with the context against the loopback port, checking the host name "localhost".
bool handshake(SSL_CTX* context, quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    timeval timeout { 5, 0 };
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return false;
    }
    SSL* ssl = SSL_new(context);
    SSL_set_fd(ssl, fd);
    SSL_set_tlsext_host_name(ssl, "localhost");
    SSL_set1_host(ssl, "localhost");
    bool ok = SSL_connect(ssl) == 1;
    if (ok) {
        const char request[] = "GET / HTTP/1.1\r\n\r\n";
        SSL_write(ssl, request, int(sizeof request - 1));
        char buffer[256];
        ok = SSL_read(ssl, buffer, sizeof buffer) > 0; // a client certificate refused in TLS 1.3 shows here
    }
    ERR_clear_error();
    SSL_free(ssl);
    ::close(fd);
    return ok;
}

// The seed's roots as roots.sha256 lists them: alias to SHA-256 fingerprint.
QMap<QString, QByteArray> listedSeedRoots()
{
    QMap<QString, QByteArray> roots;
    QFile listFile(QFINDTESTDATA("../../../../resources/common/ssl/roots.sha256"));
    if (!listFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return roots;
    while (!listFile.atEnd()) {
        const QByteArray line = listFile.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split(' ');
        roots.insert(QString::fromUtf8(fields.last()), fields.first());
    }
    return roots;
}

QByteArray fingerprintOf(const QByteArray& der)
{
    return QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex();
}

// A certificate the first seed store held, as PEM, by its alias there.
QByteArray earlierSeedCertificate(const QString& alias)
{
    const QString name = QString(alias).replace(u':', u'_').remove(QStringLiteral(".pem"));
    QFile file(QFINDTESTDATA("../../../../tests/unit/common/security/earlier-seed/" + name + ".pem"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The entries of a JKS file as keytool lists them: alias to SHA-256
// fingerprint (lower-case hex without colons); empty when keytool fails.
QMap<QString, QByteArray> keytoolEntries(const QString& file, const QString& password)
{
    QMap<QString, QByteArray> entries;
    QProcess keytool;
    keytool.start(QStringLiteral("keytool"),
        { QStringLiteral("-list"), QStringLiteral("-v"), QStringLiteral("-keystore"), file,
            QStringLiteral("-storepass"), password });
    if (!keytool.waitForFinished(120000) || keytool.exitCode() != 0)
        return entries;
    QString alias;
    for (const QString& line : QString::fromUtf8(keytool.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("Alias name: ")))
            alias = line.mid(12).trimmed();
        else if (line.trimmed().startsWith(QStringLiteral("SHA256: ")) && !alias.isEmpty())
            entries.insert(alias, line.trimmed().mid(8).remove(u':').toLower().toLatin1());
    }
    return entries;
}

} // namespace

class TlsStoresTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    CertificateFixtures m_files { m_dir.path() };
    QString path(const QString& name) const { return m_files.path(name); }
    TlsTestServer::Handler m_ok = [](const QByteArray&) { return orvanta::tests::httpAnswer(200, "ok"); };

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_files.makeAll());
        // stores of the other formats
        QVERIFY(m_files.openssl({ "pkcs12", "-export", "-in", "client.pem", "-inkey", "client.key", "-certfile",
            "ca.pem", "-name", "client", "-out", "client.p12", "-passout", "pass:p12pass" }));
        QVERIFY(m_files.openssl({ "pkcs8", "-topk8", "-v2", "aes-256-cbc", "-in", "client.key", "-out",
            "client-encrypted.key", "-passout", "pass:keypass" }));
        m_files.write("client-bundle.pem", m_files.read("client.key") + m_files.read("client.pem"));
        m_files.write("client-encrypted-bundle.pem", m_files.read("client-encrypted.key") + m_files.read("client.pem"));
        m_files.write(
            "two-keys.pem", m_files.read("client.key") + m_files.read("server.key") + m_files.read("client.pem"));
        m_files.write(
            "three-certs.pem", m_files.read("ca.pem") + m_files.read("other-ca.pem") + m_files.read("server.pem"));
        m_files.write("ca-no-newline.pem", m_files.read("ca.pem").trimmed());
        KeyStore trust(KeyStoreFormat::Jks);
        trust.setCertificateEntry("ca", SSLCertificate::parseCertificate(m_files.read("ca.pem")));
        trust.save(path("trust.jks"), "trustpass");
        m_files.write("garbage.jks", "this is no key store");
    }

    void passwordTextFormIsHidden()
    {
        QCOMPARE(Password("secret").toString(), QStringLiteral("[hidden]"));
        QCOMPARE(Password("").toString(), QStringLiteral("[hidden]"));
        QVERIFY(Password("a") == Password("a"));
        QVERIFY(!(Password("a") == Password("a ")));
        QVERIFY(!SslFactory::passwordOf(QStringLiteral("  ")));
        QVERIFY(!SslFactory::passwordOf(std::nullopt));
        QCOMPARE(SslFactory::passwordOf(QStringLiteral(" x "))->value(), QStringLiteral(" x "));
    }

    void settingsAreValidated_data()
    {
        QTest::addColumn<Opt>("ksType");
        QTest::addColumn<Opt>("ksPath");
        QTest::addColumn<Opt>("ksPassword");
        QTest::addColumn<Opt>("keyPassword");
        QTest::addColumn<Opt>("tsType");
        QTest::addColumn<Opt>("tsPath");
        QTest::addColumn<Opt>("tsPassword");
        QTest::addColumn<QString>("cause"); // empty: no failure
        const Opt none;
        const QString p12 = path("client.p12");
        QTest::newRow("key store without password")
            << none << Opt(p12) << none << none << none << none << none
            << "SSL key store is specified, but key store password is not specified.";
        QTest::newRow("blank store password counts as absent")
            << none << Opt(p12) << Opt("  ") << none << none << none << none
            << "SSL key store is specified, but key store password is not specified.";
        QTest::newRow("empty key store path with password")
            << none << Opt("") << Opt("x") << none << none << none << none << "";
        QTest::newRow("absent key store path with password")
            << none << none << Opt("x") << none << none << none << none
            << "SSL key store is not specified, but key store password is specified.";
        QTest::newRow("pem key store with store password")
            << Opt("PEM") << Opt(path("client-bundle.pem")) << Opt("x") << none << none << none << none
            << "SSL key store password cannot be specified with PEM format, only key password may be specified";
        QTest::newRow("pem trust store with password")
            << none << none << none << none << Opt("PEM") << Opt(path("ca.pem")) << Opt("x")
            << "SSL trust store password cannot be specified for PEM format.";
        QTest::newRow("absent trust store with password")
            << none << none << none << none << none << none << Opt("x")
            << "SSL trust store is not specified, but trust store password is specified.";
        QTest::newRow("empty trust store path") << none << none << none << none << none << Opt("") << none << "";
        QTest::newRow("type absent reads a PKCS12 file as JKS")
            << none << Opt(p12) << Opt("p12pass") << none << none << Opt(path("trust.jks")) << Opt("trustpass") << "";
        QTest::newRow("trust store without password skips the check")
            << none << none << none << none << Opt("JKS") << Opt(path("trust.jks")) << none << "";
        QTest::newRow("wrong trust store password")
            << none << none << none << none << Opt("JKS") << Opt(path("trust.jks")) << Opt("wrong")
            << "Failed to load SSL keystore " + path("trust.jks") + " of type JKS";
        QTest::newRow("damaged store") << none << none << none << none << Opt("PKCS12") << Opt(path("garbage.jks"))
                                       << Opt("x")
                                       << "Failed to load SSL keystore " + path("garbage.jks") + " of type PKCS12";
        QTest::newRow("wrong key password") << Opt("PKCS12") << Opt(p12) << Opt("p12pass") << Opt("wrong") << none
                                            << none << none << "Cannot recover key: the key password is wrong";
        QTest::newRow("unknown type") << none << none << none << none << Opt("BKS") << Opt(path("trust.jks"))
                                      << Opt("x") << "BKS not found";
        QTest::newRow("pem trust store with three certificates")
            << none << none << none << none << Opt("PEM") << Opt(path("three-certs.pem")) << none << "";
        QTest::newRow("encrypted pem key with key password") << Opt("PEM") << Opt(path("client-encrypted-bundle.pem"))
                                                             << none << Opt("keypass") << none << none << none << "";
        QTest::newRow("encrypted pem key without key password")
            << Opt("PEM") << Opt(path("client-encrypted-bundle.pem")) << none << none << none << none << none
            << "Private key could not be loaded";
        QTest::newRow("two private keys") << Opt("PEM") << Opt(path("two-keys.pem")) << none << none << none << none
                                          << none << "Expected one private key, but found 2";
        QTest::newRow("pem without final line break")
            << none << none << none << none << Opt("PEM") << Opt(path("ca-no-newline.pem")) << none << "";
        QTest::newRow("pem file without certificates")
            << none << none << none << none << Opt("PEM") << Opt(path("client.key")) << none
            << "No matching CERTIFICATE entries in PEM file";
    }

    void settingsAreValidated()
    {
        QFETCH(Opt, ksType);
        QFETCH(Opt, ksPath);
        QFETCH(Opt, ksPassword);
        QFETCH(Opt, keyPassword);
        QFETCH(Opt, tsType);
        QFETCH(Opt, tsPath);
        QFETCH(Opt, tsPassword);
        QFETCH(QString, cause);
        const QStringList failure = failureOf([&] {
            SslFactory factory(ksType, ksPath, ksPassword, keyPassword, tsType, tsPath, tsPassword);
            QVERIFY(factory.sslContext() != nullptr);
        });
        if (cause.isEmpty()) {
            QVERIFY2(failure.isEmpty(), qPrintable(failure.join(" <- ")));
        } else {
            QVERIFY(!failure.isEmpty());
            QCOMPARE(failure.first(), QStringLiteral("Error initializing the ssl context"));
            QVERIFY2(failure.contains(cause), qPrintable(failure.join(" <- ")));
        }
    }

    void pemStoresHoldTheirEntries()
    {
        const SslFactory trust(std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("PEM"),
            path("three-certs.pem"), std::nullopt);
        QCOMPARE(trust.truststore()->get().aliases(), QStringList({ "kafka0", "kafka1", "kafka2" }));
        const SslFactory key(QStringLiteral("PEM"), path("client-encrypted-bundle.pem"), std::nullopt,
            QStringLiteral("keypass"), std::nullopt, std::nullopt, std::nullopt);
        QCOMPARE(key.keystore()->get().aliases(), QStringList({ "kafka" }));
        QVERIFY(key.clientPrivateKeyPem().startsWith("-----BEGIN PRIVATE KEY-----"));
        QCOMPARE(key.clientCertificateChainPem().count("BEGIN CERTIFICATE"), 1);
        const auto failure = failureOf([&] {
            SslFactory(QStringLiteral("PEM"), path("client-encrypted-bundle.pem"), std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, std::nullopt);
        });
        QVERIFY(failure.contains("Invalid PEM keystore configs"));
        QVERIFY(failure.contains("Failed to load PEM SSL keystore " + path("client-encrypted-bundle.pem")));
    }

    void noTrustStoreUsesTheInstalledDefault()
    {
        TrustStoreManager::setSystemTrustManager(nullptr);
        LogCapture logs;
        const SslFactory none;
        QCOMPARE(none.trustManagers().size(), 1);
        QVERIFY(none.trustManagers().first() == nullptr);
        QCOMPARE(logs.count("No configured truststore"), 1);
        auto installed = std::make_shared<TrustAllX509TrustManager>();
        TrustStoreManager::setSystemTrustManager(installed);
        QVERIFY(SslFactory().trustManagers().first() == installed);
        TrustStoreManager::setSystemTrustManager(nullptr);
    }

    void handshakesWithLoopbackServers()
    {
        TlsTestServer server({ path("server-chain.pem"), path("server.key"), {}, 0 }, m_ok);
        const SslFactory trusting(std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("PEM"),
            path("ca.pem"), std::nullopt);
        QVERIFY(handshake(trusting.sslContext(), server.port()));
        const SslFactory other(std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("PEM"),
            path("other-ca.pem"), std::nullopt);
        QVERIFY(!handshake(other.sslContext(), server.port()));

        // a TLS 1.2 peer is still accepted
        TlsTestServer old({ path("server-chain.pem"), path("server.key"), {}, TLS1_2_VERSION }, m_ok);
        QVERIFY(handshake(trusting.sslContext(), old.port()));

        // mutual TLS: the client certificate from a PKCS12 store, and from a JKS store made from it
        TlsTestServer mutual({ path("server-chain.pem"), path("server.key"), path("ca.pem"), 0 }, m_ok);
        QVERIFY(!handshake(trusting.sslContext(), mutual.port()));
        const SslFactory client(QStringLiteral("PKCS12"), path("client.p12"), QStringLiteral("p12pass"), std::nullopt,
            QStringLiteral("JKS"), path("trust.jks"), QStringLiteral("trustpass"));
        QVERIFY(handshake(client.sslContext(), mutual.port()));
        const KeyStore p12 = KeyStore::load(path("client.p12"), QStringLiteral("p12pass"));
        KeyStore jks(KeyStoreFormat::Jks);
        jks.setKeyEntry("client", p12.privateKey("client", "p12pass"), "keypass", p12.certificateChain("client"));
        jks.save(path("client.jks"), "storepass");
        const SslFactory jksClient(std::nullopt, path("client.jks"), QStringLiteral("storepass"),
            QStringLiteral("keypass"), QStringLiteral("PEM"), path("ca.pem"), std::nullopt);
        QVERIFY(handshake(jksClient.sslContext(), mutual.port()));
        // the context made by another library gets the same set-up
        ossl::SslCtxPtr foreign(SSL_CTX_new(TLS_client_method()));
        jksClient.applyTo(foreign.get());
        QVERIFY(handshake(foreign.get(), mutual.port()));
    }

    void certificateSummary()
    {
        const auto summary = SSLCertificate::fromPath(path("ca.pem"));
        QVERIFY(summary);
        QCOMPARE(summary->getIssuer(), QStringLiteral("O=Orvanta Tests,CN=Test CA"));
        QVERIFY(QRegularExpression("^[0-9a-f]{64}$").match(summary->getSHA256Thumbprint()).hasMatch());
        QCOMPARE(summary->getVersion(), 3);
        QCOMPARE(summary->getSignatureAlgorithm(), QStringLiteral("SHA256withRSA"));
        QVERIFY(summary->getValidFrom() <= QDate::currentDate() && summary->getValidTo() > QDate::currentDate());
        // DER reads the same
        QVERIFY(m_files.openssl({ "x509", "-in", "ca.pem", "-outform", "DER", "-out", "ca.der" }));
        QCOMPARE(*SSLCertificate::fromPath(path("ca.der")), *summary);
        LogCapture logs;
        QVERIFY(!SSLCertificate::fromPath(path("missing.pem")));
        QCOMPARE(logs.count("Bad Certificate path: "), 1);
        QVERIFY(!SSLCertificate::fromPath(path("garbage.jks")));
        QCOMPARE(logs.count("Certificate doesn't follow X.509 format"), 1);
    }

    void validityIsADateInTheLocalZone()
    {
        // a certificate valid from 23:30 UTC, made here
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* certificate = X509_new();
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 7);
        ASN1_TIME_set_string(X509_getm_notBefore(certificate), "20240301233000Z");
        ASN1_TIME_set_string(X509_getm_notAfter(certificate), "20300301233000Z");
        X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_UTF8,
            reinterpret_cast<const unsigned char*>("late"), -1, -1, 0);
        X509_set_issuer_name(certificate, X509_get_subject_name(certificate));
        X509_set_pubkey(certificate, key);
        X509_sign(certificate, key, EVP_sha256());
        const QByteArray der = ossl::certificateToDer(certificate);
        X509_free(certificate);
        EVP_PKEY_free(key);

        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "Etc/GMT-2"); // two hours ahead of UTC
        tzset();
        const auto ahead = SSLCertificate::fromX509(der);
        qputenv("TZ", "UTC");
        tzset();
        const auto utc = SSLCertificate::fromX509(der);
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
        QVERIFY(ahead && utc);
        QCOMPARE(ahead->getValidFrom(), QDate(2024, 3, 2));
        QCOMPARE(utc->getValidFrom(), QDate(2024, 3, 1));
        QCOMPARE(ahead->getSerialNumber(), QStringLiteral("7"));
        QCOMPARE(ahead->getSignatureAlgorithm(), QStringLiteral("SHA256withECDSA"));
    }

    void customAliases_data()
    {
        QTest::addColumn<QString>("alias");
        QTest::addColumn<bool>("custom");
        QTest::newRow("suffix") << "abc[custom]" << true;
        QTest::newRow("only the suffix") << "[custom]" << true;
        QTest::newRow("other case") << "abc[CUSTOM]" << false;
        QTest::newRow("not at the end") << "[custom]abc" << false;
        QTest::newRow("seed alias") << "debian:isrg_root_x1.pem" << false;
    }

    void customAliases()
    {
        QFETCH(QString, alias);
        QFETCH(bool, custom);
        QCOMPARE(TrustStoreManager::isCustomCertificate(alias), custom);
    }

    // The seed is made by scripts/make-seed-truststore from the Mozilla roots of
    // Debian's ca-certificates package alone; roots.sha256 lists their fingerprints.
    // A certificate of the machine the store was made on must never be trusted.
    void seedStoreHoldsExactlyThePublicRoots()
    {
        const QString listPath = QFINDTESTDATA("../../../../resources/common/ssl/roots.sha256");
        QVERIFY2(!listPath.isEmpty(), "roots.sha256 not found beside the seed store");
        QFile listFile(listPath);
        QVERIFY(listFile.open(QIODevice::ReadOnly | QIODevice::Text));
        QSet<QByteArray> roots;
        while (!listFile.atEnd()) {
            const QByteArray line = listFile.readLine().trimmed();
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const QByteArray fingerprint = line.split(' ').first();
            QCOMPARE(fingerprint.size(), 64);
            QVERIFY2(!roots.contains(fingerprint), fingerprint.constData());
            roots.insert(fingerprint);
        }
        QVERIFY(!roots.isEmpty());

        const QByteArray seed = TrustStoreManager::seedStore();
        QCOMPARE(int(*KeyStore::detectFormat(seed)), int(KeyStoreFormat::Jks));
        const KeyStore store
            = KeyStore::fromBytes(seed, QString::fromLatin1(TrustStoreManager::DefaultTruststorePassword));
        QSet<QByteArray> seen;
        QStringList strangers;
        for (const KeyStore::Entry& entry : store.entries()) {
            QVERIFY2(!entry.isKey, qPrintable(entry.alias));
            QVERIFY2(!TrustStoreManager::isCustomCertificate(entry.alias), qPrintable(entry.alias));
            const QByteArray fingerprint
                = QCryptographicHash::hash(entry.certificate, QCryptographicHash::Sha256).toHex();
            if (!roots.contains(fingerprint))
                strangers.append(entry.alias);
            seen.insert(fingerprint);
        }
        QVERIFY2(strangers.isEmpty(), qPrintable("not public roots: " + strangers.join(", ")));
        QCOMPARE(store.size(), seen.size());
        QCOMPARE(seen, roots);
    }

    // A store copied from the first seed, which held two private authorities
    // and roots the current seed has retired, with a company root added under
    // a plain alias (as keytool adds it) and a certificate added through the
    // preferences; at the default place and at one the user chose.
    void aStoreFromAnEarlierSeedIsBroughtInLineAndKeepsTheUsersEntries_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("default path") << "upgraded/ssl/ve_truststore.jks";
        QTest::newRow("path the user chose") << "chosen/company-trust.jks";
    }
    void aStoreFromAnEarlierSeedIsBroughtInLineAndKeepsTheUsersEntries()
    {
        QFETCH(QString, file);
        const QMap<QString, QByteArray> roots = listedSeedRoots();
        QVERIFY(roots.size() > 50);
        const QString password = QString::fromLatin1(TrustStoreManager::DefaultTruststorePassword);
        KeyStore older = KeyStore::fromBytes(TrustStoreManager::seedStore(), password);
        // two roots the current seed has are missing
        for (const QString& alias : QStringList { older.aliases().at(3), older.aliases().at(40) })
            older.deleteEntry(alias);
        // what the first seed held and the current one does not: its private
        // authorities, a root since retired, and a retired certificate under
        // an alias the current seed gives another root
        const QStringList retired
            = { "sandboxing-egress-ca", "debian:custom-ca.pem", "debian:trustcor_rootcert_ca-1.pem" };
        for (const QString& alias : retired)
            older.setCertificateEntry(alias, SSLCertificate::parseCertificate(earlierSeedCertificate(alias)));
        const QString renewed = older.aliases().at(10);
        older.setCertificateEntry(renewed, SSLCertificate::parseCertificate(earlierSeedCertificate(retired.last())));
        const QByteArray custom = SSLCertificate::parseCertificate(m_files.read("ca.pem"));
        const QString customAlias = QString::fromLatin1(fingerprintOf(custom)) + "[custom]";
        older.setCertificateEntry(customAlias, custom);
        QVERIFY(QDir().mkpath(QFileInfo(path(file)).absolutePath()));
        older.save(path(file), password);
        // the company's root, added by another tool under a plain alias
        const QByteArray company = SSLCertificate::parseCertificate(m_files.read("other-ca.pem"));
        const QString companyAlias = QStringLiteral("examplecorp-root");
        if (!QStandardPaths::findExecutable(QStringLiteral("keytool")).isEmpty()) {
            QProcess keytool;
            keytool.start(QStringLiteral("keytool"),
                { "-importcert", "-noprompt", "-alias", companyAlias, "-file", path("other-ca.pem"), "-keystore",
                    path(file), "-storepass", password });
            QVERIFY(keytool.waitForFinished(120000));
            QVERIFY2(keytool.exitCode() == 0, keytool.readAllStandardError().constData());
        } else {
            KeyStore withCompany = KeyStore::load(path(file), password);
            withCompany.setCertificateEntry(companyAlias, company);
            withCompany.save(path(file), password);
        }

        LogCapture logs;
        TrustStoreManager::createTruststoreFileIfNotExist(path(file), false);
        QMap<QString, QByteArray> expected = roots;
        expected.insert(customAlias, fingerprintOf(custom));
        expected.insert(companyAlias, fingerprintOf(company));
        QMap<QString, QByteArray> held;
        const KeyStore result = KeyStore::load(path(file), password);
        for (const KeyStore::Entry& entry : result.entries())
            held.insert(entry.alias, fingerprintOf(entry.certificate));
        QCOMPARE(held, expected);
        QCOMPARE(int(result.format()), int(KeyStoreFormat::Jks));
        QCOMPARE(logs.count("brought in line with the seed: 3 roots added, 4 retired entries removed"), 1);
        QCOMPARE(logs.count("Copying truststore to"), 0);
        const auto warningsOf = [&logs] {
            QStringList lines = QString::fromStdString(logs.text()).split(u'\n');
            return lines.filter(QRegularExpression(QStringLiteral("^warning .*not roots of the seed")));
        };
        const QStringList warnings = warningsOf();
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().endsWith(companyAlias), qPrintable(warnings.first()));
        // keytool, where the machine has it, reads the same entries
        if (!QStandardPaths::findExecutable(QStringLiteral("keytool")).isEmpty())
            QCOMPARE(keytoolEntries(path(file), password), expected);
        // the Network tab lists the user's certificate as before
        TrustStoreManager manager(path(file), false);
        QCOMPARE(manager.getCustomCertificates().size(), 1);
        QCOMPARE(
            manager.getCustomCertificates().first().getSHA256Thumbprint(), QString::fromLatin1(fingerprintOf(custom)));
        // the application store no longer trusts the private authorities (this
        // machine's own store may); it trusts the company's root and the user's CA
        const auto trust = TrustStoreManager::getOrvantaTrustManager(path(file));
        for (const QString& alias : retired)
            QVERIFY_THROWS_EXCEPTION(CertificateException,
                trust->checkServerTrusted({ SSLCertificate::parseCertificate(earlierSeedCertificate(alias)) }, "RSA"));
        trust->checkServerTrusted({ company }, "RSA");
        trust->checkServerTrusted({ SSLCertificate::parseCertificate(m_files.read("server.pem")), custom }, "RSA");

        // A store in line is not written again; the company's root is named again.
        const QByteArray aligned = m_files.read(file);
        TrustStoreManager::createTruststoreFileIfNotExist(path(file), false);
        QCOMPARE(m_files.read(file), aligned);
        QCOMPARE(logs.count("brought in line with the seed"), 1);
        QCOMPARE(warningsOf().size(), 3);
        TrustStoreManager::setSystemTrustManager(nullptr);
    }

    // What earlier seeds held is listed as retired, apart from the current roots.
    void retiredCertificatesAreListedApartFromTheRoots()
    {
        const QString listPath = QFINDTESTDATA("../../../../resources/common/ssl/retired.sha256");
        QVERIFY(!listPath.isEmpty());
        QFile listFile(listPath);
        QVERIFY(listFile.open(QIODevice::ReadOnly | QIODevice::Text));
        QMap<QString, QByteArray> listed;
        while (!listFile.atEnd()) {
            const QByteArray line = listFile.readLine().trimmed();
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const QList<QByteArray> fields = line.split(' ');
            QCOMPARE(fields.first().size(), 64);
            listed.insert(QString::fromUtf8(fields.last()), fields.first());
        }
        const QList<QByteArray> current = listedSeedRoots().values();
        for (auto it = listed.cbegin(); it != listed.cend(); ++it)
            QVERIFY2(!current.contains(it.value()), qPrintable(it.key()));
        for (const QString& alias :
            QStringList { "sandboxing-egress-ca", "debian:custom-ca.pem", "debian:trustcor_rootcert_ca-1.pem" })
            QCOMPARE(
                listed.value(alias), fingerprintOf(SSLCertificate::parseCertificate(earlierSeedCertificate(alias))));
    }

    // A store of the user's own making (few or no roots of the seed) is left as it is.
    void aStoreNotFromTheSeedIsLeftAsItIs()
    {
        const QString password = QString::fromLatin1(TrustStoreManager::DefaultTruststorePassword);
        const KeyStore seed = KeyStore::fromBytes(TrustStoreManager::seedStore(), password);
        KeyStore own(KeyStoreFormat::Jks);
        own.setCertificateEntry("corporate-root", SSLCertificate::parseCertificate(m_files.read("ca.pem")));
        own.setCertificateEntry("partner-root", SSLCertificate::parseCertificate(m_files.read("other-ca.pem")));
        own.setCertificateEntry(seed.aliases().first(), *seed.certificate(seed.aliases().first()));
        QDir().mkpath(path("own"));
        const QString file = path("own/trust.jks");
        own.save(file, password);
        const QByteArray before = m_files.read("own/trust.jks");
        LogCapture logs;
        TrustStoreManager::createTruststoreFileIfNotExist(file, false);
        QCOMPARE(m_files.read("own/trust.jks"), before);
        QCOMPARE(logs.count("brought in line with the seed"), 0);
        TrustStoreManager::setSystemTrustManager(nullptr);
    }

    void trustStoreFileIsSeededOnceAndKeepsCustomEntries()
    {
        const QString file = path("nested/ssl/ve_truststore.jks");
        const int seedSize = KeyStore::fromBytes(TrustStoreManager::seedStore(), QStringLiteral("plumvoxe")).size();
        QVERIFY(seedSize > 50);
        LogCapture logs;
        TrustStoreManager::createTruststoreFileIfNotExist(file, false);
        TrustStoreManager::createTruststoreFileIfNotExist(file, false);
        QCOMPARE(logs.count("Copying truststore to"), 1);
        QVERIFY(QFileInfo(file).isWritable());

        TrustStoreManager manager(file, false);
        QCOMPARE(manager.aliases().size(), seedSize);
        QVERIFY(manager.getCustomCertificates().isEmpty());
        const QString alias = SSLCertificate::fromPath(path("ca.pem"))->getSHA256Thumbprint() + "[custom]";
        QVERIFY(manager.addCertificate(alias, path("ca.pem")));
        const TrustStoreOutcome broken = manager.addCertificate("broken[custom]", path("garbage.jks"));
        QVERIFY(!broken);
        QVERIFY(!broken.error.isEmpty());
        QVERIFY(!manager.addCertificate("missing[custom]", path("no-such-file.pem")).ok);
        QVERIFY(!manager.certificateExists("broken[custom]"));
        QCOMPARE(logs.count("Error while adding a new certificate to the truststore"), 2);
        QVERIFY(manager.certificateExists(alias));
        QVERIFY(manager.flush());

        TrustStoreManager reread(file, false);
        const QList<SSLCertificate> custom = reread.getCustomCertificates();
        QCOMPARE(custom.size(), 1);
        QCOMPARE(custom.first().getIssuer(), QStringLiteral("O=Orvanta Tests,CN=Test CA"));
        QCOMPARE(int(*KeyStore::detectFormat(m_files.read("nested/ssl/ve_truststore.jks"))), int(KeyStoreFormat::Jks));
        QVERIFY(reread.deleteCertificate("no such alias"));
        QVERIFY(reread.clearCustomCertificates());
        QCOMPARE(TrustStoreManager(file, false).aliases().size(), seedSize);
    }

    void defaultTrustCombinesTheApplicationStoreAndThePlatform()
    {
        const QString file = path("combined/ve_truststore.jks");
        TrustStoreManager::createTruststoreFileIfNotExist(file, false);
        const QList<QByteArray> serverChain = { SSLCertificate::parseCertificate(m_files.read("server.pem")),
            SSLCertificate::parseCertificate(m_files.read("ca.pem")) };
        auto trust = TrustStoreManager::getConfiguredDefaultTrustManager();
        QVERIFY(trust && !trust->trustsAll());
        QVERIFY_THROWS_EXCEPTION(CertificateException, trust->checkServerTrusted(serverChain, "RSA"));

        TlsTestServer server({ path("server-chain.pem"), path("server.key"), {}, 0 }, m_ok);
        QVERIFY(!handshake(SslFactory().sslContext(), server.port()));
        {
            TrustStoreManager manager(file, false);
            QVERIFY(manager.addCertificate("ca[custom]", path("ca.pem")));
            QVERIFY(manager.flush());
        }
        // the content takes effect with the next install
        TrustStoreManager::createTruststoreFileIfNotExist(file, false);
        trust = TrustStoreManager::getConfiguredDefaultTrustManager();
        trust->checkServerTrusted(serverChain, "RSA");
        QVERIFY(handshake(SslFactory().sslContext(), server.port()));

        // a root that only the platform trusts is accepted through the platform's manager
        const QByteArray bundle = QFile::exists("/etc/ssl/certs/ca-certificates.crt")
            ? [] { QFile f("/etc/ssl/certs/ca-certificates.crt"); f.open(QIODevice::ReadOnly); return f.readAll(); }()
            : QByteArray();
        if (!bundle.isEmpty()) {
            const auto combined = TrustStoreManager::configureTrustStore(path("trust.jks"), "trustpass");
            const QByteArray root = SSLCertificate::parseCertificate(bundle);
            combined->checkServerTrusted({ root }, "RSA");
            QVERIFY_THROWS_EXCEPTION(
                CertificateException, combined->application()->checkServerTrusted({ root }, "RSA"));
        }
        // the self-signed server stays refused by both
        TlsTestServer selfSigned({ path("selfsigned.pem"), path("selfsigned.key"), {}, 0 }, m_ok);
        QVERIFY(!handshake(SslFactory().sslContext(), selfSigned.port()));

        // accepting non-trusted certificates: every chain, for the contexts that use the default
        TrustStoreManager::createTruststoreFileIfNotExist(file, true);
        QVERIFY(TrustStoreManager::getConfiguredDefaultTrustManager()->trustsAll());
        QVERIFY(handshake(SslFactory().sslContext(), selfSigned.port()));
        // a context with a trust store of its own is not widened
        const SslFactory own(std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("PEM"),
            path("ca.pem"), std::nullopt);
        QVERIFY(!handshake(own.sslContext(), selfSigned.port()));
        TrustStoreManager::setSystemTrustManager(nullptr);
    }

    void unreadableTrustStoreInstallsNothingAndIsNotOverwritten()
    {
        const QString file = path("damaged/ve_truststore.jks");
        QDir().mkpath(path("damaged"));
        m_files.write("damaged/ve_truststore.jks", "damaged content");
        auto before = std::make_shared<StoreTrustManager>(QList<QByteArray>(), false);
        TrustStoreManager::setSystemTrustManager(before);
        LogCapture logs;
        TrustStoreManager::createTruststoreFileIfNotExist(file, true);
        QVERIFY(TrustStoreManager::getConfiguredDefaultTrustManager() == before);
        QCOMPARE(logs.count("Bad truststore path"), 1);
        TrustStoreManager manager(file, false);
        QVERIFY(manager.aliases().isEmpty());
        // The store was never loaded: every change fails and the file stays as it was.
        QVERIFY(!manager.addCertificate("x[custom]", path("ca.pem")));
        QVERIFY(!manager.deleteCertificate("x[custom]"));
        const TrustStoreOutcome flushed = manager.flush();
        QVERIFY(!flushed);
        QCOMPARE(flushed.error, QStringLiteral("Uninitialized keystore"));
        QVERIFY(!manager.clearCustomCertificates());
        QCOMPARE(m_files.read("damaged/ve_truststore.jks"), QByteArray("damaged content"));
        QCOMPARE(logs.count("Error while flushing trust store"), 2);
        TrustStoreManager::setSystemTrustManager(nullptr);
    }

    void storePasswordIsASetting()
    {
        const QString file = path("own-password/ve_truststore.jks");
        TrustStoreManager::createTruststoreFileIfNotExist(file, false, QStringLiteral("my own"));
        QVERIFY(KeyStore::load(file, QStringLiteral("my own")).size() > 50);
        QVERIFY_THROWS_EXCEPTION(std::exception, KeyStore::load(file, QStringLiteral("plumvoxe")));
        TrustStoreManager::setSystemTrustManager(nullptr);
    }

    void pkcs12Converter()
    {
        P12ToTruststoreConverter converter;
        QVERIFY(converter.convert(path("client.p12"), "newpass", "p12pass"));
        converter.save(path("converted.store"));
        const KeyStore input = KeyStore::load(path("client.p12"), QStringLiteral("p12pass"));
        const KeyStore converted = KeyStore::load(path("converted.store"), QStringLiteral("newpass"));
        QCOMPARE(converted.aliases(), QStringList({ "client" }));
        QCOMPARE(converted.certificateChain("client"), input.certificateChain("client"));
        QCOMPARE(converted.privateKey("client", "newpass"), input.privateKey("client", "p12pass"));
        // the converted file is usable where the type "JKS" is configured
        SslFactory(QStringLiteral("JKS"), path("converted.store"), QStringLiteral("newpass"), std::nullopt,
            std::nullopt, std::nullopt, std::nullopt);

        KeyStore certificatesOnly(KeyStoreFormat::Pkcs12);
        certificatesOnly.setCertificateEntry("one", SSLCertificate::parseCertificate(m_files.read("ca.pem")));
        certificatesOnly.setCertificateEntry("two", SSLCertificate::parseCertificate(m_files.read("other-ca.pem")));
        certificatesOnly.save(path("certs.p12"), "in");
        P12ToTruststoreConverter second;
        second.convert(path("certs.p12"), "out", "in");
        QCOMPARE(second.store()->aliases(), QStringList({ "one", "two" }));
        QVERIFY(second.store()->firstKeyAlias() == std::nullopt);

        // a secret-key entry makes the conversion fail (keytool makes one)
        QProcess keytool;
        keytool.start("keytool",
            { "-genseckey", "-alias", "secret", "-keyalg", "AES", "-keysize", "128", "-storetype", "PKCS12",
                "-keystore", path("secret.p12"), "-storepass", "secretpass" });
        if (keytool.waitForFinished(60000) && keytool.exitCode() == 0) {
            P12ToTruststoreConverter secret;
            QVERIFY_THROWS_EXCEPTION(std::exception, secret.convert(path("secret.p12"), "new", "secretpass"));
        }

        P12ToTruststoreConverter wrong;
        QVERIFY_THROWS_EXCEPTION(std::exception, wrong.convert(path("client.p12"), "newpass", "wrong"));
        QVERIFY_THROWS_EXCEPTION(std::exception, wrong.save(path("never-written.store")));
        QVERIFY(!QFile::exists(path("never-written.store")));
    }

    void certificateConverter_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected"); // the certificate the store must hold
        QTest::newRow("pem") << "ca.pem"
                             << "ca.pem";
        QTest::newRow("der") << "ca.der"
                             << "ca.pem";
        QTest::newRow("several pem: the first") << "three-certs.pem"
                                                << "ca.pem";
    }

    void certificateConverter()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QVERIFY(m_files.openssl({ "x509", "-in", "ca.pem", "-outform", "DER", "-out", "ca.der" }));
        X509ToTruststoreConverter converter;
        QVERIFY(converter.convert(path(input), "pw", "ignored"));
        converter.save(path("single.store"));
        const KeyStore store = KeyStore::load(path("single.store"), QStringLiteral("pw"));
        QCOMPARE(store.aliases(), QStringList({ "ve_alias_shortlived" }));
        QCOMPARE(*store.certificate("ve_alias_shortlived"), SSLCertificate::parseCertificate(m_files.read(expected)));
    }

    void certificateConverterRejectsOtherFiles()
    {
        X509ToTruststoreConverter converter;
        QVERIFY_THROWS_EXCEPTION(std::exception, converter.convert(path("garbage.jks"), "pw", ""));
        QVERIFY_THROWS_EXCEPTION(std::exception, converter.convert(path("missing.pem"), "pw", ""));
    }
};

QTEST_GUILESS_MAIN(TlsStoresTest)
#include "tst_TlsStores.moc"
