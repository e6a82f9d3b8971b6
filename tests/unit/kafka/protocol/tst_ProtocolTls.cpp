#include "LoopbackListener.h"
#include "kafka/protocol/KafkaProtocolClient.h"
#include "kafka/protocol/ProtocolException.h"
#include "kafka/protocol/ProtocolReader.h"
#include "kafka/protocol/ProtocolWriter.h"

#include <QtTest/QTest>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace orvanta::kafka::protocol;
using Kind = ProtocolException::Kind;

namespace {

struct Identity
{
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    QByteArray certPem;
    ~Identity()
    {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

// A self-signed certificate for the name "localhost" only (no IP address).
void makeIdentity(Identity& id)
{
    id.key = EVP_EC_gen("P-256");
    id.cert = X509_new();
    X509_set_version(id.cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(id.cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(id.cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(id.cert), 3600);
    X509_set_pubkey(id.cert, id.key);
    X509_NAME* name = X509_get_subject_name(id.cert);
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    X509_set_issuer_name(id.cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, id.cert, id.cert, nullptr, nullptr, 0);
    for (const auto& [nid, value] : { std::pair { NID_subject_alt_name, "DNS:localhost" },
             std::pair { NID_basic_constraints, "critical,CA:TRUE" } }) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(id.cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    X509_sign(id.cert, id.key, EVP_sha256());
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, id.cert);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    id.certPem = QByteArray(data, size);
    BIO_free(bio);
}

// A TLS server that answers every ApiVersions request with a fixed answer.
class TlsBroker
{
public:
    explicit TlsBroker(const Identity& id)
    {
        m_ctx = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(m_ctx, id.cert);
        SSL_CTX_use_PrivateKey(m_ctx, id.key);
        m_listener = listenOnLoopback(&m_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~TlsBroker()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
        SSL_CTX_free(m_ctx);
    }
    int port() const { return m_port; }

private:
    void serve()
    {
        while (!m_stop) {
            pollfd pfd { m_listener, POLLIN, 0 };
            if (::poll(&pfd, 1, 50) <= 0)
                continue;
            const int fd = ::accept(m_listener, nullptr, nullptr);
            SSL* ssl = SSL_new(m_ctx);
            SSL_set_fd(ssl, fd);
            if (SSL_accept(ssl) == 1)
                answerRequests(ssl);
            SSL_free(ssl);
            ::close(fd);
        }
    }
    static bool readExactly(SSL* ssl, char* buffer, int size)
    {
        int done = 0;
        while (done < size) {
            const int rc = SSL_read(ssl, buffer + done, size - done);
            if (rc <= 0)
                return false;
            done += rc;
        }
        return true;
    }
    static void answerRequests(SSL* ssl)
    {
        char sizeBytes[4];
        while (readExactly(ssl, sizeBytes, 4)) {
            QByteArray frame(ProtocolReader(QByteArray(sizeBytes, 4)).readInt32(), '\0');
            if (!readExactly(ssl, frame.data(), static_cast<int>(frame.size())))
                return;
            ProtocolReader header(frame);
            header.readInt16();
            header.readInt16();
            const qint32 correlationId = header.readInt32();
            ProtocolWriter body(true);
            body.writeInt16(0);
            body.writeArrayLength(1);
            body.writeInt16(18);
            body.writeInt16(0);
            body.writeInt16(3);
            body.writeEmptyTaggedFields();
            body.writeInt32(0);
            body.writeEmptyTaggedFields();
            ProtocolWriter out;
            out.writeInt32(static_cast<qint32>(4 + body.data().size()));
            out.writeInt32(correlationId);
            out.writeRaw(body.data());
            SSL_write(ssl, out.data().constData(), static_cast<int>(out.data().size()));
        }
    }

    SSL_CTX* m_ctx = nullptr;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};

} // namespace

class tst_ProtocolTls : public QObject
{
    Q_OBJECT

private:
    Identity m_identity;
    Identity m_stranger;

private Q_SLOTS:
    void initTestCase()
    {
        makeIdentity(m_identity);
        makeIdentity(m_stranger);
    }

    void hostNameAndTrustRules_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("verifyHostname");
        QTest::addColumn<bool>("verifyCertificate");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("failure"); // empty: connects
        QTest::newRow("name in the certificate") << "localhost" << true << true << true << "";
        QTest::newRow("address not in the certificate") << "127.0.0.1" << true << true << true << "IP address mismatch";
        QTest::newRow("address, host-name check off") << "127.0.0.1" << false << true << true << "";
        QTest::newRow("untrusted certificate")
            << "localhost" << true << true << false << "certificate verification failed";
        QTest::newRow("untrusted, host-name check off")
            << "127.0.0.1" << false << true << false << "certificate verification failed";
        QTest::newRow("certificate check off") << "127.0.0.1" << false << false << false << "";
    }
    void hostNameAndTrustRules()
    {
        QFETCH(QString, host);
        QFETCH(bool, verifyHostname);
        QFETCH(bool, verifyCertificate);
        QFETCH(bool, trusted);
        QFETCH(QString, failure);
        TlsBroker broker(m_identity);
        ProtocolConfig config;
        config.bootstrapServers = { host + QStringLiteral(":%1").arg(broker.port()) };
        config.securityProtocol = SecurityProtocol::Ssl;
        config.caPem = trusted ? m_identity.certPem : m_stranger.certPem;
        config.verifyHostname = verifyHostname;
        config.verifyCertificate = verifyCertificate;
        config.connectTimeout = std::chrono::milliseconds(2000);
        config.requestTimeout = std::chrono::milliseconds(2000);
        KafkaProtocolClient client(config);
        try {
            const BrokerApiVersions versions = client.apiVersions();
            QVERIFY2(failure.isEmpty(), "connected");
            QCOMPARE(versions.apis.value(18), (ApiVersionRange { 0, 3 }));
        } catch (const ProtocolException& e) {
            QVERIFY2(!failure.isEmpty(), qPrintable(e.message()));
            QCOMPARE(e.kind(), Kind::Tls);
            QVERIFY2(e.message().contains(failure), qPrintable(e.message()));
        }
    }

    void unreadableMaterialFailsBeforeConnecting_data()
    {
        QTest::addColumn<int>("what");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("CA text without a certificate") << 0 << "No PEM certificate";
        QTest::newRow("missing CA file") << 1 << "does not exist";
        QTest::newRow("missing key store") << 2 << "Cannot read the key store";
        QTest::newRow("key text that is no key") << 3 << "Cannot read the private key";
    }
    void unreadableMaterialFailsBeforeConnecting()
    {
        QFETCH(int, what);
        QFETCH(QString, fragment);
        ProtocolConfig config;
        config.bootstrapServers = { QStringLiteral("127.0.0.1:1") };
        config.securityProtocol = SecurityProtocol::Ssl;
        switch (what) {
        case 0:
            config.caPem = "not a certificate";
            break;
        case 1:
            config.caLocation = QStringLiteral("/nonexistent/ca.pem");
            break;
        case 2:
            config.keystoreLocation = QStringLiteral("/nonexistent/client.p12");
            break;
        case 3:
            config.certificatePem = m_identity.certPem;
            config.keyPem = "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n";
            break;
        }
        KafkaProtocolClient client(config);
        try {
            client.metadata();
            QFAIL("no exception");
        } catch (const ProtocolException& e) {
            QCOMPARE(e.kind(), Kind::Tls);
            QVERIFY2(e.message().contains(fragment), qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(tst_ProtocolTls)
#include "tst_ProtocolTls.moc"
