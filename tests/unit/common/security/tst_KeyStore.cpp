#include "common/security/KeyStore.h"
#include "common/security/KeyStoreException.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <openssl/pem.h>
#include <openssl/x509.h>

using orvanta::common::security::KeyStore;
using orvanta::common::security::KeyStoreException;
using orvanta::common::security::KeyStoreFormat;

namespace {

struct ToolResult
{
    int exitCode = -1;
    QString output;
};

ToolResult keytool(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("keytool"), arguments);
    if (!process.waitForFinished(120000))
        return {};
    return { process.exitCode(), QString::fromLocal8Bit(process.readAll()) };
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True when the private key (PKCS#8 DER) belongs to the certificate (DER).
bool keyMatches(const QByteArray& pkcs8Der, const QByteArray& certificateDer)
{
    const auto* keyData = reinterpret_cast<const unsigned char*>(pkcs8Der.constData());
    PKCS8_PRIV_KEY_INFO* info = d2i_PKCS8_PRIV_KEY_INFO(nullptr, &keyData, long(pkcs8Der.size()));
    EVP_PKEY* key = info ? EVP_PKCS82PKEY(info) : nullptr;
    const auto* certData = reinterpret_cast<const unsigned char*>(certificateDer.constData());
    X509* certificate = d2i_X509(nullptr, &certData, long(certificateDer.size()));
    const bool matches = key && certificate && X509_check_private_key(certificate, key) == 1;
    X509_free(certificate);
    EVP_PKEY_free(key);
    PKCS8_PRIV_KEY_INFO_free(info);
    return matches;
}

} // namespace

class KeyStoreTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A key pair, the exported certificate and a second certificate, made by the JDK.
    void makeFixtures(const QString& type, const QString& store)
    {
        ToolResult r = keytool({ "-genkeypair", "-alias", "MyKey", "-keyalg", "RSA", "-keysize", "2048", "-dname",
            "CN=client,O=Test", "-validity", "30", "-storetype", type, "-keystore", path(store), "-storepass",
            "storepass", "-keypass", type == "JKS" ? "keypass1" : "storepass" });
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        r = keytool({ "-genkeypair", "-alias", "ca", "-keyalg", "EC", "-groupname", "secp256r1", "-dname", "CN=ca",
            "-validity", "30", "-storetype", "PKCS12", "-keystore", path("ca-" + store), "-storepass", "capass" });
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        r = keytool({ "-exportcert", "-rfc", "-alias", "ca", "-keystore", path("ca-" + store), "-storepass", "capass",
            "-file", path("ca-" + store + ".pem") });
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        r = keytool({ "-importcert", "-noprompt", "-alias", "Trusted CA", "-file", path("ca-" + store + ".pem"),
            "-storetype", type, "-keystore", path(store), "-storepass", "storepass" });
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("keytool")).isEmpty())
            QSKIP("keytool (the JDK) is not installed");
        QVERIFY(m_dir.isValid());
        makeFixtures("JKS", "jdk.jks");
        makeFixtures("PKCS12", "jdk.p12");
    }

    void readsStoresMadeByTheJdk_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("keyPassword");
        QTest::addColumn<int>("format");
        QTest::newRow("jks") << "jdk.jks"
                             << "keypass1" << int(KeyStoreFormat::Jks);
        QTest::newRow("pkcs12") << "jdk.p12"
                                << "storepass" << int(KeyStoreFormat::Pkcs12);
    }

    void readsStoresMadeByTheJdk()
    {
        QFETCH(QString, file);
        QFETCH(QString, keyPassword);
        QFETCH(int, format);
        const KeyStore store = KeyStore::load(path(file), QStringLiteral("storepass"));
        QCOMPARE(int(store.format()), format);
        QCOMPARE(store.size(), 2);
        QVERIFY(store.isKeyEntry("mykey"));
        QVERIFY(store.isKeyEntry("MYKEY")); // aliases are case-insensitive
        QVERIFY(store.isCertificateEntry("trusted ca"));
        QCOMPARE(store.certificateChain("mykey").size(), 1);
        const QByteArray key = store.privateKey("mykey", keyPassword);
        QVERIFY(keyMatches(key, store.certificateChain("mykey").first()));
        // the exported PEM of the trusted entry equals what keytool exported
        QCOMPARE(KeyStore::certificateToPem(*store.certificate("trusted ca")).trimmed(),
            readAll(path("ca-" + file + ".pem")).replace("\r", "").trimmed());
        // the wrong key password is told apart from the wrong store password
        try {
            store.privateKey("mykey", "wrong");
            QFAIL("no error");
        } catch (const KeyStoreException& e) {
            QCOMPARE(e.kind(), KeyStoreException::Kind::UnrecoverableKey);
        }
    }

    void readsLegacyEncryptedPkcs12_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::newRow("older JDK") << "keytool";
        QTest::newRow("OpenSSL 1.x form") << "openssl";
    }

    void readsLegacyEncryptedPkcs12()
    {
        // Certificates encrypted with RC2-40, as older JDKs and OpenSSL 1.x wrote them.
        QFETCH(QString, tool);
        const QString file = path("legacy-" + tool + ".p12");
        if (tool == "keytool") {
            const ToolResult r = keytool({ "-J-Dkeystore.pkcs12.legacy", "-genkeypair", "-alias", "old", "-keyalg",
                "RSA", "-keysize", "2048", "-dname", "CN=old", "-validity", "30", "-storetype", "PKCS12", "-keystore",
                file, "-storepass", "storepass", "-keypass", "storepass" });
            QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        } else {
            if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
                QSKIP("openssl is not installed");
            const auto run = [](const QStringList& arguments) {
                QProcess process;
                process.setProcessChannelMode(QProcess::MergedChannels);
                process.start(QStringLiteral("openssl"), arguments);
                return process.waitForFinished(60000) && process.exitCode() == 0;
            };
            QVERIFY(run({ "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=old", "-days", "30", "-keyout",
                path("old-key.pem"), "-out", path("old-cert.pem") }));
            QVERIFY(run({ "pkcs12", "-export", "-legacy", "-name", "old", "-in", path("old-cert.pem"), "-inkey",
                path("old-key.pem"), "-passout", "pass:storepass", "-out", file }));
        }
        const KeyStore store = KeyStore::load(file, QStringLiteral("storepass"));
        QVERIFY(store.isKeyEntry("old"));
        QCOMPARE(store.certificateChain("old").size(), 1);
        QVERIFY(keyMatches(store.privateKey("old", "storepass"), store.certificateChain("old").first()));
        // A wrong password is still told as such.
        try {
            KeyStore::load(file, QStringLiteral("wrong"));
            QFAIL("no error");
        } catch (const KeyStoreException& e) {
            QCOMPARE(e.kind(), KeyStoreException::Kind::Password);
        }
    }

    void wrongPasswordDamageAndNoPassword_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("jks") << "jdk.jks";
        QTest::newRow("pkcs12") << "jdk.p12";
    }

    void wrongPasswordDamageAndNoPassword()
    {
        QFETCH(QString, file);
        const QByteArray bytes = readAll(path(file));
        auto kindOf = [](const QByteArray& data, const std::optional<QString>& password) {
            try {
                KeyStore::fromBytes(data, password);
            } catch (const KeyStoreException& e) {
                return int(e.kind());
            }
            return -1;
        };
        QCOMPARE(kindOf(bytes, QStringLiteral("wrong")), int(KeyStoreException::Kind::Password));
        QByteArray tampered = bytes;
        tampered[tampered.size() / 2] = char(tampered[tampered.size() / 2] ^ 0x01);
        QVERIFY(kindOf(tampered, QStringLiteral("storepass")) != -1);
        QVERIFY(kindOf(bytes.left(bytes.size() / 3), QStringLiteral("storepass")) != -1);
        QCOMPARE(kindOf(QByteArray("not a key store"), std::nullopt), int(KeyStoreException::Kind::Format));
        QCOMPARE(kindOf(QByteArray(), std::nullopt), int(KeyStoreException::Kind::Format));
        // without a password the integrity check is skipped; a JKS store still lists everything
        const KeyStore open = KeyStore::fromBytes(bytes, std::nullopt);
        if (open.format() == KeyStoreFormat::Jks)
            QCOMPARE(open.size(), 2);
    }

    void missingFileIsAnIoError()
    {
        try {
            KeyStore::load(path("missing.jks"), QStringLiteral("x"));
            QFAIL("no error");
        } catch (const KeyStoreException& e) {
            QCOMPARE(e.kind(), KeyStoreException::Kind::Io);
        }
    }

    // Stores written here are read by the JDK: entries listed, the key opens.
    void writtenStoresAreReadByTheJdk_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("type");
        QTest::newRow("jks") << int(KeyStoreFormat::Jks) << "JKS";
        QTest::newRow("pkcs12") << int(KeyStoreFormat::Pkcs12) << "PKCS12";
    }

    void writtenStoresAreReadByTheJdk()
    {
        QFETCH(int, format);
        QFETCH(QString, type);
        const KeyStore source = KeyStore::load(path("jdk.jks"), QStringLiteral("storepass"));
        KeyStore written(static_cast<KeyStoreFormat>(format));
        written.setCertificateEntry("abc[custom]", *source.certificate("trusted ca"));
        written.setKeyEntry(
            "client", source.privateKey("mykey", "keypass1"), "newpass", source.certificateChain("mykey"));
        const QString file = path("ours-" + type);
        written.save(file, "newpass");
        QCOMPARE(
            QFile::permissions(file) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());

        ToolResult r = keytool({ "-list", "-storetype", type, "-keystore", file, "-storepass", "newpass" });
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        QVERIFY2(r.output.contains("abc[custom]") && r.output.contains("trustedCertEntry"), qPrintable(r.output));
        QVERIFY2(r.output.contains("client") && r.output.contains("PrivateKeyEntry"), qPrintable(r.output));
        // the JDK opens the private key with the key password
        r = keytool({ "-importkeystore", "-noprompt", "-srcstoretype", type, "-srckeystore", file, "-srcstorepass",
            "newpass", "-srcalias", "client", "-srckeypass", "newpass", "-deststoretype", "PKCS12", "-destkeystore",
            path("copied-" + type + ".p12"), "-deststorepass", "destpass" });
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        const KeyStore copied = KeyStore::load(path("copied-" + type + ".p12"), QStringLiteral("destpass"));
        QVERIFY(keyMatches(copied.privateKey("client", "destpass"), *source.certificate("mykey")));
        // and a wrong store password is refused by the JDK too
        r = keytool({ "-list", "-storetype", type, "-keystore", file, "-storepass", "wrongpass" });
        QVERIFY(r.exitCode != 0);
    }

    void roundTripKeepsEntriesAndOrder()
    {
        const KeyStore source = KeyStore::load(path("jdk.p12"), QStringLiteral("storepass"));
        for (const KeyStoreFormat format : { KeyStoreFormat::Jks, KeyStoreFormat::Pkcs12 }) {
            KeyStore store(format);
            store.setCertificateEntry("b", *source.certificate("trusted ca"));
            store.setKeyEntry("a", source.privateKey("mykey", "storepass"), "pw", source.certificateChain("mykey"));
            store.setCertificateEntry("B", *source.certificate("mykey")); // replaces "b" in place
            const KeyStore back = KeyStore::fromBytes(store.toBytes("pw"), QStringLiteral("pw"));
            QCOMPARE(back.aliases(), QStringList({ "b", "a" }));
            QCOMPARE(*back.certificate("b"), *source.certificate("mykey"));
            QVERIFY(keyMatches(back.privateKey("a", "pw"), *source.certificate("mykey")));
            store.deleteEntry("a");
            store.deleteEntry("missing");
            QCOMPARE(store.aliases(), QStringList({ "b" }));
        }
    }

    void unnamedEntriesAreNumberedLikeTheJdk()
    {
        // A PKCS#12 file without friendly names, as openssl makes it without -name.
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            QSKIP("openssl is not installed");
        auto openssl = [](const QStringList& arguments) {
            QProcess process;
            process.setProcessChannelMode(QProcess::MergedChannels);
            process.start(QStringLiteral("openssl"), arguments);
            process.waitForFinished(60000);
            return std::make_pair(process.exitCode(), QString::fromLocal8Bit(process.readAll()));
        };
        auto made = openssl({ "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-subj",
            "/CN=unnamed", "-days", "2", "-keyout", path("unnamed-key.pem"), "-out", path("unnamed-cert.pem") });
        QVERIFY2(made.first == 0, qPrintable(made.second));
        made = openssl({ "pkcs12", "-export", "-inkey", path("unnamed-key.pem"), "-in", path("unnamed-cert.pem"),
            "-passout", "pass:storepass", "-out", path("unnamed.p12") });
        QVERIFY2(made.first == 0, qPrintable(made.second));

        const ToolResult listed
            = keytool({ "-list", "-storetype", "PKCS12", "-keystore", path("unnamed.p12"), "-storepass", "storepass" });
        QVERIFY2(listed.exitCode == 0, qPrintable(listed.output));
        QVERIFY2(listed.output.contains(QLatin1String("\n1, ")), qPrintable(listed.output));
        const KeyStore store = KeyStore::load(path("unnamed.p12"), QStringLiteral("storepass"));
        QCOMPARE(store.aliases(), QStringList({ "1" }));
        QVERIFY(store.isKeyEntry("1"));
    }

    void keyProtectedForOneFormatIsNotWrittenInTheOther()
    {
        KeyStore store = KeyStore::load(path("jdk.jks"), QStringLiteral("storepass"));
        store.setFormat(KeyStoreFormat::Pkcs12);
        QVERIFY_THROWS_EXCEPTION(KeyStoreException, store.toBytes("storepass"));
    }

    void pemExport()
    {
        const KeyStore store = KeyStore::load(path("jdk.jks"), QStringLiteral("storepass"));
        const QByteArray trusted = store.trustedCertificatesPem();
        QCOMPARE(trusted.count("-----BEGIN CERTIFICATE-----"), 2); // the trusted entry and the key entry's leaf
        QVERIFY(store.certificateChainPem("mykey").startsWith("-----BEGIN CERTIFICATE-----"));

        const QByteArray plain = store.privateKeyPem("mykey", "keypass1");
        QVERIFY(plain.startsWith("-----BEGIN PRIVATE KEY-----"));
        const QByteArray encrypted = store.privateKeyPem("mykey", "keypass1", QStringLiteral("pempass"));
        QVERIFY(encrypted.startsWith("-----BEGIN ENCRYPTED PRIVATE KEY-----"));
        BIO* bio = BIO_new_mem_buf(encrypted.constData(), int(encrypted.size()));
        char password[] = "pempass";
        EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, password);
        BIO_free(bio);
        QVERIFY(key != nullptr);
        const QByteArray leaf = *store.certificate("mykey");
        const auto* data = reinterpret_cast<const unsigned char*>(leaf.constData());
        X509* certificate = d2i_X509(nullptr, &data, long(leaf.size()));
        QCOMPARE(X509_check_private_key(certificate, key), 1);
        X509_free(certificate);
        EVP_PKEY_free(key);
        QCOMPARE(*store.firstKeyAlias(), QStringLiteral("mykey"));
    }

    // Damaged files of both formats give a KeyStoreException, never a crash
    // (the sanitizer build checks the reads stay in bounds).
    void damagedFilesNeverCrash()
    {
        for (const QString& file : { QStringLiteral("jdk.jks"), QStringLiteral("jdk.p12") }) {
            const QByteArray original = readAll(path(file));
            QRandomGenerator random(42);
            for (int round = 0; round < 300; ++round) {
                QByteArray damaged = original;
                const int kind = round % 3;
                if (kind == 0) {
                    damaged.truncate(random.bounded(qsizetype(damaged.size())));
                } else {
                    for (int i = 0; i < 1 + random.bounded(8); ++i)
                        damaged[random.bounded(qsizetype(damaged.size()))] = char(random.bounded(256));
                }
                for (const std::optional<QString>& password :
                    { std::optional<QString>(), std::optional<QString>("storepass") }) {
                    try {
                        const KeyStore store = KeyStore::fromBytes(damaged, password);
                        for (const QString& alias : store.aliases()) {
                            if (store.isKeyEntry(alias))
                                store.privateKey(alias, file == "jdk.jks" ? "keypass1" : "storepass");
                        }
                        store.trustedCertificatesPem();
                    } catch (const KeyStoreException&) { }
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(KeyStoreTest)
#include "tst_KeyStore.moc"
