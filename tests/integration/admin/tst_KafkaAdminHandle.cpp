// The admin handle on every listener of the kit's broker: settings given in
// Java client names, stores in every format, results through the queue.

#include "integration/support/KitEnvironment.h"
#include "kafka/protocol/KafkaProtocolClient.h"
#include "kafka/rdkafka/KafkaAdminHandle.h"
#include "kafka/rdkafka/KafkaClientConfig.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace orvanta::kafka::rdkafka;
using orvanta::tests::KitEnvironment;
using Props = QMap<QString, QString>;

// addColumn<Props> and QFETCH carry the map through Qt's metatype system, so the type is declared
// to it here. The alias is needed because the comma in QMap<QString, QString> would split the
// macro's argument in two.
Q_DECLARE_METATYPE(Props)

namespace {

QString kit(const char* key)
{
    return KitEnvironment::instance().value(QString::fromLatin1(key));
}

// The three values go in through one arg() call, which replaces all the places in a single pass,
// so a password that itself contains %1 stays as it is. Module M, user u and password p give: M
// required username="u" password="p";
QString jaas(const QString& module, const char* userKey, const char* passwordKey)
{
    return QStringLiteral("%1 required username=\"%2\" password=\"%3\";").arg(module, kit(userKey), kit(passwordKey));
}

// The number of entries of broker 1's configuration, asked through the queue.
QFuture<int> describeBroker(KafkaAdminHandle& handle)
{
    // The first lambda starts the librdkafka call with the options and queue it is handed; the
    // second reads the result event and returns the number that the future delivers.
    return handle.request<int>(
        RD_KAFKA_ADMIN_OP_DESCRIBECONFIGS,
        [](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            // librdkafka copies the resource during the call, so the owning pointer can release it
            // as soon as this lambda ends. Broker ids are passed as text, hence "1".
            ConfigResourcePtr resource(rd_kafka_ConfigResource_new(RD_KAFKA_RESOURCE_BROKER, "1"));
            rd_kafka_ConfigResource_t* resources[] = { resource.get() };
            rd_kafka_DescribeConfigs(rk, resources, 1, options, queue);
        },
        [](rd_kafka_event_t* event) {
            // The result and its resources belong to the event, so nothing but a plain number
            // leaves this lambda.
            const auto* result = rd_kafka_event_DescribeConfigs_result(event);
            size_t count = 0;
            const rd_kafka_ConfigResource_t** resources = rd_kafka_DescribeConfigs_result_resources(result, &count);
            if (count != 1 || rd_kafka_ConfigResource_error(resources[0]))
                throw KafkaException(rd_kafka_ConfigResource_error(resources[0]), QStringLiteral("describe failed"));
            size_t entries = 0;
            rd_kafka_ConfigResource_configs(resources[0], &entries);
            return static_cast<int>(entries);
        });
}

} // namespace

// Each test turns a map of Java properties into a handle of its own, so no connection or error
// passes from one row to the next. What the tests share is the key store file that initTestCase
// writes. The same broker request is used to check an answer, a close and a time-out, while the
// last test checks how a wait for metadata ends.
class tst_KafkaAdminHandle : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set in initTestCase, which QtTest runs before the data functions, so the table can already
    // use the path. The file goes away with m_dir.
    QString m_pemKeyStore;

