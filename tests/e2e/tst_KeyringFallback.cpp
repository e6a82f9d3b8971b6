// The application on a machine without a keyring service, with the real
// QtKeychain: the process has no D-Bus session bus. The dev cluster's two
// definitions are imported at the first start; their passwords then stay in
// clusters.yml, readable by the owner alone, and the user is told so once,
// in the window. A later start from the file alone has every password.

#include "e2e/support/AppHarness.h"
#include "integration/support/KitEnvironment.h"
#include "logic/cluster/ClusterConfigService.h"
#include "logic/injector/ServiceInjector.h"
#include "logic/state/OrvantaStateManager.h"
#include "unit/common/support/LogCapture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <algorithm>

using namespace orvanta;
using orvanta::tests::e2e::AppHarness;

namespace {

const std::string kNotice
    = "No keyring service is available, so the passwords of your clusters are kept, readable only by you, in";

} // namespace

class TestKeyringFallback : public QObject
{
    Q_OBJECT

private:
    AppHarness m_app;
    QTemporaryDir m_dir;
    tests::LogCapture m_logs;

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet(AppHarness::kRootVariable))
            return;
        QVERIFY(m_dir.isValid());
        const QString seed = AppHarness::writeDevClusterSeed(m_dir.path());
        QVERIFY(!seed.isEmpty());
        qputenv(logic::cluster::ClusterConfigService::kSeedVariable, seed.toLocal8Bit());

        AppHarness::Options options;
        options.systemKeyring = true;
        QVERIFY(m_app.start(options));
        QVERIFY(AppHarness::waitFor([] { return AppHarness::store().getAllClusterConfigs().size() == 2; }));
    }

    void passwordsStayInTheFileReadableByTheOwnerAlone()
    {
        const QString path = m_app.dataPath(QStringLiteral("data/config/clusters.yml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        const QByteArray password
            = tests::KitEnvironment::instance().value(QStringLiteral("KAFKA_PLAIN_PASSWORD")).toUtf8();
        QVERIFY(!password.isEmpty());
        QVERIFY2(text.contains(password), text.constData());
        QCOMPARE(QFileInfo(path).permissions()
                & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
            QFileDevice::Permissions());
    }

    void theUserIsToldOnce()
    {
        QVERIFY(AppHarness::waitFor([this] { return m_logs.count(kNotice) >= 1; }));
        // As the window shows it: a notification naming the file.
        const QString shown = QString::fromStdString(kNotice) + u'\n'
            + QDir::toNativeSeparators(m_app.dataPath(QStringLiteral("data/config/clusters.yml")));
        const auto notices = [&shown] {
            const QStringList seen = AppHarness::notificationsSeen();
            return std::count_if(
                seen.begin(), seen.end(), [&shown](const QString& text) { return text.startsWith(shown); });
        };
        QVERIFY2(AppHarness::waitFor([&notices] { return notices() >= 1; }),
            qPrintable(AppHarness::notificationsSeen().join(u'\n')));
        // Another definition with a password meets the missing keyring too;
        // no second notice.
        const auto& clusters = AppHarness::store().getAllClusterConfigs();
        std::optional<model::cluster::ClusterContext> secured;
        for (int i = 0; i < int(clusters.size()); ++i) {
            if (clusters.at(i).getClusterProperties().getSecurity().getJaasConfig())
                secured = clusters.at(i);
        }
        QVERIFY(secured);
        secured->setId(QStringLiteral("copy-of-secured"));
        secured->getClusterProperties().setName(QStringLiteral("Copy of the secured cluster"));
        AppHarness::services().getClusterConfigService().updateConfigFileWithClusterContext(
            false, *secured, logic::cluster::ClusterConfigService::Operation::SAVE);
        QCOMPARE(m_logs.count("The passwords of cluster Copy of the secured cluster could not be stored"), 1);
        QCOMPARE(m_logs.count(kNotice), 1);
        QFile file(m_app.dataPath(QStringLiteral("data/config/clusters.yml")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray password
            = tests::KitEnvironment::instance().value(QStringLiteral("KAFKA_PLAIN_PASSWORD")).toUtf8();
        QCOMPARE(file.readAll().count(password), 2);
        QCOMPARE(notices(), 1);
    }

    // The program started again over the same folders, without the seed:
    // the file alone gives both secured definitions their password.
    void aStartFromTheFileAloneHasEveryPassword()
    {
        if (qEnvironmentVariableIsSet(AppHarness::kRootVariable))
            QSKIP("the restarted half runs alone");
        m_app.stop();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QString::fromLatin1(logic::cluster::ClusterConfigService::kSeedVariable));
        QString output;
        QVERIFY2(AppHarness::runInFolders(
                     QStringLiteral("restartedReadsThePasswords"), m_app.rootPath(), environment, output),
            qPrintable(output.right(4000)));
    }

    void restartedReadsThePasswords()
    {
        if (!qEnvironmentVariableIsSet(AppHarness::kRootVariable))
            QSKIP("runs as the restarted half of aStartFromTheFileAloneHasEveryPassword");
        AppHarness::Options options;
        options.systemKeyring = true;
        QVERIFY(m_app.start(options));
        QVERIFY(AppHarness::waitFor([] { return AppHarness::store().getAllClusterConfigs().size() == 3; }));
        const QString password = tests::KitEnvironment::instance().value(QStringLiteral("KAFKA_PLAIN_PASSWORD"));
        const auto& clusters = AppHarness::store().getAllClusterConfigs();
        int withPassword = 0;
        for (int i = 0; i < int(clusters.size()); ++i) {
            if (clusters.at(i).getClusterProperties().getSecurity().getJaasConfig().value_or(QString()).contains(
                    password))
                ++withPassword;
        }
        QCOMPARE(withPassword, 2);
        // Reading them needs no keyring: nothing to tell.
        QVERIFY(!AppHarness::notificationsSeen().join(u'\n').contains(QString::fromStdString(kNotice)));
        m_app.stop();
    }

    void cleanupTestCase() { m_app.stop(); }
};

// No session bus, so no keyring service: set before anything reaches D-Bus.
int main(int argc, char** argv)
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orvanta-no-session-bus");
    qunsetenv("XDG_RUNTIME_DIR");
    QApplication app(argc, argv);
    TestKeyringFallback test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_KeyringFallback.moc"
