// A cluster defined with its password through the properties dialog and
// saved; the program started again in the same folders connects to it with
// the stored password, and its topic list holds the topic the broker's own
// tool made. Once with a keyring (the stand-in, which keeps its entries over
// the restart) and once on a machine without a keyring service (the real
// QtKeychain without a session bus: the password stays in clusters.yml, and
// the window tells the user so).

#include "e2e/support/AppHarness.h"
#include "gui/connection/properties/ClusterPropertiesView.h"
#include "gui/panels/topics/TopicsListView.h"
#include "gui/shell/MainToolBar.h"
#include "integration/support/KitEnvironment.h"
#include "integration/support/RdKafkaTestKit.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/support/EnumNames.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <cstdio>
#include <cstdlib>

using namespace orvanta;
using gui::connection::properties::ClusterPropertiesView;
using orvanta::tests::e2e::AppHarness;

namespace {

const QString kCluster = QStringLiteral("kept password");
// "standin" or "none": the keyring the halves use.
constexpr const char* kKeyringVariable = "ORVANTA_E2E_KEYRING";
// The topic the broker's tool made before the halves ran.
constexpr const char* kTopicVariable = "ORVANTA_E2E_TOPIC";
// Printed by the first half as its last act and handed to runInFolders by the launcher. A failed
// check returns from the test before this text is reached, so finding it in the output means that
// each check before it held.
constexpr const char* kFirstRunEnded = "first run ended";
// Only the start of the message, up to the line break after "in". What follows is not compared,
// which is why the checks use startsWith and contains.
const QString kNoKeyringNotice
    = QStringLiteral("No keyring service is available, so the passwords of your clusters are kept, readable only by "
                     "you, in\n");

QString kit(const char* key)
{
    return orvanta::tests::KitEnvironment::instance().value(QString::fromLatin1(key));
}

// Taken from the environment because the halves are processes of their own and see nothing of the
// launcher's data row. An unset variable reads as an empty string and so counts as "with a
// keyring", as "standin" does.
bool withoutKeyring()
{
    return qEnvironmentVariable(kKeyringVariable) == QStringLiteral("none");
}

AppHarness::Options options()
{
    AppHarness::Options options;
    // The run without a keyring service is the one that asks for the system keyring: its bus
    // address leads nowhere, so the real library finds no service. With "standin" this is false.
    // Both halves call options(), so the second looks for the password where the first put it.
    options.systemKeyring = withoutKeyring();
    return options;
}

QByteArray clustersFile(const AppHarness& app)
{
    QFile file(app.dataPath(QStringLiteral("data/config/clusters.yml")));
    // A file that cannot be opened, for example because it is not written yet, reads as empty. A
    // wait that looks for a text in it then simply tries again.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList topicsShown()
{
    QStringList names;
    auto* list = AppHarness::find<gui::panels::topics::TopicsListView>(QStringLiteral("topicsListView"));
    // A list that is missing or hidden gives no names, so the caller's wait goes on until the
    // Topics section is really on show.
    if (list && list->isVisible()) {
        const QAbstractItemModel* model = list->table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data().toString();
    }
    return names;
}

} // namespace

// The same test class serves three processes, told apart by AppHarness::kRootVariable. Without it
// the process is the launcher: it makes the topic and, for each data row, runs
// firstRunSavesThePassword and then restartedRunConnectsWithIt in one shared folder. With it the
// process is one of these halves. The halves get the keyring kind and the topic's name through the
// environment, and the first hands the cluster to the second only through the files and the
// keyring entries.
class TestPasswordsOverARestart : public QObject
{
    Q_OBJECT

private:
    AppHarness m_app;
    QString m_topic;

private Q_SLOTS:
    void initTestCase()
    {
        // A half makes no topic and leaves m_topic empty, so its cleanupTestCase deletes nothing.
        // Were the topic deleted when the first row's restarted half ends, the second row would
        // look for it in vain.
        if (qEnvironmentVariableIsSet(AppHarness::kRootVariable))
            return;
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        m_topic = orvanta::tests::uniqueTopic(QStringLiteral("e2e-kept-password"));
        QVERIFY(orvanta::tests::createTopic(bootstrap, m_topic, 1));
    }