private Q_SLOTS:
    void initTestCase()
    {
        // Both values are paths of files, opened below, not the PEM text itself.
        KIT_VALUE(cert, "KAFKA_SSL_CLIENT_CERT_PEM");
        KIT_VALUE(key, "KAFKA_SSL_CLIENT_KEY_PEM");
        // A Java PEM key store: the key and the certificate in one file.
        m_pemKeyStore = m_dir.filePath("client-store.pem");
        QFile out(m_pemKeyStore);
        // A failed check here makes QtTest skip the tests, so none runs with half a key store.
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Nothing is written between the two parts, so the key file has to end with a line break
        // for the certificate to begin on a line of its own.
        for (const QString& part : { key, cert }) {
            QFile in(part);
            QVERIFY(in.open(QIODevice::ReadOnly));
            out.write(in.readAll());
        }
    }

    void everyListenerAnswers_data()
    {
        QTest::addColumn<Props>("java");
        const QString plain = QStringLiteral("org.apache.kafka.common.security.plain.PlainLoginModule");
        const QString scram = QStringLiteral("org.apache.kafka.common.security.scram.ScramLoginModule");
        const QString storePassword = kit("KAFKA_SSL_STORE_PASSWORD");

        // No security.protocol is given: this row relies on the default, PLAINTEXT.
        QTest::newRow("plaintext") << Props { { "bootstrap.servers", kit("KAFKA_PLAINTEXT") } };
        QTest::newRow("sasl plain") << Props { { "bootstrap.servers", kit("KAFKA_SASL_PLAINTEXT") },
            { "security.protocol", "SASL_PLAINTEXT" }, { "sasl.mechanism", "PLAIN" },
            { "sasl.jaas.config", jaas(plain, "KAFKA_PLAIN_USER", "KAFKA_PLAIN_PASSWORD") } };
        QTest::newRow("sasl scram-256") << Props { { "bootstrap.servers", kit("KAFKA_SASL_PLAINTEXT") },
            { "security.protocol", "SASL_PLAINTEXT" }, { "sasl.mechanism", "SCRAM-SHA-256" },
            { "sasl.jaas.config", jaas(scram, "KAFKA_SCRAM_SHA_256_USER", "KAFKA_SCRAM_SHA_256_PASSWORD") } };
        // Trust store only: the client checks the broker's certificate and offers none of its own,
        // on the same listener as the mutual rows below.
        QTest::newRow("ssl pem trust") << Props { { "bootstrap.servers", kit("KAFKA_SSL") },
            { "security.protocol", "SSL" }, { "ssl.truststore.location", kit("KAFKA_SSL_CA_PEM") },
            { "ssl.truststore.type", "PEM" } };
        QTest::newRow("ssl mutual pkcs12") << Props { { "bootstrap.servers", kit("KAFKA_SSL") },
            { "security.protocol", "SSL" }, { "ssl.truststore.location", kit("KAFKA_SSL_TRUSTSTORE_P12") },
            { "ssl.truststore.type", "PKCS12" }, { "ssl.truststore.password", storePassword },
            { "ssl.keystore.location", kit("KAFKA_SSL_CLIENT_P12") }, { "ssl.keystore.type", "PKCS12" },
            { "ssl.keystore.password", storePassword } };
        // Neither store names a type, so this row also covers the Java default, JKS.
        QTest::newRow("ssl mutual jks") << Props { { "bootstrap.servers", kit("KAFKA_SSL") },
            { "security.protocol", "SSL" }, { "ssl.truststore.location", kit("KAFKA_SSL_TRUSTSTORE_JKS") },
            { "ssl.truststore.password", storePassword }, { "ssl.keystore.location", kit("KAFKA_SSL_CLIENT_JKS") },
            { "ssl.keystore.password", storePassword } };
        QTest::newRow("ssl mutual pem key store")
            << Props { { "bootstrap.servers", kit("KAFKA_SSL") }, { "security.protocol", "SSL" },
                   { "ssl.truststore.location", kit("KAFKA_SSL_CA_PEM") }, { "ssl.truststore.type", "PEM" },
                   { "ssl.keystore.location", m_pemKeyStore }, { "ssl.keystore.type", "PEM" } };
        // TLS only secures the connection here; the client proves who it is by SCRAM, so there is
        // no key store.
        QTest::newRow("sasl ssl scram-512")
            << Props { { "bootstrap.servers", kit("KAFKA_SASL_SSL") }, { "security.protocol", "SASL_SSL" },
                   { "ssl.truststore.location", kit("KAFKA_SSL_TRUSTSTORE_P12") }, { "ssl.truststore.type", "PKCS12" },
                   { "ssl.truststore.password", storePassword }, { "sasl.mechanism", "SCRAM-SHA-512" },
                   { "sasl.jaas.config", jaas(scram, "KAFKA_SCRAM_SHA_512_USER", "KAFKA_SCRAM_SHA_512_PASSWORD") } };
    }

    void everyListenerAnswers()
    {
        QFETCH(Props, java);
        // QFETCH gives a local copy, so this does not alter the table's row.
        java.insert("default.api.timeout.ms", "20000");
        KafkaAdminHandle handle(KafkaClientConfig::fromJavaProperties(java));
        QFuture<int> entries = describeBroker(handle);
        // result() blocks until the request ends and rethrows its failure. A broker lists its
        // defaults too, so a real answer has well over 50 entries.
        QVERIFY(entries.result() > 50);
        MetadataPtr metadata = handle.metadata(false);
        QCOMPARE(metadata->broker_cnt, 1);
        // The protocol client reaches the same listener with the same settings.
        const auto description = handle.protocolClient()->describeCluster(true);
        QCOMPARE(description.clusterId, kit("KAFKA_CLUSTER_ID"));
        QVERIFY(description.authorizedOperations.has_value());
    }

    void closingFailsPendingRequests()
    {
        // Nothing is expected to listen on port 1, so the request cannot be answered, and 30
        // seconds keep it from timing out before close().
        KafkaAdminHandle handle(KafkaClientConfig::fromJavaProperties(
            { { "bootstrap.servers", "127.0.0.1:1" }, { "default.api.timeout.ms", "30000" } }));
        QFuture<int> pending = describeBroker(handle);
        handle.close();
        // Checked without waiting: close() must have finished the pending futures by the time it
        // returns.
        QVERIFY(pending.isFinished());
        try {
            pending.result();
            QFAIL("no exception");
        } catch (const KafkaException& failure) {
            // This code shows that the close ended the request, not a time-out.
            QCOMPARE(failure.code(), RD_KAFKA_RESP_ERR__DESTROY);
        }
        // The whole expression is inside the macro, so the exception may come from the request
        // itself or from result().
        QVERIFY_THROWS_EXCEPTION(KafkaException, describeBroker(handle).result());
    }

    void unreachableClusterTimesOut()
    {
        KafkaAdminHandle handle(KafkaClientConfig::fromJavaProperties(
            { { "bootstrap.servers", "127.0.0.1:1" }, { "default.api.timeout.ms", "1500" } }));
        QElapsedTimer timer;
        timer.start();
        try {
            describeBroker(handle).result();
            QFAIL("no exception");
        } catch (const KafkaException& failure) {
            // Refused connections alone must not end an admin request; it runs until its time-out
            // and reports that.
            QVERIFY2(failure.isTimeout(), qPrintable(failure.message()));
        }
        // Generous room above the 1500 ms, yet far below the Java default of a minute, so a
        // setting that got lost would show.
        QVERIFY(timer.elapsed() < 10000);
    }

    void fatalErrorsEndTheMetadataWait_data()
    {
        QTest::addColumn<Props>("java");
        // The error code travels as an int, which needs no metatype declaration of its own.
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("failedBefore");
        const QString scram = QStringLiteral("org.apache.kafka.common.security.scram.ScramLoginModule");
        // The user exists and only the password is wrong, so the failure comes from the login and
        // not from the connection.
        QTest::newRow("wrong password") << Props { { "bootstrap.servers", kit("KAFKA_SASL_PLAINTEXT") },
            { "security.protocol", "SASL_PLAINTEXT" }, { "sasl.mechanism", "SCRAM-SHA-256" },
            { "sasl.jaas.config",
                QStringLiteral("%1 required username=\"%2\" password=\"wrong\";")
                    .arg(scram, kit("KAFKA_SCRAM_SHA_256_USER")) } }
                                        << int(RD_KAFKA_RESP_ERR__AUTHENTICATION) << false;
        QTest::newRow("untrusted certificate")
            << Props { { "bootstrap.servers", kit("KAFKA_SSL") }, { "security.protocol", "SSL" },
                   { "ssl.truststore.location", kit("KAFKA_SSL_UNTRUSTED_CA_PEM") }, { "ssl.truststore.type", "PEM" } }
            << int(RD_KAFKA_RESP_ERR__SSL) << false;
        QTest::newRow("closed port") << Props { { "bootstrap.servers", "127.0.0.1:1" } }
                                     << int(RD_KAFKA_RESP_ERR__TRANSPORT) << false;
        // The handle's first connection attempt fails before the request.
        QTest::newRow("closed port, refused before the request")
            << Props { { "bootstrap.servers", "127.0.0.1:1" } } << int(RD_KAFKA_RESP_ERR__TRANSPORT) << true;
    }

    // A fatal error ends the wait for metadata long before the time-out,
    // which is only for a cluster that says nothing.
    void fatalErrorsEndTheMetadataWait()
    {
        QFETCH(Props, java);
        QFETCH(int, code);
        QFETCH(bool, failedBefore);
        // Twice the bound below: a fatal error that waited for the time-out
        // could not pass. (The handle's end waits for the abandoned call, so
        // the time-out is not made longer still.)
        java.insert("default.api.timeout.ms", "30000");
        KafkaAdminHandle handle(KafkaClientConfig::fromJavaProperties(java));
        // Waits until the handle has recorded a failure, so that metadata() starts with the error
        // already there instead of seeing it arrive.
        if (failedBefore)
            QTRY_VERIFY_WITH_TIMEOUT(handle.lastConnectionError().has_value(), 10000);
        // Started after the wait above, whose up to 10 seconds must not count against the bound.
        QElapsedTimer timer;
        timer.start();
        try {
            (void)handle.metadata(true);
            QFAIL("no exception");
        } catch (const KafkaException& failure) {
            QCOMPARE(int(failure.code()), code);
            QVERIFY2(!failure.isTimeout(), qPrintable(failure.message()));
        }
        QVERIFY2(timer.elapsed() < 15000, qPrintable(QString::number(timer.elapsed())));
        qInfo("Fatal error after %lld ms", timer.elapsed());
    }
};

// Runs with a QCoreApplication and needs no display. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_KafkaAdminHandle)
#include "tst_KafkaAdminHandle.moc"
