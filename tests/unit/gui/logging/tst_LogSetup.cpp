/*
 * Checks log file naming, the pruning of old files, the masking of secrets and the file
 * permissions against a real temporary folder, and the masking function on its own over a table of
 * texts. The folder test runs the whole path: it creates old files, adds a log file, logs a
 * message, flushes, and then inspects the folder and reads the file back.
 */
#include "common/logging/ExceptionLogging.h"
#include "gui/logging/LogSetup.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace orvanta;
using orvanta::gui::logging::LogSetup;

class TestLogSetup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileName()
    {
        const QDateTime time(QDate(2024, 3, 9), QTime(7, 5, 1));
        // Parts of one digit are padded with zeros, 7:05:01 giving 07-05-01, so sorting by name is
        // sorting by time.
        QCOMPARE(LogSetup::fileNameFor(time), QStringLiteral("orvanta_2024-03-09_07-05-01.log"));
    }

    void aNewFilePerStartAndThe30MostRecentKept()
    {
        QTemporaryDir dir;
        QDir logs(dir.filePath(QStringLiteral("logs/1.0")));
        QVERIFY(logs.mkpath(QStringLiteral(".")));
        // Gives 31 old files, one for each day of January 2020. The days stand in the names only;
        // the files themselves are all created now.
        for (int day = 1; day <= 31; ++day) {
            QFile old(logs.filePath(LogSetup::fileNameFor(QDateTime(QDate(2020, 1, day), QTime(12, 0)))));
            QVERIFY(old.open(QIODevice::WriteOnly));
        }
        QFile other(logs.filePath(QStringLiteral("notes.txt")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();

        const auto path = LogSetup::addLogFile(logs.path());
        QVERIFY(path);
        common::logging::logger("LogSetupTest")->warn("written with password=topsecret");
        // The message has to be on disk before the file is read back below.
        common::logging::flushAll();

        const QStringList files = logs.entryList({ QStringLiteral("orvanta_*.log") }, QDir::Files, QDir::Name);
        // 31 old files and the new one make 32; dropping the one of 1 January leaves 30 old ones
        // and the new one.
        QCOMPARE(files.size(), 31);
        QVERIFY(!files.contains(QStringLiteral("orvanta_2020-01-01_12-00-00.log")));
        QVERIFY(files.contains(QStringLiteral("orvanta_2020-01-02_12-00-00.log")));
        QVERIFY(logs.exists(QStringLiteral("notes.txt")));
        QFile written(*path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        QVERIFY(text.contains("written with password=*****"));
        QVERIFY(!text.contains("topsecret"));

        // The folder and the files are the user's alone, whatever the umask.
        const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // Qt keeps the rights of the current user in the bits 0x0f00, beside those of the owner.
        // They are taken out, so a group or other right still fails the comparison.
        QCOMPARE(QFile::permissions(*path) & ~QFileDevice::Permissions(0x0f00), ownerOnly);
        // The first name is an old file this test made with default permissions, so files already
        // in the folder must be restricted too.
        QCOMPARE(QFile::permissions(logs.filePath(files.first())) & ~QFileDevice::Permissions(0x0f00), ownerOnly);
        // A folder needs the execute right to be entered, hence the extra bit.
        QCOMPARE(
            QFile::permissions(logs.path()) & ~QFileDevice::Permissions(0x0f00), ownerOnly | QFileDevice::ExeOwner);
    }

    void secretsAreMasked_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("masked");
        QTest::newRow("plain") << "no secret here"
                               << "no secret here";
        QTest::newRow("setting") << "ssl.keystore.password=abc, next"
                                 << "ssl.keystore.password=*****, next";
        // The quoted value contains a space and must go as a whole, quotes included, while the
        // user name stays.
        QTest::newRow("jaas")
            << "org.apache.kafka.common.security.plain.PlainLoginModule required username=\"u\" password=\"p w\";"
            << "org.apache.kafka.common.security.plain.PlainLoginModule required username=\"u\" password=*****;";
        // The key matches as the end of a longer name and in another case, with spaces around the
        // colon.
        QTest::newRow("json") << "{\"keystorePassword\" : \"x\"}"
                              << "{\"keystorePassword\" : *****}";
        QTest::newRow("user info") << "basic.auth.user.info: bob:pw"
                                   << "basic.auth.user.info: *****";
    }
    void secretsAreMasked()
    {
        QFETCH(QString, text);
        QFETCH(QString, masked);
        QCOMPARE(common::logging::redactSecrets(text), masked);
    }
};

QTEST_MAIN(TestLogSetup)
#include "tst_LogSetup.moc"