    void savedPasswordConnectsAfterARestart_data()
    {
        QTest::addColumn<QString>("keyring");
        QTest::newRow("keyring") << "standin";
        QTest::newRow("no keyring service") << "none";
    }

    void savedPasswordConnectsAfterARestart()
    {
        // The halves run with the variable set, so this keeps a half from launching halves of its
        // own.
        if (qEnvironmentVariableIsSet(AppHarness::kRootVariable))
            QSKIP("the restarted halves run alone");
        QFETCH(QString, keyring);
        // A copy of this process's environment: the changes below reach the halves alone, and the
        // next data row starts from an unchanged one.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kKeyringVariable), keyring);
        environment.insert(QString::fromLatin1(kTopicVariable), m_topic);
        if (keyring == QStringLiteral("none")) {
            // No session bus, so no keyring service.
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                QStringLiteral("unix:path=/nonexistent/orvanta-no-session-bus"));
            // A session bus usually has its socket in this folder, so a client that looks there
            // could still find a running one.
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        }
        // Both halves of a row share this folder, and each row gets a new one, so the first half
        // starts with no cluster and its wait for exactly one holds. It is removed when the
        // function returns, also after a failed check.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QString output;
        QVERIFY2(AppHarness::runInFolders(QStringLiteral("firstRunSavesThePassword"), root.path(), environment, output,
                     QString::fromLatin1(kFirstRunEnded)),
            qPrintable(output.right(4000)));
        // This half ends in the normal way of a test, so no ending text is passed.
        QVERIFY2(
            AppHarness::runInFolders(QStringLiteral("restartedRunConnectsWithIt"), root.path(), environment, output),
            qPrintable(output.right(4000)));
    }

    void firstRunSavesThePassword()
    {
        if (!qEnvironmentVariableIsSet(AppHarness::kRootVariable))
            QSKIP("runs as the first half of savedPasswordConnectsAfterARestart");
        KIT_VALUE(bootstrap, "KAFKA_SASL_PLAINTEXT");
        KIT_VALUE(user, "KAFKA_SCRAM_SHA_256_USER");
        KIT_VALUE(password, "KAFKA_SCRAM_SHA_256_PASSWORD");
        QVERIFY(m_app.start(options()));
        auto* toolBar = AppHarness::find<gui::shell::MainToolBar>(QStringLiteral("mainToolBar"));
        QVERIFY(toolBar);

        bool saved = false;
        // The steps are handed over before the action is triggered, since the dialog they work on
        // does not exist yet.
        AppHarness::whenShown<ClusterPropertiesView>([&](ClusterPropertiesView& view) {
            view.findChild<QLineEdit*>(QStringLiteral("clusterNameField"))->setText(kCluster);
            view.findChild<QLineEdit*>(QStringLiteral("bootstrapServersField"))->setText(bootstrap);
            QWidget& tab = *view.findChild<QWidget*>(QStringLiteral("securityPropertiesView"));
            auto* type = tab.findChild<QComboBox*>(QStringLiteral("securityTypeCombo"));
            // Chosen by the stored enum value, so the label shown may change. An unknown value
            // would give index -1, which leaves nothing selected.
            type->setCurrentIndex(type->findData(int(model::kafka::enums::BrokerSecurityType::SASL_PLAINTEXT)));
            tab.findChild<QComboBox*>(QStringLiteral("saslMechanismCombo"))
                ->setCurrentText(QStringLiteral("SCRAM-SHA-256"));
            // The arg() with two values fills both places in one pass, so a "%2" inside the user
            // name is not replaced by the password.
            tab.findChild<QPlainTextEdit*>(QStringLiteral("jaasConfigField"))
                ->setPlainText(QStringLiteral("org.apache.kafka.common.security.scram.ScramLoginModule required\n"
                                              "username=\"%1\"\npassword=\"%2\";\n")
                                   .arg(user, password));
            auto* save = view.findChild<QPushButton*>(QStringLiteral("saveButton"));
            // A click on a disabled button does nothing and the dialog would stay open. The state
            // is therefore read first, and reject() closes the dialog with saved still false.
            saved = save->isEnabled();
            if (saved)
                save->click();
            else
                view.reject();
        });
        toolBar->newConnectionAction()->trigger();
        QVERIFY(AppHarness::waitFor([] { return AppHarness::store().getAllClusterConfigs().size() == 1; }));
        QVERIFY(saved);
        // The store and the file are waited for apart, as the cluster may be in the store before
        // it is on disk. The read below relies on the name being there.
        QVERIFY(AppHarness::waitFor([this] { return clustersFile(m_app).contains(kCluster.toUtf8()); }));

        const QByteArray file = clustersFile(m_app);
        if (withoutKeyring()) {
            // Kept in the file, readable by the owner alone; the window says so.
            QVERIFY2(file.contains(password.toUtf8()), file.constData());
            const QString path = m_app.dataPath(QStringLiteral("data/config/clusters.yml"));
            // The owner's read and write rights are masked out and nothing may remain. Qt reports
            // them both as Owner and as User flags, so both are named. Mode 0600 leaves nothing;
            // 0640 leaves ReadGroup and fails.
            QCOMPARE(QFileInfo(path).permissions()
                    & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                QFileDevice::Permissions());
            QVERIFY2(AppHarness::waitFor([] {
                const QStringList seen = AppHarness::notificationsSeen();
                return std::any_of(
                    seen.begin(), seen.end(), [](const QString& text) { return text.startsWith(kNoKeyringNotice); });
            }),
                qPrintable(AppHarness::notificationsSeen().join(u'\n')));
        } else {
            // In the keyring only.
            QVERIFY2(!file.contains(password.toUtf8()), file.constData());
            const QStringList secrets = m_app.keyringSecrets();
            // The password may be part of a longer entry, so the entries are searched for it and
            // not compared with it.
            QVERIFY(std::any_of(secrets.begin(), secrets.end(),
                [&password](const QString& secret) { return secret.contains(password); }));
            QVERIFY(!AppHarness::notificationsSeen().join(u'\n').contains(kNoKeyringNotice));
        }
        m_app.stop();
        // The process ends as the launcher ends it: no destructors run, so
        // only what the run wrote out survives.
        std::printf("%s\n", kFirstRunEnded);
        // std::_Exit need not write out buffered output. With the output going to a pipe, the line
        // above could be lost without this flush.
        std::fflush(nullptr);
        std::_Exit(0);
    }

    void restartedRunConnectsWithIt()
    {
        if (!qEnvironmentVariableIsSet(AppHarness::kRootVariable))
            QSKIP("runs as the second half of savedPasswordConnectsAfterARestart");
        const QString topic = qEnvironmentVariable(kTopicVariable);
        QVERIFY(!topic.isEmpty());
        QVERIFY(m_app.start(options()));
        // This half defines no cluster, so the one found here was read from what the first half
        // left.
        QVERIFY(AppHarness::waitFor([] { return AppHarness::store().getAllClusterConfigs().size() == 1; }));
        // A refused login shows an error and leaves the cluster unconnected.
        m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(90));
        QVERIFY2(AppHarness::connect(kCluster), qPrintable(m_app.answeredDialogs().join(u'\n')));
        QVERIFY(AppHarness::openSection(kCluster, QStringLiteral("Topics")));
        QVERIFY2(AppHarness::waitFor([&topic] { return topicsShown().contains(topic); }, std::chrono::seconds(60)),
            qPrintable(topicsShown().join(u',')));
        // Also fails when the connection came about but some dialog had to be answered on the way.
        QVERIFY(m_app.answeredDialogs().isEmpty());
        m_app.stop();
    }

    void cleanupTestCase()
    {
        // The name is set before the topic is made, so a topic whose creation reported a failure
        // is deleted as well.
        if (!m_topic.isEmpty())
            orvanta::tests::deleteTopic(kit("KAFKA_PLAINTEXT"), m_topic);
    }
};

QTEST_MAIN(TestPasswordsOverARestart)
#include "tst_PasswordsOverARestart.moc"
